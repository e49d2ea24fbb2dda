// The minimap kit: markers shown, hidden and removed for good; the map following the chosen hero; the
// markers placed around it, turning with it, and only those whose object is in play.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kits/minimap/minimap_icon.h"
#include "kits/minimap/minimap_view.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

// Drives a minimap in small worlds, from the markers on single objects up to the map that follows
// a chosen target and draws the markers around it. A test builds its scene, picks a target by its
// index in the list, changes something, steps the frames and then reads the map's position or its
// blips. The step matters, since both are brought up to date as frames run. The rows of the first
// test are lists of these acts, carried out in order on one marker.
enum class Act { Show, Hide, Remove };

// The expected values describe the marker after all the acts, not after each one.
struct MarkerCase {
    std::vector<Act> acts;
    bool shown;
    bool removed;
    // Counts the calls to show() that came after a removal; hiding or removing again adds nothing.
    int warnings;
    const char* why;
};

// Hiding is a switch and not a counter, and removal is final. Hide, Remove, Show, Show therefore
// ends removed with two warnings, while Remove, Hide, Remove ends removed with none.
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
        // A world for each row, so that the log read below holds the warnings of that row alone.
        TestWorld w;
        // Scripts reach the marker through the platform interface only.
        w.world().create_object("Craft").add_component<MinimapIcon>();
        // Looks the MinimapIcon up by its base type; the rest of the test uses nothing but that
        // interface.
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

// A removed copy looks the same as a hidden one until show() is called, so both copies are shown
// to tell the two states apart: the hidden one comes back, the removed one does not.
TEST(MinimapMarker, ACopyStartsInItsTemplatesState) {
    TestWorld w;
    SceneObject& hidden = w.world().create_object("Hidden");
    hidden.add_component<MinimapIcon>().hide();
    SceneObject& removed = w.world().create_object("Removed");
    removed.add_component<MinimapIcon>().remove();
    // The copies are made after hide() and remove(), so they can only have those states from their
    // templates.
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
    // Names the field to a visitor; a field left out here would stay unknown to whatever walks the
    // component's fields.
    template <class V>
    void visit_fields(V& v) {
        v(step, "step");
    }

protected:
    // Adds the same step in each update, whatever the length of the frame, so the tests can work
    // out positions by counting frames.
    void update() override { object().set_position(object().position() + step); }
};

/// Two heroes and a map whose targets list them; "Hero 2" walks along +X one unit a frame.
struct MapScene {
    TestWorld w;
    // Held by the interface type, because choosing and following need no more. Tests that change
    // the target list cast it to MinimapView.
    Minimap* map = nullptr;
    SceneObject* hero1 = nullptr;
    SceneObject* hero2 = nullptr;

