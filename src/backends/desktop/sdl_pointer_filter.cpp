/*
 * Shows the left button's events to a handler as SDL receives them and drops the ones it takes. A
 * press the handler accepts sets held_, which routes the following motion and release to it until
 * the button lifts or the window loses focus.
 */
#include "backends/desktop/sdl_pointer_filter.h"

#include <SDL.h>

#include <utility>

#include "backends/desktop/drawable_scale.h"

namespace hero_city {

namespace {

int SDLCALL filter(void* data, SDL_Event* event) {
    return static_cast<SdlPointerFilter*>(data)->keeps(event) ? 1 : 0;
}

PointerEvent at(PointerEvent::Kind kind, Uint32 window_id, Sint32 x, Sint32 y) {
    // SDL gives window coordinates; on a high-density display the drawable has more pixels, so
    // both axes are scaled.
    const DrawableScale scale = DrawableScale::of_window(window_id);
    return PointerEvent{kind, static_cast<float>(x) * scale.x, static_cast<float>(y) * scale.y};
}

}  // namespace

SdlPointerFilter::SdlPointerFilter(PointerHandler handler)
    : handler_(std::move(handler)), thread_(SDL_ThreadID()) {
    SDL_EventFilter previous = nullptr;
    // SDL holds a single event filter, so the earlier one is kept for the destructor to put back.
    if (SDL_GetEventFilter(&previous, &previous_data_) == SDL_TRUE)
        previous_filter_ = reinterpret_cast<void*>(previous);
    SDL_SetEventFilter(filter, this);
}

SdlPointerFilter::~SdlPointerFilter() {
    SDL_SetEventFilter(reinterpret_cast<SDL_EventFilter>(previous_filter_), previous_data_);
}

bool SdlPointerFilter::keeps(const void* sdl_event) {
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdl_event);
    // Checked first, so held_ is touched only on the thread that made the filter.
    if (SDL_ThreadID() != thread_ || !handler_) return true;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || SDL_GetRelativeMouseMode() == SDL_TRUE) return true;
            // The handler's answer to a press decides who gets the rest of the gesture.
            held_ =
                handler_(at(PointerEvent::Kind::Down, event.button.windowID, event.button.x, event.button.y));
            return !held_;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !held_) return true;
            held_ = false;
            handler_(at(PointerEvent::Kind::Up, event.button.windowID, event.button.x, event.button.y));
            return false;
        case SDL_MOUSEMOTION:
            // A drag that began on a control belongs to it; the view does not turn under the finger.
            if (!held_) return true;
            handler_(at(PointerEvent::Kind::Move, event.motion.windowID, event.motion.x, event.motion.y));
            return false;
        case SDL_WINDOWEVENT:
            // A window left with the button down may never hear it come up: the held control lets go.
            if (held_ && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                held_ = false;
                // No pointer position comes with a focus loss, so the release is placed at -1, -1,
                // outside the drawable.
                handler_(PointerEvent{PointerEvent::Kind::Up, -1.0f, -1.0f});
            }
            return true;
        default:
            return true;
    }
}

}  // namespace hero_city
