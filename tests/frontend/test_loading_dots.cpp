// The loading dots: one more dot every 0.2 s of real time, all off at the end of each 1.2 s cycle,
// stopped with their panel, still at a frozen time scale, and a short row left still.
#include "frontend/loading_dots.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_world.h"

namespace hero_city {
namespace {

class DotsScene {
public:
    explicit DotsScene(int dots = 5) {
        t.load_scene("Menu", [dots](SceneBuilder& b) {
            SceneObject& panel = b.object("Panel");
            auto& row = panel.add_component<loadingDots>();
            for (int i = 0; i < dots; ++i) {
                SceneObject& dot = b.object("Dot " + std::to_string(i), &panel);
                dot.set_active(false);
                row.AllDots.push_back(dot);
            }
            panel.set_active(false);
        });
    }
    /// "10100": which dots are on.
    std::string lit() {
        std::string out;
        for (int i = 0; t.find_any("Dot " + std::to_string(i)) != nullptr; ++i)
            out += t.find_any("Dot " + std::to_string(i))->active_self() ? '1' : '0';
        return out;
    }
    void open(bool open) { t.find_any("Panel")->set_active(open); }
    loadingDots& dots() { return *t.find_any("Panel")->get_component<loadingDots>(); }

    TestWorld t;
};

TEST(loadingDots, OneCycleLightsTheDotsInTurnThenClearsThem) {
    DotsScene s;
    s.open(true);
    EXPECT_TRUE(s.dots().isStart);
    // 0.2 s waits end in the 12th frame after they begin.
    const char* expected[] = {"10000", "11000", "11100", "11110", "11111", "00000", "10000"};
    for (const char* state : expected) {
        SCOPED_TRACE(state);
        EXPECT_EQ(s.lit(), state);
        s.t.step_frames(12);
    }
}

TEST(loadingDots, GoOnWhileTheTimeScaleIsZero) {
    DotsScene s;
    s.t.context().time_scale = 0.0f;
    s.open(true);
    s.t.step_frames(12 * 3);
    EXPECT_EQ(s.lit(), "11110");
}

TEST(loadingDots, StopWithTheirPanel) {
    DotsScene s;
    s.open(true);
    s.t.step_frames(24);
    s.open(false);
    EXPECT_FALSE(s.dots().isStart);
    EXPECT_EQ(s.dots().running_routines(), 0u);
    const std::string left = s.lit();
    s.t.step_frames(120);
    EXPECT_EQ(s.lit(), left);
}

TEST(loadingDots, AShortRowIsReportedAndLeftStill) {
    DotsScene s(3);
    s.open(true);
    EXPECT_TRUE(s.t.logged("AllDots holds 3 of its 5 dots in the inspector !"));
    s.t.step_frames(60);
    EXPECT_EQ(s.lit(), "000");
}

TEST(loadingDots, StartLoadingDodsRunsOneMoreCycleBeside) {
    DotsScene s;
    s.open(true);
    s.t.step_frames(12);
    s.dots().StartLoadingDods();
    EXPECT_EQ(s.dots().running_routines(), 2u);
    EXPECT_TRUE(s.dots().isStart);
}

}  // namespace
}  // namespace hero_city
