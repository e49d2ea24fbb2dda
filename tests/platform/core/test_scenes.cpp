// Scene registry: loads at once and in the background, unknown names, survivors.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/hook_trace.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

using Entries = std::vector<std::string>;

// Checks when a requested scene replaces the current one and what crosses over. SetUp registers
// three scenes and makes "First" the running one. The tests then request another by name, step
// frames, and look at which objects can be found and which hooks the tracers recorded. A request
// alone changes nothing visible; the swap happens in a later step, so the checks before and after
// step_frames matter in that order.
class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        w.world().register_scene(
            "First", [this](SceneBuilder& b) { b.object("Old").add_component<Tracer>(trace, "Old"); });
        w.world().register_scene(
            "Second", [this](SceneBuilder& b) { b.object("New").add_component<Tracer>(trace, "New"); });
        w.world().register_scene("Third", [](SceneBuilder& b) { b.object("Newest"); });
        w.world().load_scene("First");
        // Loading only files a request, so one frame must run before "Old" exists. Clearing the
        // trace afterwards keeps its start-up hooks out of the expected lists.
        w.step_frames(1);
        trace.clear();
    }
    // Declared before the world, so it is destroyed after it: tracers still write here if hooks
    // run while the world is torn down.
    HookTrace trace;
    TestWorld w;
};

TEST_F(Scenes, LoadAtOnceReplacesTheSceneAtTheStartOfTheNextFrame) {
    w.world().load_scene("Second");
    EXPECT_EQ(w.find("New"), nullptr);
    EXPECT_NE(w.find("Old"), nullptr);
    w.step_frames(1);
    EXPECT_EQ(w.world().scene_name(), "Second");
    EXPECT_EQ(w.find_any("Old"), nullptr);
    // The old scene goes with its hooks before the new one wakes.
    EXPECT_EQ(trace.entries, (Entries{"Old.on_disable", "Old.on_destroy", "New.awake", "New.on_enable",
                                      "New.start", "New.update", "New.late_update"}));
}

TEST_F(Scenes, BackgroundLoadReportsProgressOnlyWhenReplaced) {
    w.world().background_load_frames = 3;
    auto progress = w.world().load_scene_in_background("Second");
    ASSERT_NE(progress, nullptr);
    // With three load frames, steps 1 and 2 must still report 0 and leave the old scene running;
    // the third step swaps scenes and jumps straight to 1.
    for (int frame = 1; frame < 3; ++frame) {
        w.step_frames(1);
        EXPECT_EQ(progress->progress, 0.0f);
        EXPECT_NE(w.find("Old"), nullptr) << "the old scene runs on";
        EXPECT_EQ(w.find_any("New"), nullptr);
    }
    w.step_frames(1);
    EXPECT_EQ(progress->progress, 1.0f);
    EXPECT_TRUE(progress->done);
    EXPECT_NE(w.find("New"), nullptr);
}

TEST_F(Scenes, TheLastRequestWins) {
    w.world().load_scene("Second");
    // Takes the place of the pending "Second", whose builder therefore leaves no object behind.
    w.world().load_scene("Third");
    w.step_frames(1);
    EXPECT_EQ(w.world().scene_name(), "Third");
    EXPECT_EQ(w.find_any("New"), nullptr);
}

TEST_F(Scenes, UnknownNameIsLoggedAndChangesNothing) {
    w.world().load_scene("Second");
    // The bad name must not clear the request for "Second" filed just before. The background
    // variant signals the same failure with a null progress handle.
    w.world().load_scene("Nowhere");
    EXPECT_EQ(w.world().load_scene_in_background("Elsewhere"), nullptr);
    EXPECT_EQ(w.log_texts(LogLevel::Error),
              (Entries{"Scene 'Nowhere' is not registered", "Scene 'Elsewhere' is not registered"}));
    w.step_frames(1);
    EXPECT_EQ(w.world().scene_name(), "Second") << "the pending load stays pending";
}

