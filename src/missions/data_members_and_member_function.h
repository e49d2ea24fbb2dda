// The sounds, HUD items and effect objects that the gameplay scene's mission scripts share.
#pragma once
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/scene_types.h"
#include "platform/core/weak_ref.h"
#include "platform/ui/text_label.h"

namespace hero_city {

/// A plain record filled in by the gameplay scene's author and kept by the hero mission manager as
/// `Obj_Datas`; the mission scripts reach it through the manager. References are weak: none means
/// unset or destroyed.
struct DataMembersAndMemberFunction {
    std::vector<WeakRef<SceneObject>> Iron_Man_particles;  ///< hero 1's flight effects
    /// The three hero-freed dialogs of level 1, by freed hero.
    std::vector<WeakRef<SceneObject>> ObjectDialougeInFreeSuperhero;
    bool isIronMan = false;             ///< false while hero 1 flies, true once he lands; nothing reads it
    bool isShowingDialuge = false;      ///< a hero-freed dialog is due until the player closes it
    int totalCoins = 0;                 ///< working copy of the "Coins" total
    WeakRef<TextLabel> ShowtotalCoins;  ///< HUD coin figure
    std::vector<WeakRef<SceneObject>> SuperHeroFree;   ///< the three captured heroes of level 1
    std::vector<WeakRef<SceneObject>> hideSpacceship;  ///< kept for the scene's author; nothing uses it
    WeakRef<AudioSource> Lazer;                        ///< hero 1's beam sound
    WeakRef<AudioSource> Fire;                         ///< explosion of a destroyed target
    WeakRef<AudioSource> TaskComplete;                 ///< played while a freed-hero dialog is due
    WeakRef<AudioSource> FlingIronManSound;            ///< hero 1's flight sound
    WeakRef<AudioSource> CollectCoins;                 ///< coin-collect sound
    WeakRef<AudioSource> startEngineSounds;            ///< hero 1 taking off

    template <class V>
    void visit_fields(V& v) {
        v(Iron_Man_particles, "Iron_Man_particles");
        v(ObjectDialougeInFreeSuperhero, "ObjectDialougeInFreeSuperhero");
        v(isIronMan, "isIronMan");
        v(isShowingDialuge, "isShowingDialuge");
        v(totalCoins, "totalCoins");
        v(ShowtotalCoins, "ShowtotalCoins");
        v(SuperHeroFree, "SuperHeroFree");
        v(hideSpacceship, "hideSpacceship");
        v(Lazer, "Lazer");
        v(Fire, "Fire");
        v(TaskComplete, "TaskComplete");
        v(FlingIronManSound, "FlingIronManSound");
        v(CollectCoins, "CollectCoins");
        v(startEngineSounds, "startEngineSounds");
    }
};

}  // namespace hero_city
