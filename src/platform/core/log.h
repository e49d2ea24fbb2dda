// The engine log: every line with its level, kept for tests and echoed to stderr outside them.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/format.h"

namespace hero_city {

/// In rising severity; the echo threshold compares levels.
enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

/// Lines are built from pieces (texts, numbers, vectors) straight into their slot, so a line per
/// frame costs no allocation once the ring's slots have grown to their usual length.
class Log {
public:
    enum class Mode {
        Capture,  ///< keeps every line, for tests
        Ring,     ///< keeps the last `ring_lines` lines in preallocated slots
    };

    explicit Log(Mode mode = Mode::Ring, std::size_t ring_lines = 1024, bool echo_to_stderr = true);

    template <class... Pieces>
    void info(const Pieces&... pieces) {
        write(LogLevel::Info, pieces...);
    }
    template <class... Pieces>
    void warning(const Pieces&... pieces) {
        write(LogLevel::Warning, pieces...);
    }
    template <class... Pieces>
    void error(const Pieces&... pieces) {
        write(LogLevel::Error, pieces...);
    }

    template <class... Pieces>
    void write(LogLevel level, const Pieces&... pieces) {
        std::string& slot = begin_line(level);
        (append_piece(slot, pieces), ...);
        end_line();
    }

    /// The kept lines, oldest first.
    std::vector<LogLine> lines() const;
    /// Texts of the kept lines at `level`, oldest first.
    std::vector<std::string> texts(LogLevel level) const;
    /// Every kept text, oldest first, whatever its level.
    std::vector<std::string> texts() const;
    void clear();
    /// Lines written at `level` since the log was made, including those a ring has dropped since;
    /// `clear` does not reset it, so a watcher can tell whether a line came between two looks.
    std::size_t written(LogLevel level) const { return written_[static_cast<std::size_t>(level)]; }
    void set_echo(bool echo_to_stderr) { echo_ = echo_to_stderr; }
    /// Lines below `lowest` are kept but not echoed; every level is echoed until this is called.
    void set_echo_level(LogLevel lowest) { echo_from_ = lowest; }

private:
    std::string& begin_line(LogLevel level);
    void end_line();

    Mode mode_;
    bool echo_;
    LogLevel echo_from_ = LogLevel::Info;
    std::vector<LogLine> slots_;
    std::size_t next_ = 0;   // ring: slot the next line goes to
    std::size_t count_ = 0;  // ring: lines kept, at most slots_.size()
    std::array<std::size_t, 3> written_{};
};

const char* to_string(LogLevel level);

}  // namespace hero_city
