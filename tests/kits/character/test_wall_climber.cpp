// The wall climb through the action map: a hero pushed into a wall tagged "FreeClimb" takes hold of
// it, climbs up and sideways, lets go with the jump action or at the wall's foot, steps onto the roof
// at the top, and keeps clear of the web's pull target.
#include <gtest/gtest.h>

#include <functional>

#include "kits/character/wall_climber.h"
#include "support/character_scene.h"

namespace hero_city {
namespace {

constexpr float kNear = 0.05f;
/// The tower's near wall stands at z = 2 across x = -5..5; its roof is 6 up.
constexpr float kWallZ = 2.0f;
constexpr float kWallHalfWidth = 5.0f;
constexpr float kRoof = 6.0f;

/// Stands in for the web: holds a pull target as the web's field does.
class PullTargetHolder final : public Component {
public:
    Vec3 target;
};

/// The character street with a tower tagged `tag` ahead of the hero, who carries the climb.
struct ClimbStreet {
    explicit ClimbStreet(const char* tag = "FreeClimb")
        : s([tag](SceneBuilder& b) {
              CharacterScene::box(b, "Tower", Vec3{0, kRoof / 2, kWallZ + 5},
                                  Vec3{2 * kWallHalfWidth, kRoof, 10})
                  .set_tag(tag);
          }) {
        climb = &s.hero->add_component<WallClimber>();
        s.w.step_frames(1);
    }
    /// Pushes the stick at `push` until the climb is `climbing` or `limit` seconds pass; true if it came.
    bool push_until(ActionAxes push, bool climbing, double limit) {
        s.script().set_move(push);
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (climb->climb_entered() == climbing) return true;
            s.w.step_frames(1);
        }
        return climb->climb_entered() == climbing;
    }
    void push_for(ActionAxes push, double seconds) {
        s.script().set_move(push);
        s.w.step_seconds(seconds);
        s.script().set_move(ActionAxes{});
    }
    void press(Action action) {
        s.script().hold(action);
        s.w.step_frames(1);
        s.script().release(action);
        s.w.step_frames(1);
    }
    Vec3 feet() const { return s.hero->position(); }

