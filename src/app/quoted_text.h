// Texts from scenes and files as they may go to a terminal or a recording: in double quotes, with
// quotes, backslashes and control characters escaped, so no text can move the cursor or end a line.
#pragma once
#include <string>
#include <string_view>

namespace hero_city {

/// `"` + `text` + `"`, where `"` and `\` are preceded by `\` and control characters are "\xNN".
void append_quoted(std::string& out, std::string_view text);
std::string quoted(std::string_view text);

/// A piece of a log or account line (see `concat`) that is appended quoted, without a text of its own.
struct Quoted {
    std::string_view text;
};
inline void append_piece(std::string& out, Quoted q) { append_quoted(out, q.text); }

}  // namespace hero_city
