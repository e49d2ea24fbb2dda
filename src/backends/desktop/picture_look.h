// How the window draws each of the game's pictures: the game ships none, so each is drawn in code.
#pragma once
#include <string>

#include "platform/ui/color.h"

namespace hero_city {

/// A picture's look: a shape drawn in its image's rectangle, in `color` times the image's tint.
struct PictureLook {
    enum class Shape {
        Clear,      ///< nothing: a scene's own background, the world behind stays in view
        Frame,      ///< an outline where something else (an ad) will go
        Backdrop,   ///< a dialogue's backdrop, darkening whatever lies under it
        Filled,     ///< a filled picture or bar; its fill amount fills it from the left
        Track,      ///< a bar filled from the left over a dark track: statistics, health
        Ring,       ///< a ring filled clockwise from the top: the countdown
        Disc,       ///< a round dot
        Padlock,    ///< a locked level's padlock
        SoundOn,    ///< a loudspeaker with its waves
        SoundOff,   ///< a loudspeaker crossed out
        Crosshair,  ///< the aiming mark in the middle of play
        Coin,       ///< a gold coin
        CoinBurst,  ///< the coin animation: a coin rising from its rectangle's foot while shown
        Emblem,     ///< the game's logo: a gold star on a round badge
    };
    Shape shape = Shape::Filled;
    Color color = kWhite;

    /// The look of the picture named `name`; a picture the table does not know is a filled rectangle
    /// in a colour of its own, the same for the same name.
    static PictureLook of(const std::string& name);
};

}  // namespace hero_city
