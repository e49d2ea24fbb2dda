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
/// without clicks or touches is kept once.
///
/// The text, one line each, "\n" ending every line:
///
///     hero-city input recording 2      the format and its version (below)
///     seed 42                          the run's random seed
///     start splash                     or "start level 7": where the run began
///     frames 1800                      how many frames it ran
///     120 click "Main Menu Canvas/Play Button"
///     300x45 hold Fire Jump move 0 1 turn 0.5 -1
///     400 press "Canvas/Controls/Beam Button" stick "Canvas/Controls/Move Stick" 0 0.3
///     401 slide "Canvas/Controls/Move Stick" 0.1 1.2 release "Canvas/Controls/Beam Button"
///     402 lift "Canvas/Controls/Move Stick" close-ad
///     end                              the closing line: a file without it was cut off
///
/// A frame line starts with its frame (from 0) or a stretch of equal frames ("300x45": 45 frames from
/// 300 on), in frame order, never overlapping, and holds, in this order: "hold" and the actions held (by the
/// names of `Action`); "move" and the move stick's x and y; "turn" and the view's turn in degrees, x and y;
/// each button clicked, "click" and its path; then what fingers did on the touch controls and the ads,
/// in the order they did it: "press" or "release" and a touch button's path, "stick" or "slide" and
/// a touch stick's path with the finger's offset from its middle in radii (x right, y up), "lift" and
/// a stick's path, and "close-ad" for a press on a full-screen ad's close button. Paths are in double
/// quotes with "\\", "\"" and "\xNN" escapes; numbers are written so they read back to the same
/// float. A frame with a click or a touch is never part of a stretch.
///
/// Version 2 added the touches; a run with none is written as version 1, which every game that
/// replays recordings reads. Both versions read the same way here. A frame line that cannot be read
/// is skipped and said (`skipped_lines`): the rest of the run still replays. A text whose first four
/// lines or closing line are wrong is refused, since it holds no run to replay.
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
    /// Reads a recording's text. A text whose first four lines or closing line are wrong is refused,
    /// saying which line and why, and nothing of it is kept; a frame line that cannot be read is left
    /// out and said in `skipped_lines`.
    static Result<InputRecording> parse(std::string_view text);

    /// Reads the recording at `path` like every file the game reads (a regular file only, no final
    /// symbolic link followed, never blocking, at most `kMaxRecordingBytes`). A failure names the
    /// file and says why.
    static Result<InputRecording> load(const std::string& path);

    /// Why each frame line of the text read was skipped ("line 5: unknown word \"Dance\""), in the
    /// text's order; the first `kMostSkippedLinesSaid`, then one line counting the rest. None for a
    /// recording a run made.
    const std::vector<std::string>& skipped_lines() const { return skipped_lines_; }
    static constexpr std::size_t kMostSkippedLinesSaid = 10;

    /// The same run with the same input, however their texts were read.
    friend bool operator==(const InputRecording& a, const InputRecording& b) {
        return a.seed == b.seed && a.start_level == b.start_level && a.frames == b.frames &&
               a.stretches_ == b.stretches_;
    }

private:
    /// `count` frames from `first` on, each with `input`.
    struct Stretch {
        std::uint64_t first = 0;
        std::uint64_t count = 1;
        FrameInput input;

        friend bool operator==(const Stretch&, const Stretch&) = default;
    };
    /// The stretch a frame line holds, which must begin at `next_free` or later and end within `frames`;
    /// the failure says why the line cannot be read.
    static Result<Stretch> read_frame_line(std::string_view line, std::uint64_t next_free,
                                           std::uint64_t frames);

    std::vector<Stretch> stretches_;  // in frame order, never overlapping
    std::vector<std::string> skipped_lines_;
};

}  // namespace hero_city
