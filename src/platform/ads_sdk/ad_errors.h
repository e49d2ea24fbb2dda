// Errors the ads SDK reports: a load that found no ad, and a full-screen ad that could not be shown.
#pragma once
#include <optional>
#include <string>

namespace hero_city {

/// Why a load failed. `message` is the event's own text; `to_string()` the error's full text form.
struct LoadAdError {
    int code = 0;
    std::string domain;
    std::string message;
    /// What the network said about the failed request, when it said anything.
    std::optional<std::string> response_info;

    /// "Code: 3, Domain: <domain>, Message: <message>".
    std::string to_string() const;
};

/// Why a loaded full-screen ad could not be shown.
struct AdError {
    int code = 0;
    std::string message;
};

}  // namespace hero_city
