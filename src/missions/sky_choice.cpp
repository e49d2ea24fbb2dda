// Drawing a sky.
#include "missions/sky_choice.h"

#include "platform/core/process_context.h"
#include "platform/services/random_source.h"
#include "platform/services/render_settings.h"

namespace hero_city {

void put_random_sky(const std::vector<MaterialRef>& skies, std::string_view field) {
    ProcessContext& context = ProcessContext::current();
    // Must come before the draw: an empty list has no valid index to pick.
    if (skies.empty()) {
        context.log().error("No ", field, " have been assigned in the inspector !");
        return;
    }
    // The upper bound is exclusive, so three skies give index 0, 1 or 2, and the unchecked element
    // access below stays in range.
    const int index = context.random().range(0, static_cast<int>(skies.size()));
    const MaterialRef& sky = skies[static_cast<std::size_t>(index)];
    if (sky == nullptr) {
        context.log().error(field, " at Index->", index, " has not been assigned in the inspector !");
        return;
    }
    context.render_settings().set_skybox(sky);
}

}  // namespace hero_city