TEST_F(Scenes, SurvivorsKeepTheirChildrenRoutinesAndCallsAndGetNoHooks) {
    SceneObject& keeper = w.world().create_object("Keeper");
    SceneObject& child = w.world().create_object("KeeperChild");
    child.set_parent(&keeper);
    keeper.add_component<Tracer>(trace, "Keeper");
    w.world().keep_across_scene_loads(keeper);
    // Refused with a warning, because the child has a parent. It still survives the load, carried
    // by its kept root.
    w.world().keep_across_scene_loads(child);
    EXPECT_EQ(w.log_texts(LogLevel::Warning),
              Entries{"'KeeperChild' is not a root object; only root objects are kept across scene loads"});
    // Lets Keeper get through its first frame, so that its awake, enable and start hooks are
    // cleared away and the later trace shows only what the load causes.
    w.step_frames(1);
    trace.clear();
    w.world().load_scene("Second");
    w.step_frames(1);
    EXPECT_NE(w.find("Keeper"), nullptr);
    EXPECT_NE(w.find("KeeperChild"), nullptr);
    EXPECT_EQ(trace.entries,
              (Entries{"Old.on_disable", "Old.on_destroy", "New.awake", "New.on_enable", "New.start",
                       "Keeper.update", "New.update", "Keeper.late_update", "New.late_update"}));
    // Survivors come first in look-ups, then the scene in builder order.
    EXPECT_EQ(w.world().all_objects().front()->name(), "Keeper");
}

TEST_F(Scenes, ObjectsMadeByTheOldScenesHooksDuringTheLoadGoWithIt) {
    struct MadeCase {
        const char* hook;  // the old scene's hook that makes "Made"
        bool chain;        // "Made" makes "MadeByMade" from its own on_destroy
        bool kept;         // "Made" is marked to survive scene loads
        const char* why;
    };
    const MadeCase cases[] = {
        {"on_disable", false, false, "made while the old scene is switched off"},
        {"on_destroy", false, false, "made while the old scene is destroyed"},
        {"on_destroy", true, false, "made by an object that was itself made during the load"},
        {"on_destroy", false, true, "made and kept: a survivor like any other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        HookTrace hooks;  // outlives the world's last hooks
        TestWorld world;
        world.world().register_scene("Second", [](SceneBuilder& b) { b.object("New"); });
        world.load_scene("First", [&](SceneBuilder& b) {
            // The chosen hook of "Old" fires during the load itself, so "Made" comes into being
            // while its scene is already being taken down.
            b.object("Old").add_component<Tracer>(hooks, "Old").on(c.hook, [&](Tracer& t) {
                SceneObject& made = t.world().create_object("Made");
                Tracer& tracer = made.add_component<Tracer>(hooks, "Made");
                if (c.kept) t.world().keep_across_scene_loads(made);
                if (c.chain)
                    tracer.on("on_destroy", [&hooks](Tracer& m) {
                        m.world().create_object("MadeByMade").add_component<Tracer>(hooks, "MadeByMade");
                    });
            });
        });
        hooks.clear();
        world.world().load_scene("Second");
        // One frame performs the load; the second gives any leftover object the chance to update
        // and so be noticed.
        world.step_frames(2);
        EXPECT_EQ(world.find_any("Made") != nullptr, c.kept);
        EXPECT_EQ(world.find_any("MadeByMade"), nullptr);
        EXPECT_NE(world.find("New"), nullptr);
        const bool made_ran =
            std::find(hooks.entries.begin(), hooks.entries.end(), "Made.update") != hooks.entries.end();
        EXPECT_EQ(made_ran, c.kept) << "only a survivor starts and updates in the new scene";
        if (!c.kept) {
            Entries made;
            // The dot in the prefix keeps entries of "MadeByMade" out. An object that is not kept
            // gets its full pair of hooks, awake to destroy, but no start or update.
            for (const std::string& entry : hooks.entries)
                if (entry.rfind("Made.", 0) == 0) made.push_back(entry);
            EXPECT_EQ(made, (Entries{"Made.awake", "Made.on_enable", "Made.on_disable", "Made.on_destroy"}));
        }
    }
}

}  // namespace
}  // namespace hero_city
