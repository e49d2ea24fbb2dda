// What the bot counts as worth a shot for each hero's kit: the targets whose hit the mission counts,
// never a civilian car, never the player's own unit, never a soldier already down.
#include "app/bot_senses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "kits/character/gun.h"
#include "missions/iron_man_attack.h"
#include "missions/web_rob_attack.h"
#include "support/attack_scene.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

/// One target of each kind, each named after what a hit takes out.
void build_targets(SceneBuilder& b) {
    attack_scene::add_target(b, "Soldier", "TAI", Vec3{0, 1, 10}, 0);
    attack_scene::add_target(b, "Fallen Soldier", "TAI", Vec3{2, 1, 10}, 0)
        .get_component<HealthScript>()
        ->set_enabled(false);
    attack_scene::add_target(b, "Brawler", "Enemy", Vec3{4, 1, 10}, 0);
    attack_scene::add_target(b, "Craft", "Spaceship", Vec3{6, 8, 10}, 2);
    attack_scene::add_target(b, "Target Car", "Level6Cars", Vec3{8, 1, 10}, 0);
    attack_scene::add_target(b, "Marked Car", "CardCars", Vec3{10, 1, 10}, 3);
    attack_scene::add_target(b, "Civilian Car", "carDestory", Vec3{12, 1, 10}, 3);
    // A soldier whose collider carries no target tag: guns still strike him through his hit boxes.
    b.object("Guard").add_component<HealthScript>();
    // The player's own side, which the soldiers fight.
    b.tagged("Own Unit", "Players").add_component<HealthScript>();
}

struct KitCase {
    bool beam;
    bool web;
    bool gun;
    std::set<std::string> units;
    const char* why;
};

TEST(BotSenses, EachKitSeesTheTargetsItsHitsCountAndNoOthers) {
    const KitCase cases[] = {
        {true, false, false, {"Soldier", "Brawler", "Craft", "Target Car", "Marked Car"}, "hero 1's beam"},
        {false, true, false, {"Craft"}, "the web counts craft only"},
        {false, false, true, {"Soldier", "Brawler", "Guard"}, "the gun, untagged soldiers too"},
    };
    for (const KitCase& c : cases) {
        SCOPED_TRACE(c.why);
        TestWorld w;
        SceneObject* arms = nullptr;
        w.load_scene("Targets", [&](SceneBuilder& b) {
            build_targets(b);
            arms = &b.object("Arms");
        });
        HeroKit kit;
        if (c.beam) kit.beam = &arms->add_component<IronManAttack>();
        if (c.web) kit.web = &arms->add_component<WebRobAttack>();
        if (c.gun) kit.gun = &arms->add_component<Gun>();
        std::vector<BotTarget> targets;
        BotSenses(w.world()).targets(kit, targets);
        std::set<std::string> units;
        for (const BotTarget& t : targets) {
            ASSERT_TRUE(BotSenses::standing(t));
            units.insert(t.unit->name());
        }
        EXPECT_EQ(units, c.units);
    }
}

TEST(BotSenses, ATargetTakenOutIsNoLongerStanding) {
    TestWorld w;
    w.load_scene("Targets", build_targets);
    HeroKit kit;
    kit.beam = &w.world().create_object("Arms").add_component<IronManAttack>();
    std::vector<BotTarget> targets;
    BotSenses(w.world()).targets(kit, targets);
    const auto craft = std::find_if(targets.begin(), targets.end(),
                                    [](const BotTarget& t) { return t.unit->name() == "Craft"; });
    ASSERT_NE(craft, targets.end());
    EXPECT_EQ(craft->struck->name(), "Craft Collider") << "the ray must strike the tagged collider";
    craft->unit->set_active(false);  // shot down: the beam deactivates the craft
    EXPECT_FALSE(BotSenses::standing(*craft));
}

}  // namespace
}  // namespace hero_city
