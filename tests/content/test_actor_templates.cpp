// The actor templates a scene's levels share: built once under the holder, found again after.
#include "content/actor_templates.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace hero_city {
namespace {

TEST(ActorTemplates, EveryLevelThatAsksGetsTheSameTemplatesBuiltOnce) {
    TestWorld w;
    w.load_scene("GamePlay", [](SceneBuilder& b) {
        SceneObject& holder = b.object("Prefabs");
        // The holder is switched off before the templates are built under it, which is what keeps
        // their tags out of the searches after the load.
        holder.set_active(false);
        const ActorTemplates first = ActorTemplates::under(b, holder);
        const ActorTemplates again = ActorTemplates::under(b, holder);
        // Addresses are compared, not contents: a second soldier built the same way would still
        // fail.
        EXPECT_EQ(&first.soldier, &again.soldier);
        EXPECT_EQ(&first.brawler, &again.brawler);
        EXPECT_EQ(&first.gunman, &again.gunman);
        // Two calls leave three children; building afresh each time would have left six.
        EXPECT_EQ(holder.children().size(), 3u);
        EXPECT_EQ(first.soldier.tag(), "TAI");
        EXPECT_EQ(first.brawler.tag(), "Enemy");
        EXPECT_EQ(first.gunman.tag(), "Enemy");
    });
    EXPECT_EQ(w.world().find_with_tag("TAI"), nullptr) << "templates stay out of play";
    EXPECT_EQ(w.world().find_with_tag("Enemy"), nullptr);
}

}  // namespace
}  // namespace hero_city
