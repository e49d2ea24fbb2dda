// The game's window: SDL2 with an OpenGL 3.3 core context and Dear ImGui on it.
#pragma once
#include <memory>
#include <string>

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
    };

    /// The window, or why there is none (no display, no GL 3.3 core).
    static Result<std::unique_ptr<DesktopWindow>> open(const Settings& settings);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    /// Takes every waiting event: keys and mouse buttons into `input` as held or not, mouse travel
    /// while ImGui does not want the mouse; false once the player closed the window.
    bool poll(InputState& input);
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
    DesktopWindow() = default;
    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    bool imgui_ready_ = false;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace hero_city
