// Key states per frame: went down, went up, held.
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

namespace hero_city {

/// The keys the game reads. Escape stands for the phone's back key.
enum class Key : unsigned char {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    LeftShift,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Mouse0,
    Mouse1,
    Count
};

constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

/// The key of a name such as "H", "Escape" or "Alpha1"; false when there is no such key.
bool key_from_name(std::string_view name, Key& out);
std::string_view key_name(Key key);

/// Runners say which keys are physically held; the world turns that into the frame's key states at
/// its input step, so scripts see a press for exactly one frame.
class InputState {
public:
    /// Held now, as the device reports it; takes effect at the next input step.
    void set_held(Key key, bool held) { requested_[index(key)] = held; }
    void release_all() { requested_.fill(false); }
    /// Pointer travel in pixels (x right, y up) as the device reports it; adds up until the next
    /// input step, which hands the sum to that frame.
    void move_pointer(float dx, float dy) {
        requested_motion_x_ += dx;
        requested_motion_y_ += dy;
    }

    bool key(Key key) const { return held_[index(key)]; }
    bool key_down(Key key) const { return down_[index(key)]; }
    bool key_up(Key key) const { return up_[index(key)]; }
    /// Pointer travel in pixels that reached this frame.
    float pointer_motion_x() const { return motion_x_; }
    float pointer_motion_y() const { return motion_y_; }

    /// The input step of a frame.
    void advance();
    /// `key`, if held now, reads as up, with no press or release, until it is let go: a back-key hold
    /// that began before a scene started is not a press in it.
    void ignore_hold_until_released(Key key);

private:
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    std::array<bool, kKeyCount> requested_{};
    std::array<bool, kKeyCount> held_{};
    std::array<bool, kKeyCount> down_{};
    std::array<bool, kKeyCount> up_{};
    float requested_motion_x_ = 0.0f;
    float requested_motion_y_ = 0.0f;
    float motion_x_ = 0.0f;
    float motion_y_ = 0.0f;
    std::array<bool, kKeyCount> ignored_{};  // held since before a scene change, not yet let go
};

}  // namespace hero_city
