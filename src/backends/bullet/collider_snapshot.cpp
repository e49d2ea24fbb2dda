// Collider snapshots: field and pose-chain comparisons that spare unchanged colliders a new pose.
#include "backends/bullet/collider_snapshot.h"

namespace hero_city {

bool ColliderSnapshot::refresh(const Collider& c) {
    bool changed = link_count_ < 0;
    const Fields now{c.shape, c.isTrigger, c.center, c.size, c.radius, c.height, c.direction};
    if (!(now == fields_)) {
        fields_ = now;
        changed = true;
    }
    int count = 0;
    for (const SceneObject* o = &c.object(); o != nullptr; o = o->parent(), ++count) {
        if (count == kMaxLinks) {
            // Minus one makes the next call start as changed and rewrite each link it reaches, so
            // no half-updated chain passes for a match.
            link_count_ = -1;
            return true;
        }
        const Link link{o, o->local_position(), o->local_rotation(), o->local_scale()};
        // Slots at or past the old count may hold leftovers of a longer chain, so they are
        // rewritten without being compared.
        if (count >= link_count_ || !(links_[count] == link)) {
            links_[count] = link;
            changed = true;
        }
    }
    // Catches a chain that only got shorter, whose remaining links all match.
    if (count != link_count_) changed = true;
    link_count_ = count;
    return changed;
}

}  // namespace hero_city
