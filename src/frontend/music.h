// The background music: one object for the whole run, and the player's mute setting.
#pragma once
#include "platform/core/component.h"
#include "platform/core/process_static.h"

namespace hero_city {

/// Scenes may each carry a music object, so that a run has music whichever scene it starts in; the
/// first one to wake stays for the whole run and the later ones remove themselves. What plays is the
/// audio source its object's author set up: this script never starts or stops it.
class Music final : public Component {
public:
    /// The live music object; none before the first one wakes.
    static Music* Instance();

    /// Flips "Muted": stores 1 when it reads 0 (or is absent), 0 otherwise.
    void ToggleSounds();

    /// The flip itself, for a toggle pressed where no music object exists.
    static void toggle_muted_setting();
    /// Sets the global volume from "Muted" (0 when muted, 1 otherwise); true when muted.
    static bool apply_muted_setting();

protected:
    void awake() override;

private:
    struct Statics {
        WeakRef<Music> instance;
    };
    static inline ProcessStatic<Statics> statics_;
    static Statics& statics();
};

}  // namespace hero_city
