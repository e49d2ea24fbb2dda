#include "support/monkey_driver.h"

#include <cmath>
#include <string_view>

#include "app/bot_senses.h"
#include "kits/input/touch_button.h"
#include "kits/input/touch_stick.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"

namespace hero_city {

namespace {

// Odds per frame, chosen so that a few thousand frames go through every menu, dialogue and panel many
// times while a level still gets whole seconds of held keys and moved sticks between clicks.
constexpr double kClickOdds = 1.0 / 12.0;
constexpr double kTouchOdds = 1.0 / 15.0;
constexpr double kCloseAdOdds = 1.0 / 90.0;
constexpr double kToggleActionOdds = 1.0 / 25.0;
constexpr double kNewStickOdds = 1.0 / 20.0;
/// Degrees the view may turn in a frame, each way.
constexpr float kMostTurn = 6.0f;
constexpr double kBackActionShare = 1.0 / 8.0;
/// Odds that a click comes with a second one in the same frame (a double click, two fingers).
constexpr double kSecondClickOdds = 1.0 / 4.0;
constexpr double kUnevenFrameOdds = 1.0 / 10.0;
constexpr double kLongestFrameSeconds = 0.1;
constexpr std::string_view kBackwardWords[] = {"Back", "Exit", "Menu", "Reset", "Previous"};

template <class T>
std::vector<const T*> shown(const World& world) {
    std::vector<const T*> out;
    for (const T* component : world.find_objects_of_type<T>())
        out.push_back(component);
    return out;
}

}  // namespace

double monkey_weight(const Button& button) {
    // A monkey as likely to go back as on would spend its frames between the splash and the main
    // menu; one that goes back less often also reaches hero selection, the levels and their panels.
    constexpr double kBackwardWeight = 1.0;
    constexpr double kOnwardWeight = 6.0;
    const std::string& name = button.object().name();
    for (std::string_view word : kBackwardWords)
        if (name.find(word) != std::string::npos) return kBackwardWeight;
    return kOnwardWeight;
}

bool MonkeyDriver::chance(double probability) { return std::bernoulli_distribution(probability)(random_); }

float MonkeyDriver::between(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random_);
}

double MonkeyDriver::frame_seconds() {
    if (!chance(kUnevenFrameOdds)) return 1.0 / 60.0;
    switch (std::uniform_int_distribution<int>(0, 2)(random_)) {
        case 0:
            return 0.0;
        case 1:
            return kLongestFrameSeconds;
        default:
            return std::uniform_real_distribution<double>(0.0, kLongestFrameSeconds)(random_);
    }
}

void MonkeyDriver::touch_controls(const World& world, FrameInput& input) {
    const std::vector<const TouchButton*> buttons = shown<TouchButton>(world);
    const std::vector<const TouchStick*> sticks = shown<TouchStick>(world);
    const std::size_t count = buttons.size() + sticks.size();
    if (count == 0) return;
    const std::size_t pick = std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
    TouchEvent touch;
    if (pick < buttons.size()) {
        touch.path = BotSenses::path_of(buttons[pick]->object());
        touch.kind = chance(0.5) ? TouchEvent::Kind::Press : TouchEvent::Kind::Release;
    } else {
        touch.path = BotSenses::path_of(sticks[pick - buttons.size()]->object());
        constexpr TouchEvent::Kind kStickKinds[] = {TouchEvent::Kind::StickPress, TouchEvent::Kind::Slide,
                                                    TouchEvent::Kind::Lift};
        touch.kind = kStickKinds[std::uniform_int_distribution<int>(0, 2)(random_)];
        // Fingers land off the stick too, past its rim.
        touch.knob = {between(-1.5f, 1.5f), between(-1.5f, 1.5f)};
    }
    input.touches.push_back(std::move(touch));
}

FrameInput MonkeyDriver::next_frame(const World& world, std::uint64_t) {
    FrameInput input;
    last_clicks_.clear();
    if (chance(kClickOdds)) {
        const std::vector<const Button*> buttons = BotSenses(world).pressable_buttons();
        if (!buttons.empty()) {
            std::vector<double> weights;
            for (const Button* button : buttons)
                weights.push_back(monkey_weight(*button));
            std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
            input.clicks.push_back(BotSenses::path_of(buttons[pick(random_)]->object()));
            // Any button again, the same one included: both clicks reach the game in this frame.
            if (chance(kSecondClickOdds))
                input.clicks.push_back(BotSenses::path_of(buttons[pick(random_)]->object()));
        }
    }
    if (chance(kTouchOdds)) touch_controls(world, input);
    if (chance(kCloseAdOdds)) input.touches.push_back(TouchEvent{TouchEvent::Kind::CloseAd, {}, {}});
    for (std::size_t i = 0; i < kActionCount; ++i) {
        const bool back = static_cast<Action>(i) == Action::Back;
        if (chance(back ? kToggleActionOdds * kBackActionShare : kToggleActionOdds)) held_[i] = !held_[i];
    }
    if (chance(kNewStickOdds)) {
        // Anywhere in the stick's circle: a corner of the square is scaled back onto its rim.
        move_ = {between(-1.0f, 1.0f), between(-1.0f, 1.0f)};
        const float length = std::hypot(move_.x, move_.y);
        if (length > 1.0f) move_ = {move_.x / length, move_.y / length};
    }
    input.held = held_;
    input.move = move_;
    input.turn = {between(-kMostTurn, kMostTurn), between(-kMostTurn, kMostTurn)};
    last_clicks_ = input.clicks;
    return input;
}

}  // namespace hero_city
