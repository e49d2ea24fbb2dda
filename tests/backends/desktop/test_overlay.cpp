// The overlay in a real window on a virtual display with Mesa's software renderer: the minimap turning
// with the hero, the touch controls pressed and dragged with the mouse through SDL's own events, and a
// full-screen ad closed with a click while the world goes on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "support/screen_colours.h"
#include "support/temporary_folder.h"
#include "support/test_world.h"

#if HERO_CITY_DESKTOP
#include <SDL.h>
#include <stb_image.h>

#include <algorithm>
#include <optional>
#include <sstream>

#include "app/autoplay_bot.h"
#include "app/headless_game.h"
#include "backends/ads/simulated_ad_network.h"
#include "backends/desktop/desktop_window.h"
#include "backends/desktop/overlay_painter.h"
#include "backends/desktop/scene/scene_cues.h"
#include "backends/desktop/scene_renderer.h"
#include "backends/desktop/sdl_pointer_filter.h"
#include "backends/desktop/virtual_display.h"
#include "backends/desktop/widget_painter.h"
#include "kits/input/hero_touch_controls.h"
#include "kits/input/touch_button.h"
#include "kits/input/touch_stick.h"
#include "kits/minimap/minimap_icon.h"
#include "kits/minimap/minimap_view.h"
#include "platform/ui/button.h"
#include "platform/ui/control_group.h"
#include "platform/ui/image.h"
#include "platform/ui/screen_rect.h"
#endif

namespace hero_city {
namespace {

#if HERO_CITY_DESKTOP

// The pixel figures in the tests below, such as the banner boxes and the 72 pixels of fifty world
// units, are worked out for this window size and have to be worked out again if it changes.
constexpr int kWidth = 640;
constexpr int kHeight = 360;

// Blue has to lead both other channels by more than 60, so a white or grey pixel does not pass
// however bright it is.
bool is_blue(Rgb c) { return c.b > c.r + 60 && c.b > c.g + 60; }
bool is_dark(Rgb c) { return c.r < 90 && c.g < 90 && c.b < 110; }
// The cap on blue keeps white and pale sky from passing as yellow.
bool is_yellow(Rgb c) { return c.r > 180 && c.g > 150 && c.b < 120; }

/// One picture of the window, read back from its PNG.
class Picture {
public:
    // Asking for 3 channels makes stb_image convert whatever the PNG holds to RGB, while channels_
    // gets the file's own count. The stride in at() is therefore 3 and not channels_.
    explicit Picture(const std::string& path) { pixels_ = stbi_load(path.c_str(), &w_, &h_, &channels_, 3); }
    ~Picture() { stbi_image_free(pixels_); }
    // A copy would free the same pixels a second time.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // The size is checked along with the pointer because at() tests no bounds and takes its
    // coordinates in window pixels.
    bool loaded() const { return pixels_ != nullptr && w_ == kWidth && h_ == kHeight; }
    /// The pixel at window pixel (x, y) from the top-left.
    Rgb at(float x, float y) const {
        // The fraction is cut off, so 319.9 reads column 319. The point has to lie inside the
        // picture, and the picture has to have loaded.
        const int px = static_cast<int>(x);
        const int py = static_cast<int>(y);
        // Rows run from the top, three bytes a pixel: (10, 2) in a picture 640 wide starts at byte
        // (2 x 640 + 10) x 3 = 3870.
        const unsigned char* p =
            pixels_ + (static_cast<std::size_t>(py) * static_cast<std::size_t>(w_) + px) * 3;
        return Rgb{p[0], p[1], p[2]};
    }

private:
    unsigned char* pixels_ = nullptr;
    int w_ = 0;
    int h_ = 0;
    int channels_ = 0;
};

/// A world in a window, run the way the desktop game runs it: the window's events, one step, the
/// scene, the widgets and the overlay drawn.
class WindowRun : public ::testing::Test {
protected:
    // Each suite built on this fixture makes a display at its start and deletes it at its end.
    // They share one static pointer, which works because suites run one after another.
    static void SetUpTestSuite() { display_ = new VirtualDisplay(); }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }

    void SetUp() override {
        // The skip leaves this function alone, so a derived SetUp that goes on afterwards has to
        // ask IsSkipped() first. TearDown still runs after a skip.
        if (!display_->ok()) GTEST_SKIP() << "no virtual display (Xvfb)";
        // Both variables are set before the window opens, because SDL and Mesa read them as they
        // start up; the last argument replaces a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        DesktopWindow::Settings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        Result<std::unique_ptr<DesktopWindow>> opened = DesktopWindow::open(settings);
        ASSERT_TRUE(opened.ok()) << opened.error();
        window_ = std::move(opened.value());
        // A window can come out at another size than the one asked for, and the pixel checks would
        // then look in the wrong places.
        ASSERT_EQ(window_->width(), kWidth);
        ASSERT_EQ(window_->height(), kHeight);
        window_->reveal();
        // The filter hands each pointer event to the overlay together with the current world and
        // the widgets. The world is looked up when the event comes, so the callback can only run
        // while the derived fixture's world exists.
        pointer_ = std::make_unique<SdlPointerFilter>(
            [this](const PointerEvent& e) { return overlay_.pointer(world(), e, widgets_); });
    }

    // The filter goes first because its callback reaches into this fixture, and the renderer goes
    // before the window whose graphics context it drew with. After a skipped SetUp the pointers
    // are empty and the resets do nothing.
    void TearDown() override {
        pointer_.reset();
        renderer_.reset();
        window_.reset();
    }

    // The derived fixture owns the world, so it is asked for at each use and not kept here.
    virtual World& world() = 0;
    virtual WidgetInput& clicks() = 0;
    /// One step of the world.
    virtual void step() = 0;

