// The widget model drawn in a real window on a virtual display: what a player may not see is left
// out, text keeps to its rectangle, rings fill clockwise, the layout follows the screen's size, and a
// panel darkens the level under it. Without a display: a click lands on the topmost widget only.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/program_run.h"
#include "support/screen_colours.h"
#include "support/temporary_folder.h"

#if HERO_CITY_DESKTOP
#include <imgui.h>
#include <stb_image.h>

#include "app/scene_cues_reader.h"
#include "backends/desktop/desktop_window.h"
#include "backends/desktop/scene_renderer.h"
#include "backends/desktop/settings_panel.h"
#include "backends/desktop/widget_painter.h"
#include "level/game_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/control_group.h"
#include "platform/ui/image.h"
#include "platform/ui/panel_switch.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/text_label.h"
#include "support/gameplay_run.h"
#include "support/test_world.h"
#endif

namespace hero_city {
namespace {

#if HERO_CITY_DESKTOP

constexpr int kWidth = 640;
constexpr int kHeight = 360;
/// Set in the copy of this program that runs one test under its own virtual display.
constexpr const char* kOnDisplay = "HERO_CITY_TEST_ON_DISPLAY";

/// One frame as the window shows it.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    /// The pixel at window pixel (`x`, `y`) from the top-left.
    Rgb pixel(int x, int y) const {
        const unsigned char* at = rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
        return {at[0], at[1], at[2]};
    }
    /// The pixel at a place given as fractions of the screen from the bottom-left, as widgets are placed.
    Rgb at(float x, float y) const {
        return pixel(static_cast<int>(x * static_cast<float>(width)),
                     static_cast<int>((1.0f - y) * static_cast<float>(height)));
    }
};

/// In the first copy of the program each test starts itself again under xvfb-run and reports how it
/// went; in that second copy it opens the window and runs for real.
class PainterOnDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv(kOnDisplay) != nullptr) {
            Result<std::unique_ptr<DesktopWindow>> opened = DesktopWindow::open({kWidth, kHeight, "test"});
            ASSERT_TRUE(opened.ok()) << opened.error();
            window_ = std::move(opened.value());
            renderer_ = std::make_unique<SceneRenderer>();  // needs the window's GL context
            return;
        }
        if (!std::filesystem::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
        const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
        // No sound card and no GPU on a test machine: SDL's silent driver and Mesa's software GL.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        setenv(kOnDisplay, "1", 1);
        const ProgramRun run = run_program(
            {"xvfb-run", "-a", "-s", "-screen 0 1280x720x24", std::filesystem::read_symlink("/proc/self/exe"),
             std::string("--gtest_filter=") + test.test_suite_name() + "." + test.name()},
            temporary_.path() + "/out.txt", temporary_.path() + "/err.txt");
        unsetenv(kOnDisplay);
        EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
    }

    /// False in the first copy, whose test has nothing more to do.
    bool on_display() const { return window_ != nullptr; }

    /// Draws `world` (its scene, then its widgets) on a `width` by `height` screen and reads it back.
    /// `over` draws the window's own panels over the widgets, as the game's run does.
    Screenshot shot(World& world, int width = kWidth, int height = kHeight,
                    const std::function<void()>& over = {}) {
        window_->begin_frame();
        renderer_->draw(world, cues_.read(world), kWidth, kHeight);
        painter_.paint(world, clicks_, width, height);
        if (over) over();
        window_->draw_widgets();
        const std::string path = temporary_.path() + "/shot.png";
        const Status saved = window_->save_screenshot(path);
        EXPECT_TRUE(saved.ok()) << saved.error();
        window_->show();
        Screenshot out;
        int channels = 0;
        unsigned char* pixels = stbi_load(path.c_str(), &out.width, &out.height, &channels, 3);
        if (pixels == nullptr) {
            ADD_FAILURE() << stbi_failure_reason();
            return out;
        }
        out.rgb.assign(pixels, pixels + static_cast<std::size_t>(out.width) * out.height * 3);
        stbi_image_free(pixels);
        return out;
    }

    TemporaryFolder temporary_{"painter"};
    std::unique_ptr<DesktopWindow> window_;
    std::unique_ptr<SceneRenderer> renderer_;
    SceneCuesReader cues_;
    WidgetPainter painter_;
    WidgetInput clicks_;
};

