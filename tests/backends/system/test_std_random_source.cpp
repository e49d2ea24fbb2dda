// Seeded random numbers: bounds, the empty range, and repeatable sequences.
#include "backends/system/std_random_source.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace hero_city {
namespace {

// Draws many numbers from sources with fixed seeds and checks bounds, coverage and repeatability,
// so the same build sees the same draws on each run. A table of ranges drives the bounds test,
// while the others collect values or compare sources side by side.
struct RangeCase {
    int min;
    int max;
    const char* why;
};

TEST(StdRandomSource, RangeStaysWithinMinInclusiveMaxExclusive) {
    // The widest row spans 4294967295 values, more than an int can hold, so max - min must not be
    // computed as int.
    const RangeCase cases[] = {
        {0, 2, "two values"},
        {-5, 5, "across zero"},
        {7, 8, "a single value"},
        {INT_MIN, INT_MAX, "widest"},
        {INT_MAX - 1, INT_MAX, "top end"},
    };
    StdRandomSource random(42);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        for (int i = 0; i < 2000; ++i) {
            const int v = random.range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
        }
    }
}

TEST(StdRandomSource, RangeReachesEveryValueOfASmallRange) {
    StdRandomSource random(3);
    std::set<int> seen;
    // With five possible values, 1000 draws make it practically impossible to miss one by chance.
    // The 3 is exclusive and must not appear.
    for (int i = 0; i < 1000; ++i)
        seen.insert(random.range(-2, 3));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(StdRandomSource, EmptyOrReversedRangeGivesMin) {
    StdRandomSource random(1);
    EXPECT_EQ(random.range(4, 4), 4);
    // The result 9 is not below max, so the usual upper bound does not hold for a reversed range.
    EXPECT_EQ(random.range(9, 2), 9);
    EXPECT_EQ(random.range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(StdRandomSource, ValueIsInZeroToOneAndNotConstant) {
    StdRandomSource random(5);
    std::set<float> seen;
    for (int i = 0; i < 10000; ++i) {
        const float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        seen.insert(v);
    }
    // Distinct draws may round to the same float, so up to 999 repeats are allowed.
    EXPECT_GT(seen.size(), 9000u);
}

TEST(StdRandomSource, SameSeedRepeatsTheSequence) {
    StdRandomSource a(77);
    StdRandomSource b(1);
    // Reseeding must replace the whole state left by the first seed, or the two sequences would
    // differ.
    b.seed(77);
    std::vector<int> from_a, from_b;
    for (int i = 0; i < 50; ++i) {
        from_a.push_back(a.range(0, 1000));
        from_b.push_back(b.range(0, 1000));
    }
    EXPECT_EQ(from_a, from_b);
    StdRandomSource c(78);
    std::vector<int> from_c;
    for (int i = 0; i < 50; ++i)
        from_c.push_back(c.range(0, 1000));
    EXPECT_NE(from_a, from_c);
}

}  // namespace
}  // namespace hero_city
