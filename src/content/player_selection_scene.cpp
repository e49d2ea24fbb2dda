// The hero selection scene.
#include "content/player_selection_scene.h"

#include <array>
#include <string>

#include "content/menu_widgets.h"
#include "frontend/hero_roster.h"
#include "frontend/player_selection.h"
#include "frontend/playerselection_new.h"
#include "level/game_manager.h"
#include "platform/core/math.h"
#include "platform/physics/collider.h"
#include "platform/ui/camera.h"
#include "platform/ui/panel_switch.h"

namespace hero_city {

namespace {

/// What the player reads about each hero, in hero order.
struct HeroCard {
    int Speed;
    int Handling;
    int Acceleration;
    int LevelRequired;  ///< the first level that needs the hero, so it opens with that level
};
constexpr std::array<HeroCard, kHeroCount> kHeroCards{{
    {90, 70, 85, 1},   // Iron Man: flies, fires the beam
    {75, 90, 80, 2},   // Nanja Fighter
    {95, 65, 90, 3},   // SuperMan
    {80, 95, 75, 10},  // SpiderMan
    {85, 85, 80, 12},  // SpiderGirl
}};

// The turntable stands at the world's origin with the models on a ring around its middle; the camera
// looks at the ring's near side from far enough that the ray (35 units) ends before the models on
// the far side.
constexpr Vec3 kCameraPosition{0.0f, 1.0f, -34.0f};
// The ring is wide and the lens long: the hero before the camera stands about half the screen tall,
// between his name above and Play below, his neighbours are out of the picture and the two behind
// them show only at its edges, beyond the arrows and the statistics.
constexpr Vec3 kModelRingOffset{0.0f, 1.0f, -12.0f};
constexpr float kCameraFieldOfView = 11.0f;
constexpr float kModelRadius = 0.5f;
constexpr float kModelHeight = 2.0f;

constexpr ScreenArea kNameArea{0.5f, 0.8f, 0.4f, 0.1f};
constexpr ScreenArea kInfoArea{0.5f, 0.18f, 0.5f, 0.07f};
constexpr float kStatisticX = 0.82f;
constexpr float kFirstStatisticY = 0.65f;
constexpr float kStatisticSpacing = 0.12f;
// Clear of the statistics on the right, whose bars begin at 0.72.
constexpr float kArrowsFromEdge = 0.33f;
constexpr ScreenArea kPlayArea{0.5f, 0.07f, 0.22f, 0.1f};
constexpr ScreenArea kPreviousArea{0.1f, 0.45f, 0.1f, 0.1f};

std::string lock_text(int level_required) { return "Unlocks with level " + std::to_string(level_required); }

/// The hero first in the camera's line of sight: the one the chosen level needs; hero 1 for a level
/// that no hero plays, whose Play never shows.
int first_hero_in_view() {
    const int hero = required_hero(GameManager::Instance().CurrentLevel);
    return hero != 0 ? hero : 1;
}

void add_statistic_bars(SceneBuilder& b, SceneObject& canvas, Selection_Elements& ui) {
    const struct {
        const char* name;
        WeakRef<Image> Selection_Elements::*bar;
    } statistics[] = {
        {"Speed", &Selection_Elements::Speed_Bar},
        {"Handling", &Selection_Elements::Handling_Bar},
        {"Acceleration", &Selection_Elements::Acceleration_Bar},
    };
    float y = kFirstStatisticY;
    for (const auto& statistic : statistics) {
        const std::string name = statistic.name;
        place_label(b, name + " Label", &canvas, {kStatisticX, y + 0.04f, 0.2f, 0.05f}, name);
        ui.*statistic.bar =
            place_image(b, name + " Bar", &canvas, {kStatisticX, y, 0.2f, 0.03f}, "Statistic Bar");
        y -= kStatisticSpacing;
    }
}

void add_heroes(PlayerSelection& selection) {
    for (int hero = 1; hero <= kHeroCount; ++hero) {
        const HeroCard& card = kHeroCards[static_cast<std::size_t>(hero - 1)];
        PlayerAttributes a;
        a.Name = std::string(hero_name(hero));
        a.Info = lock_text(card.LevelRequired);
        a.Speed = card.Speed;
        a.Handling = card.Handling;
        a.Acceleration = card.Acceleration;
        a.LevelRequired = card.LevelRequired;
        selection.Players.push_back(a);
    }
}

/// The five models, one fifth of a turn apart: the one at stop s faces the camera while the
/// turntable stands at yaw 72 s degrees, and stop 0 (where the turntable rests) holds `first`.
void add_turntable(SceneBuilder& b, Playerselection_new& turntable, PlayerSelection& selection, int first) {
    SceneObject& table = turntable.object();
    for (int stop = 0; stop < kHeroCount; ++stop) {
        const int hero = (first - 1 + stop) % kHeroCount + 1;
        const std::string tag(hero_model_tag(hero));
        SceneObject& model = b.tagged("Hero Model " + std::to_string(hero), tag, &table);
        const float yaw = -static_cast<float>(Playerselection_new::kStepDegrees * stop);
        model.set_local_position(rotate(euler(0.0f, yaw, 0.0f), kModelRingOffset));
        auto& collider = model.add_component<Collider>();
        collider.shape = ColliderShape::Capsule;
        collider.radius = kModelRadius;
        collider.height = kModelHeight;
        selection.Players[static_cast<std::size_t>(hero - 1)].PlayerObject = model;
    }
}

}  // namespace

void build_player_selection_scene(SceneBuilder& builder) {
    SceneObject& controller = builder.object("Selection Controller");
    auto& selection = controller.add_component<PlayerSelection>();
    selection.PreviousScene = Scenes::LevelSelection;
    add_heroes(selection);

    SceneObject& eye = builder.object("Selection Camera");
    eye.set_position(kCameraPosition);
    auto& camera = eye.add_component<Camera>();
    camera.is_main = true;
    camera.field_of_view = kCameraFieldOfView;

    SceneObject& table = builder.object("Turntable");
    auto& turntable = table.add_component<Playerselection_new>();
    turntable.cam = camera;
    turntable.platform_playerSelection = table;
    add_turntable(builder, turntable, selection, first_hero_in_view());

    SceneObject& canvas = builder.object("Hero Selection Canvas");
    Selection_Elements& ui = selection.Selection_UI;
    turntable.Playersnames = place_label(builder, "Hero Name", &canvas, kNameArea, "");
    ui.InfoText = place_label(builder, "Info Text", &canvas, kInfoArea, "");
    add_statistic_bars(builder, canvas, ui);

    const LoadingPanelParts loading =
        place_loading_panel(builder, "Hero", nullptr, all_Scen::GamePlay, kHeroLoadingSeconds);
    ui.LoadingScreen = *loading.panel;
    ui.FillBar = *loading.bar;

    Button& play = place_button(builder, "Play Button", &canvas, kPlayArea, "Play",
                                {ButtonAction::bind(selection, &PlayerSelection::PlayLevel)});
    play.onClick.push_back(panel_action(play.object(), *loading.panel, true));
    ui.PlayBtn = play.object();
    ui.NextBtn = place_paging_arrows(builder, &canvas, kArrowsFromEdge,
                                     ButtonAction::bind(turntable, &Playerselection_new::Leftbutn),
                                     ButtonAction::bind(turntable, &Playerselection_new::Rightbtn))
                     .right->object();
    ui.PrevBtn = place_button(builder, "Previous Button", &canvas, kPreviousArea, "Previous",
                              {ButtonAction::bind(selection, &PlayerSelection::Previous)})
                     .object();
    place_back_button(builder, &canvas, ButtonAction::bind(selection, &PlayerSelection::BackBtn));
}

}  // namespace hero_city
