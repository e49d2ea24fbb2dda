#include "content/game_city.h"

#include "content/city_builder.h"
#include "content/city_layout_parser.h"
#include "content/city_layout_text.h"
#include "platform/core/world.h"

namespace hero_city {

SceneObject& build_game_city(SceneBuilder& builder) {
    const ParsedCityLayout parsed = parse_city_layout(kCityLayoutText);
    for (const LayoutProblem& p : parsed.problems)
        builder.world().log().error("City layout line ", p.line, ": ", p.why);
    return CityBuilder(builder).build(parsed.layout);
}

}  // namespace hero_city
