// Test world stepping and helpers.
#include "support/test_world.h"

#include <algorithm>
#include <cmath>

namespace hero_city {

// The world is built on `context_`, so the context comes first. The step hook keeps a pointer to
// the member `widget_input_`, which is how a click queued there reaches the world's frames.
TestWorld::TestWorld(TestServiceOptions options)
    : context_(make_test_services(options)), world_(std::make_unique<World>(context_)) {
    world_->set_step_hook(FrameStep::WidgetInput, &widget_input_);
    animation_ = std::make_unique<AnimationStep>(*world_);
    actions_ = std::make_unique<ActionMap>(*world_);
}

// Physics, actions and animation were each built on the world, so they go while it still exists;
// `context_`, a member, outlives them.
TestWorld::~TestWorld() {
    physics_.reset();
    actions_.reset();
    animation_.reset();
    world_.reset();
}

BulletPhysicsWorld& TestWorld::install_physics() {
    if (physics_ == nullptr) physics_ = std::make_unique<BulletPhysicsWorld>(*world_);
    return *physics_;
}

void TestWorld::load_scene(const std::string& name, SceneBuildFunction build) {
    world_->register_scene(name, std::move(build));
    world_->load_scene(name);
    step_frames(1);
}

// Pressed keys are let go after the first step, so with three frames a key from `press_key` is
// down in the first and up in the other two.
void TestWorld::step_frames(int frames) {
    for (int i = 0; i < frames; ++i) {
        world_->step(kFrameSeconds);
        for (Key key : release_after_step_)
            world_->input().set_held(key, false);
        release_after_step_.clear();
    }
}

// Part of a frame counts as a whole one: 0.02 s is 1.2 frames, so 2 are stepped. Taking off 1e-9
// keeps a quotient that rounding left a hair above a whole number, such as 6, from becoming 7.
// Negative times step nothing.
void TestWorld::step_seconds(double seconds) {
    const int frames = static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-9));
    step_frames(std::max(frames, 0));
}

// The key is down from now until the end of the next step. That release also ends a hold made on
// the same key with `hold_key`.
void TestWorld::press_key(Key key) {
    world_->input().set_held(key, true);
    release_after_step_.push_back(key);
}

void TestWorld::hold_key(Key key) { world_->input().set_held(key, true); }

void TestWorld::release_key(Key key) { world_->input().set_held(key, false); }

bool TestWorld::click(std::string_view name) {
    SceneObject* object = world_->find(name);
    Button* button = object != nullptr ? object->get_component<Button>() : nullptr;
    if (button == nullptr) return false;
    widget_input_.click(*button);
    return true;
}

// Doomed objects are passed over, so one that is on its way out is not found in place of a live
// one of the same name.
SceneObject* TestWorld::find_any(std::string_view name) {
    for (SceneObject* o : world_->all_objects())
        if (o->name() == name && !o->doomed()) return o;
    return nullptr;
}

std::vector<std::string> TestWorld::log_texts() { return context_.log().texts(); }

std::vector<std::string> TestWorld::log_texts(LogLevel level) { return context_.log().texts(level); }

// Compares whole texts; part of a logged line does not match.
bool TestWorld::logged(std::string_view text) {
    const auto texts = log_texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace hero_city
