// Checks the number, vector and rotation texts that log lines and labels are built from.
#include "platform/core/format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <locale>
#include <string>

namespace hero_city {
namespace {

// Pins down the exact text that numbers, vectors and rotations turn into, mostly with tables of a
// value and its expected string. The append functions add to the end of a string the caller owns,
// and concat joins mixed pieces in the same notation. number_text wraps append_number so that a
// table row can compare a whole result. The last test repeats a sample under a locale with a
// decimal comma, because the texts must not follow the process locale.
template <class T>
std::string number_text(T value) {
    std::string out;
    append_number(out, value);
    return out;
}

TEST(AppendInteger, WritesPlainDecimal) {
    struct Case {
        std::int64_t value;
        const char* text;
    };
    // The smallest 64-bit value has no positive counterpart, so a writer that negated first and
    // then printed digits would overflow on it.
    const Case cases[] = {
        {0, "0"},
        {5, "5"},
        {-17, "-17"},
        {1000000, "1000000"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The text already in the string has to survive: the function appends and must not
        // overwrite.
        std::string out = "n=";
        append_integer(out, c.value);
        EXPECT_EQ(out, std::string("n=") + c.text);
    }
}

TEST(AppendNumber, FloatsInShortestRoundTripForm) {
    struct Case {
        float value;
        const char* text;
        const char* why;
    };
    // Together the rows fix the range of plain notation: 0.0001 and 1234567 are written out, while
    // 0.00001 and 1e7 switch to an exponent of at least two digits. Negative zero loses its sign,
    // but negative infinity keeps it.
    const Case cases[] = {
        {10.0f, "10", "whole numbers have no decimals"},
        {0.5f, "0.5", "no fixed six decimals"},
        {0.1f, "0.1", "the fewest digits that read back as 0.1f"},
        {-2.25f, "-2.25", "negative"},
        {1.0f / 3.0f, "0.33333334", "as many digits as a float needs"},
        {100000.0f, "100000", "trailing zeros stay plain, not 1e+05"},
        {1234567.0f, "1234567", "seven digits in full"},
        {0.0001f, "0.0001", "small numbers plain down to 1e-4"},
        {0.00001f, "1e-05", "smaller ones in scientific notation"},
        {1e7f, "1e+07", "past a float's seven digits in scientific notation"},
        {1e20f, "1e+20", "large"},
        {std::numeric_limits<float>::max(), "3.4028235e+38", "largest float"},
        {0.0f, "0", "zero"},
        {-0.0f, "0", "zero without a sign"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN", "not a number"},
        {std::numeric_limits<float>::infinity(), "Infinity", "infinite"},
        {-std::numeric_limits<float>::infinity(), "-Infinity", "negative infinite"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(number_text(c.value), c.text);
    }
}

TEST(AppendNumber, DoublesInShortestRoundTripForm) {
    struct Case {
        double value;
        const char* text;
    };
    // A double stays plain for longer than a float: 1e14 is written out in full and 1e15 is the
    // first row with an exponent. One third needs sixteen digits here against eight for a float.
    const Case cases[] = {
        {0.1, "0.1"},
        {2.5, "2.5"},
        {1.0 / 3.0, "0.3333333333333333"},
        {123456789.125, "123456789.125"},
        {1e14, "100000000000000"},
        {1e15, "1e+15"},
        {1e-5, "1e-05"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(number_text(c.value), c.text);
    }
}

TEST(AppendNumber, TextReadsBackAsTheSameFloat) {
    // These values sit near the edges: 16777216 is 2 to the 24th, after which a float can no
    // longer hold every whole number, and 9.999999e6 lies just below the switch to an exponent.
    const float values[] = {0.1f, 1.0f / 3.0f, 123.456f, 16777216.0f, 1e-3f, 9.999999e6f, 3e-5f, -7e22f};
    for (float value : values) {
        const std::string text = number_text(value);
        SCOPED_TRACE(text);
        // Exact equality is meant here. The shortest text must still have enough digits to pick
        // out this one float, so a tolerance would hide a lost digit.
        EXPECT_EQ(std::stof(text), value);
    }
}

TEST(AppendVector, WritesThreeComponentsWithTwoDecimals) {
    struct Case {
        Vec3 v;
        const char* text;
    };
    // The sign is judged after rounding: -0.001 becomes 0.00 without a minus, while -0.006 rounds
    // to -0.01 and keeps it.
    const Case cases[] = {
        {{1.0f, 2.5f, -3.0f}, "(1.00, 2.50, -3.00)"},
        {{0.004f, 0.006f, 12345.678f}, "(0.00, 0.01, 12345.68)"},
        {{-0.001f, -0.0f, 0.0f}, "(0.00, 0.00, 0.00)"},
        {{-0.006f, 1e-9f, 0.0f}, "(-0.01, 0.00, 0.00)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string out;
        append_vector(out, c.v);
        EXPECT_EQ(out, c.text);
    }
}

TEST(AppendRotation, WritesFourComponentsWithTwoDecimals) {
    std::string out;
    append_rotation(out, Quat{});
    EXPECT_EQ(out, "(0.00, 0.00, 0.00, 1.00)");
    out.clear();
    // The components come in the order x, y, z, w, as the default rotation shows with its 1.00 at
    // the end. The negative zero in z must print without a sign.
    append_rotation(out, Quat{0.0f, 0.70710678f, -0.0f, -0.70710678f});
    EXPECT_EQ(out, "(0.00, 0.71, 0.00, -0.71)");
}

TEST(Concat, JoinsPiecesInTheGamesNotation) {
    EXPECT_EQ(concat("Count Is :", 5), "Count Is :5");
    EXPECT_EQ(concat("cliks", -2), "cliks-2");
    EXPECT_EQ(concat("on: ", true, ", off: ", false), "on: True, off: False");
    EXPECT_EQ(concat(std::string("at "), Vec3{1, 2, 3}, ' ', Quat{}),
              "at (1.00, 2.00, 3.00) (0.00, 0.00, 0.00, 1.00)");
    EXPECT_EQ(concat("t=", 0.5f, " d=", 10.0), "t=0.5 d=10");
    // std::int8_t is usually a character type, so it has to be written as a number and not as the
    // character with that code.
    EXPECT_EQ(concat("big ", std::uint16_t{65535}, " small ", std::int8_t{-5}), "big 65535 small -5");
    EXPECT_EQ(concat(), "");
}

// Tries the locales that write a decimal comma; none may be installed on a build machine.
std::locale comma_locale() {
    for (const char* name :
         {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"}) {
        // The constructor throws std::runtime_error for a name the machine doesn't know, and the
        // loop then goes on to the next name.
        try {
            std::locale loc(name);
            // The separator is checked as well, because a locale that loads under one of these
            // names need not write a comma.
            if (std::use_facet<std::numpunct<char>>(loc).decimal_point() == ',') return loc;
        } catch (const std::runtime_error&) {
        }
    }
    // The classic locale writes a point, so it can stand for "none found"; the caller compares
    // against it and skips the test.
    return std::locale::classic();
}

TEST(Format, IgnoresTheProcessLocale) {
    const std::locale comma = comma_locale();
    if (comma == std::locale::classic()) GTEST_SKIP() << "no locale with a decimal comma is installed";
    const std::locale previous = std::locale::global(comma);  // sets the C locale too
    // Without this check the test could pass while the C locale still wrote a point, which would
    // prove nothing.
    ASSERT_EQ(*std::localeconv()->decimal_point, ',');

    // All texts are built while the comma locale is in force. The old locale is put back before
    // the comparison, so a mismatch can't leave the comma to later tests.
    std::string out = concat(0.5f, ' ', 1234567.0f, ' ', 2.5, ' ', 1000000, ' ', Vec3{1, 2.5f, -3}, ' ',
                             Quat{0.5f, 0.5f, 0.5f, 0.5f});
    std::locale::global(previous);
    EXPECT_EQ(out, "0.5 1234567 2.5 1000000 (1.00, 2.50, -3.00) (0.50, 0.50, 0.50, 0.50)");
}

}  // namespace
}  // namespace hero_city
