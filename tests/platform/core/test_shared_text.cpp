// Shared text: what it was made from, whatever its length, in every copy and after the source changed.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/shared_text.h"

namespace hero_city {
namespace {

// Checks that a SharedText holds its own text and compares by content. The lengths sit on both
// sides of kInlineSize, where storage changes, and the source string is overwritten after
// construction so that a text merely pointing at it would fail.
TEST(SharedText, KeepsItsTextInlineOrSharedAtEveryLength) {
    const std::string texts[] = {"", "a", std::string(SharedText::kInlineSize, 'x'),
                                 std::string(SharedText::kInlineSize + 1, 'y'), "Soldier Rifleman Voice 12"};
    for (const std::string& text : texts) {
        SCOPED_TRACE("length " + std::to_string(text.size()));
        std::string source = text;
        const SharedText made(source);
        source.assign("changed after");
        const SharedText copy = made;
        EXPECT_EQ(made.view(), text);
        EXPECT_EQ(copy, made);
        EXPECT_EQ(copy, std::string_view(text));
        EXPECT_EQ(made.empty(), text.empty());
    }
}

TEST(SharedText, TextsThatDifferOnlyPastTheInlineLengthAreNotEqual) {
    const std::string stem(SharedText::kInlineSize, 'v');
    // The first pair shares all inline characters and differs only in the last one; in the second,
    // one text is a prefix of the other.
    EXPECT_NE(SharedText(stem + "1"), SharedText(stem + "2"));
    EXPECT_NE(SharedText(stem), SharedText(stem + "1"));
    EXPECT_EQ(SharedText(), SharedText(""));
}

}  // namespace
}  // namespace hero_city
