// Scene names of the Scenes enumeration.
#include "level/level_records.h"

namespace hero_city {

std::string_view scene_name(Scenes scene) {
    // There is no default case, so compilers that warn about unhandled enumerators can flag a
    // missing one; a value such as 5 matches nothing and leaves the switch.
    switch (scene) {
        case Scenes::SplashScreen:
            return "SplashScreen";
        case Scenes::MainMenu:
            return "MainMenu";
        case Scenes::LevelSelection:
            return "LevelSelection";
        case Scenes::PlayerSelection:
            return "PlayerSelection";
        case Scenes::GamePlay:
            return "GamePlay";
    }
    return {};
}

}  // namespace hero_city