    /// One frame; with `picture`, the frame drawn is read back into it.
    void frame(std::unique_ptr<Picture>* picture = nullptr) {
        // Events are polled before the step, so a press pushed before frame() acts in that same
        // frame. The result replaces the last frame's, which is why tests read events_ straight
        // after the frame they mean.
        events_ = window_->poll(world().input(), EventRouting{});
        ASSERT_FALSE(events_.close);
        step();
        window_->begin_frame();
        // Made on the first frame, once the window has begun drawing, and kept for the later ones.
        if (!renderer_) renderer_ = std::make_unique<SceneRenderer>();
        renderer_->draw(world(), SceneCues{}, kWidth, kHeight);
        // The order of painting is the order of covering: touch controls lie lowest, widgets such
        // as a panel go over them, and ads go over both.
        overlay_.paint_controls(world(), kWidth, kHeight);
        widgets_.paint(world(), clicks(), kWidth, kHeight);
        overlay_.paint_ads(world(), kWidth, kHeight);
        window_->draw_widgets();
        // The picture is taken before show(), since what the back buffer holds after a swap is
        // undefined.
        if (picture != nullptr) {
            // The running number gives each picture of a test a file of its own.
            const std::string path = folder_.path() + "/frame-" + std::to_string(pictures_++) + ".png";
            ASSERT_TRUE(window_->save_screenshot(path).ok());
            *picture = std::make_unique<Picture>(path);
            ASSERT_TRUE((*picture)->loaded()) << stbi_failure_reason();
        }
        window_->show();
    }

    /// A left-button event pushed into SDL's queue, as the mouse makes it, at window pixel (x, y). The
    /// display's pointer goes there too, since ImGui reads where it is.
    static void mouse(Uint32 type, float x, float y) {
        // The window comes from SDL's current graphics context, so this helper can be static and
        // needs no fixture member.
        SDL_WarpMouseInWindow(SDL_GL_GetCurrentWindow(), static_cast<int>(x), static_cast<int>(y));
        SDL_Event event{};
        event.type = type;
        // SDL_Event is a union, so only the part that belongs to the type may be filled in.
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = static_cast<Sint32>(x);
            event.motion.y = static_cast<Sint32>(y);
            // A motion event carries the buttons held during it; with the left one set it reads as
            // a drag and not as a bare move.
            event.motion.state = SDL_BUTTON_LMASK;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = static_cast<Sint32>(x);
            event.button.y = static_cast<Sint32>(y);
        }
        // 0: the overlay took it on its way in, as it takes the real mouse's.
        ASSERT_GE(SDL_PushEvent(&event), 0) << SDL_GetError();
    }

    // Reads the actions of the world as they stand after the last step, so a press just pushed
    // shows up only once frame() has run.
    bool held(Action action) { return PlayerActions::of(world())->held(action); }

    /// Window pixels of a place given in fractions of the screen from the bottom-left.
    static float px(float x) { return x * kWidth; }
    // Fractions count up from the bottom and pixels count down from the top, so py(0.2) is 0.8 x
    // 360 = 288.
    static float py(float y) { return (1.0f - y) * kHeight; }

    static inline VirtualDisplay* display_ = nullptr;
    // Holds the screenshots, and for the whole-game fixture the game's data as well.
    TemporaryFolder folder_{"overlay"};
    std::unique_ptr<DesktopWindow> window_;
    // Its callback uses overlay_ and widgets_, which are declared later and so would be destroyed
    // before it. TearDown drops it by hand for that reason.
    std::unique_ptr<SdlPointerFilter> pointer_;
    std::unique_ptr<SceneRenderer> renderer_;
    WidgetPainter widgets_;
    OverlayPainter overlay_;
    WindowEvents events_;  ///< what the last frame's poll saw reach the window
    int pictures_ = 0;
};

/// A test world of its own scene in the window, on a screen of the window's size.
class Overlay : public WindowRun {
protected:
    void SetUp() override {
        // The world's idea of the screen has to match the window, or places given in fractions and
        // ads measured in dots per inch would land elsewhere. The banner boxes below rest on the
        // 96 dpi.
        headless_device(w_.context()).set_screen(kWidth, kHeight, 96.0f);
        WindowRun::SetUp();
    }
    void TearDown() override {
        WindowRun::TearDown();
        // The installed network is kept by the SDK and not by this fixture, so it is cleared here
        // to leave none behind for the next test.
        AdsSdk::install(nullptr);
    }

    World& world() override { return w_.world(); }
    WidgetInput& clicks() override { return w_.widget_input(); }
    void step() override { w_.step_frames(1); }

    TestWorld w_;
};

// The map sits in the middle of the window, 288 pixels across: 1.44 pixels per world unit, so a marker
// 50 units away is 72 pixels from the middle.
constexpr float kMapMiddleX = kWidth * 0.5f;
// The map's area is 0.5 x 640 = 320 pixels wide and 0.8 x 360 = 288 high, and the smaller side
// sets its size. At 1.44 pixels a unit it shows 200 units, 100 to each side of the hero.
constexpr float kMapMiddleY = kHeight * 0.5f;
constexpr float kFiftyUnits = 72.0f;

