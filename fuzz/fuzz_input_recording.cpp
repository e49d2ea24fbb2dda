// Fuzzes the reading of a replay's recording: whatever text --replay is given, it is refused with the
// line and the reason, or read with at most a bounded list of skipped lines into a recording whose own
// text reads back to the same recording with nothing skipped.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/input_recording.h"

#include "fuzz_run.h"

namespace {

using namespace hero_city;

void check(bool ok, const char* what) { fuzz::check(ok, "fuzz_input_recording", what); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Result<InputRecording> read = InputRecording::parse(text);
    if (!read.ok()) {
        check(read.error().rfind("line ", 0) == 0, "a refusal that names no line");
        return 0;
    }
    const InputRecording& recording = read.value();
    check(recording.skipped_lines().size() <= InputRecording::kMostSkippedLinesSaid + 1,
          "more skipped lines said than the bound");
    check(recording.frames <= kMaxRecordedFrames, "more frames than a recording may claim");
    const Result<InputRecording> again = InputRecording::parse(recording.to_text());
    check(again.ok(), "the recording's own text is refused");
    check(again.value() == recording, "the recording's own text reads back to another recording");
    check(again.value().skipped_lines().empty(), "the recording's own text has a line it cannot read");
    // Every frame a replay asks for, up to a bound that keeps one input quick.
    for (std::uint64_t frame = 0; frame < recording.frames && frame < 4096; ++frame)
        for (const TouchEvent& touch : recording.input_at(frame).touches)
            check(touch.kind == TouchEvent::Kind::CloseAd || !touch.path.empty(), "a touch on no control");
    return 0;
}
