// Scene object: hierarchy and transform; activation hooks are run by the world.
#include "platform/scene_object.h"

#include <algorithm>
#include <cmath>

#include "platform/world.h"

namespace hero_city {

namespace {
// Each object keeps its pose relative to its parent, and world values are worked out up the parent
// chain on every call, so moving a parent carries everything below it along with no update step.
// The world setters do the reverse, turning a world value into a local one against the parent's
// current pose. `set_parent` relies on both to keep an object in place while its parent changes.
float safe_divide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
}  // namespace

SceneObject::SceneObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), life_(std::make_shared<char>(0)) {}

SceneObject::~SceneObject() = default;

void SceneObject::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    world_->refresh_hierarchy(*this);
}

SceneObject* SceneObject::find_child(std::string_view name) const {
    for (SceneObject* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

// An object is not its own descendant here, which is why `set_parent` tests for itself separately.
bool SceneObject::is_descendant_of(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent_; o != nullptr; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void SceneObject::set_parent(SceneObject* parent) {
    if (parent == parent_) return;
    // A loop of parents would keep the walks up the chain from ending.
    if (parent == this || (parent != nullptr && parent->is_descendant_of(*this))) {
        world_->log().error("Cannot put '", name_, "' under '", parent->name_,
                            "': it would become its own ancestor");
        return;
    }
    // Read before `parent_` changes, because these getters work through the current parent.
    const Vec3 world_position = position();
    const Quat world_rotation = rotation();
    const Vec3 world_scale = lossy_scale();
    if (parent_ != nullptr) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_ != nullptr) parent_->children_.push_back(this);
    set_position(world_position);
    set_rotation(world_rotation);
    // World scale 2 under a parent of scale 4 gives local scale 0.5; under a parent scale of 0 it
    // becomes 0.
    const Vec3 parent_scale = parent_ != nullptr ? parent_->lossy_scale() : Vec3{1, 1, 1};
    local_scale_ =
        Vec3{safe_divide(world_scale.x, parent_scale.x), safe_divide(world_scale.y, parent_scale.y),
             safe_divide(world_scale.z, parent_scale.z)};
    world_->refresh_hierarchy(*this);
    // Children go with their parent, so one put under a doomed object is doomed with it.
    if (parent_ != nullptr && parent_->doomed_) world_->doom(*this);
}

Vec3 SceneObject::position() const {
    return parent_ != nullptr ? parent_->transform_point(local_position_) : local_position_;
}

void SceneObject::set_position(Vec3 world_position) {
    local_position_ = parent_ != nullptr ? parent_->inverse_transform_point(world_position) : world_position;
}

Quat SceneObject::rotation() const {
    return parent_ != nullptr ? parent_->rotation() * local_rotation_ : local_rotation_;
}

void SceneObject::set_rotation(Quat world_rotation) {
    const Quat q = normalized(world_rotation);
    // Takes the parent's turn out first, so that `rotation()` multiplies back to `q`.
    local_rotation_ = parent_ != nullptr ? normalized(inverse(parent_->rotation()) * q) : q;
}

Vec3 SceneObject::lossy_scale() const {
    return parent_ != nullptr ? scale(parent_->lossy_scale(), local_scale_) : local_scale_;
}

Vec3 SceneObject::transform_point(Vec3 local_point) const {
    return position() + rotate(rotation(), scale(lossy_scale(), local_point));
}

// Undoes the steps of `transform_point` in reverse: move, turn, then scale. An axis of scale 0
// comes back as 0.
Vec3 SceneObject::inverse_transform_point(Vec3 world_point) const {
    const Vec3 unrotated = rotate(inverse(rotation()), world_point - position());
    const Vec3 s = lossy_scale();
    return Vec3{safe_divide(unrotated.x, s.x), safe_divide(unrotated.y, s.y), safe_divide(unrotated.z, s.z)};
}

void SceneObject::attach(std::unique_ptr<Component> component, const ComponentType& type) {
    // Taken before the move below empties `component`; the component itself stays at the same
    // address.
    Component& c = *component;
    c.object_ = this;
    c.type_ = &type;
    components_.push_back(std::move(component));
    world_->register_component(c);
}

}  // namespace hero_city
