// The sky drawn at scene start and on request.
#include "missions/random_sky_box.h"

#include "missions/sky_choice.h"

namespace hero_city {

void RandomSkyBox::start() { ChangeMySkybox(); }

void RandomSkyBox::ChangeMySkybox() { put_random_sky(skyboxes, "skyboxes"); }

}  // namespace hero_city
