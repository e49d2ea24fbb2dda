// The recording's text: a header naming the format and its version, the run's start, one line per
// stretch of frames with input, and a closing line so a cut-off file is told from a whole one. A frame
// line that cannot be read costs that line only.
#include "app/input_recording.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

#include "app/quoted_text.h"
#include "backends/storage/posix_file_store.h"
#include "platform/core/format.h"

namespace hero_city {

namespace {

// `parse` compares the whole first line with this text, so changing any character of it refuses
// the recordings already written. It must go on beginning with `kFormatName`, which is checked
// first.
constexpr std::string_view kFormatLine = "hero-city input recording 1";
/// The version that added the touches; a recording without them keeps the first, so a game from before
/// still replays it.
constexpr std::string_view kTouchFormatLine = "hero-city input recording 2";
// Tested before the full line so that the two refusals stay apart: a first line ending in
// "recording 3" is told that version "3" is not read, while any other text is told that it is no
// recording.
constexpr std::string_view kFormatName = "hero-city input recording ";
// Matched exactly. "end" with a trailing space is read as a frame line, skipped as a bad one, and
// the recording is then refused for having no closing line.
constexpr std::string_view kEndLine = "end";

// `to_chars` without a precision writes the shortest text that reads back as the same float,
// whatever the locale, so a replay gets exactly the recorded value: 0.1f becomes "0.1". That
// shortest form fits well within 32 characters.
void append_float(std::string& out, float value) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, written.ptr);
}

/// Each touch's word in a frame line, by `TouchEvent::Kind`.
constexpr std::string_view kTouchWords[] = {"press", "release", "stick", "slide", "lift", "close-ad"};
// Holds the table's length to the position of `CloseAd`, which must therefore stay the last kind.
// The order of the words is not checked: it has to follow the enum by hand.
static_assert(std::size(kTouchWords) == static_cast<std::size_t>(TouchEvent::Kind::CloseAd) + 1);

std::string_view touch_word(TouchEvent::Kind kind) { return kTouchWords[static_cast<std::size_t>(kind)]; }

// The inverse of `touch_word`. `read_input` tests "hold", "move", "turn" and "click" before it
// asks here, so no touch word may equal one of those.
std::optional<TouchEvent::Kind> touch_named(std::string_view word) {
    for (std::size_t i = 0; i < std::size(kTouchWords); ++i)
        if (kTouchWords[i] == word) return static_cast<TouchEvent::Kind>(i);
    return std::nullopt;
}

// Asked by both `append_input` and `read_touch`, so that the writer and the reader agree on
// whether two numbers follow the path.
bool touch_has_knob(TouchEvent::Kind kind) {
    return kind == TouchEvent::Kind::StickPress || kind == TouchEvent::Kind::Slide;
}

// Writes the part of a frame line after the frame number, so each piece brings its own leading
// space: a move of (0, 1) and a click on Play give ` move 0 1 click "Play"`. Clicks keep their
// order and so do touches, but the order of a click against a touch is not kept, since they sit in
// separate lists.
void append_input(std::string& out, const FrameInput& input) {
    bool any_held = false;
    for (std::size_t i = 0; i < kActionCount; ++i) {
        if (!input.held[i]) continue;
        // "hold" is written once, before the first held action; later names follow it after a
        // space, and `read_input` refuses a second hold list.
        out.append(any_held ? " " : " hold ");
        out.append(action_name(static_cast<Action>(i)));
        any_held = true;
    }
    const auto axes = [&out](std::string_view name, ActionAxes axes) {
        // Axes at their default are left out; the reader starts from a default `FrameInput` and so
        // gets them back.
        if (axes == ActionAxes{}) return;
        out.push_back(' ');
        out.append(name);
        out.push_back(' ');
        append_float(out, axes.x);
        out.push_back(' ');
        append_float(out, axes.y);
    };
    axes("move", input.move);
    axes("turn", input.turn);
    for (const std::string& click : input.clicks) {
        out.append(" click ");
        append_quoted(out, click);
    }
    for (const TouchEvent& touch : input.touches) {
        out.push_back(' ');
        out.append(touch_word(touch.kind));
        // Closing an ad has no path and no knob, and `read_touch` reads nothing after its word.
        if (touch.kind == TouchEvent::Kind::CloseAd) continue;
        out.push_back(' ');
        append_quoted(out, touch.path);
        if (!touch_has_knob(touch.kind)) continue;
        out.push_back(' ');
        append_float(out, touch.knob.x);
        out.push_back(' ');
        append_float(out, touch.knob.y);
    }
}

