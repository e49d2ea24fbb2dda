// The input of a player at the window's keyboard and mouse, made into each frame's input so that a
// recorded run holds what the player did and a replay plays it back the same.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "app/frame_input.h"
#include "platform/core/input.h"
#include "platform/core/weak_ref.h"

namespace hero_city {

class Button;
class SceneObject;

/// The window hands it the player's keys (`keys`), clicks (`clicked`) and presses on the touch controls
/// and ads (`touched`); each frame's input is read from them through the world's action map, so it is
/// exactly what the game would have read.
class PlayerDriver final : public InputDriver {
public:
    /// The player's keys and pointer travel as the window reports them; the world's own input state
    /// gets nothing in a recorded run.
    InputState& keys() { return keys_; }
    /// Buttons the player clicked since the last frame; they reach the game with the next frame.
    void clicked(const std::vector<WeakRef<Button>>& buttons);
    /// What the player's mouse did on the touch controls or an ad since the last frame; it reaches the
    /// game with the next frame, in the order it came.
    void touched(TouchEvent touch) { touches_.push_back(std::move(touch)); }

    FrameInput next_frame(const World& world, std::uint64_t frame) override;

private:
    InputState keys_;
    std::vector<std::string> clicks_;
    std::vector<TouchEvent> touches_;
};

/// The names of `object` and its parents from the scene root, joined by "/", as a recording names a
/// clicked button.
std::string object_path(const SceneObject& object);

}  // namespace hero_city
