// The character kit's gun and hero 1's flight: the game's hooks at every shot before the kit's own
// handling, and at every flight toggle after the kit's take-off or landing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kits/character/gun.h"
#include "kits/flight/hero_flight.h"
#include "platform/kits/character_health.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

/// Stands in for the game's scripts that add hooks (the mission manager).
class Owner final : public Component {};

using Calls = std::vector<std::string>;

/// A hero whose gun sits on its "Hand" child, a car to shoot at, and the mission manager "Game".
struct GunScene {
    TestWorld w;
    SceneObject* hero = nullptr;
    Gun* kit_gun = nullptr;
    CharacterGun* gun = nullptr;  // what the game's scripts see
    Owner* game = nullptr;
    Calls calls;

    // The builder's callback stores its pointers through this, and the noting hooks hold this as
    // well, so a GunScene must stay where it was made.
    GunScene() {
        w.load_scene("Gun", [this](SceneBuilder& b) {
            hero = &b.tagged("Hero", "Player");
            kit_gun = &b.object("Hand", hero).add_component<Gun>();
            b.tagged("Car", "carDestory");
            game = &b.object("Game").add_component<Owner>();
        });
        // Looked up as CharacterGun, the way a script that does not know Gun would; it is the same
        // component as kit_gun, so a shot fired here is counted there.
        gun = w.find("Hand")->get_component<CharacterGun>();
    }
    /// A hook that notes its name and how many shots the kit had handled when it ran.
    void add_noting_hook(Component& owner, std::string name) {
        // The counter is read when the hook runs, not when it is added, so the number in the note
        // shows whether the hook came before the kit's handling.
        gun->add_shot_hook(owner, [this, name] {
            calls.push_back(name + " after " + std::to_string(kit_gun->shots_handled()));
        });
    }
};

TEST(GunShot, RunsTheGamesHooksInOrderBeforeTheKitsHandling) {
    GunScene s;
    ASSERT_NE(s.gun, nullptr);
    s.add_noting_hook(*s.game, "DestoryCarFun");
    s.add_noting_hook(*s.game, "second");
    EXPECT_TRUE(s.gun->fire());
    EXPECT_EQ(s.kit_gun->shots_handled(), 1u);
    // No frame passes between the two calls and both shots are taken: a direct fire() is not held
    // to the gun's rate.
    EXPECT_TRUE(s.gun->fire());
    // Both hooks note 0 at the first shot; the kit then raises the counter to 1, which both note
    // at the second. Hooks run after the handling would note 1 and 2.
    EXPECT_EQ(s.calls,
              (Calls{"DestoryCarFun after 0", "second after 0", "DestoryCarFun after 1", "second after 1"}));
}

TEST(GunShot, TheCharactersHooksRunForEveryGunItCarriesEvenOneGivenLater) {
    GunScene s;
    CharacterGunHooks::of(*s.hero).add_shot_hook(*s.game, [&s] { s.calls.push_back("hero's"); });
    s.add_noting_hook(*s.game, "first gun's own");
    // A second gun the hero picks up after the game's hooks were added, in a holster under the hand.
    SceneObject& holster = s.w.world().create_object("Holster");
    // The chain is now Holster, Hand, Hero, so the second gun has to find its character more than
    // one level up.
    holster.set_parent(s.w.find("Hand"));
    Gun& later = holster.add_component<Gun>();
    s.gun->fire();
    later.fire();
    // The first shot runs the hero's hook, then the gun's own. The later gun shares just the
    // hero's, so its shot adds a single note.
    EXPECT_EQ(s.calls, (Calls{"hero's", "first gun's own after 0", "hero's"}));
    EXPECT_EQ(&CharacterGunHooks::of(*s.hero), s.hero->get_component<CharacterGunHooks>())
        << "one per character";
}

TEST(GunShot, TheFireKeyShootsOncePerPress) {
    GunScene s;
    s.add_noting_hook(*s.game, "hook");
    s.w.hold_key(Key::Mouse0);
    // At 8 rounds a second a shot takes 0.125 s, about 8 frames at 60 a second, so ten frames
    // would fit a second shot if holding the key fired.
    s.w.step_frames(10);  // held past the gun's rate: still one shot
    s.w.release_key(Key::Mouse0);
    s.w.step_frames(1);
    s.w.press_key(Key::Mouse0);
    s.w.step_frames(1);
    EXPECT_EQ(s.kit_gun->shots_handled(), 2u);
    EXPECT_EQ(s.calls, (Calls{"hook after 0", "hook after 1"}));
}

