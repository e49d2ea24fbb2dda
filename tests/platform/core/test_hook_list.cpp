// Hook lists: order, arguments, owners that go, and hooks added while the list runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/hook_list.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

// Checks a list of callbacks in which each hook is tied to an owner component. Running the list
// calls the hooks in the order they were added, passes on the arguments and skips those whose
// owner is doomed or gone. The tests record each call as a string and compare the whole sequence.
// Owner has no behaviour, since the list needs it just for its lifetime. The last tests change the
// list between runs and from inside a running hook.
class Owner final : public Component {};

using Calls = std::vector<std::string>;

TEST(HookList, RunsHooksInTheOrderAddedWithTheArguments) {
    TestWorld w;
    Owner& a = w.world().create_object("A").add_component<Owner>();
    Owner& b = w.world().create_object("B").add_component<Owner>();
    HookList<int, const std::string&> hooks;
    Calls calls;
    // b goes in first although a was created first, and b returns after a, so neither creation
    // order nor grouping by owner could give the expected sequence.
    hooks.add(b, [&calls](int n, const std::string& s) { calls.push_back("b " + std::to_string(n) + s); });
    hooks.add(a, [&calls](int n, const std::string& s) { calls.push_back("a " + std::to_string(n) + s); });
    hooks.add(b, [&calls](int n, const std::string& s) { calls.push_back("b2 " + std::to_string(n) + s); });
    hooks.run(7, "x");
    EXPECT_EQ(calls, (Calls{"b 7x", "a 7x", "b2 7x"}));
}

struct OwnerCase {
    std::function<void(TestWorld&, SceneObject& owner)> act;
    bool runs;
    const char* why;
};

TEST(HookList, SkipsHooksOfOwnersThatAreDestroyedOrDoomed) {
    const OwnerCase cases[] = {
        {[](TestWorld&, SceneObject&) {}, true, "owner alive"},
        {[](TestWorld& w, SceneObject& o) { w.world().destroy(o); }, false, "owner doomed this frame"},
        {[](TestWorld& w, SceneObject& o) {
             // The frame step really frees the owner, so the list has to notice that it is gone
             // without reading the freed component.
             w.world().destroy(o);
             w.step_frames(1);
         },
         false, "owner destroyed"},
        {[](TestWorld& w, SceneObject& o) { w.world().destroy(*o.parent()); }, false,
         "owner's parent doomed"},
        {[](TestWorld&, SceneObject& o) { o.set_active(false); }, true,
         "owner inactive: a kit calls it anyway"},
        {[](TestWorld&, SceneObject& o) { o.get_component<Owner>()->set_enabled(false); }, true,
         "owner disabled: a kit calls it anyway"},
    };
    for (const OwnerCase& c : cases) {
        SCOPED_TRACE(c.why);
        TestWorld w;
        SceneObject& parent = w.world().create_object("Parent");
        SceneObject& owner = w.world().create_object("Owner");
        // Gives the owner a parent, so one case can doom it from above without naming it.
        owner.set_parent(&parent);
        Owner& keeper = w.world().create_object("Keeper").add_component<Owner>();
        HookList<> hooks;
        Calls calls;
        hooks.add(owner.add_component<Owner>(), [&calls] { calls.push_back("owner"); });
        // Added after the owner's hook, so it shows that skipping one hook doesn't end the run.
        hooks.add(keeper, [&calls] { calls.push_back("keeper"); });
        c.act(w, owner);
        hooks.run();
        EXPECT_EQ(calls, c.runs ? (Calls{"owner", "keeper"}) : (Calls{"keeper"}));
    }
}

TEST(HookList, HooksAddedAfterAnOwnerWentKeepTheirOrder) {
    TestWorld w;
    SceneObject& gone = w.world().create_object("Gone");
    Owner& stays = w.world().create_object("Stays").add_component<Owner>();
    HookList<> hooks;
    Calls calls;
    hooks.add(stays, [&calls] { calls.push_back("first"); });
    hooks.add(gone.add_component<Owner>(), [&calls] { calls.push_back("gone"); });
    // Leaves the dead hook in the middle. If a later add filled that gap, "third" would run before
    // "second".
    hooks.add(stays, [&calls] { calls.push_back("second"); });
    w.world().destroy(gone);
    w.step_frames(1);
    hooks.add(stays, [&calls] { calls.push_back("third"); });
    hooks.run();
    EXPECT_EQ(calls, (Calls{"first", "second", "third"}));
}

TEST(HookList, HooksAddedDuringARunWaitForTheNextRun) {
    TestWorld w;
    // Groups the owner, the list and the calls so that a hook can reach all of them through one
    // captured pointer.
    struct Scene {
        Owner* owner = nullptr;
        HookList<> hooks;
        Calls calls;
    } scene;
    scene.owner = &w.world().create_object("Owner").add_component<Owner>();
    // A hook small enough to live inside its std::function, which adds many hooks and then reads its
    // capture: a container that moved its elements would move the running hook from under itself.
    Scene* s = &scene;
    scene.hooks.add(*scene.owner, [s] {
        // A hundred adds are enough to make a growing container allocate more than once while this
        // hook is still running.
        for (int i = 0; i < 100; ++i)
            s->hooks.add(*s->owner, [s] { s->calls.push_back("added"); });
        s->calls.push_back("first");
    });
    scene.hooks.run();
    EXPECT_EQ(scene.calls, Calls{"first"});
    scene.calls.clear();
    scene.hooks.run();
    // The second run calls the first hook and the hundred it added before. The hundred it adds
    // this time wait for a third run, so the count is 101 and not 201.
    EXPECT_EQ(scene.calls.size(), 1u + 100u);
    EXPECT_EQ(scene.calls.front(), "first");
}

}  // namespace
}  // namespace hero_city