/// A red square in the middle of the screen, under a panel.
struct RedSquare {
    SceneObject* panel = nullptr;
    SceneObject* widget = nullptr;
    ScreenRect* place = nullptr;
    Image* image = nullptr;
};

RedSquare red_square(SceneBuilder& b, ScreenArea area = {0.5f, 0.5f, 0.3f, 0.3f}) {
    RedSquare s;
    s.panel = &b.object("Panel");
    s.widget = &b.object("Square", s.panel);
    s.place = &s.widget->add_component<ScreenRect>();
    s.place->area = area;
    s.image = &s.widget->add_component<Image>();
    s.image->color = kOpaqueRed;
    return s;
}

TEST_F(PainterOnDisplay, WidgetsAPlayerCannotSeeAreNotDrawn) {
    if (!on_display()) return;
    const struct {
        const char* what;
        std::function<void(RedSquare&)> change;
        bool seen;
    } cases[] = {
        {"shown", [](RedSquare&) {}, true},
        {"its object inactive", [](RedSquare& s) { s.widget->set_active(false); }, false},
        {"its panel hidden", [](RedSquare& s) { s.panel->set_active(false); }, false},
        {"its panel's control group at zero opacity",
         [](RedSquare& s) { s.panel->add_component<ControlGroup>().set_opacity(0.0f); }, false},
        {"its place switched off", [](RedSquare& s) { s.place->set_enabled(false); }, false},
        {"its image switched off", [](RedSquare& s) { s.image->set_enabled(false); }, false},
        {"its colour fully transparent", [](RedSquare& s) { s.image->color.a = 0.0f; }, false},
        {"a bar filled to nothing", [](RedSquare& s) { s.image->set_fill_amount(0.0f); }, false},
        {"its place no number", [](RedSquare& s) { s.place->area.x = std::nanf(""); }, false},
        {"its place endless", [](RedSquare& s) { s.place->area.width = INFINITY; }, false},
        {"its place of no width", [](RedSquare& s) { s.place->area.width = 0.0f; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        RedSquare square;
        w.load_scene("Widgets", [&](SceneBuilder& b) { square = red_square(b); });
        c.change(square);
        const Screenshot s = shot(w.world());
        const Rgb corner = s.at(0.02f, 0.02f);
        const Rgb middle = s.at(0.5f, 0.5f);
        if (c.seen)
            EXPECT_TRUE(is_red(middle)) << middle.r << "," << middle.g << "," << middle.b;
        else
            EXPECT_EQ(middle, corner) << middle.r << "," << middle.g << "," << middle.b;
    }
}

TEST_F(PainterOnDisplay, TheLayoutFollowsTheScreensSize) {
    if (!on_display()) return;
    TestWorld w;
    w.load_scene("Widgets", [](SceneBuilder& b) { red_square(b, {0.75f, 0.75f, 0.1f, 0.1f}); });
    // The window's full size, then half of it, as after the player made the window smaller.
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const int width = kWidth / scale;
        const int height = kHeight / scale;
        const Screenshot s = shot(w.world(), width, height);
        EXPECT_TRUE(is_red(s.pixel(width * 3 / 4, height / 4)));
        EXPECT_FALSE(is_red(s.pixel(width * 3 / 4 + width / 10, height / 4)));
        if (scale == 2) {
            EXPECT_FALSE(is_red(s.pixel(kWidth * 3 / 4, kHeight / 4)));
        }
    }
}

TEST_F(PainterOnDisplay, AFullScreenPictureReachesTheScreensEdges) {
    if (!on_display()) return;
    TestWorld w;
    w.load_scene("Widgets", [](SceneBuilder& b) { red_square(b, {0.5f, 0.5f, 1.0f, 1.0f}); });
    const Screenshot s = shot(w.world());
    for (const auto& [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}})
        EXPECT_TRUE(is_red(s.pixel(x, y))) << "at " << x << "," << y;
}

