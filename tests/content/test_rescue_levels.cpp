// The rescue levels 8, 10 and 12 in the real "GamePlay" scene: each starts with its own zones, people
// and targets only, its counted targets stand in reach of the spawn and give the pick-up zone away
// when the hero brings them down through the action map, two people carried to the drop zone win the
// level, and the harbour drowns a hero who walks into the sea.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/carried_person.h"
#include "content/city_layout.h"
#include "content/game_city.h"
#include "content/gameplay_scene.h"
#include "frontend/hero_roster.h"
#include "kits/character/character_controller.h"
#include "kits/minimap/minimap_icon.h"
#include "level/game_controller.h"
#include "level/game_manager.h"
#include "missions/drop_scrit.h"
#include "missions/pick_script.h"
#include "missions/water_scriptlevelfail.h"
#include "missions/web_rob_attack.h"
#include "platform/kits/player_actions.h"
#include "platform/physics/collider.h"
#include "platform/services/preference_store.h"
#include "platform/ui/text_label.h"
#include "support/gameplay_run.h"

namespace hero_city {
namespace {

/// One rescue level as the player meets it.
struct RescueCase {
    int level;
    const char* instruction;
    /// Targets counted before the pick-up zone shows: "<name> 1".."<name> N"; none in level 10.
    const char* targets;
    int reveal_counts;
    const char* target_tag;  ///< the tag the hero's attack looks for on a target's collider
    int seconds;             ///< the countdown
    /// How the hero brings a target down: the beam held, or one press of the web; none in level 10.
    Action attack;
    /// Where on the streets the hero stands to take each target on, in order.
    std::vector<Vec3> stands;
};

const RescueCase kRescues[] = {
    {8,
     "Destroy the 4 marked cars to find the hostages, then bring them one at a time to the safe zone",
     "Level 8 Marked Car",
     4,
     "CardCars",
     240,
     Action::Beam,
     // A few steps up the street from the spawn, the row of cars ahead.
     {{52, 0, 190}, {52, 0, 190}, {52, 0, 190}, {52, 0, 190}}},
    {10,
     "Swing to the two trapped people in the east and carry them one at a time to the safe zone",
     nullptr,
     0,
     nullptr,
     240,
     Action::Count,
     {}},
    {12,
     "Bring down the 5 alien craft to find the survivors, then carry them one at a time to the safe zone",
     "Level 12 Alien Craft",
     5,
     "Spaceship",
     300,
     Action::Web,
     // A few steps down the street each craft drifts over.
     {{416, 0, 215}, {355, 0, 312}, {416, 0, 155}, {355, 0, 260}, {364, 0, 255}}},
};

/// The "GamePlay" scene started through the menus on one rescue level with its hero.
class RescueGame : public GameplayRun {
public:
    explicit RescueGame(const RescueCase& c) : GameplayRun({.level = c.level}), case_(c) {}

    CityLayout layout = game_city_layout(w.log());

    /// "Level <n> <what>", active or not; nullptr when there is none.
    SceneObject* own(const std::string& what) {
        return w.find_any("Level " + std::to_string(case_.level) + " " + what);
    }
    std::vector<SceneObject*> targets() {
        std::vector<SceneObject*> found;
        for (int n = 1; n <= case_.reveal_counts; ++n)
            found.push_back(w.find_any(std::string(case_.targets) + " " + std::to_string(n)));
        return found;
    }

