// The level selection scene.
#include "content/level_selection_scene.h"

#include <string>

#include "content/menu_widgets.h"
#include "frontend/hero_roster.h"
#include "frontend/level_selection.h"
#include "frontend/level_selection_new.h"

namespace hero_city {

namespace {

constexpr ScreenArea kTitleArea{0.5f, 0.8f, 0.4f, 0.1f};
constexpr float kArrowsFromEdge = 0.05f;
constexpr ScreenArea kSoundArea{0.93f, 0.92f, 0.08f, 0.12f};
// The three card slots of a page, left to right; a card's parts are placed within its slot.
constexpr float kFirstSlotX = 0.22f;
constexpr float kSlotSpacing = 0.28f;
constexpr float kCardY = 0.45f;
constexpr float kCardWidth = 0.24f;
constexpr float kCardHeight = 0.56f;
constexpr float kButtonOverPictureAlpha = 0.3f;

void add_card(SceneBuilder& b, SceneObject& canvas, int level, LevelSelection& selection,
              LevelSelection_new& pages) {
    const std::string n = std::to_string(level);
    const int slot = (level - 1) % LevelSelection_new::kCardsPerPage;
    const float x = kFirstSlotX + kSlotSpacing * static_cast<float>(slot);
    SceneObject& card = placed(b, "Level Card " + n, &canvas, {x, kCardY, kCardWidth, kCardHeight});
    Image& picture = place_image(b, "Level Picture " + n, &card, {x, kCardY + 0.06f, kCardWidth, 0.4f},
                                 "Level " + n + " Preview");
    place_label(b, "Level Hero " + n, &card, {x, kCardY - 0.19f, kCardWidth, 0.07f},
                std::string(hero_name(required_hero(level))));
    Button& button =
        place_button(b, "Level Button " + n, &card, {x, kCardY + 0.06f, kCardWidth, 0.4f}, "Level " + n,
                     {ButtonAction::bind(selection, &LevelSelection::PlayLevel, level),
                      ButtonAction::bind(selection, &LevelSelection::OpenLoadingScreen)});
    // The card's picture shows through the button laid over it.
    button.object().get_component<Image>()->color.a = kButtonOverPictureAlpha;
    // Above the button, so that a locked card shows the padlock in its picture's corner.
    Image& lock =
        place_image(b, "Level Lock " + n, &card, {x + 0.08f, kCardY + 0.19f, 0.06f, 0.11f}, "Padlock");
    selection.LevelButtons.push_back(button);
    selection.alllevelsLocks.push_back(lock.object());
    selection.alllevelsimg.push_back(picture);
    pages.allLevelCards.push_back(card);
    // The author leaves the first page showing; paging takes it from there.
    card.set_active(level <= LevelSelection_new::kCardsPerPage);
}

}  // namespace

void build_level_selection_scene(SceneBuilder& builder) {
    SceneObject& controller = builder.object("Level Selection");
    auto& selection = controller.add_component<LevelSelection>();
    auto& pages = controller.add_component<LevelSelection_new>();
    selection.PreviousScene = Scenes::MainMenu;
    selection.Locked = true;
    // The script's own default opens only the first six levels; the game has twelve.
    selection.PlayableLevels = kPlayableLevels;

    SceneObject& canvas =
        place_panel(builder, "Level Selection Canvas", nullptr, "Level Selection Background");
    place_label(builder, "Level Selection Title", &canvas, kTitleArea, "Choose a Mission");
    for (int level = 1; level <= kPlayableLevels; ++level)
        add_card(builder, canvas, level, selection, pages);
    const PagingArrows arrows = place_paging_arrows(
        builder, &canvas, kArrowsFromEdge, ButtonAction::bind(pages, &LevelSelection_new::LeftClick),
        ButtonAction::bind(pages, &LevelSelection_new::RightClick));
    pages.Leftbtn = arrows.left->object();
    pages.Rightbtn = arrows.right->object();
    place_back_button(builder, &canvas, ButtonAction::bind(selection, &LevelSelection::BackBtn));
    place_sound_toggle(builder, &canvas, kSoundArea);

    const LoadingPanelParts loading =
        place_loading_panel(builder, "Level", &canvas, all_Scen::PlayerSelection, kLevelLoadingSeconds);
    selection.LoadingScreen = *loading.panel;
    selection.FillBar = *loading.bar;
}

}  // namespace hero_city
