// The one music object of a run and the stored mute setting.
#include "frontend/music.h"

#include <memory>

#include "persistence/preference_keys.h"
#include "platform/core/process_survivor.h"
#include "platform/core/world.h"
#include "platform/services/preference_store.h"

namespace hero_city {

Music::Statics& Music::statics() {
    if (!statics_) statics_ = std::make_shared<Statics>();
    return *statics_;
}

Music* Music::Instance() { return statics().instance.get(); }

void Music::ToggleSounds() { toggle_muted_setting(); }

void Music::toggle_muted_setting() {
    const int muted = prefs().get_int(preference_keys::Muted.name, preference_keys::Muted.default_value);
    prefs().set_int(preference_keys::Muted.name, muted == 0 ? 1 : 0);
}

bool Music::apply_muted_setting() {
    const bool muted =
        prefs().get_int(preference_keys::Muted.name, preference_keys::Muted.default_value) != 0;
    ProcessContext::current().audio_volume = muted ? 0.0f : 1.0f;
    return muted;
}

void Music::awake() {
    if (!keep_first_across_scene_loads(*this, statics().instance)) return;
    // A player who muted the game must not hear the splash's music before any toggle button starts.
    apply_muted_setting();
}

}  // namespace hero_city
