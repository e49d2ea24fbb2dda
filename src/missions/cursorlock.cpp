// Freeing the pointer.
#include "missions/cursorlock.h"

#include "platform/core/process_context.h"
#include "platform/services/pointer_control.h"

namespace hero_city {

void Cursorlock::start() {
    // The pointer comes from the current process context, so this component needs no reference set
    // in the scene.
    PointerControl& pointer = ProcessContext::current().pointer();
    pointer.set_lock_mode(PointerLockMode::None);
    pointer.set_visible(true);
}

}  // namespace hero_city
