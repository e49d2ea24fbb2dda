// The keyboard and mouse of a desktop player reach the game as the keys its action map reads.
#if HERO_CITY_DESKTOP
#include <SDL_keyboard.h>
#include <SDL_mouse.h>

#include "backends/desktop/sdl_keys.h"
#endif

#include <gtest/gtest.h>

namespace hero_city {
namespace {

#if HERO_CITY_DESKTOP

// The rows take both ends of the letters and of the digits, a and z, 0 and 9, so a range cut one
// short fails here.
TEST(SdlKeys, EachKeyTheGameReadsComesFromItsKeyOrButton) {
    const struct {
        SDL_Keycode code;
        Key key;
    } keys[] = {
        {SDLK_a, Key::A},
        {SDLK_w, Key::W},
        {SDLK_z, Key::Z},
        {SDLK_h, Key::H},
        {SDLK_l, Key::L},
        {SDLK_0, Key::Alpha0},
        {SDLK_9, Key::Alpha9},
        {SDLK_SPACE, Key::Space},
        {SDLK_RETURN, Key::Return},
        {SDLK_ESCAPE, Key::Escape},
        {SDLK_LSHIFT, Key::LeftShift},
        {SDLK_UP, Key::UpArrow},
        {SDLK_DOWN, Key::DownArrow},
        {SDLK_LEFT, Key::LeftArrow},
        {SDLK_RIGHT, Key::RightArrow},
    };
    for (const auto& k : keys) {
        // Names the row's key in a failure, which the shared check below can't.
        SCOPED_TRACE(key_name(k.key));
        EXPECT_EQ(game_key(k.code), k.key);
    }
    // SDL numbers the buttons left 1, middle 2, right 3, so Mouse1 is not simply the button's
    // number less one.
    EXPECT_EQ(game_button(SDL_BUTTON_LEFT), Key::Mouse0);
    EXPECT_EQ(game_button(SDL_BUTTON_RIGHT), Key::Mouse1);
}

TEST(SdlKeys, KeysAndButtonsTheGameDoesNotReadGiveNone) {
    // Right shift and keypad 5 have codes of their own, so neither may pass for left shift or the
    // top row's 5.
    for (const SDL_Keycode code : {SDLK_F1, SDLK_TAB, SDLK_RSHIFT, SDLK_KP_5, SDLK_UNKNOWN})
        EXPECT_FALSE(game_key(code)) << SDL_GetKeyName(code);
    // Button 2 lies between the two that are read, and X1, 4, just past them.
    EXPECT_FALSE(game_button(SDL_BUTTON_MIDDLE));
    EXPECT_FALSE(game_button(SDL_BUTTON_X1));
}

#else

TEST(SdlKeys, NeedsTheDesktopBuild) { GTEST_SKIP() << "this build has no window"; }

#endif

}  // namespace
}  // namespace hero_city
