// Locale-free number, vector and rotation texts through std::to_chars.
#include "platform/core/format.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <type_traits>

namespace hero_city {

namespace {

// Decimal exponent from which a number is written in scientific notation: past a float's seven
// (a double's fifteen) significant digits, plain trailing zeros would only pretend to precision.
// So 100000 and 1e+07 for floats, 100000000000000 and 1e+15 for doubles.
template <class F>
constexpr int kScientificFromExponent = std::is_same_v<F, float> ? 7 : 15;
// Small numbers stay plain down to 0.0001; 0.00001 is written 1e-05.
constexpr int kPlainDownToExponent = -4;

// The fewest digits that read back as the same value. std::to_chars alone picks whichever of
// plain and scientific text is shorter, which writes 100000 as "1e+05" and 0.0001 as "1e-04";
// here its shortest scientific digits are laid out plainly unless the exponent is extreme.
template <class F>
void append_shortest(std::string& out, F value) {
    if (std::isnan(value)) {
        out.append("NaN");
        return;
    }
    if (std::isinf(value)) {
        out.append(value > 0 ? "Infinity" : "-Infinity");
        return;
    }
    if (value == 0) {
        out.push_back('0');  // -0 too: a zero is written without a sign
        return;
    }
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (ec != std::errc()) return;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t e_at = text.find('e');
    int exponent = 0;
    std::from_chars(text.data() + e_at + 1 + (text[e_at + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    exponent);
    if (exponent < kPlainDownToExponent || exponent >= kScientificFromExponent<F>) {
        out.append(text);
        return;
    }

    // Mantissa "d" or "d.ddd": gather its digits without the point.
    const bool negative = text.front() == '-';
    char digits[32];
    std::size_t count = 0;
    for (std::size_t i = negative ? 1 : 0; i < e_at; ++i)
        if (text[i] != '.') digits[count++] = text[i];

    if (negative) out.push_back('-');
    if (exponent < 0) {
        out.append("0.");
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out.append(digits, count);
        return;
    }
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    if (count <= whole) {
        out.append(digits, count);
        out.append(whole - count, '0');
        return;
    }
    out.append(digits, whole);
    out.push_back('.');
    out.append(digits + whole, count - whole);
}

void append_fixed2(std::string& out, float value) {
    if (!std::isfinite(value)) {
        append_shortest(out, value);
        return;
    }
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    if (ec != std::errc()) return;
    // A value that rounds to zero shows no sign: (0.00, -0.00, 1.00) would only be float noise.
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    out.append(text == "-0.00" ? text.substr(1) : text);
}

}  // namespace

void append_integer(std::string& out, std::int64_t value) {
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec == std::errc()) out.append(buffer, end);
}

void append_number(std::string& out, float value) { append_shortest(out, value); }
void append_number(std::string& out, double value) { append_shortest(out, value); }

namespace {

/// "(a, b, ...)" with two decimals each.
void append_tuple(std::string& out, std::initializer_list<float> parts) {
    out.push_back('(');
    const char* separator = "";
    for (float part : parts) {
        out.append(separator);
        append_fixed2(out, part);
        separator = ", ";
    }
    out.push_back(')');
}

}  // namespace

void append_vector(std::string& out, Vec3 v) { append_tuple(out, {v.x, v.y, v.z}); }

void append_rotation(std::string& out, Quat q) { append_tuple(out, {q.x, q.y, q.z, q.w}); }

}  // namespace hero_city
