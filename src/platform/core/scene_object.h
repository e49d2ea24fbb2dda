// A node of the scene graph: name, tag, active flag, parent and children, transform, components.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/math.h"

namespace hero_city {

/// Owned by the world; scripts hold `WeakRef<SceneObject>`. Setting the parent keeps the world pose.
class SceneObject {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    /// Objects come from size-class pools, as components do, so making and destroying many costs
    /// no walk through the heap's free lists.
    static void* operator new(std::size_t size);
    static void operator delete(void* object, std::size_t size) noexcept;

    World& world() const { return *world_; }
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    /// Case-sensitive; empty = untagged.
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag);
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }

    bool active_self() const { return active_self_; }
    /// Its own flag and every ancestor's are true.
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    /// A real change runs the hooks of every component entering or leaving the active hierarchy, at once.
    void set_active(bool active);
    /// Destruction was asked for; it happens at the end of the frame.
    bool doomed() const { return doomed_; }
    bool survives_scene_loads() const { return survivor_; }

    SceneObject* parent() const { return parent_; }
    /// Keeps the world position, rotation and scale. nullptr makes it a root object.
    void set_parent(SceneObject* parent);
    const std::vector<SceneObject*>& children() const { return children_; }
    /// The first direct child of that name, active or not; nullptr when none.
    SceneObject* find_child(std::string_view name) const;
    bool is_descendant_of(const SceneObject& ancestor) const;

    // Transform. Positions in world units, rotations as quaternions, Euler angles in degrees.
    Vec3 local_position() const { return local_position_; }
    void set_local_position(Vec3 p);
    Quat local_rotation() const { return local_rotation_; }
    void set_local_rotation(Quat q);
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 s);
    Vec3 position() const;
    void set_position(Vec3 world_position);
    Quat rotation() const;
    void set_rotation(Quat world_rotation);
    Vec3 euler_angles() const { return hero_city::euler_angles(rotation()); }
    void set_euler_angles(Vec3 degrees) { set_rotation(euler(degrees)); }
    /// World scale along the object's own axes. A non-uniform scale above a turned object shears
    /// it; the shear is left out.
    Vec3 lossy_scale() const;
    Vec3 forward() const { return rotate(rotation(), Vec3{0, 0, 1}); }
    Vec3 right() const { return rotate(rotation(), Vec3{1, 0, 0}); }
    Vec3 up() const { return rotate(rotation(), Vec3{0, 1, 0}); }
    /// A point given in this object's local space, in world space.
    Vec3 transform_point(Vec3 local_point) const;
    Vec3 inverse_transform_point(Vec3 world_point) const;

    /// Adds a component; on an active object its `awake` and `on_enable` run at once.
    template <class T, class... Args>
    T& add_component(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component), component_type_of<T>());
        return ref;
    }
    /// The first component of type T added, enabled or not; nullptr when none.
    template <class T>
    T* get_component() const {
        if constexpr (std::is_final_v<T>) {
            // Nothing derives from a final type, so its type's key alone tells it, without a cast:
            // scripts look their neighbours up at every frame.
            const void* wanted = &component_type_key<std::remove_cv_t<T>>;
            for (const auto& c : components_)
                if (c->type().key == wanted) return static_cast<T*>(c.get());
        } else {
            for (const auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components() const {
        std::vector<T*> out;
        for_each_component<T>([&](T& t) { out.push_back(&t); });
        return out;
    }
    /// Calls `visit(T&)` for each component of type T, in the order added, enabled or not; what a
    /// frame's drawing asks, without making a list.
    template <class T, class Visit>
    void for_each_component(Visit&& visit) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) visit(*t);
    }
    /// This object's, else the nearest ancestor's.
    template <class T>
    T* get_component_in_parent() const {
        for (const SceneObject* o = this; o != nullptr; o = o->parent_)
            if (T* t = o->get_component<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    const std::shared_ptr<void>& life_token() const { return life_; }
    std::uint64_t serial() const { return serial_; }

private:
    friend class World;

    void attach(std::unique_ptr<Component> component, const ComponentType& type);

    World* world_;
    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;  // set by the world when the object joins a woken scene
    bool doomed_ = false;
    bool survivor_ = false;
    bool woken_ = false;  // the world has looked at it once; before that no hook runs
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 local_position_;
    Quat local_rotation_;
    Vec3 local_scale_{1, 1, 1};
    std::shared_ptr<void> life_;
    std::uint64_t serial_ = 0;
    std::size_t slot_ = 0;             // index in the world's object list
    bool losing_children_ = false;     // queued for one sweep of doomed children at destruction
    std::uint64_t pose_noted_in_ = 0;  // the world's pose epoch when its last change was reported
};

template <class T>
T* Component::get_component() const {
    return object_->get_component<T>();
}

}  // namespace hero_city
