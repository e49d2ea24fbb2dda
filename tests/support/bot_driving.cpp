// Input frames applied to a test world.
#include "support/bot_driving.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/scene_object.h"
#include "platform/ui/button.h"

namespace hero_city {

namespace {

// Turns slash-separated object paths into buttons and feeds a driver's frames to a test world.
// Each pass of drive asks the driver for input, hands it to apply_frame_input and steps one frame.
// Clicks are resolved by button_at_path, which picks a root object and then descends one name at a
// time through child_named. Where siblings share a name, the first active one wins and the first
// inactive one is the fallback.
SceneObject* child_named(const SceneObject& parent, std::string_view name) {
    SceneObject* inactive = nullptr;
    for (SceneObject* c : parent.children()) {
        if (c->name() != name) continue;
        if (c->active_in_hierarchy()) return c;
        if (inactive == nullptr) inactive = c;
    }
    return inactive;
}

}  // namespace

Button* button_at_path(World& world, std::string_view path) {
    // Without a slash the cut is npos, so substr takes the whole path as the root's name and the
    // descent below is skipped.
    std::size_t cut = path.find('/');
    const std::string_view root_name = path.substr(0, cut);
    SceneObject* at = nullptr;
    // The first match is kept until an active one replaces it, so an inactive root is returned
    // only when no active root has the name.
    for (SceneObject* o : world.all_objects())
        if (o->parent() == nullptr && !o->doomed() && o->name() == root_name &&
            (at == nullptr || o->active_in_hierarchy()))
            at = o;
    // For "Canvas/Play Button" the cut is 6; dropping 7 characters leaves "Play Button", whose cut
    // is npos, so the loop ends after that child.
    while (at != nullptr && cut != std::string_view::npos) {
        path.remove_prefix(cut + 1);
        cut = path.find('/');
        at = child_named(*at, path.substr(0, cut));
    }
    return at != nullptr ? at->get_component<Button>() : nullptr;
}

bool apply_frame_input(TestWorld& w, const FrameInput& input) {
    ScriptedActions& script = w.actions().scripted();
    // Releasing first lets go of an action held in the previous frame but absent from this one.
    script.release_all();
    for (std::size_t i = 0; i < kActionCount; ++i)
        if (input.held[i]) script.hold(static_cast<Action>(i));
    script.set_move(input.move);
    script.turn(input.turn);
    bool all_found = true;
    // A path that finds no button only clears the result; the clicks after it are still made.
    for (const std::string& path : input.clicks) {
        if (Button* b = button_at_path(w.world(), path))
            w.widget_input().click(*b);
        else
            all_found = false;
    }
    return all_found;
}

std::uint64_t drive(TestWorld& w, InputDriver& driver, std::uint64_t max_frames,
                    const std::function<bool()>& done) {
    for (std::uint64_t frame = 0; frame < max_frames; ++frame) {
        const FrameInput input = driver.next_frame(w.world(), frame);
        EXPECT_TRUE(apply_frame_input(w, input)) << "a click named no button at frame " << frame;
        w.step_frames(1);
        // The condition is first tested after a frame has run, so frame index 0 yields a count of
        // 1.
        if (done()) return frame + 1;
    }
    return max_frames;
}

}  // namespace hero_city
