// What the player asks of the game this frame, whatever device it came from: the buttons held,
// pressed and released, how far the move stick is pushed and how far the view turns.
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

namespace hero_city {

class World;

/// The game's actions. Beam stands for the game's key H, Web for L, Back for the phone's back key.
enum class Action : unsigned char {
    Jump,     ///< jump, or fly up while flying
    Descend,  ///< fly down while flying
    Sprint,
    Fire,
    Melee,
    Beam,
    Web,
    Back,
    Fly,  ///< take off, or land while flying
    Count
};

inline constexpr std::size_t kActionCount = static_cast<std::size_t>(Action::Count);

std::string_view action_name(Action action);

/// Two axes of a stick or of a view turn.
struct ActionAxes {
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(const ActionAxes&, const ActionAxes&) = default;
};

/// The frame's actions. Its sources are gathered once a frame at the input step, right after the key
/// states, so every script of a frame reads the same actions and a press is seen for exactly one
/// frame. One per world, installed by whoever feeds it (the action map); scripts reach it through
/// `of`. Main thread only.
class PlayerActions {
public:
    PlayerActions() = default;
    PlayerActions(const PlayerActions&) = delete;
    PlayerActions& operator=(const PlayerActions&) = delete;

    /// The actions installed on `world`'s process; none when nothing feeds the game actions.
    static PlayerActions* of(const World& world);

    bool held(Action action) const { return held_[index(action)]; }
    /// Went down this frame.
    bool pressed(Action action) const { return pressed_[index(action)]; }
    /// Went up this frame.
    bool released(Action action) const { return released_[index(action)]; }
    /// The move stick: x to the right, y forward, relative to the view's heading; length at most 1.
    ActionAxes move() const { return move_; }
    /// Degrees the view turns this frame: x to the right (yaw), y upwards (pitch).
    ActionAxes look() const { return look_; }

protected:
    virtual ~PlayerActions() = default;
    /// Becomes the actions of `world`'s process; `uninstall` gives the place up again (only if still
    /// this one's).
    void install(World& world);
    void uninstall(World& world);

    /// The frame's gathered state: press and release edges follow from the last frame's holds.
    void set_frame(const std::array<bool, kActionCount>& held, ActionAxes move, ActionAxes look);

private:
    static std::size_t index(Action action) { return static_cast<std::size_t>(action); }

    std::array<bool, kActionCount> held_{};
    std::array<bool, kActionCount> pressed_{};
    std::array<bool, kActionCount> released_{};
    ActionAxes move_;
    ActionAxes look_;
};

}  // namespace hero_city
