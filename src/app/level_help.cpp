// Naming the bound keys in the level's help.
#include "app/level_help.h"

#include "app/key_binding_prefs.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/text_label.h"

namespace hero_city {

namespace {

constexpr const char* kHelpPanel = "HelpScreen";
constexpr const char* kHelpLabel = "Help Text";

std::string name_of(Key key) { return std::string(key_label(key)); }

/// Four keys of one stick, forward (or up), left, back (or down), right.
std::string four_keys(Key forward, Key left, Key back, Key right) {
    // The order matches how the keys lie under the hand, so the usual set reads "WASD".
    const Key keys[] = {forward, left, back, right};
    bool letters = true;
    // One longer label puts commas between all four: W, A, S and D give "WASD", but with Up for
    // forward the text is "Up, A, S, D". Digits have one-character labels and run together too.
    for (const Key key : keys)
        letters = letters && key_label(key).size() == 1;
    std::string text;
    for (const Key key : keys) {
        if (!text.empty() && !letters) text += ", ";
        text += key_label(key);
    }
    return text;
}

bool same_keys(const KeyBindings& a, const KeyBindings& b) {
    // Walks the slots, so actions and directions are both compared.
    for (std::size_t slot = 0; slot < kBindingSlotCount; ++slot)
        if (bound_key(a, slot) != bound_key(b, slot)) return false;
    return true;
}

}  // namespace

GameplayHud::HelpKeys LevelHelp::names(const KeyBindings& keys) {
    GameplayHud::HelpKeys names;
    names.move = four_keys(keys.forward, keys.left, keys.backward, keys.right);
    const bool arrows = keys.look_up == Key::UpArrow && keys.look_left == Key::LeftArrow &&
                        keys.look_down == Key::DownArrow && keys.look_right == Key::RightArrow;
    // `look` keeps its initial value only when all four arrows are in place; changing just look
    // left to J gives "Up, J, Down, Right".
    if (!arrows) names.look = four_keys(keys.look_up, keys.look_left, keys.look_down, keys.look_right);
    names.fire = name_of(keys.key_of(Action::Fire));
    names.melee = name_of(keys.key_of(Action::Melee));
    names.jump = name_of(keys.key_of(Action::Jump));
    names.fly = name_of(keys.key_of(Action::Fly));
    names.descend = name_of(keys.key_of(Action::Descend));
    names.sprint = name_of(keys.key_of(Action::Sprint));
    names.beam = name_of(keys.key_of(Action::Beam));
    names.web = name_of(keys.key_of(Action::Web));
    names.back = name_of(keys.key_of(Action::Back));
    return names;
}

void LevelHelp::follow(const KeyBindings& keys) {
    // `keys_` and `text_` both start at the defaults, so a first call with default keys has
    // nothing to rebuild.
    if (same_keys(keys, keys_)) return;
    keys_ = keys;
    text_ = GameplayHud::help_text(names(keys));
}

void LevelHelp::show(const World& world) const {
    if (world.scene_name() != "GamePlay") return;
    const SceneObject* panel = world.find(kHelpPanel);
    // The panel, its label object or the text component may each be absent; a null is carried down
    // to the last check, and nothing is written.
    const SceneObject* shown = panel != nullptr ? panel->find_child(kHelpLabel) : nullptr;
    TextLabel* label = shown != nullptr ? shown->get_component<TextLabel>() : nullptr;
    // Comparing first leaves the label untouched on frames where it already holds this text.
    if (label != nullptr && label->text != text_) label->text = text_;
}

}  // namespace hero_city