/// Splits a line into words at spaces; a word in double quotes keeps its spaces and its escapes
/// ("\\", "\"", "\xNN") are undone.
struct Word {
    // For a quoted word, the text without its outer quotes and with its escapes undone.
    std::string text;
    // Keeps a path apart from a key word: `"hold"` in quotes is never taken as the start of a hold
    // list.
    bool quoted = false;
};

// Cuts one line from left to right, with `i` as the next unread character. `5 click "Main Menu"`
// gives the words 5, click and Main Menu, the last one marked quoted. An empty line gives no
// words, and the first malformed word fails the whole line.
Result<std::vector<Word>> split_words(std::string_view line) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        Word word;
        if (line[i] != '"') {
            // `find` returns npos for the last word of a line; `min` turns that into the end of
            // the line.
            const std::size_t end = std::min(line.find(' ', i), line.size());
            word.text = std::string(line.substr(i, end - i));
            // Refuses text such as `click"Play"`, where the space before the quote is missing.
            if (word.text.find('"') != std::string::npos)
                return Result<std::vector<Word>>::failure("a quote inside a word");
            words.push_back(std::move(word));
            i = end;
            continue;
        }
        word.quoted = true;
        ++i;
        bool closed = false;
        while (i < line.size()) {
            const char c = line[i++];
            if (c == '"') {
                closed = true;
                break;
            }
            // Control characters must come as `\xNN`. The cast matters where char is signed:
            // without it bytes from 0x80 up would be negative, pass for control characters, and no
            // UTF-8 path could be read.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                return Result<std::vector<Word>>::failure("a control character in a quoted text");
            if (c != '\\') {
                word.text.push_back(c);
                continue;
            }
            // A backslash that ends the line leaves `closed` false, so it is reported as a text
            // that is not closed.
            if (i >= line.size()) break;
            const char escaped = line[i++];
            if (escaped == '"' || escaped == '\\') {
                word.text.push_back(escaped);
            } else if (escaped == 'x' && i + 2 <= line.size()) {
                // Exactly two hex digits are needed: `\x41` gives "A". In `\x4g` the conversion
                // succeeds but stops after the 4, which only the comparison of `end` catches.
                unsigned value = 0;
                const auto [end, error] = std::from_chars(line.data() + i, line.data() + i + 2, value, 16);
                if (error != std::errc() || end != line.data() + i + 2)
                    return Result<std::vector<Word>>::failure("a bad \\x escape");
                word.text.push_back(static_cast<char>(value));
                i += 2;
            } else {
                return Result<std::vector<Word>>::failure("an unknown escape in a quoted text");
            }
        }
        if (!closed) return Result<std::vector<Word>>::failure("a quoted text that is not closed");
        // Two quoted texts need a space between them: `"A""B"` is refused.
        if (i < line.size() && line[i] != ' ')
            return Result<std::vector<Word>>::failure("no space after a quoted text");
        // An empty pair of quotes still makes a word, so `read_path` can say that the path is
        // empty.
        words.push_back(std::move(word));
    }
    return Result<std::vector<Word>>::success(std::move(words));
}

