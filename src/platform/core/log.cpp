// Engine log: a capture list for tests, a preallocated ring with stderr echo for real runs.
#include "platform/core/log.h"

#include <cstdio>

namespace hero_city {

namespace {
// Starting capacity of each ring slot; a longer line grows its slot's string.
constexpr std::size_t kTypicalLineBytes = 160;
}

const char* to_string(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

Log::Log(Mode mode, std::size_t ring_lines, bool echo_to_stderr) : mode_(mode), echo_(echo_to_stderr) {
    if (mode_ == Mode::Ring) {
        // At least one slot, because end_line and lines take remainders by slots_.size().
        slots_.resize(ring_lines == 0 ? 1 : ring_lines);
        for (auto& slot : slots_)
            slot.text.reserve(kTypicalLineBytes);
    } else {
        slots_.reserve(256);
    }
}

// The returned reference points into slots_, so in capture mode the next line's push_back may
// invalidate it. In a full ring the slot at next_ holds the oldest line, which is overwritten
// here.
std::string& Log::begin_line(LogLevel level) {
    if (mode_ == Mode::Capture) {
        slots_.push_back(LogLine{level, {}});
        return slots_.back().text;
    }
    LogLine& slot = slots_[next_];
    slot.level = level;
    slot.text.clear();
    return slot.text;
}

void Log::end_line() {
    // begin_line leaves next_ alone, so the line just built is still at that index; the ring moves
    // on only after counting and echoing it.
    const LogLine& line = mode_ == Mode::Capture ? slots_.back() : slots_[next_];
    ++written_[static_cast<std::size_t>(line.level)];
    if (echo_ && line.level >= echo_from_) {
        std::fprintf(stderr, "[%s] %.*s\n", to_string(line.level), static_cast<int>(line.text.size()),
                     line.text.data());
    }
    if (mode_ == Mode::Ring) {
        next_ = (next_ + 1) % slots_.size();
        if (count_ < slots_.size()) ++count_;
    }
}

std::vector<LogLine> Log::lines() const {
    if (mode_ == Mode::Capture) return slots_;
    std::vector<LogLine> out;
    out.reserve(count_);
    // Adding the size first keeps the unsigned subtraction from wrapping. With 4 slots, 2 lines
    // and next_ at 2 this gives 0; once full with next_ at 1 it gives 1, the oldest line.
    const std::size_t first = (next_ + slots_.size() - count_) % slots_.size();
    for (std::size_t i = 0; i < count_; ++i)
        out.push_back(slots_[(first + i) % slots_.size()]);
    return out;
}

std::vector<std::string> Log::texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& line : lines())
        if (line.level == level) out.push_back(line.text);
    return out;
}

std::vector<std::string> Log::texts() const {
    std::vector<std::string> out;
    for (const auto& line : lines())
        out.push_back(line.text);
    return out;
}

void Log::clear() {
    if (mode_ == Mode::Capture) {
        slots_.clear();
    } else {
        // Ring slots keep their strings and capacity; with count_ at 0, lines no longer reaches
        // the old texts.
        next_ = 0;
        count_ = 0;
    }
}

}  // namespace hero_city