    MapScene() {
        w.load_scene("Map", [this](SceneBuilder& b) {
            hero1 = &b.object("Hero 1");
            hero1->set_position({5, 0, 5});
            hero2 = &b.object("Hero 2");
            // The hero is at x = -8 after a test's first step_frames(1), not at -9: one update has
            // already run by the time the scene is loaded.
            hero2->set_position({-10, 2, 0});
            hero2->add_component<Walker>().step = {1, 0, 0};
            MinimapView& view = b.object("Minimap").add_component<MinimapView>();
            // The order matters, as choose_target takes an index: 0 is Hero 1 and 1 is Hero 2. The
            // references are weak, so the list does not keep a destroyed hero alive.
            view.targets = {WeakRef<SceneObject>(hero1), WeakRef<SceneObject>(hero2)};
            // Added to the target's own height: above Hero 2 at height 2 the map sits at 42, and
            // above Hero 1 at height 0 it sits at 40.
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
    // Three more frames take the hero from -8 to -5, and the map has to keep up without being told
    // again.
    s.w.step_frames(3);
    EXPECT_EQ(s.map_position(), (Vec3{-5, 42, 0}));
    // Hero 2 walks on, so a map that kept to its old target would not end up above Hero 1.
    s.map->choose_target(0);
    s.w.step_frames(1);
    EXPECT_EQ(s.map_position(), (Vec3{5, 40, 5}));
    EXPECT_TRUE(s.w.log_texts(LogLevel::Error).empty());
}

// `arrange` spoils the target list after the map has already followed Hero 1, `index` is then
// chosen, and `logged` is the one error expected.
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
        // A good choice comes first, so that the map has a target to lose and a position to keep.
        s.map->choose_target(0);
        s.w.step_frames(1);
        c.arrange(s);
        s.map->choose_target(c.index);
        // A bad choice does not fall back on the former target: the map ends up with none.
        EXPECT_EQ(s.map->target(), nullptr);
        s.w.step_frames(2);
        EXPECT_EQ(s.map_position(), (Vec3{5, 40, 5})) << "the map stays where it was";
        // Two frames have run since the choice, so this also checks that the error is logged once
        // and not repeated in each frame.
        EXPECT_EQ(s.w.log_texts(LogLevel::Error), std::vector<std::string>{c.logged});
    }
}

TEST(MinimapTarget, ADestroyedTargetLeavesTheMapWhereItWas) {
    MapScene s;
    s.map->choose_target(1);
    s.w.step_frames(1);
    // The list still has its entry for the hero, but target() must answer null and not hand out an
    // object that is going away.
    s.w.world().destroy(*s.hero2);
    s.w.step_frames(1);  // the hero walks no more: doomed objects get no update
    EXPECT_EQ(s.map->target(), nullptr);
    s.w.step_frames(2);
    EXPECT_EQ(s.map_position(), (Vec3{-8, 42, 0}));
}

// --- the markers around the target -----------------------------------------------------------

constexpr Vec3 kHeroAt{100, 0, 100};
// The reach of the map in world units. A marker 50 units away is still drawn; one at 51 is drawn
// only if it is pinned.
constexpr float kWorldRadius = 50.0f;
constexpr float kMapRadius = 100.0f;  // so one world unit is two minimap units

/// A hero at `kHeroAt` that the map follows, and what `author` adds around it.
struct BlipScene {
    TestWorld w;
    MinimapView* view = nullptr;
    SceneObject* hero = nullptr;

    // `author` adds its markers while the scene is loading, once the hero and the map are in
    // place. The target is chosen after that, so a test can start stepping at once.
    explicit BlipScene(const std::function<void(SceneBuilder&)>& author) {
        w.load_scene("Map", [&](SceneBuilder& b) {
            hero = &b.object("Hero");
            hero->set_position(kHeroAt);
            view = &b.object("Minimap").add_component<MinimapView>();
            view->targets = {WeakRef<SceneObject>(hero)};
            view->world_radius = kWorldRadius;
            view->map_radius = kMapRadius;
            author(b);
        });
        view->choose_target(0);
    }

