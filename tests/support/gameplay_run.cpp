// The shipped gameplay scene on a chosen level, and a player's hands on it.
#include "support/gameplay_run.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "content/gameplay_scene.h"
#include "frontend/hero_roster.h"
#include "kits/character/character_controller.h"
#include "level/game_manager.h"
#include "persistence/save_data.h"
#include "persistence/save_load.h"
#include "platform/kits/character_motion.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"

namespace hero_city {

namespace {

// Runs the real city gameplay scene on a chosen level and plays it through scripted look, move,
// beam and click input. The constructor sets the game state and any save file before it loads the
// scene. The accessors find objects afresh on each call and abort with a message when one is
// missing, so their callers need no null checks. The actions build on them: beam_down aims through
// aim_at before each frame, and walk_to steers by the rig's yaw.
[[noreturn]] void missing(const char* what, std::string_view name) {
    std::fprintf(stderr, "gameplay run: no %s '%.*s'\n", what, static_cast<int>(name.size()), name.data());
    std::abort();
}

constexpr float kDegreesPerRadian = 57.29577951308232f;

/// The middle of the first collider in `o`'s tree: where a player aims to hit it.
const Collider* first_collider(const SceneObject& o) {
    // The search is depth first: an object's own collider comes before its children's, and an
    // earlier child's whole subtree before the next child.
    if (const Collider* c = o.get_component<Collider>()) return c;
    for (const SceneObject* child : o.children())
        if (const Collider* c = first_collider(*child)) return c;
    return nullptr;
}

Vec3 aim_point(const SceneObject& o) {
    const Collider* c = first_collider(o);
    // The collider's centre is local, so it is transformed into world space; an object with no
    // collider is aimed at by its position.
    return c != nullptr ? c->object().transform_point(c->center) : o.position();
}

}  // namespace

GameplayRun::GameplayRun(GameplayRunOptions options) {
    w.install_physics();
    GameManager& game = GameManager::Instance();
    game.CurrentLevel = options.level;
    // A hero of 0 means none was chosen, and the level's required hero is taken.
    game.CurrentPlayer = options.hero != 0 ? options.hero : required_hero(options.level);
    game.SessionStatus = options.from_menus ? 1 : 0;
    if (options.saved_level > 0) {
        SaveData::Instance = std::make_shared<SaveData>();
        SaveData::Instance->Level = options.saved_level;
        SaveLoad::SaveProgress();
        // Dropping the record leaves the saved level in the file alone, as after a fresh program
        // start.
        SaveData::Instance = nullptr;
    }
    w.log().clear();
    w.world().register_scene("LevelSelection", [](SceneBuilder& b) { b.object("LevelSelection"); });
    w.world().register_scene("MainMenu", [](SceneBuilder& b) { b.object("MainMenu"); });
    w.load_scene("GamePlay", build_gameplay_city_scene);
}

GameController& GameplayRun::controller() {
    SceneObject* holder = w.world().find_with_tag("GameController");
    GameController* c = holder != nullptr ? holder->get_component<GameController>() : nullptr;
    if (c == nullptr) missing("level controller", "GameController");
    return *c;
}

gamemanager_hero& GameplayRun::missions() {
    gamemanager_hero* m = object("Mission Manager").get_component<gamemanager_hero>();
    if (m == nullptr) missing("mission manager", "Mission Manager");
    return *m;
}

ThirdPersonCamera& GameplayRun::rig() {
    ThirdPersonCamera* rig = object("Main Camera").get_component<ThirdPersonCamera>();
    if (rig == nullptr) missing("camera rig", "Main Camera");
    return *rig;
}

SceneObject& GameplayRun::hero() {
    SceneObject* hero = w.world().find_with_tag("Player");
    if (hero == nullptr) missing("active hero", "Player");
    return *hero;
}

bool GameplayRun::shown(std::string_view name) {
    // Unlike the accessors, this accepts a name that does not exist and answers false.
    SceneObject* o = w.find_any(name);
    return o != nullptr && o->active_in_hierarchy();
}

std::string GameplayRun::label_text(std::string_view name) {
    // A missing object aborts here, while an object without a label gives empty text.
    TextLabel* label = object(name).get_component<TextLabel>();
    return label != nullptr ? label->text : std::string();
}

SceneObject& GameplayRun::object(std::string_view name) {
    SceneObject* o = w.find_any(name);
    if (o == nullptr) missing("object", name);
    return *o;
}

void GameplayRun::aim_at(Vec3 point) {
    ThirdPersonCamera& view = rig();
    // The camera's line of sight passes through the rig's pivot over the hero's right shoulder.
    const float yaw = view.yaw / kDegreesPerRadian;
    // At yaw 0 this is (1, 0, 0), and at yaw 90 it is (0, 0, -1), so the shoulder offset turns
    // with the view.
    const Vec3 right{std::cos(yaw), 0.0f, -std::sin(yaw)};
    const Vec3 pivot = hero().position() + Vec3{0.0f, view.pivot_height, 0.0f} + right * view.shoulder_offset;
    const Vec3 to = point - pivot;
    // Pitch is positive upwards: a point 4 units away across the ground and 4 above the pivot
    // gives 45 degrees.
    const float pitch = std::atan2(to.y, std::hypot(to.x, to.z)) * kDegreesPerRadian;
    // The scripted turn is relative, so the current angles are subtracted; from pitch 10 to a
    // wanted 45 it asks for 35.
    w.actions().scripted().turn(ActionAxes{turn_between(view.yaw, heading_of(to)), pitch - view.pitch});
}

bool GameplayRun::beam_down(std::string_view target, int max_frames) {
    // The reference is read again after the last frame, so the target must be one that is
    // deactivated, not destroyed, when beaten.
    SceneObject& t = object(target);
    w.actions().scripted().hold(Action::Beam);
    for (int i = 0; i < max_frames && t.active_in_hierarchy(); ++i) {
        // Aim is taken anew before each frame because hero, camera and target may all have moved
        // during the last one.
        aim_at(aim_point(t));
        w.step_frames(1);
    }
    // The beam fires once more in the frame the key goes up: it goes into the sky, not into whatever
    // stood behind the target.
    w.actions().scripted().turn(ActionAxes{0.0f, rig().max_pitch - rig().pitch});
    w.actions().scripted().release(Action::Beam);
    w.step_frames(1);
    // The target is tested after the release frame, so a target already inactive at the call gives
    // true once that one frame has run.
    return !t.active_in_hierarchy();
}

bool GameplayRun::walk_to(Vec3 point, int max_frames, float near) {
    ScriptedActions& hands = w.actions().scripted();
    for (int i = 0; i < max_frames; ++i) {
        const Vec3 feet = hero().position();
        // Height is dropped, so a point above or below the hero counts as reached when he stands
        // level with it on the ground plane.
        const Vec3 to{point.x - feet.x, 0.0f, point.z - feet.z};
        if (std::hypot(to.x, to.z) <= near) {
            hands.set_move(ActionAxes{});
            // One frame runs with the stick centred, so the hero has received the stop before the
            // caller goes on.
            w.step_frames(1);
            return true;
        }
        // The view turns first because a forward push moves the hero along the camera's heading.
        hands.turn(ActionAxes{turn_between(rig().yaw, heading_of(to)), 0.0f});
        hands.set_move(ActionAxes{0.0f, 1.0f});
        w.step_frames(1);
    }
    hands.set_move(ActionAxes{});
    return false;
}

bool GameplayRun::click(std::string_view panel, std::string_view name) {
    // The panel must be active to be found, and the button is then sought beneath it, which
    // separates buttons that share a name, such as each panel's "Menu Button".
    SceneObject* holder = w.find(panel);
    SceneObject* o = holder != nullptr ? holder->find_child(name) : nullptr;
    Button* button = o != nullptr ? o->get_component<Button>() : nullptr;
    // A non-null button implies a non-null object, so the second test can read it. A hidden button
    // gives false, and no frame is stepped.
    if (button == nullptr || !o->active_in_hierarchy()) return false;
    w.widget_input().click(*button);
    // The frame lets the click take effect before the caller looks at the result.
    w.step_frames(1);
    return true;
}

}  // namespace hero_city
