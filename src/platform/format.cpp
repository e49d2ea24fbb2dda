// Locale-free number texts through std::to_chars.
#include "platform/format.h"

#include <charconv>
#include <cmath>

namespace hero_city {

namespace {

// Without a precision, to_chars writes the fewest digits that read back to the same F, so the type
// matters: 0.1f gives 0.1, but widened to double it gives 0.10000000149011612.
template <class F>
void append_shortest(std::string& out, F value) {
    // Non-finite values are caught first because to_chars would spell them nan and inf.
    if (std::isnan(value)) {
        out.append("NaN");
        return;
    }
    if (std::isinf(value)) {
        out.append(value > 0 ? "Infinity" : "-Infinity");
        return;
    }
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec == std::errc()) out.append(buffer, end);
}

void append_fixed2(std::string& out, float value) {
    if (!std::isfinite(value)) {
        append_shortest(out, value);
        return;
    }
    // The longest float has 39 integer digits; with sign, point and two decimals that is 43
    // characters.
    char buffer[64];
    // The sign survives rounding: -0.001f becomes -0.00.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    if (ec == std::errc()) out.append(buffer, end);
}

}  // namespace

void append_integer(std::string& out, std::int64_t value) {
    // The longest value, the int64 minimum, takes 20 characters.
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec == std::errc()) out.append(buffer, end);
}

void append_number(std::string& out, float value) { append_shortest(out, value); }
void append_number(std::string& out, double value) { append_shortest(out, value); }

void append_vector(std::string& out, Vec3 v) {
    out.push_back('(');
    append_fixed2(out, v.x);
    out.append(", ");
    append_fixed2(out, v.y);
    out.append(", ");
    append_fixed2(out, v.z);
    out.push_back(')');
}

// Writes the raw components with w last, not angles; the identity gives (0.00, 0.00, 0.00, 1.00).
void append_rotation(std::string& out, Quat q) {
    out.push_back('(');
    append_fixed2(out, q.x);
    out.append(", ");
    append_fixed2(out, q.y);
    out.append(", ");
    append_fixed2(out, q.z);
    out.append(", ");
    append_fixed2(out, q.w);
    out.push_back(')');
}

}  // namespace hero_city
