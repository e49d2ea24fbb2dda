#include "app/desktop_game.h"

#include <utility>

#if HERO_CITY_DESKTOP
#include <algorithm>
#include <chrono>
#include <thread>

#include "app/scene_cues_reader.h"
#include "backends/desktop/desktop_window.h"
#include "backends/desktop/scene_renderer.h"
#include "backends/desktop/sdl_audio_output.h"
#include "backends/desktop/widget_painter.h"
#include "platform/core/process_context.h"
#include "platform/core/world.h"
#include "platform/services/device.h"
#endif

namespace hero_city {

namespace {

constexpr int kNoRun = 2;

}  // namespace

#if HERO_CITY_DESKTOP

namespace {

/// A stall (a breakpoint, a dragged window) must not arrive as one huge step.
constexpr double kLongestFrameSeconds = 0.1;

}  // namespace

int run_desktop_game(DesktopGameOptions options, std::ostream& out, std::ostream& err) {
    DesktopWindow::Settings settings;
    settings.width = options.width;
    settings.height = options.height;
    Result<std::unique_ptr<DesktopWindow>> opened = DesktopWindow::open(settings);
    if (!opened.ok()) {
        err << "hero-city: " << opened.error() << "; run it with --headless\n";
        return kNoRun;
    }
    DesktopWindow& window = *opened.value();
    options.game.screen_width = window.width();
    options.game.screen_height = window.height();
    const bool taking_screenshot = !options.screenshot_path.empty();
    options.game.screenshot_path = options.screenshot_path;
    if (taking_screenshot)
        options.game.max_frames = std::min(options.game.max_frames, options.screenshot_frames);
    // The context owns the speaker; this stays valid until the game finishes.
    SdlAudioOutput* speaker = nullptr;
    if (Result<std::unique_ptr<SdlAudioOutput>> audio = SdlAudioOutput::open(); audio.ok()) {
        speaker = audio.value().get();
        options.game.audio = std::move(audio).value();
    } else {
        err << "hero-city: " << audio.error() << "; the game runs silent\n";
    }
    HeadlessGame game(std::move(options.game), out, err);
    if (!game.ready()) return game.finish();

    int exit_code = 0;
    {
        SceneRenderer renderer;
        SceneCuesReader cues;
        WidgetPainter painter;
        std::uint64_t frames = 0;
        bool taken = false;
        auto last = std::chrono::steady_clock::now();
        while (window.poll(game.world().input())) {
            const auto now = std::chrono::steady_clock::now();
            // A screenshot run steps at the fixed rate, so the picture after N frames is the same
            // whatever the machine's speed.
            const double frame_seconds =
                taking_screenshot
                    ? HeadlessGame::kFixedFrameSeconds
                    : std::min(std::chrono::duration<double>(now - last).count(), kLongestFrameSeconds);
            last = now;
            // The layout follows a resized window; the device tells the game's scripts the same size.
            game.set_screen(window.width(), window.height());
            if (!game.run_frame(frame_seconds)) break;
            if (speaker != nullptr) speaker->listen(game.world());
            ++frames;
            window.begin_frame();
            renderer.draw(game.world(), cues.read(game.world()), window.width(), window.height());
            painter.paint(game.world(), game.widget_input(), window.width(), window.height());
            window.draw_widgets();
            if (taking_screenshot && frames == options.screenshot_frames) {
                if (Status saved = window.save_screenshot(options.screenshot_path); !saved.ok()) {
                    err << "hero-city: " << saved.error() << "\n";
                    exit_code = 1;
                }
                taken = true;
                break;
            }
            window.show();
            // Where the driver gives no vsync, the game's target rate keeps it from drawing frames
            // nobody sees at full load.
            const int rate = game.world().context().device().target_frame_rate();
            if (!taking_screenshot && rate > 0)
                std::this_thread::sleep_until(now + std::chrono::duration<double>(1.0 / rate));
        }
        if (taking_screenshot && !taken) {
            err << "hero-city: the run ended after " << frames << " frames, before the screenshot\n";
            exit_code = 1;
        }
    }
    const int game_code = game.finish();
    return game_code != 0 ? game_code : exit_code;
}

#else

int run_desktop_game(DesktopGameOptions, std::ostream&, std::ostream& err) {
    err << "hero-city: this build has no window; run it with --headless\n";
    return kNoRun;
}

#endif

}  // namespace hero_city
