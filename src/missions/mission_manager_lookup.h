// Finding the scene's hero mission manager from the mission scripts that report to it.
#pragma once

namespace hero_city {

class World;
class gamemanager_hero;

/// The scene's one mission manager, found by type (active and enabled only); none after an error line
/// saying that the scene has none.
gamemanager_hero* find_mission_manager(const World& world);

}  // namespace hero_city
