// Handing out pooled copies of templates and taking them back after their time.
#include "platform/core/copy_pool.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace hero_city {

CopyPool& CopyPool::of(World& world) {
    if (CopyPool* pool = world.find_object_of_type<CopyPool>()) return *pool;
    return world.create_object("Copy Pool").add_component<CopyPool>();
}

SceneObject& CopyPool::spawn(const SceneObject& original, Vec3 position, Quat rotation, double seconds) {
    const double due = world().time() + seconds;
    if (Entry* idle = idle_copy_of(original.serial())) {
        SceneObject& copy = *idle->copy;
        // Moved before it shows, so that nothing on it wakes up at its old place.
        copy.set_position(position);
        copy.set_rotation(rotation);
        copy.set_active(original.active_self());
        idle->due = due;
        idle->in_use = true;
        return copy;
    }
    SceneObject& copy = world().instantiate(original, position, rotation);
    Entry entry{original.serial(), WeakRef<SceneObject>(copy), due, true};
    // A slot whose copy went with something else's destruction is taken again before the list grows.
    auto gone =
        std::find_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.copy.is_none(); });
    if (gone != entries_.end()) {
        *gone = entry;
    } else {
        entries_.push_back(entry);
    }
    return copy;
}

std::size_t CopyPool::copies() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.copy.is_none(); }));
}

std::size_t CopyPool::in_use() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const Entry& e) { return e.in_use && !e.copy.is_none(); }));
}

void CopyPool::late_update() {
    const double now = world().time();
    for (Entry& entry : entries_) {
        if (!entry.in_use || now < entry.due - kDueAllowanceSeconds) continue;
        entry.in_use = false;
        if (SceneObject* copy = entry.copy.get()) copy->set_active(false);
    }
}

CopyPool::Entry* CopyPool::idle_copy_of(std::uint64_t serial) {
    for (Entry& entry : entries_) {
        if (entry.in_use || entry.original != serial) continue;
        SceneObject* copy = entry.copy.get();
        if (copy != nullptr && !copy->doomed()) return &entry;
    }
    return nullptr;
}

}  // namespace hero_city
