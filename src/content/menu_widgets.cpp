// The menus' shared pieces.
#include "content/menu_widgets.h"

#include <memory>

#include "ads/custom_banner_script.h"
#include "frontend/loading_dots.h"
#include "frontend/music.h"
#include "frontend/soudddss.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/panel_switch.h"

namespace hero_city {

namespace {

constexpr ScreenArea kFullScreen{0.5f, 0.5f, 1.0f, 1.0f};
constexpr float kThemeSeconds = 96.0f;  // one pass of the menu theme before it loops
constexpr int kLoadingDots = 5;
// The top centre stays free for the main menu's banner, which nothing hides.
constexpr ScreenArea kBackArea{0.08f, 0.92f, 0.12f, 0.09f};
constexpr float kArrowY = 0.45f;
constexpr float kArrowWidth = 0.07f;
constexpr float kArrowHeight = 0.14f;

// The loading panels keep the left of the screen for the medium rectangle (300 x 250 banner units on a
// phone of 780 x 360 held sideways) and put the bar and the dots beside it.
constexpr ScreenArea kLoadingAdArea{0.2f, 0.35f, 0.39f, 0.7f};
constexpr ScreenArea kLoadingTitleArea{0.7f, 0.6f, 0.5f, 0.1f};
constexpr ScreenArea kLoadingBarArea{0.7f, 0.3f, 0.5f, 0.05f};
constexpr float kDotsLeft = 0.55f;
constexpr float kDotSpacing = 0.075f;
constexpr float kDotsY = 0.45f;
constexpr float kDotSize = 0.04f;

}  // namespace

PictureRef menu_picture(const std::string& name) { return std::make_shared<const Picture>(Picture{name}); }

SceneObject& placed(SceneBuilder& b, std::string name, SceneObject* parent, ScreenArea area) {
    SceneObject& o = b.object(std::move(name), parent);
    o.add_component<ScreenRect>().area = area;
    return o;
}

TextLabel& place_label(SceneBuilder& b, std::string name, SceneObject* parent, ScreenArea area,
                       std::string text) {
    auto& label = placed(b, std::move(name), parent, area).add_component<TextLabel>();
    label.text = std::move(text);
    return label;
}

Image& place_image(SceneBuilder& b, std::string name, SceneObject* parent, ScreenArea area,
                   const std::string& picture) {
    auto& image = placed(b, std::move(name), parent, area).add_component<Image>();
    if (!picture.empty()) image.sprite = menu_picture(picture);
    return image;
}

Button& place_button(SceneBuilder& b, std::string name, SceneObject* parent, ScreenArea area,
                     std::string caption, std::vector<ButtonAction> actions) {
    SceneObject& o = placed(b, std::move(name), parent, area);
    o.add_component<Image>().sprite = menu_picture("Button Frame");
    o.add_component<TextLabel>().text = std::move(caption);
    auto& button = o.add_component<Button>();
    button.onClick = std::move(actions);
    return button;
}

Button& place_back_button(SceneBuilder& b, SceneObject* parent, ButtonAction back) {
    return place_button(b, "Back Button", parent, kBackArea, "Back", {back});
}

PagingArrows place_paging_arrows(SceneBuilder& b, SceneObject* parent, float from_edge, ButtonAction left,
                                 ButtonAction right) {
    return {
        &place_button(b, "Left Arrow", parent, {from_edge, kArrowY, kArrowWidth, kArrowHeight}, "<", {left}),
        &place_button(b, "Right Arrow", parent, {1.0f - from_edge, kArrowY, kArrowWidth, kArrowHeight}, ">",
                      {right})};
}

ButtonAction panel_action(SceneObject& holder, SceneObject& panel, bool open) {
    auto& panel_switch = holder.add_component<PanelSwitch>();
    panel_switch.panel = panel;
    return ButtonAction::bind(panel_switch, open ? &PanelSwitch::open : &PanelSwitch::close);
}

SceneObject& place_panel(SceneBuilder& b, std::string name, SceneObject* parent,
                         const std::string& background) {
    SceneObject& panel = placed(b, std::move(name), parent, kFullScreen);
    panel.add_component<Image>().sprite = menu_picture(background);
    return panel;
}

LoadingPanelParts place_loading_panel(SceneBuilder& b, const std::string& prefix, SceneObject* parent,
                                      all_Scen next, float seconds) {
    LoadingPanelParts parts;
    parts.panel = &place_panel(b, prefix + " Loading", parent, "Loading Background");
    SceneObject& panel = *parts.panel;
    parts.manager = &panel.add_component<loadingManager>();
    loadingManager& manager = *parts.manager;
    manager.LoadingTime = seconds;
    manager.NextScen = next;
    manager.IsNextPanel = false;
    // The loading screens show the interstitial on every second showing; a panel showing one on
    // every level or hero chosen as well would put a full-screen ad before nearly every level.
    manager.showAd_int = false;
    manager.showAd_MitRect = true;  // the medium rectangle comes from the placement below

    place_label(b, prefix + " Loading Text", &panel, kLoadingTitleArea, "Loading...");
    parts.bar = &placed(b, prefix + " Loading Bar", &panel, kLoadingBarArea).add_component<Slider>();
    manager.loadingSlider = *parts.bar;
    auto& dots = panel.add_component<loadingDots>();
    for (int i = 0; i < kLoadingDots; ++i) {
        const ScreenArea area{kDotsLeft + kDotSpacing * static_cast<float>(i), kDotsY, kDotSize, kDotSize};
        Image& dot = place_image(b, prefix + " Dot " + std::to_string(i + 1), &panel, area, "Loading Dot");
        dot.object().set_active(false);  // the dots light one by one from the first
        dots.AllDots.push_back(dot.object());
    }

    Image& ad_space = place_image(b, prefix + " Loading Ad", &panel, kLoadingAdArea, "Ad Space");
    auto& placement = ad_space.object().add_component<Quorvane::CustomBannerScript>();
    placement.selectedBannerType = Quorvane::BannerAdType::MEDIUM_RECTANGLE;
    placement.selectBannerPosition = Quorvane::BannerAdPosition::BOTTOM_LEFT;
    return parts;
}

void add_run_music(SceneBuilder& b) {
    SceneObject& music = b.object("Music");
    auto& theme = music.add_component<AudioSource>();
    theme.clip = std::make_shared<const AudioClip>(AudioClip{"Hero City Theme", kThemeSeconds});
    theme.playOnAwake = true;
    theme.loop = true;
    // Music gives way first when the device runs out of voices.
    theme.priority = 200;
    music.add_component<Music>();
}

void place_sound_toggle(SceneBuilder& b, SceneObject* parent, ScreenArea area) {
    SceneObject& o = placed(b, "Sound Button", parent, area);
    o.add_component<Image>().sprite = menu_picture("Sound On");
    auto& button = o.add_component<Button>();
    auto& toggle = o.add_component<soudddss>();
    toggle.musictoggleButton = button;
    toggle.musicOnSprite = menu_picture("Sound On");
    toggle.musicOffSprite = menu_picture("Sound Off");
    button.onClick = {ButtonAction::bind(toggle, &soudddss::PasueMusic)};
}

}  // namespace hero_city
