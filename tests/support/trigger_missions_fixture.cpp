// The trigger content that a scene's author adds to the missions fixture's levels.
#include "support/trigger_missions_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "kits/minimap/minimap_icon.h"
#include "missions/carfunction.h"
#include "missions/drop_scrit.h"
#include "missions/pick_script.h"
#include "missions/water_scriptlevelfail.h"
#include "platform/physics/collider.h"

namespace hero_city {

namespace {

constexpr Vec3 kPointSize{4, 4, 4};
constexpr Vec3 kHeroSize{1, 2, 1};
constexpr Vec3 kCarSize{2, 1, 4};
constexpr Vec3 kGetawaySize{60, 10, 20};
constexpr Vec3 kSoldierPosition{-400, 0, 0};

// Gives the box back so that a caller can go on to adjust it, as the heroes' second box does with
// its centre.
Collider& add_box(SceneObject& o, Vec3 size, bool trigger) {
    auto& box = o.add_component<Collider>();
    box.size = size;
    box.isTrigger = trigger;
    return box;
}

/// The end of the target cars' route: a car that reaches it has got away.
class GetawayZone final : public Component {
protected:
    // The search goes up through the parents, so a collider on a part below the car still finds
    // its script. Objects with no `Carfunction` above them, such as a hero, pass without effect.
    void on_trigger_enter(SceneObject& other) override {
        if (Carfunction* car = other.get_component_in_parent<Carfunction>()) car->CarFunctionality();
    }
};

// A trigger box with `Script` on the same object; the minimap icon is left out when `marker` is
// false.
template <class Script>
void make_point(SceneObject& point, Vec3 position, bool marker) {
    point.set_position(position);
    add_box(point, kPointSize, true);
    point.add_component<Script>();
    if (marker) point.add_component<MinimapIcon>();
}

}  // namespace

// The mission options read `options_`, so it must be initialised before `missions_`. The lambda
// holds `this`, so the fixture must stay at its address for as long as the scene may be built.
TriggerMissionsFixture::TriggerMissionsFixture(TriggerMissionOptions options)
    : options_(std::move(options)),
      missions_({.level = options_.level,
                 .objectives = options_.objectives,
                 .author = [this](AuthoredMissions& a) { author(a); }}) {}

// Fills the missions scene while it is being built: boxes for the heroes, pick and drop points,
// water, a soldier, then the cars and getaway zone of level 6.
void TriggerMissionsFixture::author(AuthoredMissions& a) {
    SceneBuilder& b = a.builder;
    gamemanager_hero& m = a.manager;
    for (const WeakRef<SceneObject>& hero : m.Players) {
        add_box(*hero, kHeroSize, false);
        // A second solid box on the same hero lets a test see one hero meet a trigger with two
        // colliders. Values above 2 add no more than this one.
        if (options_.hero_colliders > 1) add_box(*hero, Vec3{1, 1, 1}, false).center = Vec3{0, 0.5f, 0};
    }
    // The pairs hold pointers to the manager's own references, hence the double dereference below.
    // The three pick points share one position, and so do the three drop points.
    for (auto [pick, drop] :
         {std::pair{&m.pickObject, &m.DropObject}, std::pair{&m.pickobjectl10, &m.dropobjectl10},
          std::pair{&m.pickObjectlevel12, &m.dropobjectlevel12}}) {
        make_point<pickScript>(**pick, kPickPosition, options_.rescue_markers);
        make_point<DropScrit>(**drop, kDropPosition, options_.rescue_markers);
    }

    SceneObject& water = b.object("Water");
    water.set_position(kWaterPosition);
    add_box(water, kPointSize, true);
    water.add_component<waterScriptlevelfail>();

    SceneObject& soldier = b.tagged("Soldier", "Enemy");
    soldier.set_position(kSoldierPosition);
    add_box(soldier, kHeroSize, false);

    // The list counts from 0, so index 5 is level 6. The cars and the getaway zone are made under
    // this level's object.
    SceneObject& level6 = *a.controller.Levels[5].LevelObject;
    for (int k = 1; k <= options_.target_cars; ++k) {
        SceneObject& car = b.object("Target Car " + std::to_string(k), &level6);
        // Cars stand 20 apart, the first at x = -280 and the second at -260. Their names count
        // from 1, and `cars_get_away` finds them by those names.
        car.set_position(Vec3{-300.0f + 20.0f * static_cast<float>(k), 0, 300});
        add_box(car, kCarSize, false);
        car.add_component<Carfunction>();
        car.add_component<MinimapIcon>();
    }
    SceneObject& getaway = b.object("Getaway Zone", &level6);
    getaway.set_position(kGetawayPosition);
    add_box(getaway, kGetawaySize, true);
    getaway.add_component<GetawayZone>();

    // The test's own author runs last, so it can find and change what was placed above.
    if (options_.author) options_.author(a);
}

// Looked up anew at each call, so it follows a change of the current player.
SceneObject& TriggerMissionsFixture::hero() { return object("Hero " + std::to_string(game().CurrentPlayer)); }

// Inactive objects are found too, through `find_any`. A missing one stops the test program, as
// there is nothing to return a reference to.
SceneObject& TriggerMissionsFixture::object(std::string_view name) {
    SceneObject* o = missions_.find_any(name);
    if (o == nullptr) {
        std::fprintf(stderr, "trigger missions fixture: no object '%.*s'\n", static_cast<int>(name.size()),
                     name.data());
        std::abort();
    }
    return *o;
}

// Aborts both when the object is missing and when it has no marker, so ask only once the marker
// has been made.
MinimapMarker& TriggerMissionsFixture::marker(std::string_view name) {
    MinimapMarker* m = object(name).get_component<MinimapMarker>();
    if (m == nullptr) {
        std::fprintf(stderr, "trigger missions fixture: no minimap marker on '%.*s'\n",
                     static_cast<int>(name.size()), name.data());
        std::abort();
    }
    return *m;
}

// Puts the mover right on the target, with no path between, then steps one frame so that the
// overlap can be noticed.
void TriggerMissionsFixture::move_into(SceneObject& mover, std::string_view target) {
    mover.set_position(object(target).position());
    missions_.step_frames(1);
}

void TriggerMissionsFixture::cars_get_away(const std::vector<int>& cars) {
    // Side by side across the zone, so every car is inside it in the same physics step.
    float offset = -20.0f;
    // The cars stand at -20, -15, -10 and so on from the zone's centre. The zone is 60 wide and
    // reaches 30 to each side; the cars are 2 wide, so 3 units stay free between neighbours.
    for (int k : cars) {
        object("Target Car " + std::to_string(k)).set_position(kGetawayPosition + Vec3{offset, 0, 0});
        offset += 5.0f;
    }
    missions_.step_frames(1);
}

// Finds the names by the game's current level, so it must be called with a rescue level running;
// another level aborts the program.
const RescueNames& TriggerMissionsFixture::rescue() {
    for (const RescueNames& names : kRescueLevels)
        if (names.level == game().CurrentLevel) return names;
    std::fprintf(stderr, "trigger missions fixture: level %d is no rescue\n", game().CurrentLevel);
    std::abort();
}

// Calls the manager's counter as often as the level's table entry asks, then steps a frame.
void TriggerMissionsFixture::reveal_pick_point() {
    for (int i = 0; i < rescue().reveal_counts; ++i)
        missions_.manager().CounteNumber();
    missions_.step_frames(1);
}

// Each delivery is a visit to the pick point and then to the drop point, so two deliveries make
// four entries in turn.
void TriggerMissionsFixture::rescue_people(int deliveries) {
    for (int i = 0; i < deliveries; ++i) {
        hero_enters(rescue().pick);
        hero_enters(rescue().drop);
    }
}

// The objectives the level was given less those still open: 3 given and 1 left makes 2 reports.
int TriggerMissionsFixture::completion_reports() const {
    return options_.objectives - GameManager::Instance().Objectives;
}

}  // namespace hero_city
