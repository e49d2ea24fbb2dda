// Which of the mission manager's references belong to which rescue level, and switching them.
#include "missions/rescue_level.h"

#include "missions/gamemanager_hero.h"
#include "persistence/preference_keys.h"
#include "platform/core/process_context.h"
#include "platform/core/scene_object.h"
#include "platform/kits/minimap_marker.h"
#include "platform/services/preference_store.h"

namespace hero_city {

namespace {

using PointField = WeakRef<SceneObject> gamemanager_hero::*;
using PeopleField = std::vector<WeakRef<SceneObject>> gamemanager_hero::*;

/// One rescue level's fields of the manager, with the names their error lines give.
struct RescueFields {
    int level;
    PointField pick;
    const char* pick_name;
    PointField drop;
    const char* drop_name;
    PeopleField waiting;
    const char* waiting_name;
    PeopleField carried;
    const char* carried_name;
};

// Each row ties a level to its four manager fields through member pointers, so the table names
// fields without needing a manager. Pick and drop columns share a type, so swapping them would
// still compile. A level missing here is not a rescue for is_rescue or of.
constexpr RescueFields kRescues[] = {
    {8, &gamemanager_hero::pickObject, "pickObject", &gamemanager_hero::DropObject, "DropObject",
     &gamemanager_hero::pickMan, "pickMan", &gamemanager_hero::DropMan, "DropMan"},
    {10, &gamemanager_hero::pickobjectl10, "pickobjectl10", &gamemanager_hero::dropobjectl10, "dropobjectl10",
     &gamemanager_hero::picklManevel10, "picklManevel10", &gamemanager_hero::DropManlevel10,
     "DropManlevel10"},
    {12, &gamemanager_hero::pickObjectlevel12, "pickObjectlevel12", &gamemanager_hero::dropobjectlevel12,
     "dropobjectlevel12", &gamemanager_hero::pickManlevel12, "pickManlevel12",
     &gamemanager_hero::DropManLevel12, "DropManLevel12"},
};

// Linear search; the returned pointer stays valid because the table has static storage.
const RescueFields* fields_of(int level) {
    for (const RescueFields& fields : kRescues)
        if (fields.level == level) return &fields;
    return nullptr;
}

}  // namespace

bool RescueLevel::is_rescue(int level) { return fields_of(level) != nullptr; }

// Nothing is cached, so a step stored earlier in the same trigger entry is already seen here. A
// key without a value gives the default declared with it.
int RescueLevel::current_step() {
    return prefs().get_int(preference_keys::CountsL6.name, preference_keys::CountsL6.default_value);
}

std::optional<RescueLevel> RescueLevel::of(const gamemanager_hero& manager, int level) {
    const RescueFields* f = fields_of(level);
    if (f == nullptr) return std::nullopt;
    // The arrow binds tighter than .*, so each expression picks the manager's field named by the
    // row, and its address is kept rather than a copy. For level 10, pick_ refers to
    // manager.pickobjectl10.
    return RescueLevel({&(manager.*f->pick), f->pick_name}, {&(manager.*f->drop), f->drop_name},
                       {&(manager.*f->waiting), f->waiting_name}, {&(manager.*f->carried), f->carried_name});
}

void RescueLevel::show_pick_point(bool shown) const { show(pick_, shown); }
void RescueLevel::show_drop_point(bool shown) const { show(drop_, shown); }
void RescueLevel::show_waiting(std::size_t index, bool shown) const { show(waiting_, index, shown); }
void RescueLevel::show_carried(std::size_t index, bool shown) const { show(carried_, index, shown); }
void RescueLevel::show_pick_marker(bool shown) const { show_marker_of(pick_, shown); }
void RescueLevel::show_drop_marker(bool shown) const { show_marker_of(drop_, shown); }

void RescueLevel::show(Point point, bool shown) {
    // The reference is resolved at each call, so an object assigned or lost since of() ran is
    // noticed.
    SceneObject* object = point.ref->get();
    if (object == nullptr) {
        log().error(point.field, " has not been assigned in the inspector !");
        return;
    }
    object->set_active(shown);
}

void RescueLevel::show(People people, std::size_t index, bool shown) {
    // The bounds test comes first, so a list that is too short never gets indexed and ends in the
    // same error as an unset element. With two entries, index 2 logs "at Index->2".
    SceneObject* person = index < people.refs->size() ? (*people.refs)[index].get() : nullptr;
    if (person == nullptr) {
        log().error(people.field, " at Index->", index, " has not been assigned in the inspector !");
        return;
    }
    person->set_active(shown);
}

// Reports an unset point under its field name; show_marker then reports a missing marker under the
// object's own name, so the two errors can be told apart.
void RescueLevel::show_marker_of(Point point, bool shown) {
    const SceneObject* object = point.ref->get();
    if (object == nullptr) {
        log().error(point.field, " has not been assigned in the inspector !");
        return;
    }
    show_marker(*object, shown);
}

void RescueLevel::show_marker(const SceneObject& point, bool shown) {
    MinimapMarker* marker = point.get_component<MinimapMarker>();
    if (marker == nullptr) {
        log().error("No minimap marker on '", point.name(), "' in the inspector !");
        return;
    }
    // Only the marker changes here; the point's own active state is switched separately through
    // show.
    if (shown) {
        marker->show();
    } else {
        marker->hide();
    }
}

}  // namespace hero_city
