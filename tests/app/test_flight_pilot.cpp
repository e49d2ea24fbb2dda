// Hero 1 flown by the autoplay bot in the game's own city: up above the roofs, across, and down onto a
// street far away or onto a roof, through the flight's actions alone.
#include "app/flight_pilot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/bot_senses.h"
#include "content/game_city.h"
#include "kits/character/character_controller.h"
#include "kits/character/third_person_camera.h"
#include "kits/flight/hero_flight.h"
#include "platform/physics/collider.h"
#include "platform/ui/camera.h"
#include "support/character_scene.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

struct FlightCase {
    const char* from;
    const char* to;
    // Checked against the city below: the goal's height must be above 1 exactly when this is true,
    // so a moved marker cannot quietly change what a case tests.
    bool on_roof;  ///< the place stands on a roof rather than on a street
    const char* why;
};

TEST(FlightPilot, FliesOverTheRoofsAndComesDownOnThePlace) {
    const FlightCase cases[] = {
        {"Spawn Level 1", "Spawn Level 12", false, "across the whole city to a street corner"},
        {"Spawn Level 5", "Rooftop Level 7", true, "onto a roof"},
    };
    for (const FlightCase& c : cases) {
        SCOPED_TRACE(c.why);
        TestWorld w;
        w.install_physics();
        SceneObject* hero = nullptr;
        HeroFlight* flight = nullptr;
        // The callback fills hero and flight while the scene is being built; both are used only
        // after load_scene has returned.
        w.load_scene("GamePlay", [&](SceneBuilder& b) {
            build_game_city(b);
            SceneObject& eye = b.object("Main Camera");
            Camera& camera = eye.add_component<Camera>();
            camera.is_main = true;
            eye.add_component<ThirdPersonCamera>();
            hero = &b.tagged("Iron Man", "Player");
            Collider& body = hero->add_component<Collider>();
            body.shape = ColliderShape::Capsule;
            // Raising the capsule by half its height puts its lower end at the object's origin, so
            // the hero's position is that of his feet, which the landing checks rely on.
            body.center = Vec3{0, CharacterScene::kHeroHeight * 0.5f, 0};
            body.radius = CharacterScene::kHeroRadius;
            body.height = CharacterScene::kHeroHeight;
            hero->add_component<CharacterController>().view = camera;
            flight = &hero->add_component<HeroFlight>();
            flight->view = camera;
        });
        // The starting place is an object of the city, so it can be looked up only once the scene
        // is loaded.
        hero->set_position(w.find(c.from)->position());
        const Vec3 goal = w.find(c.to)->position();
        const BotSenses senses(w.world());
        // Six units above the tallest roof leaves room to pass over every building, and the last
        // expectation needs a height above that roof.
        const float cruise = senses.tallest_roof() + 6.0f;
        FlightPilot pilot;
        bool down = false;
        float highest = 0.0f;
        // At most 3600 frames, so a pilot who never arrives fails the assertion after the loop
        // instead of running on forever.
        for (int frame = 0; frame < 60 * 60 && !down; ++frame) {
            FrameInput input;
            // The pilot decides from the position before the step. The frame in which he reports
            // arrival is still played to its end, since the loop tests down only afterwards.
            down = pilot.fly_to(*flight, *senses.view(), hero->position(), goal, cruise, true, input);
            ScriptedActions& script = w.actions().scripted();
            // Held actions are cleared first, so one the pilot no longer asks for does not stay
            // pressed from an earlier frame.
            script.release_all();
            for (std::size_t i = 0; i < kActionCount; ++i)
                if (input.held[i]) script.hold(static_cast<Action>(i));
            script.set_move(input.move);
            w.step_frames(1);
            highest = std::max(highest, hero->position().y);
        }
        ASSERT_TRUE(down);
        EXPECT_FALSE(flight->flying());
        const Vec3 feet = hero->position();
        // Only the distance over the ground counts here, so 1 unit off in x and 1 in z, about
        // 1.41, passes. Height has its own, tighter check.
        EXPECT_LT(std::hypot(feet.x - goal.x, feet.z - goal.z), 2.0f);
        EXPECT_NEAR(feet.y, goal.y, 0.2f) << "he stands where the place is";
        EXPECT_EQ(goal.y > 1.0f, c.on_roof);
        EXPECT_GT(highest, senses.tallest_roof()) << "he went over the roofs, not through the streets";
    }
}

}  // namespace
}  // namespace hero_city
