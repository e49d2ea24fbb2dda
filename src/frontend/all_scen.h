// The loading panel's own names of the game's scenes.
#pragma once
#include <string_view>

namespace hero_city {

/// A value loads the scene whose name is the enumerator's name; note that the first scene is called
/// "Splash" here, so that name is registered beside "SplashScreen".
enum class all_Scen : int {
    Splash = 0,
    MainMenu = 1,
    LevelSelection = 2,
    PlayerSelection = 3,
    GamePlay = 4,
};

/// The enumerator's name ("PlayerSelection"); empty for a value outside the enumeration.
std::string_view all_scen_name(all_Scen scene);

}  // namespace hero_city