    /// The blip drawn with `icon` this frame; none when the map does not show it.
    std::optional<MinimapBlip> blip(const std::string& icon) const {
        // Returns the first match, so a test must give each of its markers a different icon name.
        for (const MinimapBlip& b : view->blips())
            if (b.icon == icon) return b;
        return std::nullopt;
    }
    std::vector<std::string> icons() const {
        std::vector<std::string> out;
        for (const MinimapBlip& b : view->blips())
            out.push_back(b.icon);
        // Sorted, so that no test depends on the order in which the map lists its blips. Expected
        // lists have to be in alphabetical order as well.
        std::sort(out.begin(), out.end());
        return out;
    }
};

// The name serves twice: the world finds the object by it, and blip() finds the drawn marker by
// it. The returned marker lets the caller set more, such as `pinned`.
MinimapIcon& add_marker(SceneBuilder& b, const std::string& icon, Vec3 offset,
                        SceneObject* parent = nullptr) {
    SceneObject& o = b.object(icon, parent);
    o.set_position(kHeroAt + offset);
    MinimapIcon& marker = o.add_component<MinimapIcon>();
    marker.icon = icon;
    return marker;
}

struct TurnCase {
    float yaw;  ///< the hero's heading, degrees from north (+Z) towards east (+X)
    bool turn_with_target;
    float east_x, east_y;    ///< where a marker 10 units east of the hero is drawn
    float north_x, north_y;  ///< and one 10 units north
    const char* why;
};

// For a heading h, a marker e units east and n units north is drawn at x = 2(e cos h - n sin h)
// and y = 2(e sin h + n cos h). At 90 degrees the marker 10 units east comes out at (0, 20),
// straight ahead. With turning switched off, h counts as 0.
TEST(MinimapBlips, MarkersSitAroundTheTargetInMinimapUnitsAndTurnWithIt) {
    const TurnCase cases[] = {
        {0, true, 20, 0, 0, 20, "facing north: north is up, east to the right"},
        {90, true, 0, 20, -20, 0, "facing east: east is ahead, north on the left"},
        {180, true, -20, 0, 0, -20, "facing south: east on the left, north behind"},
        {270, true, 0, -20, 20, 0, "facing west: east behind, north on the right"},
        {90, false, 20, 0, 0, 20, "a map that does not turn keeps north up"},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.why);
        BlipScene s([](SceneBuilder& b) {
            add_marker(b, "east", {10, 3, 0});  // the height above the hero plays no part
            add_marker(b, "north", {0, -2, 10});
        });
        s.view->turn_with_target = c.turn_with_target;
        s.hero->set_euler_angles({0, c.yaw, 0});
        s.w.step_frames(1);
        // Stops the test if a marker is missing, because the lines below read the blips without
        // asking whether they are there.
        ASSERT_EQ(s.icons(), (std::vector<std::string>{"east", "north"}));
        EXPECT_NEAR(s.blip("east")->x, c.east_x, 1e-3f);
        EXPECT_NEAR(s.blip("east")->y, c.east_y, 1e-3f);
        EXPECT_NEAR(s.blip("north")->x, c.north_x, 1e-3f);
        EXPECT_NEAR(s.blip("north")->y, c.north_y, 1e-3f);
        // The heading is expected in the range up to 180 degrees, so a yaw of 270 is reported as
        // -90, while 180 stays 180.
        EXPECT_NEAR(s.view->heading_degrees(),
                    c.turn_with_target ? (c.yaw > 180 ? c.yaw - 360 : c.yaw) : 0.0f, 1e-3f);
    }
}

TEST(MinimapBlips, FollowTheTargetAsItMoves) {
    BlipScene s([](SceneBuilder& b) { add_marker(b, "post", {0, 0, 10}); });
    // Added after the scene was loaded, so the hero takes its first step in the frame below. One
    // step leaves 9 of the 10 units, drawn at 18; after five steps 5 units are left, drawn at 10.
    s.hero->add_component<Walker>().step = {0, 0, 1};  // walks north, towards the post
    s.w.step_frames(1);
    EXPECT_NEAR(s.blip("post")->y, 18.0f, 1e-3f);
    s.w.step_frames(4);
    EXPECT_NEAR(s.blip("post")->y, 10.0f, 1e-3f);
}

// `act` changes a scene that is already running, and `shown` lists the icons still drawn in the
// next frame.
struct PresenceCase {
    std::function<void(BlipScene&)> act;
    std::vector<std::string> shown;
    const char* why;
};

