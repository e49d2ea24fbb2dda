// The process context's world: process-wide objects reach the running scene through it.
#include "platform/core/process_context.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/world.h"
#include "support/test_services.h"

namespace hero_city {
namespace {

// A world enters itself in its context when built and, when destroyed, gives the place back to the
// world that held it before, or to none.
TEST(ProcessContextWorld, IsTheLivingWorldAndNoneOnceItGoes) {
    TestContext ctx;
    EXPECT_EQ(ctx.context().world(), nullptr);
    {
        World world(ctx.context());
        EXPECT_EQ(ctx.context().world(), &world);
    }
    EXPECT_EQ(ctx.context().world(), nullptr);
}

TEST(ProcessContextWorld, AnInnerWorldGivesTheOuterOneBackWhenItGoes) {
    TestContext ctx;
    World outer(ctx.context());
    // Held by pointer so that it can be destroyed while the outer world is still alive.
    auto inner = std::make_unique<World>(ctx.context());
    EXPECT_EQ(ctx.context().world(), inner.get());
    inner.reset();
    EXPECT_EQ(ctx.context().world(), &outer);
}

}  // namespace
}  // namespace hero_city
