// The scene drawn for real on a virtual display with Mesa's software renderer: the street, the sky
// and a hero read as their colours, a held beam draws a line, an explosion's ball shows and burns out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/ui/camera.h"
#include "platform/ui/ground_patch.h"
#include "support/test_world.h"

#if HERO_CITY_DESKTOP
#include <GL/gl.h>

#include "backends/desktop/desktop_window.h"
#include "backends/desktop/scene_renderer.h"
#include "backends/desktop/virtual_display.h"
#endif

namespace hero_city {
namespace {

#if HERO_CITY_DESKTOP

constexpr int kWidth = 320;
constexpr int kHeight = 180;

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

std::ostream& operator<<(std::ostream& out, Rgb c) { return out << c.r << "," << c.g << "," << c.b; }

Rgb to_rgb(Color c) {
    return {static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
            static_cast<int>(c.b * 255.0f + 0.5f)};
}

bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

bool is_grey(Rgb c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) <= 12 && c.r < 140; }
bool is_blue(Rgb c) { return c.b > c.r + 60 && c.b > c.g + 40; }
/// The beam's and a fireball's hot colours: strong red, little blue.
bool is_fiery(Rgb c) { return c.r > 200 && c.b < 150 && c.r > c.b + 80; }

/// Where a world point lands on the screen, fractions from the bottom left, for the tests' camera: at
/// (0, 1.6, 0) looking along +z with a 60 degree vertical field.
struct ScreenPoint {
    float x;
    float y;
};
ScreenPoint on_screen(Vec3 p) {
    const float fy = 1.0f / std::tan(30.0f * 3.14159265f / 180.0f);
    const float aspect = static_cast<float>(kWidth) / static_cast<float>(kHeight);
    return {0.5f + 0.5f * fy * (p.x / p.z) / aspect, 0.5f + 0.5f * fy * ((p.y - 1.6f) / p.z)};
}

/// A small street seen from a camera at eye height on its middle, looking along +z: the ground below
/// the horizon, the sky above it, and a hero standing 6 m ahead.
class SceneOnScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (std::getenv("DISPLAY") == nullptr && std::filesystem::exists("/usr/bin/Xvfb"))
            display_ = std::make_unique<VirtualDisplay>();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    }
    static void TearDownTestSuite() { display_.reset(); }

    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display, and Xvfb could not give one";
        DesktopWindow::Settings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        auto opened = DesktopWindow::open(settings);
        // A display is there, so a window that does not open is a fault, not a reason to skip.
        ASSERT_TRUE(opened.ok()) << opened.error();
        window_ = std::move(opened.value());
        renderer_ = std::make_unique<SceneRenderer>();
        w_.load_scene("Street", [this](SceneBuilder& b) {
            SceneObject& ground = b.object("Ground");
            ground.set_position(Vec3{0, -0.5f, 0});
            ground.add_component<Collider>().size = Vec3{400, 1, 400};
            hero_ = &b.tagged("Iron Man", "Player");
            hero_->set_position(Vec3{0, 0, 6});
            Collider& body = hero_->add_component<Collider>();
            body.shape = ColliderShape::Capsule;
            body.center = Vec3{0, 0.9f, 0};
            body.radius = 0.4f;
            body.height = 1.8f;
            SceneObject& eye = b.object("Main Camera");
            eye.set_position(Vec3{0, 1.6f, 0});
            eye.add_component<Camera>().is_main = true;
        });
    }

    void TearDown() override {
        renderer_.reset();
        window_.reset();
    }

    /// Draws the world with `cues` and reads the pixel `x`, `y` (fractions of the screen from the
    /// bottom left) back.
    Rgb draw_and_read(float x, float y, const SceneCues& cues = {}) {
        draw(cues);
        return read(x, y, 0)[0];
    }

    /// Whether a pixel within two of `x`, `y` is fiery, after drawing with `cues`: a thin line may
    /// fall a pixel off where it is aimed.
    bool fiery_near(float x, float y, const SceneCues& cues = {}) {
        draw(cues);
        for (const Rgb c : read(x, y, 2))
            if (is_fiery(c)) return true;
        return false;
    }

    void draw(const SceneCues& cues) {
        renderer_->draw(w_.world(), cues, window_->width(), window_->height());
        glFinish();
    }

    std::vector<Rgb> read(float x, float y, int reach) {
        const int side = 2 * reach + 1;
        std::vector<unsigned char> pixels(static_cast<std::size_t>(side * side * 3));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(static_cast<int>(x * static_cast<float>(window_->width())) - reach,
                     static_cast<int>(y * static_cast<float>(window_->height())) - reach, side, side, GL_RGB,
                     GL_UNSIGNED_BYTE, pixels.data());
        std::vector<Rgb> out;
        for (std::size_t i = 0; i + 2 < pixels.size(); i += 3)
            out.push_back(Rgb{pixels[i], pixels[i + 1], pixels[i + 2]});
        return out;
    }

    static inline std::unique_ptr<VirtualDisplay> display_;
    std::unique_ptr<DesktopWindow> window_;
    std::unique_ptr<SceneRenderer> renderer_;
    TestWorld w_;
    SceneObject* hero_ = nullptr;
};

