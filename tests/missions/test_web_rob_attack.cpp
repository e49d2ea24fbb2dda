// The web of heroes 4 and 5: the pull that stops clear of the surface and never overshoots, a missed
// shot that keeps the pull's target, the snatched enemy held apart from later shots, and the climb.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kits/input/touch_button.h"
#include "platform/kits/wall_climb.h"
#include "platform/ui/button.h"
#include "support/attack_scene.h"

namespace hero_city {
namespace {

using namespace attack_scene;
using Lines = std::vector<std::string>;

constexpr int kHero = 4;
constexpr int kLevel = 10;  // hero 4's level
// The farthest a pull may carry the hero in one frame: 40 units a second over a 1/60 s frame is
// about 0.667 units.
constexpr float kStepPerFrame = WebRobAttack::kPullSpeed * static_cast<float>(TestWorld::kFrameSeconds);

// The shot follows the camera's rotation, not the hero's, so turning the camera is enough to pick
// a target. A yaw of 90 degrees looks along +x, 180 along -z and 270 along -x; a pitch of 90 looks
// straight down.
void aim(MissionsFixture& f, Vec3 euler_degrees) {
    f.find_any("Main Camera")->set_euler_angles(euler_degrees);
}

/// Fires the web once, at the next frame's update.
void shoot(MissionsFixture& f) {
    // The key stays down for this frame and comes up in the next, so two shots need at least one
    // frame between them to count as two presses.
    f.test().press_key(Key::L);
    f.step_frames(1);
}

// Both lookups are dereferenced unchecked: the named object must exist and carry a Rigidbody.
Rigidbody& body_of(MissionsFixture& f, const char* name) {
    return *f.find_any(name)->get_component<Rigidbody>();
}

struct PullCase {
    const char* why;
    // "FreeClimb" makes the pull count as one to a building; an empty tag makes it a pull to
    // anything else.
    const char* tag;
    Vec3 camera;  ///< the camera's Euler angles
    Vec3 box_at;
    Vec3 box_size;
    Vec3 target;  ///< where the pull ends: clear of the face hit by the capsule's reach and the margin
};

TEST(WebPull, MovesTheHeroAtFortyUnitsASecondAndEndsExactlyOnItsTargetClearOfTheSurface) {
    const float margin = WebRobAttack::kPullMargin;
    // The targets follow from the boxes. A box 2 deep centred at z = 30 has its near face at 29,
    // and a slab 2 high centred at y = 40 has its top at 41. The hero then stops short by the
    // capsule's reach in that direction, its radius sideways or half its height downwards, plus
    // the margin.
    const PullCase cases[] = {
        {"a wall ahead, reached by the capsule's radius", "", Vec3{}, Vec3{0, 50, 30}, Vec3{2, 2, 2},
         Vec3{0, 50, 29 - kHeroRadius - margin}},
        {"a building ahead", "FreeClimb", Vec3{}, Vec3{0, 50, 30}, Vec3{2, 2, 2},
         Vec3{0, 50, 29 - kHeroRadius - margin}},
        {"the top of a slab below, reached by half the capsule's height", "", Vec3{90, 0, 0}, Vec3{0, 40, 0},
         Vec3{10, 2, 10}, Vec3{0, 41 + kHeroHeight / 2 + margin, 0}},
    };
    for (const PullCase& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case gets a fresh level, so the position, flags and log of one pull cannot leak
        // into the next.
        MissionsFixture f(
            {.level = kLevel, .author = [&c](AuthoredMissions& a) {
                 fit_web(a, kHero);
                 add_target(a.builder, "Target", c.tag, c.box_at, 0).get_component<Collider>()->size =
                     c.box_size;
             }});
        WebRobAttack& web = web_at_aim(f, kHero);
        SceneObject& hero = web.object();
        Rigidbody& body = body_of(f, "Hero 4");
        LineGraphic& line = line_of(f, "Web Line");
        const bool building = std::string(c.tag) == "FreeClimb";
        aim(f, c.camera);
        shoot(f);
        // The shot only finds the target and books the pull; the hero is not under way until this
        // delay has passed.
        f.step_seconds(WebRobAttack::kPullDelaySeconds);
        ASSERT_TRUE(web.ismove);
        EXPECT_EQ(hero.position(), kAim);  // the pull moves from the next update on

        // Rounded up because the last step is cut short to land on the target: 10.1 units at about
        // 0.667 a frame take 16 frames, the last covering only about 0.1.
        const int most_frames = static_cast<int>(std::ceil(distance(kAim, c.target) / kStepPerFrame));
        int frames = 0;
        f.test().log().clear();
        // The bound allows one frame more than expected, so a pull that is too slow ends the loop
        // and fails the frame count below instead of hanging the test.
        while (web.ismove && frames <= most_frames) {
            const Vec3 before = hero.position();
            f.step_frames(1);
            ++frames;
            EXPECT_LE(distance(before, hero.position()), kStepPerFrame + 1e-4f);
            // The distance left may not grow in any frame; a last step that was not shortened
            // would carry the hero past the target and could show up here.
            EXPECT_LE(distance(hero.position(), c.target), distance(before, c.target) + 1e-4f);
            // The frame that arrives also ends the pull and resets its state, so the state of a
            // running pull is checked only while the flag is still up.
            if (web.ismove) {
                EXPECT_TRUE(body.isKinematic);
                EXPECT_FALSE(body.useGravity);
                EXPECT_TRUE(line.enabled());
                EXPECT_EQ(web.isbuildingother, building);
                EXPECT_EQ(web.isother, !building);
            }
        }
        EXPECT_FALSE(web.ismove);
        EXPECT_EQ(frames, most_frames);
        // Compared exactly, as the last step must put the hero on the web's own target; the target
        // worked out by the test goes through other arithmetic and gets a tolerance.
        EXPECT_EQ(hero.position(), web.TragetPos);
        EXPECT_NEAR(distance(web.TragetPos, c.target), 0.0f, 1e-3f);
        EXPECT_FALSE(body.isKinematic);
        EXPECT_TRUE(body.useGravity);
        EXPECT_FALSE(line.enabled());
        EXPECT_FALSE(web.isBuilding);
        EXPECT_FALSE(web.isbuildingother);
        EXPECT_FALSE(web.isother);
        // The web logs this line once in each frame of a pull to a building, the arriving frame
        // included. The log was cleared just before the loop, so the count equals the frames
        // stepped.
        EXPECT_EQ(f.logged_count("i m here building"), building ? frames : 0);
    }
}

TEST(WebPull, AMissedShotKeepsTheTargetAndAShotThatHitsMovesIt) {
    MissionsFixture f(
        {.level = kLevel, .author = [](AuthoredMissions& a) {
             fit_web(a, kHero);
             add_target(a.builder, "Wall A", "", Vec3{0, 50, 30}, 0);
             // Along the whole street, so the hero sees it wherever the pull has got him.
             add_target(a.builder, "Wall B", "", Vec3{-20, 50, 0}, 0).get_component<Collider>()->size =
                 Vec3{2, 10, 200};
         }});
    WebRobAttack& web = web_at_aim(f, kHero);
    LineGraphic& line = line_of(f, "Web Line");
    shoot(f);
    f.step_seconds(WebRobAttack::kPullDelaySeconds);
    // Five frames carry the hero about 3.3 units, well short of wall A, so the next shots fall in
    // the middle of a pull.
    f.step_frames(5);
    ASSERT_TRUE(web.ismove);
    const Vec3 target_a = web.TragetPos;

    aim(f, Vec3{0, 180, 0});  // nothing behind the hero
    shoot(f);
    // A miss does overwrite the last hit with an empty one; what has to survive it is the pull's
    // target, which is kept separately.
    EXPECT_TRUE(web.hit.collider.is_none());
    EXPECT_TRUE(line.enabled());  // hidden by the miss, shown again by the pull start that follows
    // The miss books a pull start too. Waiting for it shows that this start resumes the old target
    // instead of using the empty hit.
    f.step_seconds(WebRobAttack::kPullDelaySeconds);
    EXPECT_TRUE(web.ismove);
    EXPECT_EQ(web.TragetPos, target_a);

    aim(f, Vec3{0, 270, 0});  // wall B, to the left
    shoot(f);
    EXPECT_EQ(web.hit.object(), f.find_any("Wall B"));
    // Wall B is 2 wide around x = -20, so the face towards the hero is at -19. The target moves in
    // the frame of the shot, without waiting for the pull delay. Its z is not checked, because it
    // depends on how far the first pull got.
    EXPECT_NEAR(web.TragetPos.x, -19 + kHeroRadius + WebRobAttack::kPullMargin, 1e-3f);
    EXPECT_NEAR(web.TragetPos.y, 50.0f, 1e-3f);
    // 120 frames allow about 80 units, far more than the way to wall B, and keep a pull that does
    // not end from hanging the test.
    for (int frame = 0; frame < 120 && web.ismove; ++frame)
        f.step_frames(1);
    EXPECT_FALSE(web.ismove);
    EXPECT_EQ(web.object().position(), web.TragetPos);
}

/// Two kit enemies: A ahead, B to the right.
MissionsFixture snatch_street() {
    return MissionsFixture({.level = kLevel, .author = [](AuthoredMissions& a) {
                                fit_web(a, kHero);
                                add_target(a.builder, "Enemy A", "Enemy", Vec3{0, 50, 30}, 0);
                                add_target(a.builder, "Enemy B", "Enemy", Vec3{20, 50, 0}, 0);
                            }});
}

TEST(WebSnatch, HoldsItsOwnEnemyIgnoresPressesMeanwhileAndDropsIt) {
    MissionsFixture f = snatch_street();
    WebRobAttack& web = web_at_aim(f, kHero);
    LineGraphic& line = line_of(f, "Web Line");
    SceneObject& a = *f.find_any("Enemy A");
    SceneObject& b = *f.find_any("Enemy B");
    shoot(f);
    ASSERT_EQ(web.held_enemy(), &a);
    // The snatch acts in the frame of the shot: the enemy goes from y = 50 to 70, a lift of 20,
    // and keeps its x and z.
    EXPECT_EQ(a.position(), (Vec3{0, 70, 30}));
    EXPECT_LT(angle_between(a.rotation(), euler(45, 45, 45)), 0.01f);
    EXPECT_TRUE(line.enabled());
    EXPECT_EQ(line.position(1), a.position());

    // A second press within the hold, at enemy B: ignored, so B is neither reached nor dropped.
    f.step_frames(1);  // the key comes up, so the next press goes down again
    aim(f, Vec3{0, 90, 0});
    f.test().log().clear();
    shoot(f);
    ASSERT_TRUE(web.isEnemy);
    // A shot that is accepted logs "Call", so an empty log shows that the press was turned away
    // before anything was fired.
    EXPECT_EQ(f.test().log_texts(LogLevel::Info), Lines{});
    EXPECT_EQ(web.hit.object(), &a);
    EXPECT_EQ(web.held_enemy(), &a);

    f.step_seconds(WebRobAttack::kDropDelaySeconds);
    EXPECT_FALSE(web.isEnemy);
    EXPECT_EQ(web.held_enemy(), nullptr);
    EXPECT_FALSE(body_of(f, "Enemy A").isKinematic);
    // Targets stand kinematic until a drop frees them, so B's flag still being set shows that the
    // drop went to the held enemy and not to whatever the camera was facing.
    EXPECT_TRUE(body_of(f, "Enemy B").isKinematic);
    EXPECT_EQ(b.position(), (Vec3{20, 50, 0}));
    EXPECT_FALSE(line.enabled());
    // Waits out the pull delay as well, so a pull booked by mistake along with the snatch would
    // have started by now.
    f.step_seconds(WebRobAttack::kPullDelaySeconds);
    EXPECT_FALSE(web.ismove);  // a snatch pulls nobody

    // Once dropped, the web works again: B is snatched, and only B drops.
    shoot(f);
    EXPECT_EQ(web.held_enemy(), &b);
    f.step_seconds(WebRobAttack::kDropDelaySeconds);
    EXPECT_FALSE(body_of(f, "Enemy B").isKinematic);
}

TEST(WebSnatch, DropsLeftOverFromTheLastHoldNeverCutTheNextSnatchShort) {
    MissionsFixture f = snatch_street();
    WebRobAttack& web = web_at_aim(f, kHero);
    shoot(f);
    ASSERT_EQ(web.held_enemy(), f.find_any("Enemy A"));
    // Every frame of the hold starts a drop of its own; the first one to end lets A go, the rest are
    // still waiting when the next press snatches B on the very next frame.
    for (int frame = 0; frame < 60 && web.isEnemy; ++frame)
        f.step_frames(1);
    ASSERT_FALSE(web.isEnemy);
    aim(f, Vec3{0, 90, 0});
    shoot(f);
    EXPECT_EQ(web.held_enemy(), f.find_any("Enemy B"));

    const int frames_of_hold = static_cast<int>(WebRobAttack::kDropDelaySeconds / TestWorld::kFrameSeconds);
    // Starting at 1 and stopping below the count keeps the checks clear of the frame in which B's
    // own drop falls due: a hold of 30 frames would be checked over 29.
    for (int frame = 1; frame < frames_of_hold; ++frame) {
        SCOPED_TRACE(frame);
        f.step_frames(1);
        EXPECT_EQ(web.held_enemy(), f.find_any("Enemy B"));
        EXPECT_TRUE(body_of(f, "Enemy B").isKinematic);
    }
    f.step_seconds(WebRobAttack::kDropDelaySeconds);
    EXPECT_FALSE(web.isEnemy);
    EXPECT_FALSE(body_of(f, "Enemy B").isKinematic);
}

TEST(WebSnatch, AnEnemyDestroyedWhileHeldIsLetGoWithAWarning) {
    MissionsFixture f = snatch_street();
    WebRobAttack& web = web_at_aim(f, kHero);
    shoot(f);
    ASSERT_TRUE(web.isEnemy);
    f.world().destroy(*f.find_any("Enemy A"));
    // Cleared after the destruction, so the log holds just what the web reports when it next
    // updates and finds its enemy gone.
    f.test().log().clear();
    f.step_frames(1);
    EXPECT_EQ(f.test().log_texts(LogLevel::Warning),
              Lines{"WebRobAttack of 'Hero 4' lost the enemy it held; the web lets go"});
    EXPECT_FALSE(web.isEnemy);
    EXPECT_FALSE(line_of(f, "Web Line").enabled());
    f.step_seconds(WebRobAttack::kPullDelaySeconds);
    // Still the single warning from before: letting go once ends the hold, and later frames do not
    // report the loss again.
    EXPECT_EQ(f.test().log_texts(LogLevel::Warning).size(), 1u);
    EXPECT_FALSE(web.ismove);
}

TEST(WebPaused, APressInAPausedLevelIsDroppedAndAPullOrAHoldWaits) {
    struct PausedCase {
        const char* why;
        const char* tag;
        Vec3 at;
    };
    const PausedCase cases[] = {
        {"a craft", "Spaceship", Vec3{0, 50, 30}},
        {"an enemy", "Enemy", Vec3{0, 50, 30}},
        {"a wall to pull to", "Untagged", Vec3{0, 50, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        MissionsFixture f({.level = kLevel, .author = [&c](AuthoredMissions& a) {
                               fit_web(a, kHero);
                               add_target(a.builder, "Target", c.tag, c.at, levels_above(c.tag));
                           }});
        WebRobAttack& web = web_at_aim(f, kHero);
        f.test().log().clear();
        // Zero time scale stops game time while frames go on being stepped, so the key press still
        // reaches the web's update.
        f.world().context().time_scale = 0.0f;
        shoot(f);
        f.step_frames(60);
        EXPECT_EQ(f.logged_count("Call"), 0);
        EXPECT_FALSE(web.isEnemy);
        EXPECT_FALSE(web.ismove);
        EXPECT_EQ(f.pref("Coins"), 0);
        EXPECT_EQ(f.pref("Counts"), 0);
        EXPECT_TRUE(f.find_any("Target")->active_self());
        EXPECT_EQ(web.object().position(), kAim);

        // A shot made before the pause: its hold or its pull stands still until game time runs again.
        f.world().context().time_scale = 1.0f;
        shoot(f);
        // An enemy is held from the frame of the shot, and waiting here could outlast the hold.
        // The other targets need the pull delay, plus 0.05 s (three frames) to get the hero
        // moving.
        if (!web.isEnemy) f.step_seconds(WebRobAttack::kPullDelaySeconds + 0.05);
        EXPECT_TRUE(web.isEnemy || web.ismove);
        const bool held = web.isEnemy;
        const Vec3 before_pause = web.object().position();
        f.world().context().time_scale = 0.0f;
        f.step_frames(60);
        EXPECT_EQ(web.isEnemy, held);
        // A shot leads to either a hold or a pull, so the one flag must be the opposite of the
        // other, before the pause and after it.
        EXPECT_EQ(web.ismove, !held);
        EXPECT_EQ(web.object().position(), before_pause);
    }
}

/// A wall climb that reports itself climbing while `climbing` is set.
class FakeClimb final : public WallClimb {
public:
    bool climbing = false;
    bool climb_entered() const override { return climbing; }
    // Clears the flag that climb_entered() reports and logs a line, so a test can see both that
    // the climb ended and when.
    void exit_climb() override {
        climbing = false;
        log().info("climb exited");
    }
};

TEST(WebClimb, APressWhileClimbingEndsTheClimbBeforeTheShot) {
    for (bool climbing : {true, false}) {
        SCOPED_TRACE(climbing ? "climbing" : "not climbing");
        MissionsFixture f(
            {.level = kLevel, .author = [climbing](AuthoredMissions& a) {
                 fit_web(a, kHero);
                 // Players counts from 0, so hero 4 is entry 3.
                 a.controller.Players[kHero - 1].PlayerObject->add_component<FakeClimb>().climbing = climbing;
             }});
        web_at_aim(f, kHero);
        f.test().log().clear();
        shoot(f);
        const Lines lines = f.test().log_texts(LogLevel::Info);
        // The order of the lines is the point: the climb has to end before the shot is fired.
        // Without a climb the exit is not called at all.
        EXPECT_EQ(lines, climbing ? (Lines{"climb exited", "Call"}) : Lines{"Call"});
        EXPECT_FALSE(f.find_any("Hero 4")->get_component<FakeClimb>()->climbing);
    }
}

TEST(WebKey, ItsTouchButtonFiresOncePerPressHoweverLongItIsHeld) {
    MissionsFixture f({.level = kLevel, .author = [](AuthoredMissions& a) { fit_web(a, kHero); }});
    web_at_aim(f, kHero);
    SceneObject& button = f.world().create_object("Web Button");
    button.add_component<Button>();
    TouchButton& touch = button.add_component<TouchButton>();
    touch.action = Action::Web;
    f.test().log().clear();

    touch.press();
    f.step_frames(10);
    EXPECT_EQ(f.logged_count("Call"), 1);
    touch.release();
    // Gives the release a frame of its own; the button has to be seen up before the next press
    // counts as a new one.
    f.step_frames(1);
    touch.press();
    f.step_frames(1);
    EXPECT_EQ(f.logged_count("Call"), 2);
}

TEST(WebStart, SetsTheSnatchLiftAndTilt) {
    MissionsFixture f({.level = kLevel, .author = [](AuthoredMissions& a) {
                           WebRobAttack& web = fit_web(a, kHero);
                           // A value unlike the expected lift, so the check passes only if the
                           // start overwrites what the scene was authored with.
                           web.temp = Vec3{1, 2, 3};
                       }});
    const WebRobAttack& web = web_at_aim(f, kHero);
    EXPECT_EQ(web.temp, WebRobAttack::kSnatchLift);
    EXPECT_EQ(web.temprotation, WebRobAttack::kSnatchTilt);
}

}  // namespace
}  // namespace hero_city
