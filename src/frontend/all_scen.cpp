// Scene names of the loading panel's enumeration.
#include "frontend/all_scen.h"

namespace hero_city {

std::string_view all_scen_name(all_Scen scene) {
    switch (scene) {
        case all_Scen::Splash:
            return "Splash";
        case all_Scen::MainMenu:
            return "MainMenu";
        case all_Scen::LevelSelection:
            return "LevelSelection";
        case all_Scen::PlayerSelection:
            return "PlayerSelection";
        case all_Scen::GamePlay:
            return "GamePlay";
    }
    return {};
}

}  // namespace hero_city