TEST_F(SceneOnScreen, TheStreetTheSkyAndTheHeroReadAsTheirColours) {
    const Rgb sky = draw_and_read(0.5f, 0.9f);
    EXPECT_TRUE(near(sky, to_rgb(renderer_->light().sky), 3)) << sky;
    const Rgb street = draw_and_read(0.2f, 0.1f);
    EXPECT_TRUE(is_grey(street)) << street;
    const Rgb hero = draw_and_read(0.5f, 0.42f);
    EXPECT_TRUE(is_blue(hero)) << hero;
    EXPECT_GT(renderer_->shapes_drawn(), 0u);
}

TEST_F(SceneOnScreen, ANarrowFieldOfViewBringsTheHeroCloseAndOneNoLensHasGivesTheEverydayView) {
    // Beside the hero's chest: the street under the everyday 60 degrees, his body under a long lens.
    constexpr float kBesideX = 0.58f;
    constexpr float kChestY = 0.2f;
    const struct {
        float field_of_view;
        bool hero_seen;
    } lenses[] = {{60.0f, false},  {10.0f, true},          {0.0f, false},
                  {-10.0f, false}, {std::nanf(""), false}, {360.0f, false}};
    Camera* camera = w_.world().find("Main Camera")->get_component<Camera>();
    for (const auto& lens : lenses) {
        SCOPED_TRACE(lens.field_of_view);
        camera->field_of_view = lens.field_of_view;
        const Rgb seen = draw_and_read(kBesideX, kChestY);
        EXPECT_EQ(is_blue(seen), lens.hero_seen) << seen;
        if (!lens.hero_seen) {
            EXPECT_TRUE(is_grey(seen)) << seen;
        }
    }
}

TEST_F(SceneOnScreen, APavedBlockReadsLighterThanTheStreetBesideIt) {
    // A block 4 units square, left of the camera's axis and ahead; the same spot on the right is street.
    SceneObject& block = w_.world().create_object("Block");
    block.set_position(Vec3{-4, 0, 10});
    GroundPatch& paving = block.add_component<GroundPatch>();
    paving.width = 4.0f;
    paving.depth = 4.0f;
    const ScreenPoint on_block = on_screen(block.position());
    const Rgb paved = draw_and_read(on_block.x, on_block.y);
    const Rgb street = draw_and_read(1.0f - on_block.x, on_block.y);
    EXPECT_TRUE(is_grey(street)) << street;
    EXPECT_GT(paved.r + paved.g + paved.b, street.r + street.g + street.b + 90)
        << paved << " beside " << street;
    EXPECT_GE(paved.r, paved.b) << "a warm grey, not the sky's blue: " << paved;
}