    /// Stands the hero on the street a few steps from `zone` and walks him in; true once the rescue
    /// moves on from `step_before`.
    bool walk_into(SceneObject& zone, int step_before) {
        const Vec3 at = zone.position();
        for (Vec3 side : {Vec3{0, 0, -7}, Vec3{0, 0, 7}, Vec3{-7, 0, 0}, Vec3{7, 0, 0}}) {
            const Vec3 start = at + side;
            if (!layout.on_street(start.x, start.z)) continue;
            hero().set_position(start);
            w.step_frames(1);
            return walk_to(at, 180) && pref("CountsL6") != step_before;
        }
        ADD_FAILURE() << zone.name() << " stands off the streets";
        return false;
    }

private:
    const RescueCase& case_;
};

class RescueLevels : public ::testing::TestWithParam<RescueCase> {};

TEST_P(RescueLevels, StartsWithItsZonesPeopleAndTargetsOnlyAndTheSafeZoneAsItsObjective) {
    const RescueCase& c = GetParam();
    RescueGame g(c);
    GameController& controller =
        *g.w.world().find_with_tag("GameController")->get_component<GameController>();

    // The other two rescues went with their levels' roots.
    for (const RescueCase& other : kRescues) {
        if (other.level == c.level) continue;
        EXPECT_EQ(g.w.find_any("Level " + std::to_string(other.level) + " Pick Up Zone"), nullptr);
        EXPECT_EQ(g.w.find_any("Level " + std::to_string(other.level) + " Carried Person 1"), nullptr);
    }
    SceneObject* spawn = g.w.find("Spawn Level " + std::to_string(c.level));
    ASSERT_NE(spawn, nullptr);
    EXPECT_LT(distance(g.hero().position(), spawn->position()), 0.01f);

    EXPECT_EQ(GameManager::Instance().Objectives, 1);
    const Level_Data& data = controller.Levels[static_cast<std::size_t>(c.level - 1)];
    ASSERT_EQ(data.Objectives.size(), 1u) << "the second delivery is the level's one completion report";
    EXPECT_EQ(data.Objectives[0].Instruction, c.instruction);
    if (const TextLabel* shown = controller.Game_Elements.InstructionText.get()) {
        EXPECT_EQ(shown->text, c.instruction);
    }
    EXPECT_TRUE(controller.isTimerEnabled);
    // The countdown's first tick comes with the level's start.
    EXPECT_FLOAT_EQ(controller.LevelTime, static_cast<float>(c.seconds - 1));
    SceneObject* safe = g.own("Safe Zone");
    ASSERT_NE(safe, nullptr);
    EXPECT_TRUE(safe->active_in_hierarchy()) << "the objective's marker is shown";

    SceneObject* pick = g.own("Pick Up Zone");
    SceneObject* drop = g.own("Drop Zone");
    ASSERT_TRUE(pick != nullptr && drop != nullptr);
    EXPECT_EQ(pick->active_in_hierarchy(), c.reveal_counts == 0) << "only level 10 shows it from the start";
    EXPECT_FALSE(drop->active_in_hierarchy());
    EXPECT_EQ(safe->position(), drop->position());
    // On foot by the streets, at a walk, the rescue's four legs take at most three quarters of the
    // countdown: a player who does not dawdle always makes it.
    const auto by_streets = [](Vec3 a, Vec3 b) { return std::abs(a.x - b.x) + std::abs(a.z - b.z); };
    const float route = by_streets(spawn->position(), pick->position()) +
                        3.0f * by_streets(pick->position(), drop->position());
    EXPECT_LE(route / g.hero().get_component<CharacterController>()->walk_speed,
              0.75f * static_cast<float>(c.seconds))
        << route << " units";
    for (SceneObject* zone : {pick, drop}) {
        SCOPED_TRACE(zone->name());
        ASSERT_NE(zone->get_component<Collider>(), nullptr);
        EXPECT_TRUE(zone->get_component<Collider>()->isTrigger);
        ASSERT_NE(zone->get_component<MinimapIcon>(), nullptr);
        EXPECT_TRUE(zone->get_component<MinimapIcon>()->shown());
    }
    EXPECT_NE(pick->get_component<pickScript>(), nullptr);
    EXPECT_NE(drop->get_component<DropScrit>(), nullptr);
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        SceneObject* waiting = g.own("Waiting Person " + std::to_string(n));
        SceneObject* carried = g.own("Carried Person " + std::to_string(n));
        ASSERT_TRUE(waiting != nullptr && carried != nullptr);
        EXPECT_TRUE(waiting->active_self());
        EXPECT_EQ(waiting->parent(), pick) << "they show with their zone";
        EXPECT_FALSE(carried->active_self());
        EXPECT_NE(carried->get_component<CarriedPerson>(), nullptr);
    }

    // Every counted target is there, in play, on or over a street within reach of the spawn.
    for (SceneObject* target : g.targets()) {
        ASSERT_NE(target, nullptr);
        SCOPED_TRACE(target->name());
        EXPECT_TRUE(target->active_in_hierarchy());
        std::vector<SceneObject*> tagged;
        for (SceneObject* o : g.w.world().find_all_with_tag(c.target_tag))
            if (o->is_descendant_of(*target)) tagged.push_back(o);
        EXPECT_EQ(tagged.size(), 1u) << "one collider the attack counts";
        const Vec3 p = target->position();
        EXPECT_TRUE(g.layout.on_street(p.x, p.z)) << p.x << " " << p.z;
        EXPECT_LT(std::hypot(p.x - spawn->position().x, p.z - spawn->position().z), 120.0f);
    }

