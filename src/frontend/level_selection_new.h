// Level selection's paging: which page of three level cards shows, and which arrows can be pressed.
#pragma once
#include <vector>

#include "platform/core/component.h"

namespace hero_city {

/// Pages 0 to 3, three cards each. The page lives in the preference key "countsss", deleted at every
/// start so a visit begins on page 0. Also reloads the progress record at every start.
class LevelSelection_new final : public Component {
public:
    static constexpr int kCardsPerPage = 3;
    static constexpr int kLastPage = 3;
    static constexpr int kPagedCards = kCardsPerPage * (kLastPage + 1);

    std::vector<WeakRef<SceneObject>> allLevelCards;  ///< authored; card i shows level i + 1; 12 or more
    int CounterBox = 0;                               ///< the page, mirrored at each change
    WeakRef<SceneObject> Leftbtn;                     ///< authored; previous page, carries a button
    WeakRef<SceneObject> Rightbtn;                    ///< authored; next page, carries a button

    template <class V>
    void visit_fields(V& v) {
        v(allLevelCards, "allLevelCards");
        v(CounterBox, "CounterBox");
        v(Leftbtn, "Leftbtn");
        v(Rightbtn, "Rightbtn");
    }

    void RightClick();
    void LeftClick();

protected:
    void start() override;

private:
    void turn_page(int step);
    void show_page(int page);
    void set_arrow(const WeakRef<SceneObject>& arrow, const char* field_name, bool interactable);
};

}  // namespace hero_city
