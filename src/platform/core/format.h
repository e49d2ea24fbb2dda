// Number, vector and rotation texts for log lines: locale-free, and without allocating when the
// target string already has the room.
#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace hero_city {

/// Plain decimal.
void append_integer(std::string& out, std::int64_t value);
/// Shortest text that reads back as the same float ("10", "0.5"); "NaN", "Infinity", "-Infinity".
void append_number(std::string& out, float value);
void append_number(std::string& out, double value);
/// "(x, y, z)" with two decimals each.
void append_vector(std::string& out, Vec3 v);
/// "(x, y, z, w)" with two decimals each.
void append_rotation(std::string& out, Quat q);

/// The pieces a log line or a label is built from, in the game's own notation.
inline void append_piece(std::string& out, std::string_view text) { out.append(text); }
inline void append_piece(std::string& out, const char* text) { out.append(text); }
inline void append_piece(std::string& out, const std::string& text) { out.append(text); }
inline void append_piece(std::string& out, char c) { out.push_back(c); }
inline void append_piece(std::string& out, bool b) { out.append(b ? "True" : "False"); }
template <std::integral I>
requires(!std::same_as<I, bool> && !std::same_as<I, char>) void append_piece(std::string& out, I value) {
    append_integer(out, static_cast<std::int64_t>(value));
}
inline void append_piece(std::string& out, float value) { append_number(out, value); }
inline void append_piece(std::string& out, double value) { append_number(out, value); }
inline void append_piece(std::string& out, Vec3 v) { append_vector(out, v); }
inline void append_piece(std::string& out, Quat q) { append_rotation(out, q); }

/// Concatenates pieces into a new string ("Count Is :" and 5 give "Count Is :5").
template <class... Pieces>
std::string concat(const Pieces&... pieces) {
    std::string out;
    (append_piece(out, pieces), ...);
    return out;
}

}  // namespace hero_city