template <class Integer>
std::optional<Integer> whole_number(std::string_view text) {
    // The whole text must be the number. `from_chars` skips no spaces and takes no plus sign, and
    // a value too large for the type is an error rather than wrapping. "12a" reads as 12 but stops
    // early, so it fails too.
    Integer value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<float> finite_number(std::string_view text) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // `from_chars` accepts "inf" and "nan" as floats, so finiteness needs its own test.
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// No match is not an error in itself: `read_input` uses it to find where a hold list ends.
std::optional<Action> action_named(std::string_view name) {
    for (std::size_t i = 0; i < kActionCount; ++i)
        if (action_name(static_cast<Action>(i)) == name) return static_cast<Action>(i);
    return std::nullopt;
}

/// Two finite numbers at words `next` and `next + 1`; the failure says why, naming `what` needs them.
Result<ActionAxes> read_axes(const std::vector<Word>& words, std::size_t next, std::string_view what) {
    // The length is tested first, so the two words are indexed only when both exist. `next` is a
    // copy here: the caller has to step over the two numbers itself.
    if (next + 2 > words.size() || words[next].quoted || words[next + 1].quoted)
        return Result<ActionAxes>::failure(concat(what, " needs two numbers"));
    const std::optional<float> x = finite_number(words[next].text);
    const std::optional<float> y = finite_number(words[next + 1].text);
    if (!x || !y) return Result<ActionAxes>::failure(concat(what, " needs two finite numbers"));
    return Result<ActionAxes>::success(ActionAxes{*x, *y});
}

/// The path in double quotes at word `next` that `word` needs (`whose` says of what); `next` moves past it.
Result<std::string> read_path(const std::vector<Word>& words, std::size_t& next, std::string_view word,
                              std::string_view whose) {
    // On failure `next` stays where it was; it moves only when a path is returned.
    if (next >= words.size() || !words[next].quoted)
        return Result<std::string>::failure(concat(word, " needs ", whose, " path in double quotes"));
    if (words[next].text.empty()) return Result<std::string>::failure(concat(word, " with an empty path"));
    return Result<std::string>::success(words[next++].text);
}

/// Reads one touch, whose word is `kind`, from word `next` on into `input`; `next` moves past it.
Status read_touch(const std::vector<Word>& words, std::size_t& next, TouchEvent::Kind kind,
                  FrameInput& input) {
    // The touch is built apart and added to `input` only once all its parts were read, so a
    // failure leaves the list of touches as it was.
    TouchEvent touch;
    touch.kind = kind;
    if (kind != TouchEvent::Kind::CloseAd) {
        const std::string_view word = touch_word(kind);
        Result<std::string> path = read_path(words, next, word, "a touch control's");
        if (!path.ok()) return Status::failure(path.error());
        touch.path = std::move(path).value();
        if (touch_has_knob(kind)) {
            const Result<ActionAxes> knob = read_axes(words, next, word);
            if (!knob.ok()) return Status::failure(knob.error());
            touch.knob = knob.value();
            // `read_path` has already moved `next` past the path, but `read_axes` does not move
            // it.
            next += 2;
        }
    }
    input.touches.push_back(std::move(touch));
    return Status::success();
}

/// Reads the rest of a stretch line from word `next` on into `input`; the failure says why.
Status read_input(const std::vector<Word>& words, std::size_t next, FrameInput& input) {
    // The keys may come in any order. "hold", "move" and "turn" may each appear once, while clicks
    // and touches may repeat and are kept in the order read.
    bool seen_hold = false;
    bool seen_move = false;
    bool seen_turn = false;
    while (next < words.size()) {
        const Word& key = words[next++];
        if (key.quoted) return Status::failure(concat("a quoted text where a word was expected"));
        if (key.text == "hold") {
            if (seen_hold) return Status::failure("two hold lists");
            seen_hold = true;
            bool any = false;
            // A hold list has no closing mark: it ends at the first word that names no action, and
            // the outer loop reads that word as the next key. An action must therefore not share
            // its name with a key such as "move", and a misspelt action after a good one is
            // reported as an unknown word.
            while (next < words.size() && !words[next].quoted) {
                const std::optional<Action> action = action_named(words[next].text);
                if (!action) break;
                const auto index = static_cast<std::size_t>(*action);
                if (input.held[index])
                    return Status::failure(concat("action ", action_name(*action), " held twice"));
                input.held[index] = true;
                any = true;
                ++next;
            }
            if (!any) return Status::failure("hold names no action");
        } else if (key.text == "move" || key.text == "turn") {
            // Picks the flag of the axis being read, so that one branch serves both keys.
            bool& seen = key.text == "move" ? seen_move : seen_turn;
            if (seen) return Status::failure(concat("two ", key.text, " values"));
            seen = true;
            const Result<ActionAxes> axes = read_axes(words, next, key.text);
            if (!axes.ok()) return Status::failure(axes.error());
            (key.text == "move" ? input.move : input.turn) = axes.value();
            next += 2;
        } else if (key.text == "click") {
            Result<std::string> path = read_path(words, next, "click", "a button's");
            if (!path.ok()) return Status::failure(path.error());
            input.clicks.push_back(std::move(path).value());
        } else if (const std::optional<TouchEvent::Kind> touch = touch_named(key.text)) {
            if (Status read = read_touch(words, next, *touch, input); !read.ok()) return read;
        } else {
            return Status::failure(concat("unknown word ", quoted(key.text)));
        }
    }
    return Status::success();
}

}  // namespace

