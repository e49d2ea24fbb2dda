// The one action map of a run: keyboard and mouse, on-screen touch buttons and a scripted source
// (tests, the autoplay bot, a replay) turned into the frame's actions.
#pragma once
#include <array>

#include "platform/core/frame_step_hook.h"
#include "platform/core/input.h"
#include "platform/kits/player_actions.h"

namespace hero_city {

/// Which keys stand for which actions, and how fast the view turns by mouse and by keys.
struct KeyBindings {
    /// One key per action, in the order of `Action`.
    std::array<Key, kActionCount> buttons = {
        Key::Space,      // Jump
        Key::C,          // Descend
        Key::LeftShift,  // Sprint
        Key::Mouse0,     // Fire
        Key::Mouse1,     // Melee
        Key::H,          // Beam
        Key::L,          // Web
        Key::Escape,     // Back
        Key::F,          // Fly
    };
    Key forward = Key::W;
    Key backward = Key::S;
    Key left = Key::A;
    Key right = Key::D;
    Key look_left = Key::LeftArrow;
    Key look_right = Key::RightArrow;
    Key look_up = Key::UpArrow;
    Key look_down = Key::DownArrow;
    float mouse_degrees_per_pixel = 0.15f;       ///< view turn per pixel of pointer travel
    float key_look_degrees_per_second = 120.0f;  ///< view turn while an arrow key is held, real time

    /// The key bound to `action`.
    Key key_of(Action action) const { return buttons[static_cast<std::size_t>(action)]; }
};

/// What an on-screen stick stands for: the move stick, or a turn of the view.
enum class StickRole : unsigned char { Move, Look };

/// What a script holds: its own buttons, a move stick that stays where it is put, and view turns
/// that reach the next frame only.
class ScriptedActions {
public:
    void hold(Action action) { held_[static_cast<std::size_t>(action)] = true; }
    void release(Action action) { held_[static_cast<std::size_t>(action)] = false; }
    void release_all();
    /// x to the right, y forward, relative to the view's heading; longer than 1 counts as 1.
    void set_move(ActionAxes move) { move_ = move; }
    /// Degrees added to the next frame's view turn (x right, y up). Not a number: ignored.
    void turn(ActionAxes degrees);

private:
    friend class ActionMap;
    std::array<bool, kActionCount> held_{};
    ActionAxes move_;
    ActionAxes turn_;
};

/// Installs itself on `world` as its actions and its action step; make it after the world and
/// destroy it before. Each source keeps its own state and an action is held while any source holds
/// it, so a keyboard key and a touch button on the same action let go independently.
class ActionMap final : public PlayerActions, public FrameStepHook {
public:
    explicit ActionMap(World& world);
    ~ActionMap();
    ActionMap(const ActionMap&) = delete;
    ActionMap& operator=(const ActionMap&) = delete;

    /// The action map installed on `world`; none when its actions come from elsewhere or nowhere.
    static ActionMap* of(const World& world);

    KeyBindings keys;
    ScriptedActions& scripted() { return scripted_; }

    /// The touch source: one hold per touch button that holds `action`, so two buttons on one action
    /// hold it until both let go. A release with no hold left does nothing.
    void touch_hold(Action action);
    void touch_release(Action action);

    /// The touch sticks' source, apart from the buttons'. A stick gives a push of the move stick (at
    /// most 1 long) or a view turn rate (degrees per second, x right and y up) while a finger is on it:
    /// `touch_stick_down` as the finger lands, `touch_stick_slide` each time what it gives changes,
    /// `touch_stick_up` with what it last gave as the finger lifts. Sticks of one role add up; once no
    /// finger is left on any of them they give nothing at all. An up with no finger down does nothing.
    void touch_stick_down(StickRole role);
    void touch_stick_slide(StickRole role, ActionAxes before, ActionAxes after);
    void touch_stick_up(StickRole role, ActionAxes given);

    /// The action step: gathers every source into the frame's actions.
    void run_step(World& world, double dt) override;

    /// What the keyboard and mouse of `input` give under `keys` alone: the move stick, and the view's
    /// turn in a frame of `real_dt` seconds (a runner that records its player's keys reads them here).
    ActionAxes keyboard_move(const InputState& input) const;
    ActionAxes keyboard_look(const InputState& input, double real_dt) const;

private:
    World& world_;
    ScriptedActions scripted_;
    std::array<int, kActionCount> touch_holds_{};
    struct StickSource {
        int fingers = 0;
        ActionAxes given;
    };
    std::array<StickSource, 2> sticks_{};  // by StickRole
};

}  // namespace hero_city
