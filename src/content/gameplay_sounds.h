// The "GamePlay" scene's sounds: the city's ambience, the countdown warning, the win and loss
// clips, the sound parent the level controller hangs its effects source on, and the mission sounds.
#pragma once
#include "platform/core/scene_builder.h"

namespace hero_city {

class GameController;
class gamemanager_hero;

/// "SFXController" (the level controller makes "FX_AudioSource" under it), "BG Music" (the clip "City
/// Ambience", looping, played as the scene starts; the run's music plays over it), "CountDown"
/// (inactive; looping while active), the clips "Level Complete" and
/// "Level Failed", and under "Mission Sounds" one source per mission sound of the manager's
/// `Obj_Datas`: "Beam Hum" and "Jet Flight" loop, the others play once.
class GameplaySounds {
public:
    static void build(SceneBuilder& builder, GameController& controller, gamemanager_hero& missions);
};

}  // namespace hero_city