// Each call stands for one frame, so it has to be made for idle frames too, or later input would
// replay too early. Three idle frames followed by three with the same move leave `frames` at 6 and
// one stretch, first 3 and count 3.
void InputRecording::append(const FrameInput& input) {
    const std::uint64_t frame = frames++;
    // An idle frame is counted but not stored; `input_at` answers the gap with an empty input.
    if (input == FrameInput{}) return;
    // Clicks and touches belong to a single frame and are never merged, even when two frames in a
    // row have the same ones; `read_frame_line` refuses a longer stretch with either.
    if (!stretches_.empty() && input.clicks.empty() && input.touches.empty()) {
        Stretch& last = stretches_.back();
        // The last stretch grows only if it ends right before this frame. With first 3 and count 2
        // it covers 3 and 4, so frame 5 can extend it; if 5 was idle, frame 6 starts a new stretch
        // although its input is the same.
        if (last.first + last.count == frame && last.input == input) {
            ++last.count;
            return;
        }
    }
    stretches_.push_back(Stretch{frame, 1, input});
}

// Relies on the stretches being sorted by first frame without overlap, which `append` and `parse`
// both keep. The reference may point into the recording, so it must not be held across an
// `append`.
const FrameInput& InputRecording::input_at(std::uint64_t frame) const {
    // Static, so that the returned reference outlives the call.
    static const FrameInput kNone{};
    // Finds the first stretch that starts after `frame`; only the one before it can cover the
    // frame. With first 3 and count 3, frame 5 gets its input, while frame 6 is past the end and
    // gets none.
    const auto after = std::upper_bound(stretches_.begin(), stretches_.end(), frame,
                                        [](std::uint64_t f, const Stretch& s) { return f < s.first; });
    if (after == stretches_.begin()) return kNone;
    const Stretch& s = *(after - 1);
    return frame < s.first + s.count ? s.input : kNone;
}

// Writes what `parse` reads, in the fixed order of format, seed, start, frames, stretches and end.
// A stretch of three frames from frame 3 with a move of (0, 1) becomes the line "3x3 move 0 1".
std::string InputRecording::to_text() const {
    std::string out;
    const bool touched = std::any_of(stretches_.begin(), stretches_.end(),
                                     [](const Stretch& s) { return !s.input.touches.empty(); });
    out.append(touched ? kTouchFormatLine : kFormatLine);
    out.append(concat("\nseed ", seed, "\nstart "));
    out.append(start_level == 0 ? std::string("splash") : concat("level ", start_level));
    out.append(concat("\nframes ", frames, "\n"));
    for (const Stretch& s : stretches_) {
        append_integer(out, static_cast<std::int64_t>(s.first));
        // A single frame is written without a count, and the reader takes a missing count as 1.
        if (s.count > 1) out.append(concat("x", s.count));
        append_input(out, s.input);
        out.push_back('\n');
    }
    out.append(kEndLine);
    out.push_back('\n');
    return out;
}

