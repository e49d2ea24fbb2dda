// The sky drawn at scene start.
#include "missions/random_sky_boxes.h"

#include "missions/sky_choice.h"

namespace hero_city {

void RandomSkyBoxes::start() { put_random_sky(Skyboxes, "Skyboxes"); }

}  // namespace hero_city
