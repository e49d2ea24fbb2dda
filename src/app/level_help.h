// The level's help panel naming the keys the player bound in the window's settings, not the game's
// default keys.
#pragma once
#include <string>

#include "content/gameplay_hud.h"
#include "kits/input/action_map.h"

namespace hero_city {

class World;

/// Keeps the text for the keys last followed; main thread only.
class LevelHelp {
public:
    /// What the help panel calls each of `keys`: four one-letter move or look keys run together
    /// ("WASD"), others are listed forward, left, back, right; the four arrows are "the arrow keys".
    static GameplayHud::HelpKeys names(const KeyBindings& keys);

    /// The help names `keys` from now on; the text is made again only when they changed.
    void follow(const KeyBindings& keys);
    /// Puts the text into the gameplay scene's help panel while it is open; elsewhere changes nothing.
    /// The panel is rebuilt with the default keys on every level, so this is called every frame the
    /// panel may be open.
    void show(const World& world) const;

    const std::string& text() const { return text_; }

private:
    KeyBindings keys_;
    std::string text_ = GameplayHud::help_text({});
};

}  // namespace hero_city
