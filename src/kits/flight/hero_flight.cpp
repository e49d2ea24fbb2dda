// The plain flight: a lift at take-off, back to the take-off height on landing.
#include "kits/flight/hero_flight.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace hero_city {

void HeroFlight::update() {
    const PlayerActions* actions = PlayerActions::of(world());
    if (actions != nullptr && actions->pressed(toggle_action)) toggle_flight();
}

void HeroFlight::take_off() {
    Vec3 p = object().position();
    ground_height_ = p.y;
    p.y += take_off_height;
    object().set_position(p);
}

void HeroFlight::land() {
    Vec3 p = object().position();
    p.y = ground_height_;
    object().set_position(p);
}

}  // namespace hero_city
