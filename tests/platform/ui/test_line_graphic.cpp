// Line graphics: two world points set and read by index, and a warning for any other index.
#include <gtest/gtest.h>

#include "platform/ui/line_graphic.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

// Loads a scene with one line on an object named "Beam", the name the warnings quote. `line`
// points into `w`, so it is usable only as long as this struct lives.
struct LineScene {
    TestWorld w;
    LineGraphic* line = nullptr;
    LineScene() {
        w.load_scene("Line",
                     [this](SceneBuilder& b) { line = &b.object("Beam").add_component<LineGraphic>(); });
    }
};

TEST(LineGraphic, PointsSetByIndexAreItsStartAndEnd) {
    LineScene s;
    s.line->set_position(0, Vec3{1, 2, 3});
    s.line->set_position(1, Vec3{4, 5, 6});
    EXPECT_EQ(s.line->start, (Vec3{1, 2, 3}));
    EXPECT_EQ(s.line->end, (Vec3{4, 5, 6}));
    EXPECT_EQ(s.line->position(0), (Vec3{1, 2, 3}));
    EXPECT_EQ(s.line->position(1), (Vec3{4, 5, 6}));
}

TEST(LineGraphic, AnIndexOutsideItsTwoPointsIsLoggedAndChangesNothing) {
    // These are the nearest indexes on either side of the valid 0 and 1.
    for (int index : {-1, 2}) {
        SCOPED_TRACE(index);
        LineScene s;
        s.line->set_position(0, Vec3{1, 1, 1});
        s.line->set_position(1, Vec3{2, 2, 2});
        s.line->set_position(index, Vec3{9, 9, 9});
        // Reading a point that does not exist gives the zero vector, which differs from both
        // stored points, so neither can be mistaken for it.
        EXPECT_EQ(s.line->position(index), Vec3{});
        EXPECT_EQ(s.line->start, (Vec3{1, 1, 1}));
        EXPECT_EQ(s.line->end, (Vec3{2, 2, 2}));
        const std::string warning = "LineGraphic of 'Beam' has no point " + std::to_string(index);
        // Two equal warnings are expected: one from the `set_position` call and one from the
        // `position` call with the same index.
        EXPECT_EQ(s.w.log_texts(LogLevel::Warning), (std::vector<std::string>{warning, warning}));
    }
}

}  // namespace
}  // namespace hero_city
