// The renderer's own lists of what a world shows, looked over again only when the world's set of
// objects changed, so a frame in which nothing appeared or went costs no walk over every object.
#pragma once
#include <cstdint>
#include <vector>

#include "backends/desktop/scene/role_look.h"

namespace hero_city {

class Camera;
class Collider;
class GroundPatch;
class LineGraphic;
class SceneObject;
class World;

/// Holds plain pointers into the world: valid until the world's roster version next moves, which is
/// why `refresh` comes before every use in a frame.
class SceneRoster {
public:
    struct Entry {
        SceneObject* object = nullptr;
        std::uint64_t serial = 0;  ///< the object's, which no later object reuses as it may an address
        const Collider* collider = nullptr;  ///< none for shapeless things (effects, people, beacons)
        const GroundPatch* patch = nullptr;  ///< a pavement's extent; none for anything else
        Role role = Role::Hidden;
        double since = 0.0;  ///< game seconds when it was first listed: an explosion's age counts from it
    };

    /// Brings the lists in line with `world` if its set of objects or the way they hang together
    /// changed since the last call (or the lists were made for another world). True when they were
    /// made again.
    bool refresh(World& world);

    /// Enabled solid colliders of active objects, the sea and the task zones, in creation order.
    const std::vector<Entry>& shapes() const { return shapes_; }
    /// Active objects seen without a collider: people, flames, explosions, beacons, pavements.
    const std::vector<Entry>& shapeless() const { return shapeless_; }
    /// Enabled lines of active objects.
    const std::vector<const LineGraphic*>& lines() const { return lines_; }
    /// The main camera of active objects, else the first enabled camera; none when there is none.
    Camera* camera() const { return camera_; }
    /// Times the lists were made.
    std::uint64_t rebuilds() const { return rebuilds_; }

private:
    double first_seen(const SceneObject& object, double now) const;

    const World* world_ = nullptr;
    std::uint64_t version_ = 0;
    std::uint64_t shape_ = 0;
    std::uint64_t rebuilds_ = 0;
    std::vector<SceneObject*> all_;
    std::vector<Entry> shapes_;
    std::vector<Entry> shapeless_;
    std::vector<Entry> previous_shapeless_;
    std::vector<const LineGraphic*> lines_;
    Camera* camera_ = nullptr;
};

}  // namespace hero_city
