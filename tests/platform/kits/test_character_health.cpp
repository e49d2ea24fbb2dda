// Character health: values kept in 0..maximum, one death per fall to 0 with the kit's event before
// the game's hooks, and coming back to life.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/kits/character_health.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

// Checks a health component that fills up to its maximum on waking, keeps later values between 0
// and that maximum, and reports each fall to 0 first to the kit's listener and then to the game's
// hook. The Character fixture builds a small world around one such component and lets both
// callbacks append to a single list, from which the tests read the order and the number of deaths.
// Owner is an empty component, there so that each callback has an owner to be registered under.
class Owner final : public Component {};

using Calls = std::vector<std::string>;

/// A character with 100 health whose kit listener and game hook write into `calls`; the game's hook
/// is added first, so only the order the health component imposes puts the kit's event first.
struct Character {
    TestWorld w;
    CharacterHealth* health = nullptr;
    Calls calls;

    explicit Character(float max_health = 100.0f) {
        SceneObject& hero = w.world().create_object("Hero");
        // Kept inactive while the component is added, so that it wakes only after max_health is
        // set; its health is filled from the maximum at that moment.
        hero.set_active(false);
        health = &hero.add_component<CharacterHealth>();
        health->max_health = max_health;
        hero.set_active(true);
        Owner& game = w.world().create_object("Game").add_component<Owner>();
        Owner& kit = w.world().create_object("Kit").add_component<Owner>();
        // The callbacks capture this, so a Character has to stay where it was built; a copied or
        // moved one would still have its hooks writing into the first.
        health->add_death_hook(game, [this](CharacterHealth& h) {
            calls.push_back("game " + h.object().name() + (h.dead() ? " dead" : " alive"));
        });
        health->add_death_listener(kit, [this](CharacterHealth& h) {
            calls.push_back("kit " + h.object().name() + (h.dead() ? " dead" : " alive"));
        });
    }
};

TEST(CharacterHealth, StartsFullWhenItWakes) {
    Character c(250.0f);
    EXPECT_EQ(c.health->health(), 250.0f);
    EXPECT_FALSE(c.health->dead());
}

struct ChangeCase {
    float value;
    float stored;
    const char* why;
};

TEST(CharacterHealth, ChangesAreKeptBetweenZeroAndTheMaximum) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // The values are new totals, not differences, and run in order on one character: after 100, a
    // change to 0.5 leaves 0.5.
    const ChangeCase cases[] = {
        {40.0f, 40.0f, "in range"},      {150.0f, 100.0f, "above the maximum"}, {kInf, 100.0f, "infinity"},
        {100.0f, 100.0f, "the maximum"}, {0.5f, 0.5f, "just above 0"},
    };
    Character c;
    for (const ChangeCase& k : cases) {
        SCOPED_TRACE(k.why);
        c.health->change_health(k.value);
        EXPECT_EQ(c.health->health(), k.stored);
        EXPECT_FALSE(c.health->dead());
    }
    EXPECT_TRUE(c.calls.empty());
}

TEST(CharacterHealth, ReachingZeroRaisesTheKitsEventThenTheGamesHookOnce) {
    const float fatal[] = {0.0f, -30.0f, -std::numeric_limits<float>::infinity()};
    for (float value : fatal) {
        SCOPED_TRACE(value);
        Character c;
        c.health->change_health(value);
        EXPECT_EQ(c.health->health(), 0.0f);
        EXPECT_TRUE(c.health->dead());
        // Both see the character already marked dead.
        EXPECT_EQ(c.calls, (Calls{"kit Hero dead", "game Hero dead"}));
        c.health->change_health(0.0f);
        c.health->change_health(-5.0f);
        EXPECT_EQ(c.calls.size(), 2u) << "a dead character does not die again";
    }
}

TEST(CharacterHealth, ADeadCharacterGivenHealthLivesAndCanDieAgain) {
    Character c;
    c.health->change_health(0.0f);
    // Any health above 0 ends death by itself; there is no separate call to revive.
    c.health->change_health(20.0f);
    EXPECT_FALSE(c.health->dead());
    EXPECT_EQ(c.health->health(), 20.0f);
    c.health->change_health(0.0f);
    // Two falls with two callbacks each give four entries; the healing between them adds none.
    EXPECT_EQ(c.calls, (Calls{"kit Hero dead", "game Hero dead", "kit Hero dead", "game Hero dead"}));
}

TEST(CharacterHealth, AHookThatHealsLeavesTheCharacterAliveToDieAgain) {
    Character c;
    Owner& medic = c.w.world().create_object("Medic").add_component<Owner>();
    // Added after the game's hook, so it runs last, and a later health change sees a live character.
    c.health->add_death_hook(medic, [](CharacterHealth& h) { h.change_health(10.0f); });
    // The medic's change_health runs inside this call, once the character is already dead. The
    // outer call must not mark it dead again after the hooks return, or the second fall below
    // would go unreported.
    c.health->change_health(0.0f);
    EXPECT_EQ(c.calls, (Calls{"kit Hero dead", "game Hero dead"}));
    EXPECT_FALSE(c.health->dead());
    c.health->change_health(0.0f);
    EXPECT_EQ(c.calls.size(), 4u);
}

TEST(CharacterHealth, NaNIsRefusedWithAWarning) {
    Character c;
    c.health->change_health(60.0f);
    c.health->change_health(std::numeric_limits<float>::quiet_NaN());
    // NaN compares false with both bounds, so plain clamping can let it through; it has to be
    // refused before it is stored.
    EXPECT_EQ(c.health->health(), 60.0f);
    EXPECT_FALSE(c.health->dead());
    EXPECT_EQ(c.w.log_texts(LogLevel::Warning),
              std::vector<std::string>{"CharacterHealth of 'Hero' was given NaN; health stays 60"});
}

TEST(CharacterHealth, AMaximumOfZeroOrLessFallsBackToAHundred) {
    const float broken[] = {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()};
    for (float max_health : broken) {
        SCOPED_TRACE(max_health);
        Character c(max_health);
        EXPECT_EQ(c.health->max_health, 100.0f);
        EXPECT_EQ(c.health->health(), 100.0f);
        EXPECT_FALSE(c.health->dead());
        // An ASSERT, because the next check indexes the first entry.
        ASSERT_EQ(c.w.log_texts(LogLevel::Error).size(), 1u);
        // rfind with position 0 gives 0 only when the text starts with this prefix; the number
        // after it is left unchecked, as it differs from row to row.
        EXPECT_EQ(c.w.log_texts(LogLevel::Error)[0].rfind("CharacterHealth of 'Hero' has max_health ", 0),
                  0u);
    }
}

TEST(CharacterHealth, ACopyKeepsItsMaximumButNotTheHooks) {
    Character c(80.0f);
    SceneObject& copy = c.w.world().instantiate(c.health->object(), {}, {});
    CharacterHealth* copied = copy.get_component<CharacterHealth>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->max_health, 80.0f);
    EXPECT_EQ(copied->health(), 80.0f);
    // Killing the copy must leave the first character's list empty, which shows that neither
    // callback was carried over with the maximum.
    copied->change_health(0.0f);
    EXPECT_TRUE(copied->dead());
    EXPECT_TRUE(c.calls.empty()) << "hooks belong to the health they were added to";
}

}  // namespace
}  // namespace hero_city
