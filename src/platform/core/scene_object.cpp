// Scene object: hierarchy and transform; activation hooks are run by the world.
#include "platform/core/scene_object.h"

#include <algorithm>
#include <cmath>

#include "platform/core/block_pool.h"
#include "platform/core/world.h"

namespace hero_city {

namespace {

constexpr Vec3 kAxisX{1, 0, 0};
constexpr Vec3 kAxisY{0, 1, 0};
constexpr Vec3 kAxisZ{0, 0, 1};

float safe_divide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
Vec3 safe_divide(Vec3 a, Vec3 b) {
    return {safe_divide(a.x, b.x), safe_divide(a.y, b.y), safe_divide(a.z, b.z)};
}

// A direction given in `o`'s space, scaled and turned by `o` and then by each ancestor in turn. Each
// link scales before it turns, so a non-uniform scale stretches its children along its own axes.
Vec3 to_world_direction(const SceneObject& o, Vec3 v) {
    for (const SceneObject* link = &o; link != nullptr; link = link->parent())
        v = rotate(link->local_rotation(), scale(link->local_scale(), v));
    return v;
}

// The inverse of to_world_direction; none stands for the world itself.
Vec3 to_local_direction(const SceneObject* o, Vec3 v) {
    if (o == nullptr) return v;
    return safe_divide(rotate(inverse(o->local_rotation()), to_local_direction(o->parent(), v)),
                       o->local_scale());
}

}  // namespace

void* SceneObject::operator new(std::size_t size) { return block_pool::allocate(size); }

void SceneObject::operator delete(void* object, std::size_t size) noexcept {
    block_pool::release(object, size);
}

SceneObject::SceneObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), life_(std::make_shared<char>(0)) {}

SceneObject::~SceneObject() = default;

void SceneObject::set_tag(std::string tag) {
    if (tag == tag_) return;
    world_->unfile_tag(*this);
    tag_ = std::move(tag);
    world_->file_tag(*this);
}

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

bool SceneObject::is_descendant_of(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent_; o != nullptr; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void SceneObject::set_parent(SceneObject* parent) {
    if (parent == parent_) return;
    if (parent == this || (parent != nullptr && parent->is_descendant_of(*this))) {
        world_->log().error("Cannot put '", name_, "' under '", parent->name_,
                            "': it would become its own ancestor");
        return;
    }
    const Vec3 world_position = position();
    const Quat world_rotation = rotation();
    const Vec3 world_x = to_world_direction(*this, kAxisX);
    const Vec3 world_y = to_world_direction(*this, kAxisY);
    const Vec3 world_z = to_world_direction(*this, kAxisZ);
    if (parent_ != nullptr) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_ != nullptr) parent_->children_.push_back(this);
    ++world_->shape_epoch_;
    set_position(world_position);
    set_rotation(world_rotation);
    // The own scale that keeps each own axis as long in the world as before, under the new chain.
    local_scale_ = Vec3{dot(rotate(local_rotation_, kAxisX), to_local_direction(parent_, world_x)),
                        dot(rotate(local_rotation_, kAxisY), to_local_direction(parent_, world_y)),
                        dot(rotate(local_rotation_, kAxisZ), to_local_direction(parent_, world_z))};
    world_->refresh_hierarchy(*this);
    // Children go with their parent, so one put under a doomed object is doomed with it.
    if (parent_ != nullptr && parent_->doomed_) world_->doom(*this);
}

Vec3 SceneObject::position() const {
    return parent_ != nullptr ? parent_->transform_point(local_position_) : local_position_;
}

void SceneObject::set_local_position(Vec3 p) {
    local_position_ = p;
    world_->note_pose_change(*this);
}

void SceneObject::set_local_rotation(Quat q) {
    local_rotation_ = normalized(q);
    world_->note_pose_change(*this);
}

void SceneObject::set_local_scale(Vec3 s) {
    local_scale_ = s;
    world_->note_pose_change(*this);
}

void SceneObject::set_position(Vec3 world_position) {
    local_position_ = parent_ != nullptr ? parent_->inverse_transform_point(world_position) : world_position;
    world_->note_pose_change(*this);
}

Quat SceneObject::rotation() const {
    return parent_ != nullptr ? parent_->rotation() * local_rotation_ : local_rotation_;
}

void SceneObject::set_rotation(Quat world_rotation) {
    const Quat q = normalized(world_rotation);
    local_rotation_ = parent_ != nullptr ? normalized(inverse(parent_->rotation()) * q) : q;
    world_->note_pose_change(*this);
}

Vec3 SceneObject::lossy_scale() const {
    // How far each own axis reaches in the world, measured along that axis as the world rotation
    // turns it.
    const Quat r = rotation();
    return Vec3{dot(rotate(r, kAxisX), to_world_direction(*this, kAxisX)),
                dot(rotate(r, kAxisY), to_world_direction(*this, kAxisY)),
                dot(rotate(r, kAxisZ), to_world_direction(*this, kAxisZ))};
}

Vec3 SceneObject::transform_point(Vec3 local_point) const {
    for (const SceneObject* link = this; link != nullptr; link = link->parent_)
        local_point =
            link->local_position_ + rotate(link->local_rotation_, scale(link->local_scale_, local_point));
    return local_point;
}

Vec3 SceneObject::inverse_transform_point(Vec3 world_point) const {
    const Vec3 in_parent = parent_ != nullptr ? parent_->inverse_transform_point(world_point) : world_point;
    return safe_divide(rotate(inverse(local_rotation_), in_parent - local_position_), local_scale_);
}

void SceneObject::attach(std::unique_ptr<Component> component, const ComponentType& type) {
    Component& c = *component;
    c.object_ = this;
    c.type_ = &type;
    components_.push_back(std::move(component));
    world_->register_component(c);
}

}  // namespace hero_city
