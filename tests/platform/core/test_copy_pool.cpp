// Pooled copies of templates: handed out at a pose, taken back after their time, used again.
#include <gtest/gtest.h>

#include "platform/core/copy_pool.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

// Covers a pool that hands out copies of a template object at a pose and takes each one back once
// its game time is up. PoolScene builds a world with an active template that has a child and a
// template that is inactive, and the tests spawn from them and step frames until the copies fall
// due. They tell copies apart by address, so a repeated address means the pool used an idle copy
// again.
struct PoolScene {
    TestWorld w;
    SceneObject* blast = nullptr;
    SceneObject* smoke = nullptr;  // an inactive template

    PoolScene() {
        w.load_scene("Pool", [this](SceneBuilder& b) {
            blast = &b.tagged("Blast", "Effect");
            b.object("Blast Flash", blast);
            smoke = &b.object("Smoke");
            smoke->set_active(false);
        });
    }
    // Asks for the pool through the world on every call, so comparing two results shows whether
    // one world keeps one pool.
    CopyPool& pool() { return CopyPool::of(w.world()); }
};

TEST(CopyPool, OneSceneHasOnePoolOnItsOwnObject) {
    PoolScene s;
    CopyPool& pool = s.pool();
    EXPECT_EQ(&s.pool(), &pool);
    EXPECT_EQ(pool.object().name(), "Copy Pool");
    EXPECT_EQ(pool.object().parent(), nullptr);
}

TEST(CopyPool, ACopyStandsAtItsPoseForItsTimeAndIsThenTakenBack) {
    PoolScene s;
    const Vec3 at{3, 4, 5};
    const Quat turn = euler(0, 90, 0);
    SceneObject& copy = s.pool().spawn(*s.blast, at, turn, 0.5);
    EXPECT_NE(&copy, s.blast);
    EXPECT_EQ(copy.name(), "Blast");
    EXPECT_EQ(copy.tag(), "Effect");
    EXPECT_NE(copy.find_child("Blast Flash"), nullptr);
    EXPECT_EQ(copy.position(), at);
    EXPECT_LT(angle_between(copy.rotation(), turn), 0.01f);
    EXPECT_TRUE(copy.active_in_hierarchy());
    EXPECT_EQ(s.pool().in_use(), 1u);

    s.w.step_frames(29);  // 0.5 s at 1/60 s frames is due in the thirtieth frame
    EXPECT_TRUE(copy.active_in_hierarchy());
    s.w.step_frames(1);
    EXPECT_FALSE(copy.active_in_hierarchy());
    EXPECT_EQ(s.pool().in_use(), 0u);
    // A copy whose time is over still belongs to the pool: copies() keeps counting it while
    // in_use() has dropped to zero.
    EXPECT_EQ(s.pool().copies(), 1u);
}

TEST(CopyPool, AnIdleCopyIsUsedAgainOnlyForItsOwnTemplate) {
    PoolScene s;
    CopyPool& pool = s.pool();
    // At 1/60 s a frame, 0.1 s is six frames, so this copy is idle again long before the 10 s one.
    SceneObject& first = pool.spawn(*s.blast, Vec3{}, Quat{}, 0.1);
    SceneObject& busy = pool.spawn(*s.blast, Vec3{}, Quat{}, 10.0);
    EXPECT_NE(&first, &busy);  // in use: not handed out twice
    s.w.step_seconds(0.1);
    EXPECT_FALSE(first.active_in_hierarchy());

    SceneObject& smoke = pool.spawn(*s.smoke, Vec3{}, Quat{}, 1.0);
    EXPECT_NE(&smoke, &first);
    EXPECT_FALSE(smoke.active_self());  // the template's own flag
    SceneObject& again = pool.spawn(*s.blast, Vec3{7, 0, 0}, Quat{}, 1.0);
    EXPECT_EQ(&again, &first);
    EXPECT_TRUE(again.active_in_hierarchy());
    EXPECT_EQ(again.position(), (Vec3{7, 0, 0}));
    EXPECT_EQ(pool.copies(), 3u);
    // The three in use are busy, smoke and again. The smoke copy counts although its own flag
    // keeps it inactive.
    EXPECT_EQ(pool.in_use(), 3u);
}

TEST(CopyPool, ACopyDestroyedElsewhereIsNeverHandedOutAgain) {
    PoolScene s;
    CopyPool& pool = s.pool();
    SceneObject& copy = pool.spawn(*s.blast, Vec3{}, Quat{}, 0.1);
    s.w.step_seconds(0.1);
    s.w.world().destroy(copy);
    // Destroying only dooms the idle copy until the frame ends, so the pool still meets it here
    // and has to make a new one.
    SceneObject& fresh = pool.spawn(*s.blast, Vec3{}, Quat{}, 0.1);  // the doomed one is passed over
    EXPECT_FALSE(fresh.doomed());
    s.w.step_frames(1);
    // The frame has freed the doomed copy; the fresh one, one frame into its six, is what remains.
    EXPECT_EQ(pool.copies(), 1u);
}

TEST(CopyPool, NothingGoesBackWhileGameTimeStandsStill) {
    PoolScene s;
    SceneObject& copy = s.pool().spawn(*s.blast, Vec3{}, Quat{}, 0.1);
    s.w.context().time_scale = 0.0f;
    // Ten times the copy's lifetime passes in real time, but at scale zero none of it counts.
    s.w.step_seconds(1.0);
    EXPECT_TRUE(copy.active_in_hierarchy());
    s.w.context().time_scale = 1.0f;
    s.w.step_frames(6);
    EXPECT_FALSE(copy.active_in_hierarchy());
}

}  // namespace
}  // namespace hero_city
