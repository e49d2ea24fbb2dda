// The game's window: SDL2 with an OpenGL 3.3 core context and Dear ImGui on it.
#pragma once
#include <memory>
#include <string>

#include "backends/desktop/window_events.h"
#include "platform/core/result.h"

namespace hero_city {

class InputState;

/// One per process, main thread only. Closing the window (or quitting the session) is reported by
/// `poll` rather than acted on, so the game can save before it ends.
class DesktopWindow {
public:
    struct Settings {
        int width = 1280;  ///< pixels
        int height = 720;
        std::string title = "Hero City";
        bool fullscreen = false;  ///< the whole screen, at the desktop's own resolution
    };

    /// The window, hidden until `reveal`, or why there is none (no display, no GL 3.3 core).
    static Result<std::unique_ptr<DesktopWindow>> open(const Settings& settings);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    /// Shows the window once the game has settled its size.
    void reveal();
    /// Takes every waiting event: the game's keys and buttons into `input`, as `routing` says (the
    /// pointer's own part of it is the window's: captured or over a widget), and what else happened.
    /// A close is reported, never acted on.
    WindowEvents poll(InputState& input, EventRouting routing);
    /// Mouse look: the pointer hidden and held in the window, only its travel reported; widgets see no
    /// pointer meanwhile. False when the display refuses to hold the pointer (mouse look still works
    /// while the pointer stays in the window).
    bool capture_pointer(bool captured);
    bool pointer_captured() const { return pointer_captured_; }
    /// Fills the screen, or goes back to a window of the size it had.
    void set_fullscreen(bool fullscreen);
    bool fullscreen() const { return fullscreen_; }
    /// The window's size while not fullscreen, pixels.
    void resize(int width, int height);
    /// The size of the window when not fullscreen (what a player who resized it wants back), pixels.
    void windowed_size(int& width, int& height) const;
    /// Frames a second of the display the window is on; 0 when the display does not say.
    int refresh_rate() const;
    /// Starts ImGui's frame; widgets may be painted until `present`.
    void begin_frame();
    /// Draws ImGui's frame over the scene, not yet shown.
    void draw_widgets();
    /// Writes the frame drawn so far (scene and widgets, before `show`) as a PNG at `path`.
    Status save_screenshot(const std::string& path) const;
    /// Shows the drawn frame; waits for the display's refresh where vsync is on.
    void show();

    int width() const { return width_; }
    int height() const { return height_; }

private:
    void refresh_size();
    DesktopWindow() = default;
    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    bool imgui_ready_ = false;
    bool pointer_captured_ = false;
    bool fullscreen_ = false;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace hero_city
