// The praise line after each third freed hero.
#include "missions/free_heros_dialoge.h"

#include "persistence/preference_keys.h"
#include "platform/core/process_context.h"
#include "platform/services/preference_store.h"

namespace hero_city {

namespace {

constexpr std::string_view kPraise = "Good Job!!! Fly towards next position, help other fellows";

}  // namespace

// The counts match those at which `gamemanager_hero::CounteNumber` marks a dialog as due, so the
// two lists must change together. The match is exact: at 4 the result is empty and nothing is
// typed.
std::string FreeHerosDialoge::choose_message() const {
    const int counts = prefs().get_int(preference_keys::Counts.name, preference_keys::Counts.default_value);
    if (counts == 3 || counts == 6 || counts == 9) return std::string(kPraise);
    return {};
}

}  // namespace hero_city
