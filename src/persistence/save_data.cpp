// The progress record's constructors.
#include "persistence/save_data.h"

namespace hero_city {

SaveData::SaveData(int levels, int coins) : Level(levels), Coins(coins) {}

}  // namespace hero_city
