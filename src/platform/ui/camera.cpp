// The main camera look-up and the screen-to-view conversion.
#include "platform/ui/camera.h"

#include "platform/core/world.h"
#include "platform/services/device.h"

namespace hero_city {

// Picks the gameplay camera by scanning the world, and turns pixels into view fractions from the
// device's screen size; pose and size are asked for anew on each call, so nothing is cached here.
Camera* Camera::main(World& world) {
    for (Camera* camera : world.find_objects_of_type<Camera>())
        if (camera->is_main) return camera;
    return nullptr;
}

Vec3 Camera::position() const { return object().position(); }

Vec3 Camera::forward() const { return object().forward(); }

Vec3 Camera::screen_to_viewport(Vec3 pixels) const {
    const Device& device = world().context().device();
    const int width = device.screen_width();
    const int height = device.screen_height();
    // Guards the divisions below, which would otherwise give infinity or NaN.
    if (width <= 0 || height <= 0) {
        world().log().error("Camera '", object().name(), "' cannot map a screen point: the screen is ", width,
                            " x ", height, " pixels");
        return Vec3{0.0f, 0.0f, pixels.z};
    }
    // On a 1920 x 1080 screen, (960, 270, 5) gives (0.5, 0.25, 5); points off the screen are not
    // clamped.
    return Vec3{pixels.x / static_cast<float>(width), pixels.y / static_cast<float>(height), pixels.z};
}

}  // namespace hero_city
