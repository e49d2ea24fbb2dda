// The order of one gun shot as the game's scripts see it, and the shots a paused level refuses.
#include "platform/kits/character_gun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_world.h"

namespace hero_city {
namespace {

using Calls = std::vector<std::string>;

/// A gun kit that only notes that it handled a shot.
class NotingGun final : public CharacterGun {
public:
    Calls* calls = nullptr;

protected:
    void handle_shot() override { calls->push_back("kit"); }
};

struct PauseCase {
    float time_scale;
    bool fired;
    const char* why;
};

TEST(CharacterGunShot, APausedLevelFiresNoShotSoNoHookRunsAndNothingIsHit) {
    const PauseCase cases[] = {
        {1.0f, true, "normal speed"},
        {0.25f, true, "slowed down"},
        {0.0f, false, "paused"},
        {-1.0f, false, "a negative scale holds time still too"},
    };
    for (const PauseCase& c : cases) {
        SCOPED_TRACE(c.why);
        TestWorld w;
        Calls calls;
        SceneObject& hero = w.world().create_object("Hero");
        NotingGun& gun = hero.add_component<NotingGun>();
        gun.calls = &calls;
        gun.add_shot_hook(gun, [&calls] { calls.push_back("game"); });
        w.world().context().time_scale = c.time_scale;

        EXPECT_EQ(gun.fire(), c.fired);
        EXPECT_EQ(calls, c.fired ? (Calls{"game", "kit"}) : Calls{});
        EXPECT_TRUE(w.log_texts(LogLevel::Warning).empty()) << "a pause is no fault of the scene";
    }
}

}  // namespace
}  // namespace hero_city
