#include "app/scene_cues_reader.h"

#include "missions/iron_man_attack.h"
#include "missions/weather_changer.h"
#include "platform/core/world.h"

namespace hero_city {

const SceneCues& SceneCuesReader::read(World& world) {
    if (world_ != &world || version_ != world.roster_version()) {
        world_ = &world;
        version_ = world.roster_version();
        clock_ = world.find_object_of_type<Weather_changer>();
        beam_ = world.find_object_of_type<IronManAttack>();
    }
    cues_ = SceneCues{};
    if (const Weather_changer* clock = clock_.get()) cues_.day_clock = clock->Timess;
    const IronManAttack* beam = beam_.get();
    if (beam == nullptr || !beam->active_and_enabled()) return cues_;
    cues_.beam_flash = beam->lns.get();
    const SceneObject* hero = beam->object().parent();
    const Camera* aim = beam->MainCamera.get();
    if (!beam->ispressfire || hero == nullptr || aim == nullptr) return cues_;
    cues_.beam_held = true;
    cues_.beam_from = hero->position() + hero->up() * kEyeHeight;
    // The beam's ray runs along the camera's view, as far as what it met or its whole length. It was
    // cast before the camera's last turn, so the drawn beam goes where the view points now, to the
    // crosshair, rather than to the old hit point beside it.
    const float reach = beam->hit.collider ? beam->hit.distance : beam->range;
    cues_.beam_to = aim->position() + aim->forward() * reach;
    return cues_;
}

}  // namespace hero_city