// Each case puts an active soldier on one side of the hero and an inactive one exactly opposite. A
// map that turned the wrong way or drew inactive objects would show a dot where the picture must
// be dark.
TEST_F(Overlay, TheMinimapTurnsWithTheHeroAndLeavesOutTheMarkersOfInactiveObjects) {
    struct Case {
        const char* what;
        float hero_heading;  ///< degrees about the vertical, clockwise from +Z seen from above
        Vec3 soldier;        ///< where the one active soldier stands, from the hero
        float x;             ///< where its dot must be, pixels from the map's middle (right, down)
        float y;
        bool round = true;
    };
    // Pixels count downwards, so ahead is a negative y. A hero turned 90 degrees faces +X: a
    // soldier 50 units along +X is straight ahead at (0, -72), and one along +Z is at the left,
    // (-72, 0).
    const Case cases[] = {
        {"ahead, facing north", 0.0f, Vec3{0, 0, 50}, 0.0f, -kFiftyUnits},
        {"to the right, facing north", 0.0f, Vec3{50, 0, 0}, kFiftyUnits, 0.0f},
        {"ahead, facing east", 90.0f, Vec3{50, 0, 0}, 0.0f, -kFiftyUnits},
        {"north is on the left of a hero facing east", 90.0f, Vec3{0, 0, 50}, -kFiftyUnits, 0.0f},
        {"a square map", 0.0f, Vec3{0, 0, 50}, 0.0f, -kFiftyUnits, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both pointers are filled in while the scene is built and belong to this case's objects,
        // so they are declared afresh for each case.
        SceneObject* soldier = nullptr;
        MinimapView* map = nullptr;
        w_.load_scene(std::string("Map ") + c.what, [&](SceneBuilder& b) {
            SceneObject& hero = b.object("Hero");
            // The hero stands away from the origin on purpose. A map centred on the world instead
            // of on him would shift the dots by 10 x 1.44 = 14.4 pixels along each axis.
            hero.set_position(Vec3{10, 0, 10});
            hero.set_euler_angles(Vec3{0, c.hero_heading, 0});
            SceneObject& o = b.object("Minimap");
            o.add_component<ScreenRect>().area = ScreenArea{0.5f, 0.5f, 0.5f, 0.8f};
            map = &o.add_component<MinimapView>();
            map->round = c.round;
            map->targets.emplace_back(&hero);
            soldier = &b.object("Soldier");
            soldier->set_position(Vec3{10, 0, 10} + c.soldier);
            soldier->add_component<MinimapIcon>().icon = "soldier";
            // Where the soldier would be seen from a hero turned the other way round.
            SceneObject& away = b.object("Soldier Away");
            away.set_position(Vec3{10, 0, 10} - c.soldier);
            away.add_component<MinimapIcon>().icon = "soldier";
            away.set_active(false);
        });
        map->choose_target(0);
        std::unique_ptr<Picture> picture;
        frame(&picture);
        // The count takes in the soldier's dot alone; the hero's arrow, checked next, is not part
        // of it.
        EXPECT_EQ(overlay_.minimap().markers_drawn(), 1);
        EXPECT_TRUE(is_blue(picture->at(kMapMiddleX, kMapMiddleY + 2.0f)))
            << "the hero's arrow in the middle: " << picture->at(kMapMiddleX, kMapMiddleY + 2.0f);
        const Rgb dot = picture->at(kMapMiddleX + c.x, kMapMiddleY + c.y);
        EXPECT_TRUE(is_red(dot)) << "the soldier's dot: " << dot;
        const Rgb away = picture->at(kMapMiddleX - c.x, kMapMiddleY - c.y);
        EXPECT_TRUE(is_dark(away)) << "no dot for the inactive soldier: " << away;
        // 150 pixels up is just past the map's half height of 144. This also shows that the scene
        // behind is not dark, so the dark checks really see the map.
        EXPECT_FALSE(is_dark(picture->at(kMapMiddleX, kMapMiddleY - 150.0f))) << "the sky above the map";
        // 130 pixels along both axes is inside the square's corner and outside the disc.
        const Rgb corner = picture->at(kMapMiddleX - 130.0f, kMapMiddleY - 130.0f);
        // The point is about 184 pixels from the middle, beyond the disc's radius of 144, so it is
        // dark only when the map is square.
        EXPECT_EQ(is_dark(corner), !c.round) << "the frame's corner: " << corner;

        // The same scene is drawn again after the change, which shows that activity is looked at
        // frame by frame and not just when the scene loads.
        soldier->set_active(false);
        frame(&picture);
        EXPECT_EQ(overlay_.minimap().markers_drawn(), 0) << "a soldier gone inactive leaves the map";
        EXPECT_TRUE(is_dark(picture->at(kMapMiddleX + c.x, kMapMiddleY + c.y)));
    }
}

/// A shooter's controls in a control group, as a hero's controls are built.
class TouchOverlay : public Overlay {
protected:
    void SetUp() override {
        Overlay::SetUp();
        // A skip or a failed assertion in the base SetUp returns only from that function, and
        // without this check the lines below would draw into a window that is not there.
        if (IsSkipped() || HasFatalFailure()) return;
        w_.load_scene("Controls", [this](SceneBuilder& b) {
            SceneObject& o = b.object("Shooter Controls");
            group_ = &o.add_component<ControlGroup>();
            add_hero_touch_controls(b, o, HeroControlSet::Shooter);
        });
        // The controls are found by what they do and not by name, and the assertions below stop
        // the setup if either is missing.
        for (TouchButton* button : w_.world().find_objects_of_type<TouchButton>())
            if (button->action == Action::Jump) jump_ = button;
        for (TouchStick* stick : w_.world().find_objects_of_type<TouchStick>())
            if (stick->role == StickRole::Move) move_ = stick;
        ASSERT_NE(jump_, nullptr);
        ASSERT_NE(move_, nullptr);
        frame();  // the controls are drawn once, so the mouse knows where they are
    }

    // These three point at components owned by the scene and are valid only while that scene is
    // loaded.
    ControlGroup* group_ = nullptr;
    TouchButton* jump_ = nullptr;
    TouchStick* move_ = nullptr;
};

TEST_F(TouchOverlay, ALeftPressOnATouchButtonHoldsItsActionUntilTheButtonLetsGo) {
    std::unique_ptr<Picture> picture;
    frame(&picture);
    // The place is the button's middle and its size a fraction of the screen, so 0.35 of the width
    // to the left is still inside the half width of 0.5.
    const float x = px(jump_->place.x) - px(jump_->size.x) * 0.35f;  // off the label's letters
    const float y = py(jump_->place.y);
    const Rgb idle = picture->at(x, y);
    EXPECT_FALSE(is_yellow(idle)) << idle;
    EXPECT_EQ(overlay_.touch_controls().controls_drawn(), 6) << "two sticks and four buttons";

    mouse(SDL_MOUSEBUTTONDOWN, px(jump_->place.x), py(jump_->place.y));
    frame(&picture);
    EXPECT_TRUE(jump_->pressed());
    EXPECT_TRUE(held(Action::Jump));
    EXPECT_FALSE(events_.view_clicked) << "the press is the button's, not a click on the view";
    EXPECT_TRUE(is_yellow(picture->at(x, y))) << "shown pressed: " << picture->at(x, y);
    // No event is pushed before this frame, so the action has to last by itself and not just for
    // the frame of the press.
    frame();
    EXPECT_TRUE(held(Action::Jump)) << "held while the mouse button is down";

    mouse(SDL_MOUSEBUTTONUP, px(jump_->place.x), py(jump_->place.y));
    frame(&picture);
    EXPECT_FALSE(held(Action::Jump));
    EXPECT_FALSE(jump_->pressed());
    EXPECT_FALSE(is_yellow(picture->at(x, y)));

    mouse(SDL_MOUSEBUTTONDOWN, px(jump_->place.x), py(jump_->place.y));
    frame();
    ASSERT_TRUE(held(Action::Jump));
    SDL_Event focus_lost{};
    focus_lost.type = SDL_WINDOWEVENT;
    focus_lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // A result of 1 means that the event was queued. The pointer filter must let window events
    // through, or the poll would not learn of the lost focus.
    ASSERT_EQ(SDL_PushEvent(&focus_lost), 1);
    frame();
    EXPECT_FALSE(held(Action::Jump)) << "a window left with the button down never hears it come up";
    // The late release puts the mouse button up again before the next press, which starts a
    // separate check.
    mouse(SDL_MOUSEBUTTONUP, px(jump_->place.x), py(jump_->place.y));

    // The middle of the screen has no control, so the press should pass the overlay and reach the
    // window as a click on the view.
    mouse(SDL_MOUSEBUTTONDOWN, px(0.5f), py(0.5f));
    frame();
    EXPECT_TRUE(events_.view_clicked) << "a press on none of the controls is the game's";
    mouse(SDL_MOUSEBUTTONUP, px(0.5f), py(0.5f));
    frame();
    EXPECT_FALSE(held(Action::Fire));
}

// The press lands exactly on the jump button, so the only thing that makes it a shot is that the
// window holds the pointer.
TEST_F(TouchOverlay, WhileTheMouseLooksAroundItsPressesAreTheGamesShots) {
    if (!window_->capture_pointer(true)) GTEST_SKIP() << "the display does not hold the pointer";
    mouse(SDL_MOUSEBUTTONDOWN, px(jump_->place.x), py(jump_->place.y));
    frame();
    EXPECT_FALSE(jump_->pressed()) << "the hidden pointer presses no control";
    EXPECT_TRUE(held(Action::Fire));
    mouse(SDL_MOUSEBUTTONUP, px(jump_->place.x), py(jump_->place.y));
    frame();
    EXPECT_FALSE(held(Action::Fire));
    window_->capture_pointer(false);
}

TEST_F(TouchOverlay, DraggingInTheMoveStickMovesItsKnobAndTheHero) {
    const float middle_x = px(move_->place.x);
    const float middle_y = py(move_->place.y);
    // The stick's radius is a fraction of the screen's height, so it is turned into pixels with
    // the height for both axes.
    const float rim = move_->radius * kHeight;
    mouse(SDL_MOUSEBUTTONDOWN, middle_x, middle_y);
    frame();
    EXPECT_TRUE(move_->pressed());
    EXPECT_FALSE(events_.view_clicked) << "the press is the stick's";
    // The press is cut to whole pixels and may miss the exact middle by a fraction. The dead zone
    // turns that into a true zero, which is why an exact comparison works.
    EXPECT_EQ(PlayerActions::of(world())->move(), (ActionAxes{0.0f, 0.0f})) << "the dead zone";

    // Dragged past the rim, straight up: the knob stays on the rim and the hero walks forward.
    mouse(SDL_MOUSEMOTION, middle_x, middle_y - rim * 1.5f);
    std::unique_ptr<Picture> picture;
    frame(&picture);
    // The drag goes 1.5 radii, and the offset is held at 1, a full push.
    EXPECT_NEAR(move_->offset().y, 1.0f, 1e-3f);
    EXPECT_NEAR(PlayerActions::of(world())->move().y, 1.0f, 1e-3f);
    // The knob's middle sits on the rim, so a point at 0.95 of the radius falls on the knob
    // itself.
    EXPECT_TRUE(is_yellow(picture->at(middle_x, middle_y - rim * 0.95f))) << "the held knob at the rim";

    mouse(SDL_MOUSEBUTTONUP, middle_x, middle_y - rim * 1.5f);
    frame();
    EXPECT_FALSE(move_->pressed());
    EXPECT_EQ(PlayerActions::of(world())->move(), (ActionAxes{0.0f, 0.0f}));
}

// The cases separate two questions: whether the group catches a touch at all, and whether a caught
// touch does anything. The last case catches the press but is not interactable, so neither the
// button nor the game gets it.
TEST_F(TouchOverlay, TheControlGroupDecidesWhetherControlsAreDrawnAndWhatAPressOnThemDoes) {
    struct Case {
        const char* what;
        float opacity;
        bool interactable;
        bool catches_touches;
        int drawn;
        bool jump;     ///< the press holds the button's action
        bool to_game;  ///< the press went through to the game, a click on the view
    };
    const Case cases[] = {
        {"another hero's controls, hidden", 0.0f, false, false, 0, false, true},
        {"the current hero's controls", 1.0f, true, true, 6, true, false},
        {"seen but letting touches through", 1.0f, true, false, 6, false, true},
        {"seen and catching touches, not interactable", 1.0f, false, true, 6, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        group_->set_opacity(c.opacity);
        group_->interactable = c.interactable;
        group_->catches_touches = c.catches_touches;
        frame();
        EXPECT_EQ(overlay_.touch_controls().controls_drawn(), c.drawn);
        mouse(SDL_MOUSEBUTTONDOWN, px(jump_->place.x), py(jump_->place.y));
        frame();
        EXPECT_EQ(held(Action::Jump), c.jump);
        EXPECT_EQ(events_.view_clicked, c.to_game);
        mouse(SDL_MOUSEBUTTONUP, px(jump_->place.x), py(jump_->place.y));
        frame();
        // After the release neither action may stay held, whichever of them the press had set, so
        // the next case starts from rest.
        EXPECT_FALSE(held(Action::Jump));
        EXPECT_FALSE(held(Action::Fire));
    }
}

/// Counts the clicks of a widget's button.
class Clicks final : public Component {
public:
    int count = 0;
    void click() { ++count; }

    // No field is named, so the count is left out of whatever walks a component's fields.
    template <class V>
    void visit_fields(V&) {}
};

TEST_F(TouchOverlay, AWidgetsButtonOverATouchButtonTakesThePress) {
    SceneObject& pause = w_.world().create_object("Pause Button");
    ScreenRect& place = pause.add_component<ScreenRect>();
    // The widget takes the touch button's own place and size, so one point lies on both and only
    // their order decides who gets the press.
    place.area = ScreenArea{jump_->place.x, jump_->place.y, jump_->size.x, jump_->size.y};
    Clicks& clicks = pause.add_component<Clicks>();
    pause.add_component<Button>().onClick.push_back(ButtonAction::bind(clicks, &Clicks::click));
    mouse(SDL_MOUSEMOTION, px(jump_->place.x), py(jump_->place.y));
    frame();
    frame();  // the widget knows the mouse is over it
    mouse(SDL_MOUSEBUTTONDOWN, px(jump_->place.x), py(jump_->place.y));
    frame();
    EXPECT_FALSE(jump_->pressed());
    EXPECT_FALSE(held(Action::Jump));
    EXPECT_FALSE(events_.view_clicked) << "a press on a widget is the widget's";
    mouse(SDL_MOUSEBUTTONUP, px(jump_->place.x), py(jump_->place.y));
    // The click counts on release and not on press. Two frames are given for it to come through,
    // and the count of exactly 1 shows that neither frame repeats it.
    frame();
    frame();
    EXPECT_EQ(clicks.count, 1);
}

TEST_F(TouchOverlay, APanelOpenedOverTheLevelCoversTheTouchControlsAndKeepsPressesFromThem) {
    const float x = px(jump_->place.x) - px(jump_->size.x) * 0.35f;  // off the label's letters
    const float y = py(jump_->place.y);
    mouse(SDL_MOUSEBUTTONDOWN, px(jump_->place.x), py(jump_->place.y));
    std::unique_ptr<Picture> picture;
    frame(&picture);
    // This check comes first so that the later absence of yellow at the same point can be put down
    // to the panel.
    ASSERT_TRUE(is_yellow(picture->at(x, y))) << "the button shows pressed with nothing over it";
    mouse(SDL_MOUSEBUTTONUP, px(jump_->place.x), py(jump_->place.y));
    frame();

    SceneObject& panel = w_.world().create_object("Level Failed Panel");
    panel.add_component<ScreenRect>().area = ScreenArea{0.5f, 0.5f, 1.0f, 1.0f};  // the whole screen
    // The panel has an image and no button. At 0.9 opacity a little still shows through, yet it
    // must block presses like a solid one.
    panel.add_component<Image>().color = Color{0.0f, 0.0f, 0.0f, 0.9f};
    frame();  // the panel is drawn, so the mouse knows it is there
    mouse(SDL_MOUSEBUTTONDOWN, px(jump_->place.x), py(jump_->place.y));
    frame(&picture);
    EXPECT_FALSE(jump_->pressed()) << "the backdrop keeps the press from the control under it";
    EXPECT_FALSE(held(Action::Jump));
    EXPECT_FALSE(is_yellow(picture->at(x, y)))
        << "the control lies under the backdrop: " << picture->at(x, y);
    mouse(SDL_MOUSEBUTTONUP, px(jump_->place.x), py(jump_->place.y));
    frame();

    // The panel is made inactive and not destroyed, which alone has to uncover the controls.
    panel.set_active(false);
    frame();
    mouse(SDL_MOUSEBUTTONDOWN, px(jump_->place.x), py(jump_->place.y));
    frame();
    EXPECT_TRUE(held(Action::Jump)) << "with the panel gone the control is pressed again";
    mouse(SDL_MOUSEBUTTONUP, px(jump_->place.x), py(jump_->place.y));
    frame();
}

/// Writes down what the overlay hands it, and presses nothing: a recorded run's stand-in.
class PressLog final : public OverlayPresses {
public:
    void press_button(TouchButton& button) override { said("press", button); }
    void release_button(TouchButton& button) override { said("release", button); }
    void press_stick(TouchStick& stick, ActionAxes knob) override { said("stick", stick, knob); }
    void slide_stick(TouchStick& stick, ActionAxes knob) override { said("slide", stick, knob); }
    void lift_stick(TouchStick& stick) override { said("lift", stick); }
    void close_full_screen_ads() override { lines.push_back("close ads"); }

    std::vector<std::string> lines;

private:
    // Writes one line per call, such as "press Jump Button", with the knob added only for the two
    // stick calls that carry one.
    void said(const char* what, const Component& control, std::optional<ActionAxes> knob = std::nullopt) {
        std::ostringstream line;
        line << what << " " << control.object().name();
        // Tenths of a radius: the knob's place within the pixels the mouse lands on.
        if (knob) line << " " << std::lround(knob->x * 10.0f) << "," << std::lround(knob->y * 10.0f);
        lines.push_back(line.str());
    }
};

TEST_F(TouchOverlay, PressesSentElsewhereAreHandedOnInTheirOrderAndPressNothingThemselves) {
    PressLog log;
    // The log is a local object and the overlay only gets its address, so it has to be unhooked
    // again before the test ends.
    overlay_.send_presses_to(&log);
    const float middle_x = px(move_->place.x);
    const float middle_y = py(move_->place.y);
    const float rim = move_->radius * kHeight;
    mouse(SDL_MOUSEBUTTONDOWN, px(jump_->place.x), py(jump_->place.y));
    frame();
    EXPECT_FALSE(jump_->pressed()) << "the press waits for whoever it was handed to";
    EXPECT_FALSE(held(Action::Jump));
    EXPECT_FALSE(held(Action::Fire)) << "nor is it a shot";
    EXPECT_FALSE(events_.view_clicked);
    mouse(SDL_MOUSEBUTTONUP, px(jump_->place.x), py(jump_->place.y));
    frame();
    mouse(SDL_MOUSEBUTTONDOWN, middle_x, middle_y);
    frame();
    // Half a radius to the right and one and a half up is logged as "5,15". The knob is handed on
    // as far out as the finger is and not held at the rim.
    mouse(SDL_MOUSEMOTION, middle_x + rim * 0.5f, middle_y - rim * 1.5f);
    frame();
    EXPECT_FALSE(move_->pressed());
    mouse(SDL_MOUSEBUTTONUP, middle_x + rim * 0.5f, middle_y - rim * 1.5f);
    frame();
    overlay_.send_presses_to(nullptr);
    // The display's own pointer follows each event's warp a frame later, which repeats the finger's
    // last place as a slide.
    const auto repeats = [](const std::string& before, const std::string& after) {
        // The second test turns "stick Move Stick 0,0" into "slide Move Stick 0,0" by swapping the
        // first five letters, so a slide that only repeats the press counts as a repeat too.
        return after == before || (before.starts_with("stick ") && after == "slide" + before.substr(5));
    };
    // std::unique compares each line with the last one kept, so a whole run of repeats after one
    // press shrinks to the press.
    log.lines.erase(std::unique(log.lines.begin(), log.lines.end(), repeats), log.lines.end());
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"press Jump Button", "release Jump Button", "stick Move Stick 0,0",
                                        "slide Move Stick 5,15", "lift Move Stick"}));
    mouse(SDL_MOUSEBUTTONDOWN, px(jump_->place.x), py(jump_->place.y));
    frame();
    EXPECT_TRUE(held(Action::Jump)) << "with nowhere else to go, the press acts at once again";
    mouse(SDL_MOUSEBUTTONUP, px(jump_->place.x), py(jump_->place.y));
    frame();
}

