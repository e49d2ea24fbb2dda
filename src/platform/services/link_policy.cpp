// Link schemes the opener accepts; everything else could start a local program or read a local file.
#include "platform/services/link_policy.h"

#include <array>

#include "platform/core/process_context.h"

namespace hero_city {

namespace {

// Judges a link by its first characters alone: link_scheme_allowed tries each entry here, and
// check_link_scheme adds a log warning on refusal. Entries must be lower case, since only the
// link's letters are folded.
constexpr std::array<std::string_view, 3> kAllowedSchemes = {"market:", "https:", "http:"};

char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool starts_with_ignoring_case(std::string_view text, std::string_view lower_prefix) {
    // Keeps text[i] in range below; an empty link fails here for every scheme.
    if (text.size() < lower_prefix.size()) return false;
    for (std::size_t i = 0; i < lower_prefix.size(); ++i)
        if (lower_ascii(text[i]) != lower_prefix[i]) return false;
    return true;
}

}  // namespace

bool link_scheme_allowed(std::string_view url) {
    for (std::string_view scheme : kAllowedSchemes)
        if (starts_with_ignoring_case(url, scheme)) return true;
    return false;
}

bool check_link_scheme(std::string_view url) {
    if (link_scheme_allowed(url)) return true;
    if (ProcessContext::has_current())
        ProcessContext::current().log().warning(
            "Link not opened: only market:, https: and http: links are handed to the system: '", url, "'");
    return false;
}

}  // namespace hero_city
