// The left mouse button as a finger on the overlay: SDL's events seen as they arrive, before the
// window's poll hands them to ImGui and the game's keys.
#pragma once
#include "backends/desktop/pointer_event.h"

namespace hero_city {

/// While it lives, every left-button press, the drag and the release that follow one it took go to
/// its handler first, in the drawable's pixels; those it takes never reach the window's poll. Presses
/// while the mouse drives the view (relative mouse mode) are left alone. The window losing the focus
/// is a release of a press it took. One at a time, made and destroyed on the thread that
/// polls SDL's events; events pushed from other threads pass untouched.
class SdlPointerFilter {
public:
    explicit SdlPointerFilter(PointerHandler handler);
    ~SdlPointerFilter();
    SdlPointerFilter(const SdlPointerFilter&) = delete;
    SdlPointerFilter& operator=(const SdlPointerFilter&) = delete;

    /// Whether SDL keeps `event` (an SDL_Event) in its queue: false when the handler took it.
    bool keeps(const void* event);

private:
    PointerHandler handler_;
    unsigned long thread_ = 0;         // SDL's id of the thread that made it
    bool held_ = false;                // the handler took the last left press, so it sees the drag and lift
    void* previous_filter_ = nullptr;  // SDL_EventFilter
    void* previous_data_ = nullptr;
};

}  // namespace hero_city
