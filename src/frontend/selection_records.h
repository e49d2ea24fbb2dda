// Hero selection's authored records: one hero's statistics and lock, and the scene's on-screen elements.
#pragma once
#include <string>

#include "platform/core/scene_object.h"
#include "platform/core/weak_ref.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"

namespace hero_city {

/// One hero of the selection list; all authored except `Locked`.
struct PlayerAttributes {
    std::string Name;                   ///< not read: the name label comes from the hero table
    std::string Info;                   ///< shown in the information label while the hero is locked
    WeakRef<SceneObject> PlayerObject;  ///< the hero's model; not read
    int Speed = 0;                      ///< 0 to 100: the speed bar is filled to Speed / 100
    int Handling = 0;                   ///< 0 to 100
    int Acceleration = 0;               ///< 0 to 100
    bool Locked = false;                ///< written each time the hero is shown: saved Level < LevelRequired
    int LevelRequired = 1;              ///< lowest saved Level at which the hero counts as unlocked

    template <class V>
    void visit_fields(V& v) {
        v(Name, "Name");
        v(Info, "Info");
        v(PlayerObject, "PlayerObject");
        v(Speed, "Speed");
        v(Handling, "Handling");
        v(Acceleration, "Acceleration");
        v(Locked, "Locked");
        v(LevelRequired, "LevelRequired");
    }
};

/// The scene's on-screen elements of hero selection, all authored; none = that element is missing.
struct Selection_Elements {
    WeakRef<SceneObject> LoadingScreen;  ///< the loading panel that Play opens; hidden at start
    WeakRef<Slider> FillBar;             ///< the loading panel's bar, set to 0 at start
    WeakRef<Image> Speed_Bar;
    WeakRef<Image> Handling_Bar;
    WeakRef<Image> Acceleration_Bar;
    WeakRef<TextLabel> InfoText;  ///< the locked hero's text
    WeakRef<SceneObject> PlayBtn;
    WeakRef<SceneObject> NextBtn;
    WeakRef<SceneObject> PrevBtn;

    template <class V>
    void visit_fields(V& v) {
        v(LoadingScreen, "LoadingScreen");
        v(FillBar, "FillBar");
        v(Speed_Bar, "Speed_Bar");
        v(Handling_Bar, "Handling_Bar");
        v(Acceleration_Bar, "Acceleration_Bar");
        v(InfoText, "InfoText");
        v(PlayBtn, "PlayBtn");
        v(NextBtn, "NextBtn");
        v(PrevBtn, "PrevBtn");
    }
};

}  // namespace hero_city
