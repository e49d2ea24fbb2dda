// Level selection's page turns and the progress reload of every visit.
#include "frontend/level_selection_new.h"

#include <algorithm>
#include <memory>

#include "persistence/preference_keys.h"
#include "persistence/save_data.h"
#include "persistence/save_load.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/services/preference_store.h"
#include "platform/ui/button.h"

namespace hero_city {

namespace {

constexpr PreferenceKey kPageKey = preference_keys::countsss;

}  // namespace

void LevelSelection_new::start() {
    // A record whose last save failed holds an unlock the file lacks: it is kept, and the load saves
    // it first rather than reading the older file over it.
    if (!SaveLoad::has_unsaved_progress()) SaveData::Instance = std::make_shared<SaveData>();
    SaveLoad::LoadProgress();
    CounterBox = 0;
    prefs().delete_key(kPageKey.name);
    set_arrow(Leftbtn, "Leftbtn", false);
}

void LevelSelection_new::RightClick() { turn_page(+1); }

void LevelSelection_new::LeftClick() { turn_page(-1); }

void LevelSelection_new::turn_page(int step) {
    // The arrows only allow pages 0 to 3; a page outside them (an arrow left pressable by the scene)
    // stays at the nearest end.
    const int page = std::clamp(prefs().get_int(kPageKey.name, kPageKey.default_value) + step, 0, kLastPage);
    prefs().set_int(kPageKey.name, page);
    CounterBox = page;
    log().info("cliks", page);
    show_page(prefs().get_int(kPageKey.name, kPageKey.default_value));
}

void LevelSelection_new::show_page(int page) {
    set_arrow(Leftbtn, "Leftbtn", page != 0);
    set_arrow(Rightbtn, "Rightbtn", page != kLastPage);
    const int first = page * kCardsPerPage;
    // Page 0 also hides any card past the paged ones, as the scene's first page does.
    const std::size_t last_hidden =
        page == 0 ? allLevelCards.size() : std::min<std::size_t>(allLevelCards.size(), kPagedCards);
    if (allLevelCards.size() < static_cast<std::size_t>(kPagedCards))
        log().error("allLevelCards holds ", allLevelCards.size(), " of its ", kPagedCards,
                    " cards in the inspector !");
    for (std::size_t i = 0; i < last_hidden; ++i) {
        SceneObject* card = allLevelCards[i].get();
        if (card == nullptr) continue;
        const int index = static_cast<int>(i);
        card->set_active(index >= first && index < first + kCardsPerPage);
    }
}

void LevelSelection_new::set_arrow(const WeakRef<SceneObject>& arrow, const char* field_name,
                                   bool interactable) {
    SceneObject* holder = arrow.get();
    Button* button = holder != nullptr ? holder->get_component<Button>() : nullptr;
    if (button == nullptr) {
        log().error(field_name, " has no button in the inspector !");
        return;
    }
    button->interactable = interactable;
}

}  // namespace hero_city
