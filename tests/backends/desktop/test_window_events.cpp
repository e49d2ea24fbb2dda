// What each SDL event of the window does: the game's keys and buttons held or let go as the routing
// allows, mouse look only while captured, and the window's own news.
#if HERO_CITY_DESKTOP
#include "backends/desktop/window_events.h"
#endif

#include <gtest/gtest.h>

namespace hero_city {
namespace {

#if HERO_CITY_DESKTOP

// Hand-built SDL events go through translate_event, which writes to two places: the InputState
// that holds the game's keys and pointer motion, and the WindowEvents that carry news for the
// window's owner. The EventRouting passed along decides how much reaches the game, so the tests
// send the same event under different routings and compare both outputs. The news object is passed
// by reference and keeps what earlier calls put there, so a test that reuses one resets it where a
// stale value could satisfy the next check.
SDL_Event key_event(SDL_Keycode code, bool down, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    return e;
}

SDL_Event button_event(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    return e;
}

SDL_Event window_event(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

/// `event` applied to fresh input; the input after its step.
InputState after(const SDL_Event& event, const EventRouting& routing, WindowEvents& out,
                 InputState input = {}) {
    translate_event(event, routing, input, out);
    // The tests read keys and motion after one advance, so the event counts as part of a finished
    // step. The input is a by-value copy, which leaves the caller's state as it was.
    input.advance();
    return input;
}

TEST(WindowEvents, GameKeysAreHeldUnlessAPanelTakesThem) {
    const EventRouting to_game;
    EventRouting to_panel;
    to_panel.keys_to_game = false;
    WindowEvents news;
    EXPECT_TRUE(after(key_event(SDLK_h, true), to_game, news).key(Key::H));
    EXPECT_EQ(news.key_pressed, Key::H);
    // Without this reset the Key::H left by the previous call would make the panel check below
    // pass by itself.
    news = {};
    EXPECT_FALSE(after(key_event(SDLK_h, true), to_panel, news).key(Key::H));
    EXPECT_EQ(news.key_pressed, Key::H) << "the panel still learns of it";

    // W has to be down before the release arrives. On fresh input the key would read as up even if
    // the release had been dropped.
    InputState held;
    held.set_held(Key::W, true);
    held.advance();
    news = {};
    EXPECT_FALSE(after(key_event(SDLK_w, false), to_panel, news, held).key(Key::W))
        << "a key let go behind a panel is let go in the game";
    news = {};
    after(key_event(SDLK_h, true, 1), to_game, news);
    EXPECT_FALSE(news.key_pressed) << "a repeat is no new press";
}

TEST(WindowEvents, TheWindowsOwnKeysAndNewsAreReported) {
    const struct {
        // SDL_Event is a union whose first member is the type, so SDL_Event{SDL_QUIT} in the last
        // row sets just that.
        SDL_Event event;
        // A pointer to member lets one loop check a different flag for each row.
        bool WindowEvents::*flag;
        const char* what;
    } cases[] = {
        {key_event(SDLK_ESCAPE, true), &WindowEvents::escape_pressed, "Escape"},
        {key_event(SDLK_F1, true), &WindowEvents::settings_key, "F1"},
        {key_event(SDLK_F3, true), &WindowEvents::frame_rate_key, "F3"},
        {key_event(SDLK_F11, true), &WindowEvents::fullscreen_key, "F11"},
        {window_event(SDL_WINDOWEVENT_CLOSE), &WindowEvents::close, "the close button"},
        {window_event(SDL_WINDOWEVENT_FOCUS_LOST), &WindowEvents::focus_lost, "focus lost"},
        {window_event(SDL_WINDOWEVENT_SIZE_CHANGED), &WindowEvents::resized, "resized"},
        {SDL_Event{SDL_QUIT}, &WindowEvents::close, "the session ends"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WindowEvents news;
        InputState input;
        translate_event(c.event, EventRouting{}, input, news);
        EXPECT_TRUE(news.*c.flag);
        WindowEvents repeated;
        SDL_Event again = c.event;
        // Only key presses carry a repeat count, so the window and quit rows skip this half. It
        // uses a separate news object because the first one already has the flag set.
        if (again.type == SDL_KEYDOWN) {
            again.key.repeat = 1;
            translate_event(again, EventRouting{}, input, repeated);
            EXPECT_FALSE(repeated.*c.flag) << "a held key says it once";
        }
    }
    WindowEvents news;
    InputState input;
    // Gaining focus is the counterpart of a reported event, and must not be mistaken for losing
    // it.
    translate_event(window_event(SDL_WINDOWEVENT_FOCUS_GAINED), EventRouting{}, input, news);
    EXPECT_FALSE(news.focus_lost || news.close || news.resized);
    EXPECT_TRUE(after(key_event(SDLK_ESCAPE, true), EventRouting{}, news).key(Key::Escape))
        << "Escape is the game's back key too";
}

TEST(WindowEvents, ButtonsFireOnlyWhileThePointerIsCaptured) {
    EventRouting captured;
    captured.pointer_captured = true;
    // Default routing means the pointer is neither captured nor on a widget, which is the state
    // where a left click asks for mouse look.
    EventRouting free_on_view;
    EventRouting free_on_widget;
    free_on_widget.pointer_on_widget = true;
    const struct {
        EventRouting routing;
        Uint8 button;
        bool fires;
        bool view_clicked;
        const char* why;
    } cases[] = {
        {captured, SDL_BUTTON_LEFT, true, false, "captured: left fires"},
        {captured, SDL_BUTTON_RIGHT, true, false, "captured: right is melee"},
        {free_on_view, SDL_BUTTON_LEFT, false, true, "free on the view: asks for mouse look"},
        {free_on_view, SDL_BUTTON_RIGHT, false, false, "free, right: nothing"},
        {free_on_widget, SDL_BUTTON_LEFT, false, false, "on a widget: the widget's"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        WindowEvents news;
        const InputState input = after(button_event(c.button, true), c.routing, news);
        // This tells whether either button fired but not which one; the button_pressed check below
        // tells left from right.
        EXPECT_EQ(input.key(Key::Mouse0) || input.key(Key::Mouse1), c.fires);
        EXPECT_EQ(news.view_clicked, c.view_clicked);
        EXPECT_EQ(news.button_pressed, c.button == SDL_BUTTON_LEFT ? Key::Mouse0 : Key::Mouse1)
            << "a settings panel waiting for a key may take a button";
    }
    // As with the W key, the button starts out held, so the check fails if the release is
    // swallowed while the pointer is free.
    InputState firing;
    firing.set_held(Key::Mouse0, true);
    firing.advance();
    WindowEvents news;
    EXPECT_FALSE(after(button_event(SDL_BUTTON_LEFT, false), free_on_view, news, firing).key(Key::Mouse0))
        << "a release always reaches the game, so fire never sticks";
}

TEST(WindowEvents, PointerTravelTurnsTheViewOnlyWhileCaptured) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.xrel = 12;
    motion.motion.yrel = 5;
    EventRouting captured;
    captured.pointer_captured = true;
    WindowEvents news;
    const InputState looking = after(motion, captured, news);
    EXPECT_EQ(looking.pointer_motion_x(), 12.0f);
    EXPECT_EQ(looking.pointer_motion_y(), -5.0f) << "SDL's y grows downwards, the game's upwards";
    // The same travel of 12 and 5 under default routing must leave both axes at zero, not merely
    // smaller.
    const InputState free = after(motion, EventRouting{}, news);
    EXPECT_EQ(free.pointer_motion_x(), 0.0f);
    EXPECT_EQ(free.pointer_motion_y(), 0.0f);
}

#else

TEST(WindowEvents, NeedsTheDesktopBuild) { GTEST_SKIP() << "this build has no window"; }

#endif

}  // namespace
}  // namespace hero_city