// Reads one line such as "12x3 move 0 1" on its own. `next_free` is the first frame after the last
// accepted stretch and `frames` the length of the run; together they keep the stretches sorted,
// apart and inside the run.
Result<InputRecording::Stretch> InputRecording::read_frame_line(std::string_view line,
                                                                std::uint64_t next_free,
                                                                std::uint64_t frames) {
    using Read = Result<Stretch>;
    Result<std::vector<Word>> words = split_words(line);
    if (!words.ok()) return Read::failure(words.error());
    if (words.value().empty() || words.value().front().quoted)
        return Read::failure("a frame number expected");
    const std::string& span = words.value().front().text;
    // For "12x3" the x is at 2, giving first 12 and count 3. Without an x the position is npos,
    // and `substr` then takes the whole text as the first frame.
    const std::size_t times = span.find('x');
    const std::optional<std::uint64_t> first =
        whole_number<std::uint64_t>(std::string_view(span).substr(0, times));
    const std::optional<std::uint64_t> count =
        times == std::string::npos ? std::optional<std::uint64_t>(1)
                                   : whole_number<std::uint64_t>(std::string_view(span).substr(times + 1));
    // "12x" fails here as well, since an empty count is no number.
    if (!first || !count || *count == 0)
        return Read::failure(concat(quoted(span), " is no frame or frame stretch"));
    // After an accepted "12x3" the next free frame is 15, so a line for frame 14 is refused.
    if (*first < next_free) return Read::failure(concat("frame ", *first, " comes out of order"));
    // Compares with `frames - *first` instead of adding, because a huge count could wrap the sum.
    // The first test has to come first, or the subtraction itself would wrap. In a run of 20
    // frames "18x2" fits and "18x3" does not.
    if (*first >= frames || *count > frames - *first)
        return Read::failure(concat("frames from ", *first, " lie past the run's ", frames, " frames"));
    Stretch stretch{*first, *count, {}};
    if (Status read = read_input(words.value(), 1, stretch.input); !read.ok())
        return Read::failure(read.error());
    // Catches a bare frame number and also a line such as "5 move 0 0", which says nothing beyond
    // the defaults. `append` stores no such stretch.
    if (stretch.input == FrameInput{}) return Read::failure("a frame line with no input");
    if (stretch.count > 1 && !stretch.input.clicks.empty())
        return Read::failure("a stretch of frames with clicks (a click belongs to one frame)");
    if (stretch.count > 1 && !stretch.input.touches.empty())
        return Read::failure("a stretch of frames with touches (a touch belongs to one frame)");
    return Read::success(std::move(stretch));
}

