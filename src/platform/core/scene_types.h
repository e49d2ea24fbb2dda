// Names of the scene-graph types, for headers that hold references without using them.
#pragma once

namespace hero_city {

class World;
class SceneObject;
class Component;

}  // namespace hero_city
