// What each kind of scene object is drawn as: tags first, then the city's and the effects' names,
// and trigger volumes unseen unless they are the sea or a task zone.
#include <gtest/gtest.h>

#include "backends/desktop/scene/role_look.h"
#include "platform/physics/collider.h"
#include "platform/ui/ground_patch.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

struct RoleCase {
    const char* name;
    const char* tag;
    bool collider;
    bool trigger;
    Role role;
};

TEST(RoleLook, EachKindOfObjectHasItsRole) {
    const RoleCase cases[] = {
        {"Iron Man", "Player", true, false, Role::Hero},
        {"Iron Man Unit", "Players", true, true, Role::Hidden},
        {"Hero Model 3", "Three", true, false, Role::Hero},
        {"Soldier", "TAI", true, false, Role::Soldier},
        {"Brawler", "Enemy", true, false, Role::Enemy},
        {"Car Collider", "carDestory", true, false, Role::Car},
        {"Car Collider", "CardCars", true, false, Role::MarkedCar},
        {"Target Car", "Level6Cars", true, false, Role::TargetCar},
        {"Craft Collider", "Spaceship", true, false, Role::Craft},
        {"Building", "FreeClimb", true, false, Role::ClimbableBuilding},
        {"Building", "Untagged", true, false, Role::Building},
        {"Ground", "Untagged", true, false, Role::Ground},
        {"Sea North", "Untagged", true, true, Role::Sea},
        {"Level 8 Pick Up Zone", "Untagged", true, true, Role::Marker},
        {"Level 8 Harbour Water", "Untagged", true, true, Role::Hidden},
        {"Mission Trigger", "Untagged", true, true, Role::Hidden},
        {"Barrier", "Untagged", true, false, Role::Crate},
        {"Fireball", "Untagged", false, false, Role::Fireball},
        {"Smoke", "Untagged", false, false, Role::Smoke},
        {"Jet Flame Left", "Untagged", false, false, Role::JetFlame},
        {"Soldier Fire", "Untagged", false, false, Role::Burning},
        {"Level 2 Brawler 1 Fire", "Untagged", false, false, Role::Burning},
        {"Level 8 Safe Zone", "Untagged", false, false, Role::Beacon},
        {"Level 8 Waiting Person 1", "Untagged", false, false, Role::Civilian},
        {"Level 8 Carried Person 2", "Untagged", false, false, Role::Civilian},
        {"Spawn Point", "Untagged", false, false, Role::Hidden},
        // A trigger is unseen whatever its tag: the tag says what it stands for, not what it looks like.
        {"Soldier Sight", "TAI", true, true, Role::Hidden},
    };
    TestWorld w;
    for (const RoleCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& o = w.world().create_object(c.name);
        o.set_tag(c.tag);
        Collider* collider = nullptr;
        if (c.collider) {
            collider = &o.add_component<Collider>();
            collider->isTrigger = c.trigger;
        }
        EXPECT_EQ(role_of(o, collider), c.role);
    }
}

TEST(RoleLook, SeenOnlyGroundIsPavementUnlessAColliderGivesItAShape) {
    TestWorld w;
    SceneObject& block = w.world().create_object("Block");
    const GroundPatch& paving = block.add_component<GroundPatch>();
    EXPECT_EQ(role_of(block, nullptr, &paving), Role::Pavement);
    EXPECT_EQ(role_of(block, nullptr), Role::Hidden) << "a block without its paving is an empty holder";
    SceneObject& ground = w.world().create_object("Ground");
    EXPECT_EQ(role_of(ground, &ground.add_component<Collider>(), &ground.add_component<GroundPatch>()),
              Role::Ground);
}

TEST(RoleLook, ASoldiersLimbsKeepHisRole) {
    TestWorld w;
    SceneObject& soldier = w.world().create_object("Soldier");
    soldier.set_tag("TAI");
    SceneObject& arm = w.world().create_object("Left Arm");
    arm.set_parent(&soldier);
    EXPECT_EQ(role_of(arm, &arm.add_component<Collider>()), Role::Soldier);
}

bool near(Color a, Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.15f;
}

// What a player reads first: the street, the sea and the people must not share a colour, and the
// street is the grey of asphalt.
TEST(RoleLook, ThingsAPlayerTellsApartDoNotShareAColour) {
    const Role roles[] = {Role::Hero,      Role::Soldier,   Role::Enemy, Role::Civilian, Role::Car,
                          Role::MarkedCar, Role::TargetCar, Role::Craft, Role::Ground,   Role::Sea};
    for (const Role a : roles)
        for (const Role b : roles)
            if (a != b) {
                EXPECT_FALSE(near(body_color(a), body_color(b))) << int(a) << " and " << int(b);
            }
    const Color street = body_color(Role::Ground);
    EXPECT_LT(std::max({street.r, street.g, street.b}) - std::min({street.r, street.g, street.b}), 0.05f);
    // The pavement stands out from the street by being lighter, and its kerb from the pavement.
    const Color pavement = body_color(Role::Pavement);
    EXPECT_GT(pavement.r + pavement.g + pavement.b, street.r + street.g + street.b + 0.5f);
    const Color kerb = detail_color(Role::Pavement);
    EXPECT_GT(kerb.r + kerb.g + kerb.b, pavement.r + pavement.g + pavement.b + 0.3f);
    const Color sea = body_color(Role::Sea);
    EXPECT_GT(sea.b, sea.r + 0.3f);
    for (const Role person : {Role::Hero, Role::Soldier, Role::Enemy, Role::Civilian})
        EXPECT_TRUE(is_figure(person));
    EXPECT_FALSE(is_figure(Role::Car));
}

// The five heroes share a body colour; each one's head is his own, in play and in hero selection alike.
TEST(RoleLook, EachHeroHasAHeadColourOfHisOwn) {
    const struct {
        const char* name;
        const char* model_tag;
    } heroes[] = {{"Iron Man", "One"},
                  {"Nanja Fighter", "Two"},
                  {"SuperMan", "Three"},
                  {"SpiderMan", "Four"},
                  {"SpiderGirl", "Five"}};
    TestWorld w;
    std::vector<Color> heads;
    for (const auto& hero : heroes) {
        SCOPED_TRACE(hero.name);
        SceneObject& character = w.world().create_object(hero.name);
        character.set_tag("Player");
        SceneObject& model = w.world().create_object("Hero Model");
        model.set_tag(hero.model_tag);
        EXPECT_EQ(hero_head_color(character), hero_head_color(model));
        for (const Color& other : heads)
            EXPECT_FALSE(near(hero_head_color(character), other));
        heads.push_back(hero_head_color(character));
    }
}

}  // namespace
}  // namespace hero_city
