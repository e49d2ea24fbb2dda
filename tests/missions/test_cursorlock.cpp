// Freeing the pointer when the scene starts, whatever state gameplay left it in.
#include <gtest/gtest.h>

#include "missions/cursorlock.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

// Each case forces a lock mode and a visibility before the scene loads, so the component meets
// them at its start. The rows part the two settings: Confined but visible needs only the release,
// None but hidden needs only the showing, and Locked and hidden needs both.
TEST(Cursorlock, FreesAndShowsThePointerWhenTheSceneStarts) {
    struct Case {
        PointerLockMode before;
        bool visible_before;
        const char* why;
    } const cases[] = {
        {PointerLockMode::Locked, false, "locked and hidden, as gameplay leaves it"},
        {PointerLockMode::Confined, true, "kept inside the window"},
        {PointerLockMode::None, false, "free but hidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TestWorld w;
        w.pointer().force(c.before, c.visible_before);
        w.load_scene("MainMenu", [](SceneBuilder& b) { b.object("Pointer").add_component<Cursorlock>(); });
        EXPECT_EQ(w.pointer().lock_mode(), PointerLockMode::None);
        EXPECT_TRUE(w.pointer().visible());
    }
}

}  // namespace
}  // namespace hero_city