TEST_F(PainterOnDisplay, TextThatDoesNotFitKeepsToItsRectangle) {
    if (!on_display()) return;
    TestWorld w;
    const ScreenArea area{0.5f, 0.5f, 0.2f, 0.08f};
    w.load_scene("Widgets", [&](SceneBuilder& b) {
        SceneObject& o = b.object("Label");
        o.add_component<ScreenRect>().area = area;
        o.add_component<TextLabel>().text =
            "Destroy 5 of the cars carrying evil cards before 5 get away. Spare the civilian cars, and then "
            "free every hero the gangsters hold in the harbour before the time runs out";
    });
    const Screenshot s = shot(w.world());
    const Rgb sky = s.at(0.02f, 0.02f);
    const int left = static_cast<int>((area.x - area.width / 2) * kWidth);
    const int right = static_cast<int>((area.x + area.width / 2) * kWidth);
    const int top = static_cast<int>((1.0f - area.y - area.height / 2) * kHeight);
    const int bottom = static_cast<int>((1.0f - area.y + area.height / 2) * kHeight);
    int inked = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            inked += is_white(s.pixel(x, y)) ? 1 : 0;
    EXPECT_GT(inked, 50) << "the text is drawn";
    // A band of a few pixels round the rectangle stays as the sky.
    for (int y = top - 6; y < bottom + 6; ++y)
        for (int x = left - 6; x < right + 6; ++x) {
            const bool inside = x >= left - 1 && x <= right && y >= top - 1 && y <= bottom;
            if (!inside) {
                ASSERT_EQ(s.pixel(x, y), sky) << "at " << x << "," << y;
            }
        }
}

/// White pixels in `area` (fractions from the bottom-left).
std::vector<std::pair<int, int>> white_in(const Screenshot& s, const ScreenArea& area) {
    std::vector<std::pair<int, int>> white;
    for (int y = static_cast<int>((1.0f - area.y - area.height / 2) * s.height);
         y < static_cast<int>((1.0f - area.y + area.height / 2) * s.height); ++y)
        for (int x = static_cast<int>((area.x - area.width / 2) * s.width);
             x < static_cast<int>((area.x + area.width / 2) * s.width); ++x)
            if (is_white(s.pixel(x, y))) white.emplace_back(x, y);
    return white;
}