TEST(GunShot, OtherActionsDoNotShootAndTheActionIsTheAuthors) {
    GunScene s;
    // Mouse0 drives Fire and Mouse1 drives Melee, so this moves the trigger from one button to the
    // other; the first count of 0 shows that the old one was replaced, not kept beside it.
    s.kit_gun->fire_action = Action::Melee;
    s.w.press_key(Key::Mouse0);
    s.w.step_frames(1);
    EXPECT_EQ(s.kit_gun->shots_handled(), 0u);
    s.w.press_key(Key::Mouse1);
    s.w.step_frames(1);
    EXPECT_EQ(s.kit_gun->shots_handled(), 1u);
}

TEST(GunShot, ADeadHeroDoesNotShootWithTheFireKey) {
    GunScene s;
    CharacterHealth& health = s.hero->add_component<CharacterHealth>();
    // The argument is the new health, not an amount to add: 0 kills the hero and the later 50
    // revives him.
    health.change_health(0.0f);
    s.w.press_key(Key::Mouse0);
    s.w.step_frames(1);
    EXPECT_EQ(s.kit_gun->shots_handled(), 0u);
    health.change_health(50.0f);
    s.w.step_frames(1);  // the key goes up
    s.w.press_key(Key::Mouse0);
    s.w.step_frames(1);
    EXPECT_EQ(s.kit_gun->shots_handled(), 1u);
}

struct OutOfPlayCase {
    std::function<void(GunScene&)> arrange;
    const char* why;
};

TEST(GunShot, AGunOutOfPlayDoesNotShoot) {
    const OutOfPlayCase cases[] = {
        {[](GunScene& s) { s.kit_gun->set_enabled(false); }, "gun disabled"},
        {[](GunScene& s) { s.hero->set_active(false); }, "hero inactive (its data switched off)"},
        {[](GunScene& s) { s.w.world().destroy(*s.hero); }, "hero doomed"},
    };
    for (const OutOfPlayCase& c : cases) {
        SCOPED_TRACE(c.why);
        GunScene s;
        s.add_noting_hook(*s.game, "hook");
        // A destroyed hero stays in memory until the frame ends, and no frame is stepped here, so
        // s.gun can still be called.
        c.arrange(s);
        EXPECT_FALSE(s.gun->fire());
        EXPECT_TRUE(s.calls.empty());
        EXPECT_EQ(s.kit_gun->shots_handled(), 0u);
        // The whole list is compared, so a refused shot must log exactly one warning.
        EXPECT_EQ(s.w.log_texts(LogLevel::Warning),
                  std::vector<std::string>{"Gun of 'Hand' is not in play; the shot is not fired"});
    }
}

TEST(GunShot, AHookThatDestroysTheCarLetsTheShotGoOn) {
    GunScene s;
    s.gun->add_shot_hook(*s.game, [&s] {
        SceneObject* car = s.w.find("Car");
        // By the second shot the car is gone and the hook returns before its note, so "car down"
        // appears once in the calls.
        if (car == nullptr) return;
        car->set_active(false);
        s.w.world().destroy(*car);
        s.calls.push_back("car down");
    });
    s.add_noting_hook(*s.game, "next");
    s.gun->fire();
    EXPECT_EQ(s.kit_gun->shots_handled(), 1u);
    s.w.step_frames(1);
    // find_any also sees inactive objects, so null here means the car was removed and not merely
    // switched off.
    EXPECT_EQ(s.w.find_any("Car"), nullptr);
    s.gun->fire();
    EXPECT_EQ(s.calls, (Calls{"car down", "next after 0", "next after 1"}));
}

TEST(GunShot, AHookThatDestroysALaterHooksOwnerSkipsThatHook) {
    GunScene s;
    Owner& doomed = s.w.world().create_object("Doomed").add_component<Owner>();
    // Dooms the next hook's owner while the shot's hooks are still being run. The owner exists
    // until the frame ends, so the skip must go by its being doomed.
    s.gun->add_shot_hook(*s.game, [&s, &doomed] { s.w.world().destroy(doomed.object()); });
    s.add_noting_hook(doomed, "doomed owner's");
    s.add_noting_hook(*s.game, "game's");
    s.gun->fire();
    // Skipping concerns one hook and does not cut the list short: the third still runs.
    EXPECT_EQ(s.calls, (Calls{"game's after 0"}));
    EXPECT_EQ(s.kit_gun->shots_handled(), 1u);
}

struct HeroGoneCase {
    std::function<void(GunScene&)> act;
    const char* why;
};

