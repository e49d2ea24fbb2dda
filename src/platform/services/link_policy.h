// Which links the game hands to the system's link opener: store pages and web pages only.
#pragma once
#include <string_view>

namespace hero_city {

/// True for a link whose scheme is "market:", "https:" or "http:", in any mix of case (schemes are
/// case-insensitive); nothing may come before the scheme.
bool link_scheme_allowed(std::string_view url);

/// `link_scheme_allowed`, with a warning naming the link on the current process context's log when
/// it is refused (no line when no context exists).
bool check_link_scheme(std::string_view url);

}  // namespace hero_city
