// The autoplay bot's feet in the game's own city: from one named place to another by the streets'
// navigation graph, along the quay without stepping into the sea, and never into the sea when the
// goal lies in it.
#include "app/street_walker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "content/game_city.h"
#include "kits/character/character_controller.h"
#include "kits/character/third_person_camera.h"
#include "missions/water_scriptlevelfail.h"
#include "platform/physics/collider.h"
#include "platform/ui/camera.h"
#include "support/character_scene.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

/// The city's southern water starts this far south of the south street's centre line.
constexpr float kQuayEdgeZ = -6.0f;

/// The built-in city with the sea made a water hazard, and a walking hero with the camera rig.
class CityWalk {
public:
    explicit CityWalk(const char* start) {
        w.install_physics();
        w.load_scene("GamePlay", [&](SceneBuilder& b) {
            SceneObject* sea = build_game_city(b).find_child("Sea South");
            ASSERT_NE(sea, nullptr);
            sea->add_component<waterScriptlevelfail>();
            hero = &b.tagged("Hero", "Player");
            Collider& body = hero->add_component<Collider>();
            body.shape = ColliderShape::Capsule;
            body.center = Vec3{0, CharacterScene::kHeroHeight * 0.5f, 0};
            body.radius = CharacterScene::kHeroRadius;
            body.height = CharacterScene::kHeroHeight;
            hero->add_component<CharacterController>();
            SceneObject& eye = b.object("Main Camera");
            eye.add_component<Camera>().is_main = true;
            eye.add_component<ThirdPersonCamera>();
        });
        hero->set_position(w.find(start)->position());
        w.step_frames(1);
    }

    /// Walks towards `goal` for at most `seconds`; true once within `near`. Keeps the southmost
    /// point the hero's feet reached.
    bool walk(Vec3 goal, double seconds, float near) {
        const BotSenses senses(w.world());
        const Camera* view = senses.view();
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            FrameInput input;
            const Vec3 feet = hero->position();
            southmost = std::min(southmost, feet.z);
            if (walker.walk(senses, *view, feet, goal, near, input, random)) return true;
            ScriptedActions& script = w.actions().scripted();
            script.release_all();
            for (std::size_t i = 0; i < kActionCount; ++i)
                if (input.held[i]) script.hold(static_cast<Action>(i));
            script.set_move(input.move);
            w.step_frames(1);
        }
        return false;
    }

    TestWorld w;
    SceneObject* hero = nullptr;
    StreetWalker walker;
    std::mt19937_64 random{5};
    float southmost = 1e9f;
};

struct WalkCase {
    const char* from;
    const char* to;
    double seconds;  ///< far more than the way takes at a run (7.5 units a second)
    const char* why;
};

TEST(StreetWalker, WalksFromPlaceToPlaceByTheStreetsAndStaysOutOfTheSea) {
    const WalkCase cases[] = {
        {"Spawn Level 2", "Finish Level 2", 60.0, "round two corners of blocks"},
        {"Spawn Level 1", "Spawn Level 4", 60.0, "along the quay, the sea beside him"},
        {"Spawn Level 9", "Spawn Level 3", 90.0, "across half the city"},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.why);
        CityWalk walk(c.from);
        const Vec3 goal = walk.w.find(c.to)->position();
        EXPECT_TRUE(walk.walk(goal, c.seconds, 1.0f));
        EXPECT_GT(walk.southmost, kQuayEdgeZ);
    }
}

TEST(StreetWalker, AGoalInTheSeaLeavesTheHeroOnTheQuay) {
    CityWalk walk("Spawn Level 1");
    const Vec3 start = walk.hero->position();
    EXPECT_FALSE(walk.walk(Vec3{start.x, 0.0f, -30.0f}, 10.0, 1.0f));
    EXPECT_GT(walk.southmost, kQuayEdgeZ);
}

}  // namespace
}  // namespace hero_city
