// A run's input as a versioned text file: what --record writes and --replay reads back.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/frame_input.h"
#include "platform/core/result.h"

namespace hero_city {

/// Longest recording a replay reads: a whole autoplay run turns the view nearly every frame, which
/// needs far more room than a save file.
inline constexpr std::size_t kMaxRecordingBytes = std::size_t{64} << 20;
/// Most frames a recording may claim: ten days of play at 60 frames a second.
inline constexpr std::uint64_t kMaxRecordedFrames = std::uint64_t{60} * 60 * 60 * 24 * 10;

/// The input of every frame of a run and what the run was started with, so a replay starts the same
/// run and feeds it the same input. Frames with no input take no room; a stretch of equal frames
/// without clicks is kept once.
class InputRecording {
public:
    std::uint64_t seed = 1;    ///< the run's random seed
    int start_level = 0;       ///< 0: the run began at the splash; 1 to 12: straight in that level
    std::uint64_t frames = 0;  ///< frames the run took

    /// Adds the input of the run's next frame (frame `frames`, from 0) and counts that frame.
    void append(const FrameInput& input);
    /// The input of `frame` (from 0): nothing held, no move, no turn and no click where none is kept.
    const FrameInput& input_at(std::uint64_t frame) const;

    /// The file's text; `parse` reads it back to an equal recording.
    std::string to_text() const;
    /// Reads a recording's text. A failure says which line is wrong and why; nothing of a bad text
    /// is kept.
    static Result<InputRecording> parse(std::string_view text);

    /// Reads the recording at `path` like every file the game reads (a regular file only, no final
    /// symbolic link followed, never blocking, at most `kMaxRecordingBytes`). A failure names the
    /// file and says why.
    static Result<InputRecording> load(const std::string& path);

    friend bool operator==(const InputRecording&, const InputRecording&) = default;

private:
    /// `count` frames from `first` on, each with `input`.
    struct Stretch {
        std::uint64_t first = 0;
        std::uint64_t count = 1;
        FrameInput input;
        /// Reads the recording at `path` like every file the game reads (a regular file only, no final
        /// symbolic link followed, never blocking, at most `kMaxRecordingBytes`). A failure names the
        /// file and says why.
        static Result<InputRecording> load(const std::string& path);

        friend bool operator==(const Stretch&, const Stretch&) = default;
    };
    std::vector<Stretch> stretches_;  // in frame order, never overlapping
};

}  // namespace hero_city