// A fault in the header, text after the closing line or a missing closing line refuses the whole
// recording. A bad frame line is only noted in `skipped_lines_`, and the result is still a
// success.
Result<InputRecording> InputRecording::parse(std::string_view text) {
    InputRecording recording;
    std::size_t line_number = 0;
    std::size_t at = 0;
    // Holds `line_number` by reference, so a message names the line reached when it is made.
    const auto fail = [&line_number](const std::string& why) {
        return Result<InputRecording>::failure(concat("line ", line_number, ": ", why));
    };
    // `at` lands one past the newline, or past the end of the text when the last line has none;
    // both end the reading, so a final newline does not count as one more empty line.
    const auto next_line = [&text, &at, &line_number](std::string_view& line) {
        if (at >= text.size()) return false;
        const std::size_t end = std::min(text.find('\n', at), text.size());
        line = text.substr(at, end - at);
        at = end + 1;
        ++line_number;
        return true;
    };

    std::string_view line;
    if (!next_line(line) || line.substr(0, kFormatName.size()) != kFormatName) {
        // With an empty text no line was read and the number would still be 0.
        line_number = 1;
        return fail("not a hero-city input recording (it should begin with \"" + std::string(kFormatLine) +
                    "\")");
    }
    if (line != kFormatLine && line != kTouchFormatLine)
        return fail(concat("recording format version ", quoted(line.substr(kFormatName.size())),
                           " is not one this game reads (1 or 2)"));

    // Takes the next line whatever it is, so the header lines must come in the order of the calls.
    // The value returned is a view into `text`, not a copy.
    const auto header = [&](std::string_view name) -> Result<std::string_view> {
        if (!next_line(line) || line.substr(0, name.size() + 1) != concat(name, " "))
            return Result<std::string_view>::failure(concat("\"", name, " ...\" expected"));
        return Result<std::string_view>::success(line.substr(name.size() + 1));
    };
    const Result<std::string_view> seed_text = header("seed");
    if (!seed_text.ok()) return fail(seed_text.error());
    const std::optional<std::uint64_t> seed = whole_number<std::uint64_t>(seed_text.value());
    if (!seed) return fail("the seed is no whole number from 0 to 18446744073709551615");
    recording.seed = *seed;

    const Result<std::string_view> start_text = header("start");
    if (!start_text.ok()) return fail(start_text.error());
    if (start_text.value() != "splash") {
        const std::string_view level_text = start_text.value();
        // The prefix test comes first because `substr(6)` throws on a text shorter than six
        // characters. "level 7" gives 7.
        const std::optional<int> level =
            level_text.substr(0, 6) == "level " ? whole_number<int>(level_text.substr(6)) : std::nullopt;
        if (!level || *level < 1 || *level > 12)
            return fail("start is neither \"splash\" nor \"level 1\" to \"level 12\"");
        recording.start_level = *level;
    }

    const Result<std::string_view> frames_text = header("frames");
    if (!frames_text.ok()) return fail(frames_text.error());
    const std::optional<std::uint64_t> frames = whole_number<std::uint64_t>(frames_text.value());
    if (!frames || *frames > kMaxRecordedFrames)
        return fail(concat("frames is no whole number from 0 to ", kMaxRecordedFrames));
    recording.frames = *frames;

    // Moves on only with accepted lines, so a skipped line does not block the frames it named;
    // they replay without input unless a later line covers them.
    std::uint64_t next_free = 0;
    std::size_t skipped = 0;
    while (next_line(line)) {
        if (line == kEndLine) {
            // The newline after "end" may be there or not, but anything beyond it, even an empty
            // line, is refused. The number is raised to point at that extra text.
            if (at < text.size()) {
                ++line_number;
                return fail("text after the closing \"end\"");
            }
            // Three skipped lines over the limit add one last entry, "and 3 more lines".
            if (skipped > kMostSkippedLinesSaid)
                recording.skipped_lines_.push_back(
                    concat("and ", skipped - kMostSkippedLinesSaid, " more lines"));
            return Result<InputRecording>::success(std::move(recording));
        }
        Result<Stretch> stretch = read_frame_line(line, next_free, recording.frames);
        if (!stretch.ok()) {
            // The count goes on past the limit, while only the first `kMostSkippedLinesSaid`
            // reasons are kept, so a badly damaged file cannot fill the list.
            if (++skipped <= kMostSkippedLinesSaid)
                recording.skipped_lines_.push_back(concat("line ", line_number, ": ", stretch.error()));
            continue;
        }
        next_free = stretch.value().first + stretch.value().count;
        recording.stretches_.push_back(std::move(stretch).value());
    }
    ++line_number;  // where the closing line should have been
    return fail("the recording ends without its closing \"end\" line: it was cut off");
}

// Reads the file with a limit of `kMaxRecordingBytes` and parses it; a larger file is refused, not
// cut. Each failure names the path in quotes, ahead of the line number that `parse` gives.
Result<InputRecording> InputRecording::load(const std::string& path) {
    PosixFileStore disk;
    const FileRead read = disk.read(path, kMaxRecordingBytes);
    const std::string name = quoted(path);
    switch (read.status) {
        case ReadStatus::Ok:
            break;
        case ReadStatus::NotFound:
            return Result<InputRecording>::failure(concat("recording ", name, ": there is no such file"));
        case ReadStatus::Failed:
        case ReadStatus::TooLarge:
            return Result<InputRecording>::failure(concat("recording ", name, ": ", read.error));
    }
    Result<InputRecording> parsed = parse(read.text);
    if (!parsed.ok())
        return Result<InputRecording>::failure(concat("recording ", name, " is refused: ", parsed.error()));
    return parsed;
}

}  // namespace hero_city
