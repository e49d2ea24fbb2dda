// The references of one rescue level, taken from the mission manager, and the rescue's steps.
#pragma once
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/scene_types.h"
#include "platform/core/weak_ref.h"

namespace hero_city {

class gamemanager_hero;

/// Values of "CountsL6" in a rescue level: each entry of the hero at the right point adds one.
namespace rescue_steps {
inline constexpr int NoneCarried = 0;
inline constexpr int FirstPickedUp = 1;
inline constexpr int FirstDelivered = 2;
inline constexpr int SecondPickedUp = 3;
inline constexpr int SecondDelivered = 4;
}  // namespace rescue_steps

/// The pick-up point, drop point and the two people of each side of one rescue level, as the mission
/// manager holds them. Borrowed: it points into the manager and lives for one trigger entry. Every
/// operation that meets an unset reference, or a point without a minimap marker, logs an error that
/// names it and goes on with the rest.
class RescueLevel {
public:
    /// Levels 8, 10 and 12 are the rescues.
    static bool is_rescue(int level);
    /// The rescue's step: "CountsL6", read afresh.
    static int current_step();
    /// The references of `level` in `manager`; none when `level` is not a rescue.
    static std::optional<RescueLevel> of(const gamemanager_hero& manager, int level);

    void show_pick_point(bool shown) const;
    void show_drop_point(bool shown) const;
    /// Person `index` (0 first) waiting at the pick-up point.
    void show_waiting(std::size_t index, bool shown) const;
    /// Person `index` (0 first) carried by the hero.
    void show_carried(std::size_t index, bool shown) const;
    /// The minimap marker on the pick-up point, or on the drop point.
    void show_pick_marker(bool shown) const;
    void show_drop_marker(bool shown) const;

    /// The minimap marker on `point` itself; a point without one is logged by name.
    static void show_marker(const SceneObject& point, bool shown);

private:
    struct Point {
        const WeakRef<SceneObject>* ref;
        std::string_view field;
    };
    struct People {
        const std::vector<WeakRef<SceneObject>>* refs;
        std::string_view field;
    };

    RescueLevel(Point pick, Point drop, People waiting, People carried)
        : pick_(pick), drop_(drop), waiting_(waiting), carried_(carried) {}

    static void show(Point point, bool shown);
    static void show(People people, std::size_t index, bool shown);
    static void show_marker_of(Point point, bool shown);

    Point pick_;
    Point drop_;
    People waiting_;
    People carried_;
};

}  // namespace hero_city
