// The heroes' on-screen control sets, as data, and their building under a control group.
#include "kits/input/hero_touch_controls.h"

#include <array>
#include <string>

#include "kits/input/touch_button.h"
#include "kits/input/touch_stick.h"
#include "platform/ui/button.h"

namespace hero_city {

namespace {

// Buttons fill slots above the look stick, within the right thumb's reach, nearest first.
constexpr ActionAxes kButtonSize{0.09f, 0.14f};
constexpr ActionAxes kSlot0{0.92f, 0.50f};
constexpr ActionAxes kSlot1{0.80f, 0.50f};
constexpr ActionAxes kSlot2{0.92f, 0.68f};
constexpr ActionAxes kSlot3{0.80f, 0.68f};
constexpr ActionAxes kSlot4{0.68f, 0.50f};

// Jump flies up while flying; Descend flies down and, on the ground below, lands.
constexpr std::array kIronMan{
    TouchButtonLayout{Action::Beam, kSlot0, kButtonSize, "Beam"},
    TouchButtonLayout{Action::Fly, kSlot1, kButtonSize, "Fly"},
    TouchButtonLayout{Action::Jump, kSlot2, kButtonSize, "Up"},
    TouchButtonLayout{Action::Descend, kSlot3, kButtonSize, "Down"},
    TouchButtonLayout{Action::Sprint, kSlot4, kButtonSize, "Sprint"},
};
constexpr std::array kShooter{
    TouchButtonLayout{Action::Fire, kSlot0, kButtonSize, "Fire"},
    TouchButtonLayout{Action::Melee, kSlot1, kButtonSize, "Melee"},
    TouchButtonLayout{Action::Jump, kSlot2, kButtonSize, "Jump"},
    TouchButtonLayout{Action::Sprint, kSlot3, kButtonSize, "Sprint"},
};
// Jump also lets go of a wall being climbed.
constexpr std::array kSpider{
    TouchButtonLayout{Action::Web, kSlot0, kButtonSize, "Web"},
    TouchButtonLayout{Action::Jump, kSlot1, kButtonSize, "Jump"},
    TouchButtonLayout{Action::Sprint, kSlot2, kButtonSize, "Sprint"},
};

void add_stick(SceneBuilder& b, SceneObject& group, const char* name, StickRole role, ActionAxes place,
               float radius) {
    TouchStick& stick = b.object(name, &group).add_component<TouchStick>();
    stick.role = role;
    stick.place = place;
    stick.radius = radius;
}

}  // namespace

std::span<const TouchButtonLayout> touch_buttons_of(HeroControlSet set) {
    switch (set) {
        case HeroControlSet::IronMan:
            return kIronMan;
        case HeroControlSet::Shooter:
            return kShooter;
        case HeroControlSet::Spider:
            return kSpider;
    }
    return {};
}

void add_hero_touch_controls(SceneBuilder& b, SceneObject& group, HeroControlSet set) {
    add_stick(b, group, "Move Stick", StickRole::Move, kMoveStickPlace, kMoveStickRadius);
    add_stick(b, group, "Look Stick", StickRole::Look, kLookStickPlace, kLookStickRadius);
    for (const TouchButtonLayout& layout : touch_buttons_of(set)) {
        SceneObject& o = b.object(std::string(layout.label) + " Button", &group);
        o.add_component<Button>();
        TouchButton& touch = o.add_component<TouchButton>();
        touch.action = layout.action;
        touch.place = layout.place;
        touch.size = layout.size;
        touch.label = std::string(layout.label);
    }
}

}  // namespace hero_city