    // Past the harbour kerb there is only sea, and in every rescue it drowns the hero.
    SceneObject* water = g.own("Harbour Water");
    ASSERT_NE(water, nullptr);
    EXPECT_NE(water->get_component<waterScriptlevelfail>(), nullptr);
    EXPECT_EQ(g.w.log_texts(LogLevel::Error), std::vector<std::string>{});
}

/// Brings `target` down from `stand` through the action map; true once it is out of play.
bool bring_down(RescueGame& g, const RescueCase& c, SceneObject& target, Vec3 stand) {
    if (c.attack == Action::Beam) return g.beam_down(target.name());
    // The web pulls the hero up to where it struck: let him come back down before the next shot.
    g.hero().set_position(stand);
    g.w.step_frames(1);
    g.aim_at(target.position());
    g.w.step_frames(1);
    g.w.actions().scripted().hold(Action::Web);
    g.w.step_frames(1);
    g.w.actions().scripted().release(Action::Web);
    g.w.step_seconds(4.0);
    return !target.active_self();
}

TEST_P(RescueLevels, TheHeroBringsDownTheTargetsThenCarriesBothPeopleToTheDropZoneAndWins) {
    const RescueCase& c = GetParam();
    RescueGame g(c);
    SceneObject& pick = *g.own("Pick Up Zone");
    SceneObject& drop = *g.own("Drop Zone");

    if (c.attack == Action::Beam) {
        // Iron Man walks a few steps up the street from his spawn.
        ASSERT_TRUE(g.walk_to(c.stands.front(), 900));
    }
    const std::vector<SceneObject*> targets = g.targets();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        SCOPED_TRACE(targets[i]->name());
        EXPECT_FALSE(pick.active_self()) << "the pick-up zone waits for the count";
        ASSERT_TRUE(bring_down(g, c, *targets[i], c.stands[i]));
        EXPECT_EQ(g.pref("Counts"), static_cast<int>(i) + 1);
    }
    g.w.step_frames(1);
    EXPECT_TRUE(pick.active_in_hierarchy()) << "the count gives the pick-up zone away";

    for (int person = 1; person <= 2; ++person) {
        SCOPED_TRACE("person " + std::to_string(person));
        const std::string n = std::to_string(person);
        const int before = (person - 1) * 2;
        ASSERT_TRUE(g.walk_into(pick, before));
        EXPECT_EQ(g.pref("CountsL6"), before + 1);
        SceneObject& carried = *g.own("Carried Person " + n);
        EXPECT_TRUE(carried.active_in_hierarchy());
        EXPECT_FALSE(g.own("Waiting Person " + n)->active_self());
        EXPECT_TRUE(drop.active_self());
        EXPECT_FALSE(pick.active_self());
        // The person rides with the hero to the drop zone.
        g.w.step_frames(1);
        EXPECT_LT(distance(carried.position(), g.hero().position()), 2.0f);

        ASSERT_TRUE(g.walk_into(drop, before + 1));
        EXPECT_EQ(g.pref("CountsL6"), before + 2);
        EXPECT_FALSE(carried.active_self());
        if (person == 1) {
            EXPECT_TRUE(pick.active_self()) << "back for the second";
            EXPECT_TRUE(pick.get_component<MinimapIcon>()->shown());
            EXPECT_FALSE(drop.active_self());
            EXPECT_EQ(GameManager::Instance().Objectives, 1);
        }
    }
    EXPECT_EQ(GameManager::Instance().Objectives, 0);
    EXPECT_TRUE(GameManager::Instance().GameStatus.empty()) << "won, not lost";
    EXPECT_FALSE(g.own("Safe Zone")->active_self()) << "the win hides the objective's marker";
    EXPECT_FALSE(drop.get_component<MinimapIcon>()->shown());
    EXPECT_EQ(g.w.log_texts(LogLevel::Error), std::vector<std::string>{});
    EXPECT_TRUE(g.w.logged("Trigger Call"));
    EXPECT_TRUE(g.w.logged("Trigger Function Call"));
    EXPECT_EQ(g.w.logged("Count 3"), c.level == 8) << "only level 8 logs its pick-up steps";
}

TEST_P(RescueLevels, AHeroWhoWalksOffTheHarbourKerbIntoTheSeaLosesTheLevel) {
    const RescueCase& c = GetParam();
    RescueGame g(c);
    const float x = g.own("Drop Zone")->position().x;
    g.hero().set_position(Vec3{x, 0, -3});
    g.w.step_frames(1);
    // Straight on to the south, out over the sea.
    g.walk_to(Vec3{x, 0, -40}, 300);
    EXPECT_EQ(GameManager::Instance().GameStatus, kGameStatusLoose);
    EXPECT_GT(GameManager::Instance().Objectives, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, RescueLevels, ::testing::ValuesIn(kRescues),
                         [](const ::testing::TestParamInfo<RescueCase>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
}  // namespace hero_city
