// The sound toggle: flips the stored mute setting and shows it.
#include "frontend/soudddss.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"

namespace hero_city {

void soudddss::on_enable() { UpdateIcon(); }

void soudddss::start() {
    music = world().find_object_of_type<Music>();
    UpdateIcon();
}

void soudddss::PasueMusic() {
    if (Music* live = music.get(); live != nullptr) {
        live->ToggleSounds();
    } else {
        Music::toggle_muted_setting();
    }
    // Toggles that are inactive or disabled now catch up when they are enabled again.
    for (soudddss* toggle : world().find_objects_of_type<soudddss>())
        toggle->UpdateIcon();
}

void soudddss::UpdateIcon() {
    const bool muted = Music::apply_muted_setting();
    Button* button = musictoggleButton.get();
    if (button == nullptr) {
        log().error("musictoggleButton has not been assigned in the inspector !");
        return;
    }
    Image* image = button->object().get_component<Image>();
    if (image == nullptr) {
        log().error("Image of musictoggleButton has not been assigned in the inspector !");
        return;
    }
    image->sprite = muted ? musicOffSprite : musicOnSprite;
}

}  // namespace hero_city