/// Ads of the simulated network on screen.
class AdOverlay : public Overlay {
protected:
    // Leaves an ad loaded and asked to show; the caller's next frame is the first that draws it.
    // The handlers are set before the load so that no event of the ad is missed.
    void show(bool rewarded) {
        SimulatedAdNetworkSettings settings;
        settings.load_latency_frames = 1;
        settings.full_screen_frames = kWatchFrames;
        network_ =
            SimulatedAdNetwork::create(w_.context().main_thread_queue(), w_.context().device(), settings);
        AdsSdk::install(network_);
        ad_ = rewarded ? network_->create_rewarded("test-rewarded")
                       : network_->create_interstitial("test-full");
        AdEvents events;
        events.closed = [this] { ++closed_; };
        events.earned_reward = [this](const Reward&) { ++rewards_; };
        ad_->set_events(events);
        ad_->load(AdRequest{});
        // With a latency of one frame, this step is what finishes the load.
        frame();
        ASSERT_TRUE(ad_->is_loaded());
        ad_->show();
    }

    // The ad goes before the network that made it, and the SDK lets go before the fixture does.
    // TearDown calls this again after a test has done so, and resetting empty pointers does
    // nothing.
    void drop_ad() {
        ad_.reset();
        AdsSdk::install(nullptr);
        network_.reset();
    }