TEST(MinimapBlips, OnlyShownMarkersOfObjectsInPlayAndWithinReachAreDrawn) {
    const std::vector<std::string> all{"car", "craft", "gate", "soldier"};
    const PresenceCase cases[] = {
        {[](BlipScene&) {}, all, "all of them"},
        {[](BlipScene& s) { s.w.find("craft")->set_active(false); }, {"car", "gate", "soldier"}, "inactive"},
        {[](BlipScene& s) { s.w.find("Squad")->set_active(false); },
         {"car", "craft", "gate"},
         "parent inactive"},
        {[](BlipScene& s) { s.w.find("car")->get_component<MinimapIcon>()->set_enabled(false); },
         {"craft", "gate", "soldier"},
         "marker disabled"},
        {[](BlipScene& s) { s.w.find("car")->get_component<MinimapMarker>()->hide(); },
         {"craft", "gate", "soldier"},
         "hidden"},
        {[](BlipScene& s) { s.w.find("craft")->get_component<MinimapMarker>()->remove(); },
         {"car", "gate", "soldier"},
         "removed"},
        {[](BlipScene& s) { s.w.world().destroy(*s.w.find("car")); },
         {"craft", "gate", "soldier"},
         "destroyed"},
        {[](BlipScene& s) {
             // One unit past the reach. The marker is not pinned, so it disappears and does not
             // stop at the edge.
             s.w.find("gate")->set_position(kHeroAt + Vec3{0, 0, 51});
         },
         {"car", "craft", "soldier"},
         "beyond the reach"},
        {[](BlipScene& s) { s.view->choose_target(3); }, {}, "no target"},
    };
    for (const PresenceCase& c : cases) {
        SCOPED_TRACE(c.why);
        BlipScene s([](SceneBuilder& b) {
            add_marker(b, "car", {-20, 0, 0});
            add_marker(b, "craft", {0, 30, 40});
            add_marker(b, "gate", {0, 0, 50});  // on the edge: still on the map
            // The soldier hangs under "Squad", so that switching off the parent alone can be
            // tried; the other three have no parent.
            add_marker(b, "soldier", {5, 0, 5}, &b.object("Squad"));
        });
        // A first frame with all four in play, so that each case has to take away a marker the map
        // could already draw, not just keep one from appearing.
        s.w.step_frames(1);
        c.act(s);
        s.w.step_frames(1);
        EXPECT_EQ(s.icons(), c.shown);
    }
}

TEST(MinimapBlips, AMarkerBackInPlayIsDrawnAgain) {
    BlipScene s([](SceneBuilder& b) {
        add_marker(b, "car", {-20, 0, 0});
        add_marker(b, "craft", {0, 0, 40});
    });
    SceneObject& car = *s.w.find("car");
    // Hidden for a full frame and checked, so that the return below is a real change.
    car.set_active(false);
    s.w.step_frames(1);
    EXPECT_EQ(s.icons(), std::vector<std::string>{"craft"});
    car.set_active(true);
    s.w.step_frames(1);
    EXPECT_EQ(s.icons(), (std::vector<std::string>{"car", "craft"}));
    // The marker comes back at its proper place: 20 units west is -40 on the map.
    EXPECT_NEAR(s.blip("car")->x, -40.0f, 1e-3f);
}

// A pinned marker too far away is pulled in along its own direction. From (300, 400), 500 units
// away, it is scaled by 50 / 500 to (30, 40) and drawn at (60, 80), which is 100 from the middle
// and so right on the edge.
TEST(MinimapBlips, APinnedMarkerBeyondTheReachStaysOnTheEdgeInItsDirection) {
    BlipScene s([](SceneBuilder& b) {
        add_marker(b, "objective", {300, 0, 400}).pinned = true;  // 500 units away, 3-4-5
        add_marker(b, "near objective", {6, 0, 8}).pinned = true;
    });
    s.w.step_frames(1);
    const MinimapBlip far = *s.blip("objective");
    EXPECT_TRUE(far.on_edge);
    EXPECT_NEAR(far.x, 60.0f, 1e-3f);
    EXPECT_NEAR(far.y, 80.0f, 1e-3f);
    // Being pinned changes nothing within reach: (6, 8) is 10 units away and is simply doubled to
    // (12, 16), with on_edge left false.
    const MinimapBlip near = *s.blip("near objective");
    EXPECT_FALSE(near.on_edge);
    EXPECT_NEAR(near.x, 12.0f, 1e-3f);
    EXPECT_NEAR(near.y, 16.0f, 1e-3f);
}

TEST(MinimapBlips, ARadiusNotAbove0ShowsNothingAndSaysSoOnce) {
    BlipScene s([](SceneBuilder& b) { add_marker(b, "car", {-20, 0, 0}); });
    // The scale is map_radius divided by world_radius, 100 / 50 = 2 in the other tests, so a
    // world_radius of 0 gives no usable scale.
    s.view->world_radius = 0.0f;
    // Three frames with the same bad radius must leave a single error in the log, not one for each
    // frame.
    s.w.step_frames(3);
    EXPECT_TRUE(s.view->blips().empty());
    EXPECT_EQ(s.w.log_texts(LogLevel::Error),
              std::vector<std::string>{
                  "Minimap 'Minimap' needs a world_radius and a map_radius above 0 in the inspector !"});
}

}  // namespace
}  // namespace hero_city
