// The minimap kit: markers shown, hidden and removed for good; the map following the chosen hero.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kits/minimap/minimap_icon.h"
#include "kits/minimap/minimap_view.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

enum class Act { Show, Hide, Remove };

struct MarkerCase {
    std::vector<Act> acts;
    bool shown;
    bool removed;
    int warnings;
    const char* why;
};

TEST(MinimapMarker, ShowHideAndRemoveForGood) {
    const MarkerCase cases[] = {
        {{}, true, false, 0, "shown from the start"},
        {{Act::Hide}, false, false, 0, "hidden"},
        {{Act::Hide, Act::Show}, true, false, 0, "shown again"},
        {{Act::Hide, Act::Hide, Act::Show}, true, false, 0, "hiding twice needs one show"},
        {{Act::Remove}, false, true, 0, "removed"},
        {{Act::Remove, Act::Show}, false, true, 1, "a removed marker is not shown again"},
        {{Act::Hide, Act::Remove, Act::Show, Act::Show}, false, true, 2, "hidden, then removed"},
        {{Act::Remove, Act::Hide, Act::Remove}, false, true, 0, "hiding or removing a removed one is quiet"},
    };
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(c.why);
        TestWorld w;
        // Scripts reach the marker through the platform interface only.
        w.world().create_object("Craft").add_component<MinimapIcon>();
        MinimapMarker* marker = w.find("Craft")->get_component<MinimapMarker>();
        ASSERT_NE(marker, nullptr);
        for (Act act : c.acts) {
            if (act == Act::Show) marker->show();
            if (act == Act::Hide) marker->hide();
            if (act == Act::Remove) marker->remove();
        }
        EXPECT_EQ(marker->shown(), c.shown);
        EXPECT_EQ(marker->removed(), c.removed);
        const auto warnings = w.log_texts(LogLevel::Warning);
        EXPECT_EQ(warnings.size(), static_cast<std::size_t>(c.warnings));
        for (const std::string& text : warnings)
            EXPECT_EQ(text, "Minimap marker of 'Craft' was removed; it is not shown again");
    }
}

TEST(MinimapMarker, ACopyStartsInItsTemplatesState) {
    TestWorld w;
    SceneObject& hidden = w.world().create_object("Hidden");
    hidden.add_component<MinimapIcon>().hide();
    SceneObject& removed = w.world().create_object("Removed");
    removed.add_component<MinimapIcon>().remove();
    MinimapMarker* hidden_copy = w.world().instantiate(hidden, {}, {}).get_component<MinimapMarker>();
    MinimapMarker* removed_copy = w.world().instantiate(removed, {}, {}).get_component<MinimapMarker>();
    hidden_copy->show();
    removed_copy->show();
    EXPECT_TRUE(hidden_copy->shown());
    EXPECT_FALSE(removed_copy->shown());
    EXPECT_FALSE(hidden.get_component<MinimapMarker>()->shown()) << "the template is its own marker";
}

/// Moves its object by `step` in every update, as a hero's movement does.
class Walker final : public Component {
public:
    Vec3 step;
    template <class V>
    void visit_fields(V& v) {
        v(step, "step");
    }

protected:
    void update() override { object().set_position(object().position() + step); }
};

/// Two heroes and a map whose targets list them; "Hero 2" walks along +X one unit a frame.
struct MapScene {
    TestWorld w;
    Minimap* map = nullptr;
    SceneObject* hero1 = nullptr;
    SceneObject* hero2 = nullptr;

    MapScene() {
        w.load_scene("Map", [this](SceneBuilder& b) {
            hero1 = &b.object("Hero 1");
            hero1->set_position({5, 0, 5});
            hero2 = &b.object("Hero 2");
            hero2->set_position({-10, 2, 0});
            hero2->add_component<Walker>().step = {1, 0, 0};
            MinimapView& view = b.object("Minimap").add_component<MinimapView>();
            view.targets = {WeakRef<SceneObject>(hero1), WeakRef<SceneObject>(hero2)};
            view.height = 40.0f;
            map = &view;
        });
    }
    Vec3 map_position() const { return map->object().position(); }
};

TEST(MinimapTarget, FollowsTheChosenHeroInTheFrameItMoves) {
    MapScene s;
    s.map->choose_target(1);
    EXPECT_EQ(s.map->target(), s.hero2);
    s.w.step_frames(1);
    EXPECT_EQ(s.hero2->position(), (Vec3{-8, 2, 0}));
    EXPECT_EQ(s.map_position(), (Vec3{-8, 42, 0})) << "the map moves after the hero, in the same frame";
    s.w.step_frames(3);
    EXPECT_EQ(s.map_position(), (Vec3{-5, 42, 0}));
    s.map->choose_target(0);
    s.w.step_frames(1);
    EXPECT_EQ(s.map_position(), (Vec3{5, 40, 5}));
    EXPECT_TRUE(s.w.log_texts(LogLevel::Error).empty());
}

struct BadChoiceCase {
    std::function<void(MapScene&)> arrange;
    int index;
    const char* logged;
};

TEST(MinimapTarget, AChoiceOutsideTheListOrOfAnUnsetTargetLeavesTheMapWithNone) {
    const BadChoiceCase cases[] = {
        {[](MapScene&) {}, 2, "Minimap 'Minimap' has no target 2 (2 targets)"},
        {[](MapScene&) {}, -1, "Minimap 'Minimap' has no target -1 (2 targets)"},
        {[](MapScene& s) { static_cast<MinimapView*>(s.map)->targets[1].reset(); }, 1,
         "Minimap 'Minimap' target 1 is not set"},
        {[](MapScene& s) { static_cast<MinimapView*>(s.map)->targets.clear(); }, 0,
         "Minimap 'Minimap' has no target 0 (0 targets)"},
    };
    for (const BadChoiceCase& c : cases) {
        SCOPED_TRACE(c.logged);
        MapScene s;
        s.map->choose_target(0);
        s.w.step_frames(1);
        c.arrange(s);
        s.map->choose_target(c.index);
        EXPECT_EQ(s.map->target(), nullptr);
        s.w.step_frames(2);
        EXPECT_EQ(s.map_position(), (Vec3{5, 40, 5})) << "the map stays where it was";
        EXPECT_EQ(s.w.log_texts(LogLevel::Error), std::vector<std::string>{c.logged});
    }
}

TEST(MinimapTarget, ADestroyedTargetLeavesTheMapWhereItWas) {
    MapScene s;
    s.map->choose_target(1);
    s.w.step_frames(1);
    s.w.world().destroy(*s.hero2);
    s.w.step_frames(1);  // the hero walks no more: doomed objects get no update
    EXPECT_EQ(s.map->target(), nullptr);
    s.w.step_frames(2);
    EXPECT_EQ(s.map_position(), (Vec3{-8, 42, 0}));
}

}  // namespace
}  // namespace hero_city