TEST(GunShot, AHookThatTakesTheHeroOutOfPlaySkipsTheKitsHandling) {
    const HeroGoneCase cases[] = {
        {[](GunScene& s) { s.w.world().destroy(*s.hero); }, "hero destroyed"},
        {[](GunScene& s) { s.hero->set_active(false); }, "hero deactivated"},
    };
    for (const HeroGoneCase& c : cases) {
        SCOPED_TRACE(c.why);
        GunScene s;
        s.gun->add_shot_hook(*s.game, [&s, &c] { c.act(s); });
        s.add_noting_hook(*s.game, "after");
        EXPECT_TRUE(s.gun->fire()) << "the shot was taken: the hooks ran";
        EXPECT_EQ(s.calls, (Calls{"after after 0"}));
        // Unlike a gun already out of play, this one returned true from fire() and still counted
        // nothing, so true does not mean that the kit handled the shot.
        EXPECT_EQ(s.kit_gun->shots_handled(), 0u);
        s.w.step_frames(1);  // a destroyed gun goes at the end of the frame without trouble
    }
}

TEST(GunShot, ACopiedHeroHasTheGunButNotTheHooks) {
    GunScene s;
    // Differs from the action a new gun starts with, so the copy cannot match by default.
    s.kit_gun->fire_action = Action::Melee;
    s.add_noting_hook(*s.game, "hook");
    SceneObject& copy = s.w.world().instantiate(*s.hero, {}, {});
    // kit_gun still points at the original's gun; the copy's has to be found under its own Hand.
    auto* copied = copy.find_child("Hand")->get_component<Gun>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->fire_action, Action::Melee);
    copied->fire();
    EXPECT_EQ(copied->shots_handled(), 1u);
    EXPECT_TRUE(s.calls.empty());
}

/// Hero 1 standing at height 2 with its flight behaviour, and the mission manager "Game" whose hook
/// notes the new state, the kit's state and the hero's height at each toggle.
struct FlightScene {
    TestWorld w;
    SceneObject* hero = nullptr;
    HeroFlight* kit_flight = nullptr;
    FlightControl* flight = nullptr;
    Calls calls;

    FlightScene() {
        Owner* game = nullptr;
        w.load_scene("Flight", [this, &game](SceneBuilder& b) {
            hero = &b.tagged("Iron Man", "Player");
            hero->set_position({1, 2, 3});
            kit_flight = &hero->add_component<HeroFlight>();
            game = &b.object("Game").add_component<Owner>();
        });
        flight = hero->get_component<FlightControl>();
        // The argument and flying() are noted separately: a hook run before the kit's step would
        // give "take-off kit landed at 2".
        flight->add_flight_hook(*game, [this](bool flying) {
            calls.push_back(std::string(flying ? "take-off" : "landing") + " kit " +
                            (flight->flying() ? "flying" : "landed") + " at " +
                            std::to_string(static_cast<int>(hero->position().y)));
        });
    }
};

TEST(FlightToggle, TakesOffAndLandsWithTheGamesStepsAfterTheKits) {
    FlightScene s;
    ASSERT_NE(s.flight, nullptr);
    EXPECT_FALSE(s.flight->flying());
    EXPECT_TRUE(s.flight->toggle_flight());
    EXPECT_TRUE(s.flight->flying());
    EXPECT_EQ(s.hero->position(), (Vec3{1, 5, 3}));
    // Changes x, height and z, so that landing can be seen to restore the height alone: 9 goes
    // back to 2 while 11 and -4 stay.
    s.hero->set_position({11, 9, -4});  // flown somewhere
    EXPECT_TRUE(s.flight->toggle_flight());
    EXPECT_FALSE(s.flight->flying());
    EXPECT_EQ(s.hero->position(), (Vec3{11, 2, -4})) << "back down to the take-off height";
    EXPECT_EQ(s.calls, (Calls{"take-off kit flying at 5", "landing kit landed at 2"}));
}

TEST(FlightToggle, TheToggleKeyTogglesOncePerPress) {
    FlightScene s;
    // A climb added to the hero's height, not a height to reach: 2 + 10 gives the 12 in the calls
    // below.
    s.kit_flight->take_off_height = 10.0f;
    s.w.hold_key(Key::F);
    // If the key's being down toggled flight at each frame, four frames would make four toggles
    // and leave the hero landed.
    s.w.step_frames(4);
    EXPECT_TRUE(s.flight->flying());
    s.w.release_key(Key::F);
    s.w.step_frames(1);
    s.w.press_key(Key::F);
    s.w.step_frames(1);
    EXPECT_FALSE(s.flight->flying());
    EXPECT_EQ(s.calls, (Calls{"take-off kit flying at 12", "landing kit landed at 2"}));
}

TEST(FlightToggle, RefusedWhileTheHeroIsOutOfPlay) {
    FlightScene s;
    s.hero->set_active(false);
    EXPECT_FALSE(s.flight->toggle_flight());
    EXPECT_FALSE(s.flight->flying());
    EXPECT_TRUE(s.calls.empty());
    EXPECT_EQ(s.w.log_texts(LogLevel::Warning),
              std::vector<std::string>{"Flight of 'Iron Man' is not in play; it does not toggle"});
}

}  // namespace
}  // namespace hero_city