    void TearDown() override {
        drop_ad();
        Overlay::TearDown();
    }

    // How many frames a full-screen ad runs before it ends by itself; the frame counts in the
    // click test are built on it.
    static constexpr int kWatchFrames = 20;
    std::shared_ptr<SimulatedAdNetwork> network_;
    std::unique_ptr<FullScreenAd> ad_;
    int closed_ = 0;
    int rewards_ = 0;
};

TEST_F(AdOverlay, ABannerIsABoxOfItsSizeWhereItIsAnchoredAndNothingWhenItFailedToLoad) {
    struct Case {
        const char* what;
        double fill_rate;
        AdSize size;
        AdPosition anchor;
        PixelBox box;  ///< where its placeholder must be; none when it failed to load
    };
    // At 96 dpi a unit is 0.6 pixels: 320 x 50 units are 192 x 30 pixels, 300 x 250 are 180 x 150.
    const Case cases[] = {
        {"a banner at the bottom", 1.0, kStandardBannerSize, AdPosition::Bottom, {224, 330, 416, 360}},
        {"a medium rectangle top right", 1.0, kMediumRectangleSize, AdPosition::TopRight, {460, 0, 640, 150}},
        {"a banner that failed to load", 0.0, kStandardBannerSize, AdPosition::Bottom, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimulatedAdNetworkSettings settings;
        settings.load_latency_frames = 1;
        settings.fill_rate = c.fill_rate;
        network_ =
            SimulatedAdNetwork::create(w_.context().main_thread_queue(), w_.context().device(), settings);
        AdsSdk::install(network_);
        std::unique_ptr<BannerView> banner = network_->create_banner_view("test-banner", c.size, c.anchor);
        banner->load(AdRequest{});
        // The first frame lets the load finish, or fail when the fill rate is 0, and the second is
        // the one looked at.
        frame();
        std::unique_ptr<Picture> picture;
        frame(&picture);
        // The failed case has an empty box of zero width, which marks that nothing should be
        // drawn.
        const bool loaded = c.box.width() > 0.0f;
        EXPECT_EQ(overlay_.ads().boxes_drawn(), loaded ? 1 : 0);
        // Inside near each corner, off the label, and just outside each side.
        const PixelBox inside = loaded ? c.box : PixelBox{224, 330, 416, 360};
        for (const auto& [x, y] :
             {std::pair{inside.left + 4, inside.top + 4}, std::pair{inside.right - 4, inside.bottom - 4}})
            EXPECT_EQ(is_ad_box(picture->at(x, y)), loaded) << x << "," << y << ": " << picture->at(x, y);
        if (loaded) {
            // A box touching the top of the window has no pixel above it, so the point below is
            // read instead: for the rectangle that is 150 + 3 = 153.
            const float above = std::max(c.box.top - 3.0f, 0.0f);
            EXPECT_FALSE(is_ad_box(picture->at(c.box.left - 3.0f, c.box.middle_y())));
            EXPECT_FALSE(
                is_ad_box(picture->at(c.box.middle_x(), c.box.top > 0.0f ? above : c.box.bottom + 3.0f)));
        }
        // The banner goes before the network that created it, which drop_ad() then releases.
        banner.reset();
        drop_ad();
    }
}

TEST_F(AdOverlay, AClickOnTheCloseButtonClosesItAndTheGameGoesOn) {
    struct Case {
        const char* what;
        bool rewarded;
        int frames_before_click;  ///< frames on screen before the click; past the end: none
        int rewards;
    };
    // The last case waits kWatchFrames + 1 = 21 frames, one more than the ad runs, so the ad has
    // ended before the click is made.
    const Case cases[] = {
        {"an interstitial closed at once", false, 2, 0},
        {"a rewarded ad closed before its end pays nothing", true, 5, 0},
        {"a rewarded ad watched to its end pays and closes by itself", true, kWatchFrames + 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        closed_ = 0;
        rewards_ = 0;
        show(c.rewarded);
        std::unique_ptr<Picture> picture;
        frame(&picture);
        EXPECT_EQ(overlay_.ads().boxes_drawn(), 1);
        EXPECT_TRUE(is_dark(picture->at(px(0.2f), py(0.2f)))) << "the ad covers the window";
        // The button's place is worked out from the screen size alone, so the test asks the
        // painter for it and repeats no numbers.
        const PixelBox close = AdPainter::close_button(kWidth, kHeight);
        EXPECT_FALSE(is_dark(picture->at(close.left + 2.0f, close.top + 2.0f))) << "its close button";

        // Press and release are pushed within one frame, as a quick click would come.
        mouse(SDL_MOUSEBUTTONDOWN, px(0.5f), py(0.5f));
        mouse(SDL_MOUSEBUTTONUP, px(0.5f), py(0.5f));
        frame();
        EXPECT_FALSE(events_.view_clicked) << "a press on the ad is not the game's";
        EXPECT_EQ(closed_, 0) << "a press beside the close button does nothing";
        // Two frames have already been on screen, so the count starts at 2: a value of 5 draws
        // three more. An ad that ends by itself stops the loop early.
        for (int i = 2; i < c.frames_before_click && closed_ == 0; ++i)
            frame();
        // Handed elsewhere (a recording), the click closes nothing itself.
        PressLog log;
        overlay_.send_presses_to(&log);
        mouse(SDL_MOUSEBUTTONDOWN, close.middle_x(), close.middle_y());
        mouse(SDL_MOUSEBUTTONUP, close.middle_x(), close.middle_y());
        frame();
        frame();
        overlay_.send_presses_to(nullptr);
        // An ad watched to its end is gone by now, so the logged click has no ad to close and
        // there is nothing to compare.
        if (closed_ == 0) {
            EXPECT_EQ(log.lines, std::vector<std::string>{"close ads"});
            EXPECT_EQ(overlay_.ads().boxes_drawn(), 1);
        }
        // The same click once more, now with presses acting directly. An ad that ended by itself
        // has been counted already, and this click must not count it twice.
        mouse(SDL_MOUSEBUTTONDOWN, close.middle_x(), close.middle_y());
        mouse(SDL_MOUSEBUTTONUP, close.middle_x(), close.middle_y());
        const std::uint64_t before = w_.world().frame_count();
        frame();
        frame();
        EXPECT_EQ(closed_, 1) << "closed by the click, or by itself at its end";
        // With the two frames above, these 19 pass the ad's own length of 20, so an end still due
        // after the click would show up as a second closing.
        for (int i = 2; i < kWatchFrames + 1; ++i)
            frame();
        frame(&picture);
        EXPECT_EQ(closed_, 1) << "its own end after the click closes nothing more";
        EXPECT_EQ(rewards_, c.rewards);
        EXPECT_EQ(overlay_.ads().boxes_drawn(), 0);
        EXPECT_FALSE(is_dark(picture->at(px(0.2f), py(0.2f))))
            << "the scene is back: " << picture->at(px(0.2f), py(0.2f));
        // Two frames, then 19, then the one with the picture make 22, which is kWatchFrames + 2:
        // the world missed no step while the ad was closing.
        EXPECT_EQ(w_.world().frame_count(), before + kWatchFrames + 2) << "the world steps on";
        drop_ad();
    }
}

/// The whole game, played by the autoplay bot, in the window.
class GameOverlay : public WindowRun {
protected:
    void SetUp() override {
        WindowRun::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        HeadlessGameOptions options;
        // The game keeps its data in the test's own folder, so nothing is shared with another run.
        options.data_folder = folder_.path();
        options.quiet = true;
        options.driver = make_autoplay_bot(1);
        options.screen_width = kWidth;
        options.screen_height = kHeight;
        // The game is given both streams, so they are declared before it and outlive it.
        game_ = std::make_unique<HeadlessGame>(std::move(options), out_, err_);
        ASSERT_TRUE(game_->ready()) << err_.str();
    }
    void TearDown() override {
        // The filter's callback asks for world(), which reads game_, so the filter has to be gone
        // before the game is.
        pointer_.reset();
        // After a skip or a failed setup there is no game, and finish() is called only on one that
        // was made.
        if (game_) {
            EXPECT_EQ(game_->finish(), 0) << err_.str();
        }
        game_.reset();
        WindowRun::TearDown();
    }

    World& world() override { return game_->world(); }
    WidgetInput& clicks() override { return game_->widget_input(); }
    void step() override { ASSERT_TRUE(game_->run_frame()); }

    /// The interstitial on screen, if there is one.
    static std::optional<AdState> interstitial_on_screen() {
        std::vector<AdState> ads;
        AdsSdk::current()->live_ads(ads);
        for (const AdState& ad : ads)
            if (ad.kind == AdKind::Interstitial && ad.showing) return ad;
        return std::nullopt;
    }

    std::ostringstream out_;
    std::ostringstream err_;
    std::unique_ptr<HeadlessGame> game_;
};

TEST_F(GameOverlay, TheLoadingScreensInterstitialClosesWithAClickAndTheGameGoesOn) {
    // The bot plays through the menus and a level; every second loading screen shows an interstitial.
    for (int i = 0; i < 4000 && !interstitial_on_screen(); ++i)
        step();
    const std::optional<AdState> shown = interstitial_on_screen();
    ASSERT_TRUE(shown) << "no interstitial in the bot's first 4000 frames";
    std::unique_ptr<Picture> picture;
    frame(&picture);
    EXPECT_TRUE(is_dark(picture->at(px(0.3f), py(0.3f))))
        << "the ad covers the game: " << picture->at(px(0.3f), py(0.3f));
    // The list of ads on screen is asked of the simulated network itself, so the SDK's current
    // network has to be one.
    const auto* network = dynamic_cast<SimulatedAdNetwork*>(AdsSdk::current());
    ASSERT_NE(network, nullptr);
    int banners = 0;
    for (const AdRectangle& banner : network->on_screen_ads()) {
        if (banner.kind != AdKind::Banner) continue;
        ++banners;
        // Eight pixels in from the banner's top-left corner, a point that would show the banner's
        // own colour if it were painted over the ad.
        const Rgb under = picture->at(static_cast<float>(banner.x + 8), static_cast<float>(banner.y + 8));
        EXPECT_TRUE(is_dark(under)) << "the loading screen's " << banner.unit_id
                                    << " lies under the ad: " << under;
    }
    // Without this check the loop above would pass just as well with no banner on screen.
    EXPECT_GT(banners, 0) << "the loading screen shows its medium rectangle";

    const PixelBox close = AdPainter::close_button(kWidth, kHeight);
    mouse(SDL_MOUSEBUTTONDOWN, close.middle_x(), close.middle_y());
    mouse(SDL_MOUSEBUTTONUP, close.middle_x(), close.middle_y());
    frame();
    frame();
    EXPECT_FALSE(interstitial_on_screen()) << "closed at the next hand-over, long before its own end";
    // The game's close handler asks for the next interstitial at once, as it does when the simulated
    // player closes one.
    std::vector<AdState> ads;
    AdsSdk::current()->live_ads(ads);
    // The closed ad may still be listed, so the next one is told apart from it by its handle.
    const auto next = std::find_if(ads.begin(), ads.end(), [&](const AdState& ad) {
        return ad.kind == AdKind::Interstitial && !(ad.handle == shown->handle);
    });
    ASSERT_NE(next, ads.end());
    EXPECT_EQ(next->loads, 1);

    // The name is copied, since the scene may change within any of the frames that follow.
    const std::string from = world().scene_name();
    for (int i = 0; i < 600 && world().scene_name() == from; ++i)
        frame();
    EXPECT_NE(world().scene_name(), from) << "the loading screen goes on to the next scene";
    // A fresh picture is taken in the new scene, at the same point that was dark under the ad.
    frame(&picture);
    EXPECT_FALSE(is_dark(picture->at(px(0.3f), py(0.3f)))) << picture->at(px(0.3f), py(0.3f));
}

#else

// Keeps a test of this name in builds without a window, where it reports a skip and does not
// silently vanish.
TEST(Overlay, NeedsTheDesktopBuild) { GTEST_SKIP() << "this build has no window"; }

#endif

}  // namespace
}  // namespace hero_city
