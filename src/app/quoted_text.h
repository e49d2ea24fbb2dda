// Texts from scenes and files as they may go to a terminal or a recording: in double quotes, with
// quotes, backslashes and control characters escaped, so no text can move the cursor or end a line.
#pragma once
#include <string>
#include <string_view>

namespace hero_city {

/// `"` + `text` + `"`, where `"` and `\` are preceded by `\` and control characters are "\xNN".
void append_quoted(std::string& out, std::string_view text);
std::string quoted(std::string_view text);

}  // namespace hero_city
