#include "backends/desktop/desktop_window.h"

#include <GL/gl.h>
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <vector>

#include "backends/desktop/drawable_scale.h"
#include "icon/game_icon.h"
#include "platform/core/input.h"

namespace hero_city {

namespace {

/// Pixels of the window's icon a side: the taskbar and the window switcher scale it down from here.
constexpr int kWindowIconSize = 64;

/// The launcher's icon on the window too, so the taskbar shows the game rather than a blank. A window
/// without it still works, so a failure here is not one of the window's.
void show_game_icon(SDL_Window* window) {
    const Result<std::vector<std::uint8_t>> icon = GameIcon::draw(kWindowIconSize);
    if (!icon.ok()) return;
    // SDL reads the pixels while setting the icon and keeps a copy of its own.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.value().data()), kWindowIconSize,
                                           kWindowIconSize, 32, kWindowIconSize * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

SDL_Window* sdl_window(void* window) { return static_cast<SDL_Window*>(window); }

bool is_pointer_event(const SDL_Event& event) {
    return event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
           event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEWHEEL;
}

/// Whether `event` is a press the game's widgets take. SDL gives its place in the window's points.
bool widgets_catch_press(const SDL_Event& event, const EventRouting& routing) {
    if (event.type != SDL_MOUSEBUTTONDOWN || !routing.widgets_catch) return false;
    const DrawableScale scale = DrawableScale::of_window(event.button.windowID);
    return routing.widgets_catch(static_cast<float>(event.button.x) * scale.x,
                                 static_cast<float>(event.button.y) * scale.y);
}

}  // namespace

Result<std::unique_ptr<DesktopWindow>> DesktopWindow::open(const Settings& settings) {
    using Opened = Result<std::unique_ptr<DesktopWindow>>;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return Opened::failure(std::string("no window: ") + SDL_GetError());
    std::unique_ptr<DesktopWindow> out(new DesktopWindow());
    // Where no display answers, SDL falls back to drawing offscreen: a game nobody can see would run
    // on for ever, so that is no window, unless SDL_VIDEODRIVER asked for it by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool unseen =
        driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (unseen && SDL_getenv("SDL_VIDEODRIVER") == nullptr)
        return Opened::failure("no window: no display answers here");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    out->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    settings.width, settings.height,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (out->window_ == nullptr) return Opened::failure(std::string("no window: ") + SDL_GetError());
    show_game_icon(sdl_window(out->window_));
    out->context_ = SDL_GL_CreateContext(sdl_window(out->window_));
    if (out->context_ == nullptr)
        return Opened::failure(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(sdl_window(out->window_), out->context_);
    // Vsync keeps frames whole where the driver offers it; the run loop paces them either way.
    SDL_GL_SetSwapInterval(1);
    if (settings.fullscreen) out->set_fullscreen(true);
    out->refresh_size();

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // The layout comes from the scenes; a stored ImGui layout file would only go stale.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(sdl_window(out->window_), out->context_);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    out->imgui_ready_ = true;
    return Opened::success(std::move(out));
}

DesktopWindow::~DesktopWindow() {
    if (imgui_ready_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(sdl_window(window_));
    SDL_Quit();
}

void DesktopWindow::reveal() { SDL_ShowWindow(sdl_window(window_)); }

WindowEvents DesktopWindow::poll(InputState& input, EventRouting routing) {
    WindowEvents events;
    routing.pointer_captured = pointer_captured_;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // A captured pointer is the view's alone: widgets would take its presses where it hides.
        if (!(pointer_captured_ && is_pointer_event(event))) ImGui_ImplSDL2_ProcessEvent(&event);
        // The game's widgets lie in one window over the whole screen, so only a widget itself counts;
        // ImGui knows only the buttons among them, so the press's own place is asked of the others.
        routing.pointer_on_widget = ImGui::IsAnyItemHovered() || widgets_catch_press(event, routing);
        translate_event(event, routing, input, events);
    }
    if (events.resized) refresh_size();
    return events;
}

bool DesktopWindow::capture_pointer(bool captured) {
    if (captured == pointer_captured_) return true;
    pointer_captured_ = captured;
    ImGuiIO& io = ImGui::GetIO();
    if (captured) {
        io.ConfigFlags |= ImGuiConfigFlags_NoMouse | ImGuiConfigFlags_NoMouseCursorChange;
    } else {
        io.ConfigFlags &= ~(ImGuiConfigFlags_NoMouse | ImGuiConfigFlags_NoMouseCursorChange);
    }
    const bool held = SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) == 0;
    SDL_ShowCursor(captured ? SDL_DISABLE : SDL_ENABLE);
    return held;
}

void DesktopWindow::set_fullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(sdl_window(window_), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        return;
    fullscreen_ = fullscreen;
    refresh_size();
}

void DesktopWindow::resize(int width, int height) {
    SDL_SetWindowSize(sdl_window(window_), width, height);
    refresh_size();
}

void DesktopWindow::windowed_size(int& width, int& height) const {
    SDL_GetWindowSize(sdl_window(window_), &width, &height);
}

int DesktopWindow::refresh_rate() const {
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(sdl_window(window_), &mode) != 0) return 0;
    return mode.refresh_rate;
}

void DesktopWindow::refresh_size() { SDL_GL_GetDrawableSize(sdl_window(window_), &width_, &height_); }

void DesktopWindow::begin_frame() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void DesktopWindow::draw_widgets() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DesktopWindow::show() { SDL_GL_SwapWindow(sdl_window(window_)); }

Status DesktopWindow::save_screenshot(const std::string& path) const {
    if (width_ <= 0 || height_ <= 0) return Status::failure("the window has no size to take a picture of");
    const auto row = static_cast<std::size_t>(width_) * 3;
    std::vector<unsigned char> pixels(row * static_cast<std::size_t>(height_));
    // Rows packed tight, as the PNG writer takes them; GL gives the bottom row first.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    stbi_flip_vertically_on_write(1);
    if (stbi_write_png(path.c_str(), width_, height_, 3, pixels.data(), static_cast<int>(row)) == 0)
        return Status::failure("could not write the screenshot " + path);
    return Status::success();
}

}  // namespace hero_city
