// Feeds a run the input that a recording kept, frame by frame.
#pragma once
#include "app/frame_input.h"
#include "app/input_recording.h"

namespace hero_city {

/// Holds its own copy of the recording.
class ReplayDriver final : public InputDriver {
public:
    explicit ReplayDriver(InputRecording recording) : recording_(std::move(recording)) {}

    FrameInput next_frame(const World& world, std::uint64_t frame) override;

private:
    InputRecording recording_;
};

}  // namespace hero_city
