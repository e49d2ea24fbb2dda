// The "GamePlay" scene's music and sounds: the level's music, the countdown warning, the win and loss
// clips, the sound parent the level controller hangs its effects source on, and the mission sounds.
#pragma once
#include "platform/core/scene_builder.h"

namespace hero_city {

class GameController;
class gamemanager_hero;

/// "SFXController" (the level controller makes "FX_AudioSource" under it), "BG Music" (looping, played
/// as the scene starts), "CountDown" (inactive; looping while active), the clips "Level Complete" and
/// "Level Failed", and under "Mission Sounds" one source per mission sound of the manager's
/// `Obj_Datas`: "Beam Hum" and "Jet Flight" loop, the others play once.
class GameplaySounds {
public:
    static void build(SceneBuilder& builder, GameController& controller, gamemanager_hero& missions);
};

}  // namespace hero_city
