// Finding the gameplay scene's pause, its menu and its dialogs.
#include "app/level_pause.h"

#include "kits/input/touch_button.h"
#include "platform/core/process_context.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/widget_input.h"

namespace hero_city {

namespace {

constexpr const char* kPauseButton = "Pause Button";
constexpr const char* kResumeButton = "Resume Button";
constexpr const char* kPauseMenu = "PauseMenu";
constexpr const char* kCanvas = "Canvas";

/// A dialogue opened from the pause menu, and the button of its own that closes it.
struct Dialogue {
    const char* panel;
    const char* close;
};
/// Topmost first: each lies over the ones after it.
constexpr Dialogue kDialogues[] = {{"GameExit", "No Button"}, {"HelpScreen", "Close Button"}};

/// A button under `object` that can be pressed, other than `pause` and the touch controls' buttons.
bool panel_button_up(const SceneObject& object, const Button* pause) {
    if (!object.active_in_hierarchy()) return false;
    const Button* button = object.get_component<Button>();
    if (button != nullptr && button != pause && button->can_be_pressed() &&
        object.get_component<TouchButton>() == nullptr)
        return true;
    for (const SceneObject* child : object.children())
        if (panel_button_up(*child, pause)) return true;
    return false;
}

}  // namespace

Button* LevelPause::pressable(const World& world, const char* name) { return pressable(world.find(name)); }

Button* LevelPause::pressable(const SceneObject* object) {
    Button* button = object != nullptr ? object->get_component<Button>() : nullptr;
    return button != nullptr && button->can_be_pressed() ? button : nullptr;
}

bool LevelPause::level_playing(const World& world) {
    if (world.scene_name() != "GamePlay" || !(world.context().time_scale > 0.0f)) return false;
    const Button* pause = pressable(world, kPauseButton);
    if (pause == nullptr) return false;
    // The touch controls and the pause button are always there; any other button up is a panel's.
    const SceneObject* canvas = world.find(kCanvas);
    return canvas == nullptr || !panel_button_up(*canvas, pause);
}

bool LevelPause::pause(const World& world, WidgetInput& widgets) {
    if (world.scene_name() != "GamePlay" || !(world.context().time_scale > 0.0f)) return false;
    Button* pause = pressable(world, kPauseButton);
    if (pause == nullptr) return false;
    widgets.click(*pause);
    return true;
}

bool LevelPause::paused(const World& world) {
    return world.scene_name() == "GamePlay" && world.find(kPauseMenu) != nullptr;
}

bool LevelPause::resume(const World& world, WidgetInput& widgets) {
    if (!paused(world)) return false;
    Button* resume = pressable(world, kResumeButton);
    if (resume == nullptr) return false;
    widgets.click(*resume);
    return true;
}

bool LevelPause::close_dialogue(const World& world, WidgetInput& widgets) {
    if (world.scene_name() != "GamePlay") return false;
    for (const Dialogue& dialogue : kDialogues) {
        const SceneObject* panel = world.find(dialogue.panel);
        if (panel == nullptr) continue;
        if (Button* button = pressable(panel->find_child(dialogue.close))) widgets.click(*button);
        return true;
    }
    return false;
}

bool LevelPause::back(const World& world, WidgetInput& widgets) {
    return close_dialogue(world, widgets) || pause(world, widgets) || resume(world, widgets);
}

}  // namespace hero_city