TEST_F(SceneOnScreen, TheDayClockDarkensTheSkyAtNight) {
    const Rgb day = draw_and_read(0.5f, 0.9f);
    SceneCues night;
    night.day_clock = 24.0f - SkyLight::kClockStartHour + 1.0f;  // one in the morning
    const Rgb dark = draw_and_read(0.5f, 0.9f, night);
    EXPECT_LT(dark.r + dark.g + dark.b, day.r + day.g + day.b - 150) << day << " then " << dark;
}

TEST_F(SceneOnScreen, AHeldBeamDrawsALineFromTheHerosEyes) {
    // From his eyes, up and to the right, across the sky.
    SceneCues beam;
    beam.beam_held = true;
    beam.beam_from = hero_->position() + Vec3{0, 1.65f, 0};
    beam.beam_to = beam.beam_from + Vec3{10, 5, 0};
    // Half way along, the beam stands 5 m right of the camera's axis and 1.6 m above its eye, 6 m
    // ahead: on screen, right of the middle and above it.
    const ScreenPoint half = on_screen((beam.beam_from + beam.beam_to) * 0.5f);
    EXPECT_FALSE(fiery_near(half.x, half.y));
    EXPECT_TRUE(fiery_near(half.x, half.y, beam));
    // Near his eyes too: it leaves from him, not from somewhere along the way.
    const ScreenPoint start = on_screen(beam.beam_from + Vec3{1, 0.5f, 0});
    EXPECT_FALSE(fiery_near(start.x, start.y));
    EXPECT_TRUE(fiery_near(start.x, start.y, beam));
    // Released, it is gone.
    beam.beam_held = false;
    EXPECT_FALSE(fiery_near(half.x, half.y, beam));
}

TEST_F(SceneOnScreen, AnExplosionShowsItsBallAndBurnsOut) {
    SceneObject& blast = w_.world().create_object("Car Blast");
    blast.set_position(Vec3{-4, 4.0f, 12});
    SceneObject& ball = w_.world().create_object("Fireball");
    ball.set_parent(&blast);
    ball.set_local_position(Vec3{});
    ball.set_local_scale(Vec3{4, 4, 4});
    // Its middle is left of the screen's and above the horizon, in the sky.
    const ScreenPoint middle = on_screen(blast.position());
    w_.step_seconds(0.3);
    const Rgb burning = draw_and_read(middle.x, middle.y);
    EXPECT_TRUE(is_fiery(burning)) << burning;
    w_.step_seconds(2.0);
    const Rgb after = draw_and_read(middle.x, middle.y);
    EXPECT_FALSE(is_fiery(after)) << after;
    EXPECT_TRUE(near(after, to_rgb(renderer_->light().sky), 3)) << after;
}

TEST_F(SceneOnScreen, ATaskZoneShowsItsBeaconAndAnyOtherTriggerNothing) {
    const auto volume = [this](const char* name, Vec3 at) {
        SceneObject& o = w_.world().create_object(name);
        o.set_position(at);
        Collider& c = o.add_component<Collider>();
        c.isTrigger = true;
        c.size = Vec3{6, 5, 6};
        c.center = Vec3{0, 2.5f, 0};
    };
    volume("Mission Trigger", Vec3{-6, 0, 20});
    volume("Level 8 Pick Up Zone", Vec3{6, 0, 20});
    // Well above both, where only a column of light could stand against the sky.
    const ScreenPoint over_trigger = on_screen(Vec3{-6, 10, 20});
    const ScreenPoint over_zone = on_screen(Vec3{6, 10, 20});
    const Rgb sky = to_rgb(renderer_->light().sky);
    const Rgb trigger = draw_and_read(over_trigger.x, over_trigger.y);
    EXPECT_TRUE(near(trigger, sky, 3)) << trigger;
    const Rgb beacon = draw_and_read(over_zone.x, over_zone.y);
    EXPECT_FALSE(near(beacon, sky, 10)) << beacon;
    EXPECT_GT(beacon.r, sky.r) << beacon;  // the marker's warm light over the blue
}

#else

TEST(SceneOnScreen, NeedsTheDesktopBuild) { GTEST_SKIP() << "this build has no window"; }

#endif

}  // namespace
}  // namespace hero_city
