// Gathering the sources of the action map once a frame.
#include "kits/input/action_map.h"

#include <cmath>

#include "platform/core/world.h"

namespace hero_city {

namespace {

ActionAxes sum(ActionAxes a, ActionAxes b) { return ActionAxes{a.x + b.x, a.y + b.y}; }
ActionAxes scaled(ActionAxes a, float by) { return ActionAxes{a.x * by, a.y * by}; }

/// A stick pushed past its rim (two sources at once, a diagonal of keys) reads as pushed to it.
ActionAxes clamp_to_unit(ActionAxes a) {
    // A component that is infinite or not a number makes this length non-finite too, and the stick
    // then reads as at rest.
    const float length = std::hypot(a.x, a.y);
    if (!std::isfinite(length)) return ActionAxes{};
    // (1, 1) becomes about (0.71, 0.71), while (0.3, 0.4), 0.5 long, keeps its partial push.
    return length > 1.0f ? ActionAxes{a.x / length, a.y / length} : a;
}

float key_axis(const InputState& input, Key negative, Key positive) {
    // Both keys held at once cancel to 0.
    return (input.key(positive) ? 1.0f : 0.0f) - (input.key(negative) ? 1.0f : 0.0f);
}

}  // namespace

void ScriptedActions::release_all() {
    // A turn still waiting for the next step is dropped along with the buttons and the stick.
    held_.fill(false);
    move_ = ActionAxes{};
    turn_ = ActionAxes{};
}

void ScriptedActions::turn(ActionAxes degrees) {
    if (!std::isfinite(degrees.x) || !std::isfinite(degrees.y)) return;
    // Turns given between two steps add up: 5 and then 3 degrees reach the frame as 8.
    turn_ = sum(turn_, degrees);
}

ActionMap::ActionMap(World& world) : world_(world) {
    install(world);
    world.set_step_hook(FrameStep::Actions, this);
}

ActionMap::~ActionMap() {
    uninstall(world_);
    // Cleared so that the world is not left with a pointer to a destroyed map.
    world_.set_step_hook(FrameStep::Actions, nullptr);
}

// The cast gives null both for actions of another type and for a world with none.
ActionMap* ActionMap::of(const World& world) { return dynamic_cast<ActionMap*>(PlayerActions::of(world)); }

void ActionMap::touch_hold(Action action) { ++touch_holds_[static_cast<std::size_t>(action)]; }

void ActionMap::touch_release(Action action) {
    int& holds = touch_holds_[static_cast<std::size_t>(action)];
    // A count of -1 would swallow the next hold, which would only bring it back to 0.
    if (holds > 0) --holds;
}

void ActionMap::touch_stick_down(StickRole role) { ++sticks_[static_cast<std::size_t>(role)].fingers; }

void ActionMap::touch_stick_slide(StickRole role, ActionAxes before, ActionAxes after) {
    StickSource& stick = sticks_[static_cast<std::size_t>(role)];
    if (stick.fingers == 0) return;
    // Only the change is added, since sticks of one role share this sum: a slide from 0.2 to 0.5
    // adds 0.3 and leaves another stick's part alone.
    stick.given = sum(stick.given, ActionAxes{after.x - before.x, after.y - before.y});
}

void ActionMap::touch_stick_up(StickRole role, ActionAxes given) {
    StickSource& stick = sticks_[static_cast<std::size_t>(role)];
    if (stick.fingers == 0) return;
    // With the last finger gone the sum starts again from nothing, so no rounding of the slides is
    // left behind to creep the hero along.
    if (--stick.fingers == 0) {
        stick.given = ActionAxes{};
    } else {
        // Takes back just this finger's share, so `given` must equal what its slides added up to.
        stick.given = sum(stick.given, scaled(given, -1.0f));
    }
}

void ActionMap::run_step(World& world, double) {
    const InputState& input = world.input();
    std::array<bool, kActionCount> held{};
    for (std::size_t i = 0; i < kActionCount; ++i)
        held[i] = input.key(keys.buttons[i]) || touch_holds_[i] > 0 || scripted_.held_[i];
    const ActionAxes& stick_move = sticks_[static_cast<std::size_t>(StickRole::Move)].given;
    const ActionAxes& stick_turn_rate = sticks_[static_cast<std::size_t>(StickRole::Look)].given;
    const double real_dt = world.unscaled_delta_time();
    // The limit comes after the sum, so opposite pushes from two sources cancel before anything is
    // cut.
    const ActionAxes move = clamp_to_unit(sum(sum(keyboard_move(input), scripted_.move_), stick_move));
    // Keyboard, mouse and scripted turns are already degrees for this frame; the look stick gives
    // a rate, so 90 a second over 0.02 seconds adds 1.8.
    ActionAxes look = sum(sum(keyboard_look(input, real_dt), scripted_.turn_),
                          scaled(stick_turn_rate, static_cast<float>(real_dt)));
    // A pointer that reports nonsense must not spin the view into numbers that never come back.
    if (!std::isfinite(look.x) || !std::isfinite(look.y)) look = ActionAxes{};
    // Used up by this step even when the look was thrown away, or the turn would repeat every
    // frame.
    scripted_.turn_ = ActionAxes{};
    set_frame(held, move, look);
}

ActionAxes ActionMap::keyboard_move(const InputState& input) const {
    return ActionAxes{key_axis(input, keys.left, keys.right), key_axis(input, keys.backward, keys.forward)};
}

ActionAxes ActionMap::keyboard_look(const InputState& input, double real_dt) const {
    // Only the keys are scaled by time: 120 degrees a second over 0.02 seconds is 2.4. Pointer
    // travel is a distance already, so 10 pixels at 0.15 turn 1.5 degrees at any frame rate.
    const float key_turn = keys.key_look_degrees_per_second * static_cast<float>(real_dt);
    return ActionAxes{
        input.pointer_motion_x() * keys.mouse_degrees_per_pixel +
            key_axis(input, keys.look_left, keys.look_right) * key_turn,
        input.pointer_motion_y() * keys.mouse_degrees_per_pixel +
            key_axis(input, keys.look_down, keys.look_up) * key_turn,
    };
}

}  // namespace hero_city