TEST_F(PainterOnDisplay, TypedLettersAreDrawnWhereTheWholeTextWillShowThem) {
    if (!on_display()) return;
    const ScreenArea area{0.5f, 0.5f, 0.45f, 0.4f};
    const std::string whole =
        "An emergency situation being reported. Enemies surrounded important buildings. Free those buildings";
    TestWorld w;
    TextLabel* label = nullptr;
    w.load_scene("Widgets", [&](SceneBuilder& b) {
        SceneObject& o = b.object("Briefing");
        o.add_component<ScreenRect>().area = area;
        label = &o.add_component<TextLabel>();
    });
    label->text = whole;
    const Screenshot typed_out = shot(w.world());
    const struct {
        const char* what;
        std::size_t letters;
    } cases[] = {{"half of the first line", 12}, {"into the second line", 50}, {"all but the last word", 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        label->text = whole.substr(0, c.letters);
        label->layout_text = whole;
        const std::vector<std::pair<int, int>> white = white_in(shot(w.world()), area);
        ASSERT_GT(white.size(), 40u) << "the typed letters are drawn";
        std::size_t moved = 0;
        for (const auto& [x, y] : white)
            if (!is_white(typed_out.pixel(x, y))) ++moved;
        EXPECT_LT(moved, white.size() / 50) << "of " << white.size() << " white pixels";
    }
    // A text some other code wrote over the typing is laid out by itself.
    label->text = "Level cleared";
    label->layout_text = whole;
    const std::vector<std::pair<int, int>> over_typing = white_in(shot(w.world()), area);
    label->layout_text.clear();
    EXPECT_EQ(over_typing, white_in(shot(w.world()), area));
}

TEST_F(PainterOnDisplay, ARingFillsClockwiseFromTheTop) {
    if (!on_display()) return;
    // A square on screen: 180 pixels across.
    const ScreenArea area{0.5f, 0.5f, 180.0f / kWidth, 0.5f};
    const float r = 90.0f * (1.0f - 0.14f) / kWidth;  // the middle of the ring's width, across
    const float up = 90.0f * (1.0f - 0.14f) / kHeight;
    const struct {
        float fill;
        float x;
        float y;
        bool gold;
        const char* where;
    } cases[] = {
        {0.25f, 0.5f + r * 0.7071f, 0.5f + up * 0.7071f, true, "a quarter: half past one"},
        {0.25f, 0.5f, 0.5f - up, false, "a quarter: six o'clock"},
        {0.25f, 0.5f - r, 0.5f, false, "a quarter: nine o'clock"},
        {0.75f, 0.5f - r, 0.5f - 0.01f, true, "three quarters: just before nine o'clock"},
        {0.75f, 0.5f - r * 0.7071f, 0.5f + up * 0.7071f, false, "three quarters: half past ten"},
        {0.0f, 0.5f + r * 0.7071f, 0.5f + up * 0.7071f, false, "empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        TestWorld w;
        w.load_scene("Widgets", [&](SceneBuilder& b) {
            SceneObject& o = b.object("Ring");
            o.add_component<ScreenRect>().area = area;
            Image& ring = o.add_component<Image>();
            ring.sprite = std::make_shared<const Picture>(Picture{"Countdown Ring"});
            ring.set_fill_amount(c.fill);
        });
        const Screenshot s = shot(w.world());
        const Rgb seen = s.at(c.x, c.y);
        EXPECT_EQ(is_gold(seen), c.gold) << seen.r << "," << seen.g << "," << seen.b;
    }
}

TEST_F(PainterOnDisplay, TheLevelFailedPanelDarkensTheLevelUnderIt) {
    if (!on_display()) return;
    GameplayRun run({.level = 7});
    ASSERT_TRUE(run.click("Objective Dialog", "Close Button"));
    run.w.step_frames(2);
    GameManager::Instance().GameLoose(0);
    run.w.step_seconds(2.5);
    SceneObject& panel = run.object("LevelFailed");
    ASSERT_TRUE(run.shown("LevelFailed"));
    const Screenshot failed = shot(run.w.world());
    // The same frame without the panel: what lies under it.
    panel.set_active(false);
    const Screenshot playing = shot(run.w.world());

    const struct {
        const char* what;
        float x;
        float y;
    } under[] = {{"the health bar", 0.1f, 0.93f}, {"the hero", 0.4f, 0.18f}, {"the street", 0.1f, 0.1f}};
    for (const auto& p : under) {
        SCOPED_TRACE(p.what);
        const Rgb was = playing.at(p.x, p.y);
        const Rgb is = failed.at(p.x, p.y);
        EXPECT_TRUE(darkened(was, is, 0.6f))
            << was.r << "," << was.g << "," << was.b << " -> " << is.r << "," << is.g << "," << is.b;
    }
    // The panel's own buttons lie over the backdrop, undimmed.
    EXPECT_FALSE(is_button_blue(playing.at(0.31f, 0.32f)));
    EXPECT_TRUE(is_button_blue(failed.at(0.31f, 0.32f)));
    EXPECT_TRUE(is_button_blue(failed.at(0.55f, 0.32f)));
}

TEST_F(PainterOnDisplay, TheSettingsOpenerIsThePauseMenusLastRowClearOfItsButtons) {
    if (!on_display()) return;
    GameplayRun run({.level = 1});
    ASSERT_TRUE(run.click("Objective Dialog", "Close Button"));
    run.w.step_frames(2);
    ASSERT_TRUE(run.click("Canvas", "Pause Button"));
    run.w.step_frames(2);
    ASSERT_TRUE(run.shown("PauseMenu"));
    const Screenshot s =
        shot(run.w.world(), kWidth, kHeight, [] { SettingsPanel::draw_opener(kWidth, kHeight); });
    const struct {
        const char* what;
        float y;
        bool blue;
    } column[] = {
        {"Resume", 0.58f, true},
        {"Retry", 0.45f, true},
        {"Help", 0.32f, true},
        {"Exit", 0.19f, true},
        {"between Exit and the opener", 0.12f, false},
        {"the opener", 0.06f, true},
        {"below the opener", 0.005f, false},
        {"the top of the screen", 0.98f, false},
    };
    for (const auto& place : column) {
        SCOPED_TRACE(place.what);
        // Left of the captions, whose letters are white.
        const Rgb seen = s.at(0.41f, place.y);
        EXPECT_EQ(is_button_blue(seen), place.blue) << seen.r << "," << seen.g << "," << seen.b;
    }
    int caption = 0;
    for (int y = static_cast<int>(0.92f * kHeight); y < static_cast<int>(0.96f * kHeight); ++y)
        for (int x = static_cast<int>(0.4f * kWidth); x < static_cast<int>(0.6f * kWidth); ++x)
            caption += is_white(s.pixel(x, y)) ? 1 : 0;
    EXPECT_GT(caption, 40) << "its caption is written across its middle";
}

/// Gold pixels in each tenth of the screen's height at its middle column, top to bottom.
std::vector<int> gold_by_height(const Screenshot& s) {
    std::vector<int> tenths(10, 0);
    for (int y = 0; y < s.height; ++y)
        for (int x = s.width / 2 - 20; x < s.width / 2 + 20; ++x)
            if (is_gold(s.pixel(x, y))) ++tenths[static_cast<std::size_t>(y * 10 / s.height)];
    return tenths;
}

TEST_F(PainterOnDisplay, TheCollectedCoinRisesWhileItShows) {
    if (!on_display()) return;
    TestWorld w;
    SceneObject* coin = nullptr;
    w.load_scene("Widgets", [&](SceneBuilder& b) {
        coin = &b.object("Coins Collect");
        coin->add_component<ScreenRect>().area = {0.5f, 0.5f, 0.1f, 0.8f};
        coin->add_component<Image>().sprite = std::make_shared<const Picture>(Picture{"Coin Burst"});
    });
    const std::vector<int> shown = gold_by_height(shot(w.world()));
    w.step_seconds(0.45);
    const std::vector<int> later = gold_by_height(shot(w.world()));
    // The rectangle runs from a tenth of the screen's height to nine tenths.
    EXPECT_GT(shown[8], 0) << "it starts at the rectangle's foot";
    EXPECT_EQ(shown[1], 0);
    EXPECT_GT(later[1], 0) << "and rises to its head";
    EXPECT_EQ(later[8], 0);

    // Shown again later, it starts again from the foot.
    coin->set_active(false);
    shot(w.world());
    coin->set_active(true);
    EXPECT_GT(gold_by_height(shot(w.world()))[8], 0);
}

TEST_F(PainterOnDisplay, TheBriefingGrowsAsItIsTyped) {
    if (!on_display()) return;
    GameplayRun run({.level = 3});
    const auto inked = [&] {
        const Screenshot s = shot(run.w.world());
        int count = 0;
        // The briefing's rectangle in the dialogue's middle.
        for (int y = static_cast<int>(0.23f * kHeight); y < static_cast<int>(0.65f * kHeight); ++y)
            for (int x = static_cast<int>(0.14f * kWidth); x < static_cast<int>(0.86f * kWidth); ++x)
                count += is_white(s.pixel(x, y)) ? 1 : 0;
        return count;
    };
    run.w.step_frames(10);
    const int early = inked();
    run.w.step_frames(60);
    const int later = inked();
    EXPECT_GT(early, 0);
    EXPECT_GT(later, early * 2) << early;
}

/// ImGui with its own font and a screen of the window's size but no window: the painter lays widgets
/// out and routes the mouse without drawing anything.
class PainterClicks : public ::testing::Test {
protected:
    void SetUp() override {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(kWidth, kHeight);
        io.DeltaTime = 1.0f / 60.0f;
        unsigned char* pixels = nullptr;
        int w = 0;
        int h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    void TearDown() override { ImGui::DestroyContext(); }

    /// One painted frame with the mouse at `at` (pixels from the top-left), its left button `down`.
    /// True when ImGui wanted the mouse in that frame, which keeps it from the game's fire and look.
    bool frame(TestWorld& w, ImVec2 at, bool down) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = at;
        io.MouseDown[0] = down;
        ImGui::NewFrame();
        painter_.paint(w.world(), w.widget_input(), kWidth, kHeight);
        const bool wanted = io.WantCaptureMouse && (ImGui::IsAnyItemHovered() || ImGui::IsAnyItemActive());
        ImGui::EndFrame();
        w.step_frames(1);
        return wanted;
    }
    /// A press and a release at `at`.
    void click(TestWorld& w, ImVec2 at) {
        frame(w, at, true);
        frame(w, at, false);
    }

    WidgetPainter painter_;
};

/// Two buttons, each opening its own marker when clicked: "Under" over the whole screen and, in a
/// dialogue whose backdrop lies over it, "Over" in the middle.
struct Dialogue {
    SceneObject* panel = nullptr;
    SceneObject* under_clicked = nullptr;
    SceneObject* over_clicked = nullptr;
    ControlGroup* group = nullptr;
};

Dialogue dialogue(SceneBuilder& b) {
    Dialogue d;
    const auto button = [&b](const char* name, SceneObject* parent, ScreenArea area) {
        SceneObject& marker = b.object(std::string(name) + " Clicked");
        marker.set_active(false);
        SceneObject& o = b.object(name, parent);
        o.add_component<ScreenRect>().area = area;
        PanelSwitch& opens = o.add_component<PanelSwitch>();
        opens.panel = marker;
        o.add_component<Button>().onClick = {ButtonAction::bind(opens, &PanelSwitch::open)};
        return &marker;
    };
    d.under_clicked = button("Under", nullptr, {0.5f, 0.5f, 1.0f, 1.0f});
    d.panel = &b.object("Dialogue");
    d.panel->add_component<ScreenRect>().area = {0.5f, 0.5f, 1.0f, 1.0f};
    d.panel->add_component<Image>().sprite = std::make_shared<const Picture>(Picture{"Dialogue Background"});
    d.group = &d.panel->add_component<ControlGroup>();
    d.over_clicked = button("Over", d.panel, {0.5f, 0.5f, 0.2f, 0.2f});
    return d;
}

const ImVec2 kMiddle(kWidth / 2, kHeight / 2);
const ImVec2 kCorner(10, 10);

TEST_F(PainterClicks, AClickLandsOnTheTopmostWidgetUnderTheMouseOnly) {
    const struct {
        const char* what;
        std::function<void(Dialogue&)> change;
        ImVec2 at;
        bool under;
        bool over;
    } cases[] = {
        {"on the dialogue's button", [](Dialogue&) {}, kMiddle, false, true},
        {"on the backdrop, over the button below", [](Dialogue&) {}, kCorner, false, false},
        {"with the dialogue hidden", [](Dialogue& d) { d.panel->set_active(false); }, kMiddle, true, false},
        {"through a dialogue that lets touches through",
         [](Dialogue& d) { d.group->catches_touches = false; }, kCorner, true, false},
        {"on a dialogue that cannot be used", [](Dialogue& d) { d.group->interactable = false; }, kMiddle,
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        Dialogue d;
        w.load_scene("Widgets", [&](SceneBuilder& b) { d = dialogue(b); });
        c.change(d);
        click(w, c.at);
        EXPECT_EQ(d.under_clicked->active_self(), c.under);
        EXPECT_EQ(d.over_clicked->active_self(), c.over);
    }
}

TEST_F(PainterClicks, TheMouseIsTheWidgetsOnlyOverAButton) {
    const struct {
        const char* what;
        ImVec2 at;
        bool widgets;
    } places[] = {
        {"on the dialogue's button", kMiddle, true},
        {"on the backdrop", kCorner, false},
        {"off the screen", ImVec2(-50, -50), false},
    };
    TestWorld w;
    w.load_scene("Widgets", [](SceneBuilder& b) { dialogue(b); });
    for (const auto& p : places) {
        SCOPED_TRACE(p.what);
        // ImGui places what is under the mouse from the frame before.
        frame(w, p.at, false);
        EXPECT_EQ(frame(w, p.at, false), p.widgets);
    }
}

TEST_F(PainterClicks, APressLetGoOffItsButtonClicksNothing) {
    TestWorld w;
    Dialogue d;
    w.load_scene("Widgets", [&](SceneBuilder& b) { d = dialogue(b); });
    d.panel->set_active(false);
    frame(w, kMiddle, true);
    frame(w, kMiddle, true);
    frame(w, kCorner, false);  // still on "Under", but the press began there too: it counts
    EXPECT_TRUE(d.under_clicked->active_self());

    d.under_clicked->set_active(false);
    d.panel->set_active(true);
    frame(w, kCorner, true);   // down on the backdrop
    frame(w, kMiddle, false);  // up on "Over"
    EXPECT_FALSE(d.over_clicked->active_self());
    EXPECT_FALSE(d.under_clicked->active_self());
}

#else

TEST(PainterOnDisplay, NeedsTheDesktopBuild) { GTEST_SKIP() << "this build has no window"; }
TEST(PainterClicks, NeedsTheDesktopBuild) { GTEST_SKIP() << "this build has no window"; }

#endif

}  // namespace
}  // namespace hero_city
