// Feeds an input driver's frames (the autoplay bot's) to a test world the way a runner does: held
// actions, move stick and view turn into the action map's scripted source, clicks to the buttons
// they name.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "app/frame_input.h"
#include "support/test_world.h"

namespace hero_city {

/// The button at `path` ("Canvas/Play Button": names from the scene root, active objects first);
/// nullptr when no object there carries one.
Button* button_at_path(World& world, std::string_view path);

/// Applies one frame's input before the frame: every action held in it and no other, its stick and
/// turn, and a click on each button it names. False when a click names no button.
bool apply_frame_input(TestWorld& w, const FrameInput& input);

/// Steps frames, each with `driver`'s input, until `done` holds after a frame or `max_frames` ran.
/// Returns the frames stepped; a click that names no button fails the test.
std::uint64_t drive(TestWorld& w, InputDriver& driver, std::uint64_t max_frames,
                    const std::function<bool()>& done);

}  // namespace hero_city
