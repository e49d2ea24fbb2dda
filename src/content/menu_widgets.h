// The pieces every menu scene is laid out from: captioned buttons, labels, pictures and bars placed on
// screen, panels, the loading panel with its dots, the run's music and the sound toggle.
#pragma once
#include <string>
#include <vector>

#include "frontend/all_scen.h"
#include "frontend/loading_manager.h"
#include "platform/core/scene_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"

namespace hero_city {

/// A picture asset by name; every widget that shows it shares it.
PictureRef menu_picture(const std::string& name);

/// An object laid out in `area`, active, under `parent` (the root when none).
SceneObject& placed(SceneBuilder& b, std::string name, SceneObject* parent, ScreenArea area);
/// A text label in `area`.
TextLabel& place_label(SceneBuilder& b, std::string name, SceneObject* parent, ScreenArea area,
                       std::string text);
/// An image in `area` showing `picture` (none = a plain rectangle).
Image& place_image(SceneBuilder& b, std::string name, SceneObject* parent, ScreenArea area,
                   const std::string& picture);
/// A button in `area` whose object also carries its background image and its caption label;
/// `actions` run in order on a click.
Button& place_button(SceneBuilder& b, std::string name, SceneObject* parent, ScreenArea area,
                     std::string caption, std::vector<ButtonAction> actions);
/// The "Back Button" in the top-left corner, clear of the banner at the top centre; `back` runs on a click.
Button& place_back_button(SceneBuilder& b, SceneObject* parent, ButtonAction back);

/// A menu's two paging arrows.
struct PagingArrows {
    Button* left = nullptr;   ///< "Left Arrow", captioned "<"
    Button* right = nullptr;  ///< "Right Arrow", captioned ">"
};
/// The paging arrows at mid height, `from_edge` of the screen's width in from its left and right edges.
PagingArrows place_paging_arrows(SceneBuilder& b, SceneObject* parent, float from_edge, ButtonAction left,
                                 ButtonAction right);

/// An action that shows (`open`) or hides `panel`, through a switch on `holder`, the button's object.
ButtonAction panel_action(SceneObject& holder, SceneObject& panel, bool open);
/// A full-screen panel with a background image: dialogues, help and loading overlays.
SceneObject& place_panel(SceneBuilder& b, std::string name, SceneObject* parent,
                         const std::string& background);

/// What the menus' loading panels are made of.
struct LoadingPanelParts {
    SceneObject* panel = nullptr;  ///< carries the `loadingManager` and the dots
    loadingManager* manager = nullptr;
    Slider* bar = nullptr;
};

/// A full-screen loading panel "<prefix> Loading" filling "<prefix> Loading Bar" over `seconds` of
/// game time and then loading `next`, with five dots "<prefix> Dot 1..5" that light in turn and a
/// medium-rectangle ad placement "<prefix> Loading Ad" while it shows. Built active: the scene's
/// controller hides it when the scene starts.
LoadingPanelParts place_loading_panel(SceneBuilder& b, const std::string& prefix, SceneObject* parent,
                                      all_Scen next, float seconds);

/// The run's background music "Music": a looping theme that plays from its first scene on and
/// survives scene loads; a later scene's copy removes itself.
void add_run_music(SceneBuilder& b);

/// The sound on/off button "Sound Button" in `area`: flips the stored mute setting and shows the
/// matching icon.
void place_sound_toggle(SceneBuilder& b, SceneObject* parent, ScreenArea area);

}  // namespace hero_city
