/*
 * Turns the built-in layout text into a plan and then into scene objects, sending parse problems
 * to the log of the world under construction.
 */
#include "content/game_city.h"

#include "content/city_builder.h"
#include "content/city_layout_parser.h"
#include "content/city_layout_text.h"
#include "platform/core/world.h"

namespace hero_city {

CityLayout game_city_layout(Log& log) {
    ParsedCityLayout parsed = parse_city_layout(kCityLayoutText);
    for (const LayoutProblem& p : parsed.problems)
        log.error("City layout line ", p.line, ": ", p.why);
    // A member is not moved implicitly on return; without the move the plan would be copied.
    return std::move(parsed.layout);
}

SceneObject& build_game_city(SceneBuilder& builder) {
    return CityBuilder(builder).build(game_city_layout(builder.world().log()));
}

}  // namespace hero_city
