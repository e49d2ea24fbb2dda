// Scene names of the loading panel's enumeration.
#include "frontend/all_scen.h"

#include "level/level_records.h"

namespace hero_city {

std::string_view all_scen_name(all_Scen scene) {
    // The same scenes with the same values as the level records' enumeration; only the first is
    // named differently.
    if (scene == all_Scen::Splash) return "Splash";
    return scene_name(static_cast<Scenes>(scene));
}

}  // namespace hero_city