    CharacterScene s;
    WallClimber* climb = nullptr;
};

constexpr ActionAxes kForward{0, 1};

TEST(WallClimber, ClimbsAFreeClimbWallAndStepsOntoTheRoof) {
    ClimbStreet c;
    ASSERT_TRUE(c.push_until(kForward, true, 2.0)) << "walked into the wall and took hold";
    EXPECT_TRUE(c.s.controller->held());
    EXPECT_NEAR(c.feet().z + CharacterScene::kHeroRadius, kWallZ, 0.1f) << "against the wall";
    EXPECT_NEAR(c.climb->wall_normal().z, -1.0f, 1e-4f);

    const float from = c.feet().y;
    c.push_for(kForward, 1.0);
    EXPECT_NEAR(c.feet().y - from, c.climb->climb_speed, 0.1f) << "a second's climb";
    EXPECT_TRUE(c.climb->climb_entered());

    ASSERT_TRUE(c.push_until(kForward, false, 4.0)) << "over the top";
    c.s.script().set_move(ActionAxes{});
    c.s.w.step_seconds(0.5);
    EXPECT_NEAR(c.feet().y, kRoof, kNear) << "standing on the roof";
    EXPECT_GT(c.feet().z - CharacterScene::kHeroRadius, kWallZ) << "wholly over the roof";
    EXPECT_TRUE(c.s.controller->grounded());
    EXPECT_FALSE(c.s.controller->held());
}

TEST(WallClimber, ClimbsSidewaysAndTheWallsEdgeStopsHim) {
    ClimbStreet c;
    ASSERT_TRUE(c.push_until(kForward, true, 2.0));
    c.push_for(kForward, 0.5);
    const Vec3 on_wall = c.feet();
    c.push_for(ActionAxes{1, 0}, 1.0);
    EXPECT_NEAR(c.feet().x - on_wall.x, c.climb->climb_speed, 0.1f) << "right along the wall";
    EXPECT_NEAR(c.feet().y, on_wall.y, 1e-4f);
    c.push_for(ActionAxes{1, 0}, 4.0);
    EXPECT_TRUE(c.climb->climb_entered()) << "still holding on at the edge";
    EXPECT_LE(c.feet().x, kWallHalfWidth + CharacterScene::kHeroRadius) << "his middle never past the edge";
    EXPECT_GT(c.feet().x, kWallHalfWidth - CharacterScene::kHeroRadius);
    EXPECT_NEAR(c.climb->wall_normal().z, -1.0f, 1e-4f) << "still square to the wall, not round its corner";
}

TEST(WallClimber, JumpLetsGoAndHeFallsToTheGround) {
    ClimbStreet c;
    ASSERT_TRUE(c.push_until(kForward, true, 2.0));
    c.push_for(kForward, 1.0);
    ASSERT_GT(c.feet().y, 2.0f);
    c.press(Action::Jump);
    EXPECT_FALSE(c.climb->climb_entered());
    EXPECT_FALSE(c.s.controller->held());
    c.s.w.step_seconds(1.5);
    EXPECT_NEAR(c.feet().y, 0.0f, kNear);
    EXPECT_TRUE(c.s.controller->grounded());
}

TEST(WallClimber, ClimbingDownToTheGroundLetsGo) {
    ClimbStreet c;
    ASSERT_TRUE(c.push_until(kForward, true, 2.0));
    c.push_for(kForward, 0.5);
    EXPECT_TRUE(c.push_until(ActionAxes{0, -1}, false, 2.0));
    c.s.script().set_move(ActionAxes{});
    c.s.w.step_seconds(0.5);
    EXPECT_NEAR(c.feet().y, 0.0f, kNear);
    EXPECT_TRUE(c.s.controller->grounded());
}

struct NoClimbCase {
    const char* tag;
    ActionAxes push;  ///< after walking up to the wall
    const char* why;
};

TEST(WallClimber, OnlyAFreeClimbWallPushedIntoIsClimbed) {
    const NoClimbCase cases[] = {
        {"Untagged", kForward, "a wall with another tag"},
        {"FreeClimb", ActionAxes{1, 0}, "pushed along the wall, not into it"},
    };
    for (const NoClimbCase& n : cases) {
        SCOPED_TRACE(n.why);
        ClimbStreet c(n.tag);
        c.s.hero->set_position(Vec3{0, 0, kWallZ - CharacterScene::kHeroRadius - 0.1f});
        c.push_for(n.push, 1.0);
        EXPECT_FALSE(c.climb->climb_entered());
        EXPECT_NEAR(c.feet().y, 0.0f, kNear);
    }
}

struct PullTargetCase {
    Vec3 target;
    bool climbs;
    const char* why;
};

TEST(WallClimber, KeepsAtLeastAUnitClearOfTheWebsPullTarget) {
    const PullTargetCase cases[] = {
        {Vec3{0, 0, kWallZ - 0.5f}, false, "the pull ended where he stands at the wall"},
        {Vec3{0, 0, kWallZ - 3.0f}, true, "the pull target three units away"},
    };
    for (const PullTargetCase& p : cases) {
        SCOPED_TRACE(p.why);
        ClimbStreet c;
        PullTargetHolder& web = c.s.w.world().create_object("Web").add_component<PullTargetHolder>();
        web.target = p.target;
        c.climb->keep_clear_of(web, web.target);
        c.push_for(kForward, 1.0);
        EXPECT_EQ(c.climb->climb_entered(), p.climbs);
        if (!p.climbs) {
            // The web's field is read at each try: once it points elsewhere the climb begins.
            web.target = Vec3{0, 50, 0};
            c.push_for(kForward, 0.1);
            EXPECT_TRUE(c.climb->climb_entered());
        }
    }
}

TEST(WallClimber, NothingMovesOrLetsGoWhileTheGameIsPaused) {
    ClimbStreet c;
    ASSERT_TRUE(c.push_until(kForward, true, 2.0));
    const Vec3 held_at = c.feet();
    c.s.w.context().time_scale = 0.0f;
    c.push_for(kForward, 1.0);
    c.press(Action::Jump);
    EXPECT_EQ(c.feet(), held_at);
    EXPECT_TRUE(c.climb->climb_entered());
}

TEST(WallClimber, TheWebEndsTheClimbThroughItsFace) {
    ClimbStreet c;
    ASSERT_TRUE(c.push_until(kForward, true, 2.0));
    WallClimb& face = *c.s.hero->get_component<WallClimb>();
    face.exit_climb();
    EXPECT_FALSE(face.climb_entered());
    EXPECT_FALSE(c.s.controller->held());
    c.s.script().set_move(ActionAxes{});
    c.s.w.step_seconds(1.0);
    EXPECT_NEAR(c.feet().y, 0.0f, kNear);
}

}  // namespace
}  // namespace hero_city
