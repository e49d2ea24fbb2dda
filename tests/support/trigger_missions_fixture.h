// The missions fixture with the trigger content of the rescue, car and hazard missions: volumes the
// hero walks into, level-6 target cars that get away, and a soldier that wanders in first.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kits/minimap_marker.h"
#include "support/missions_fixture.h"

namespace hero_city {

struct TriggerMissionOptions {
    int level = 8;
    /// Solid boxes on the hero's character that enter a volume together (1 or 2).
    int hero_colliders = 1;
    /// Level 6: "Target Car 1".."Target Car N", each with a `Carfunction` and a minimap marker.
    int target_cars = 6;
    /// A minimap marker on every rescue point.
    bool rescue_markers = true;
    /// Passed to the missions fixture: above 0, every level has this many objectives.
    int objectives = 0;
    /// Runs after the trigger content on every build.
    std::function<void(AuthoredMissions&)> author{};
};

/// The names of one rescue level's objects in the missions fixture.
struct RescueNames {
    int level;
    const char* pick;     ///< the pick-up point
    const char* drop;     ///< the drop point
    const char* waiting;  ///< the people waiting are "<waiting> 1" and "<waiting> 2"
    const char* carried;  ///< the people carried are "<carried> 1" and "<carried> 2"
    int reveal_counts;    ///< counted events that reveal the pick-up point; 0: shown from the start
};

/// The name of person `number` (1 or 2) of a `waiting` or `carried` group: "<group> <number>".
inline std::string person(const char* group, int number) {
    return std::string(group) + " " + std::to_string(number);
}

/// Levels 8, 10 and 12.
inline constexpr RescueNames kRescueLevels[] = {
    {8, "pickObject", "DropObject", "pickMan", "DropMan", 4},
    {10, "pickobjectl10", "dropobjectl10", "picklManevel10", "DropManlevel10", 0},
    {12, "pickObjectlevel12", "dropobjectlevel12", "pickManlevel12", "DropManLevel12", 5},
};

/// The missions fixture's scene, plus:
///
/// - the rescue points of levels 8, 10 and 12 as 4-unit trigger volumes, pick-up points at
///   `kPickPosition` with a `pickScript`, drop points at `kDropPosition` with a `DropScrit`, each
///   with a minimap marker (shown);
/// - "Water", a trigger volume at `kWaterPosition` with a `waterScriptlevelfail`;
/// - "Soldier" (tag "Enemy"), a solid box out of the way;
/// - in level 6, the target cars (solid boxes, out of the way) and "Getaway Zone", a trigger volume
///   at `kGetawayPosition` where a car that enters gets away (its `CarFunctionality` runs);
/// - a solid box on every hero's character (two when asked).
class TriggerMissionsFixture {
public:
    static constexpr Vec3 kPickPosition{-200, 0, 0};
    static constexpr Vec3 kDropPosition{-200, 0, 60};
    static constexpr Vec3 kWaterPosition{-200, 0, -60};
    static constexpr Vec3 kGetawayPosition{0, 0, 500};

    explicit TriggerMissionsFixture(TriggerMissionOptions options = {});

    MissionsFixture& missions() { return missions_; }
    TestWorld& test() { return missions_.test(); }
    GameManager& game() { return missions_.game(); }
    /// The chosen hero's character.
    SceneObject& hero();
    /// Any object of that name, active or not; stops the test program when there is none.
    SceneObject& object(std::string_view name);
    MinimapMarker& marker(std::string_view name);

    /// Puts `mover` at the world position of the object `target` and steps one frame, in whose
    /// physics step an entry that begins is delivered.
    void move_into(SceneObject& mover, std::string_view target);
    void hero_enters(std::string_view target) { move_into(hero(), target); }
    /// Drives the target cars numbered `cars` into the getaway zone together and steps one frame.
    void cars_get_away(const std::vector<int>& cars);

    /// The rescue level being played; stops the test program in any other level.
    const RescueNames& rescue();
    /// Counts the events that reveal the played rescue level's pick-up point, and steps one frame.
    void reveal_pick_point();
    /// The hero enters the pick-up point, then the drop point, `deliveries` times.
    void rescue_people(int deliveries);

    /// "CountsL6": the rescue's step, or level 6's destroyed target cars.
    int rescue_step() { return missions_.pref("CountsL6"); }
    /// Completion reports so far, on a fixture made with `objectives` above 0.
    int completion_reports() const;

private:
    void author(AuthoredMissions& a);

    TriggerMissionOptions options_;
    MissionsFixture missions_;
};

}  // namespace hero_city
