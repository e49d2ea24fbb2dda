// Text laid out in a label's rectangle: wrapped at word breaks, made smaller until it fits, and left
// for the clip only when even the smallest size does not fit.
#include <gtest/gtest.h>

#include <string>

#if HERO_CITY_DESKTOP
#include <imgui.h>

#include <cfloat>

#include "backends/desktop/fitted_text.h"
#endif

namespace hero_city {
namespace {

#if HERO_CITY_DESKTOP

/// ImGui's own font, built without a window: fitting only measures text.
class Fitting : public ::testing::Test {
protected:
    // The order matters: the context must exist before its IO is used, and the font atlas must be
    // built before any text is measured.
    void SetUp() override {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.Fonts->AddFontDefault();
        unsigned char* pixels = nullptr;
        int w = 0;
        int h = 0;
        // Called for its side effect of building the atlas; the pixels and their size are not
        // used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        font_ = io.Fonts->Fonts[0];
    }
    // The context owns the font atlas, so `font_` dangles after this and is fetched afresh for the
    // next test.
    void TearDown() override { ImGui::DestroyContext(); }

    // Measures one unwrapped line: FLT_MAX sets no width limit and 0 turns wrapping off. The end
    // pointer is needed because a string_view need not end in a zero.
    float width_of(std::string_view text, float size) const {
        return font_->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
    }

    ImFont* font_ = nullptr;
};

const std::string kBriefing =
    "Free the three captured heroes, destroy the evil force's cars and craft before the time runs out";

TEST_F(Fitting, ATextIsWrappedAndMadeSmallerOnlyAsFarAsItsBoxNeeds) {
    const struct {
        const char* what;
        std::string text;
        float width;
        float height;
        float size;
        bool same_size;  ///< fits at the size asked for
        bool one_line;
    } cases[] = {
        {"a short caption in a roomy box", "Play", 200.0f, 40.0f, 24.0f, true, true},
        {"a sentence too wide for one line, with room for several", kBriefing, 300.0f, 200.0f, 20.0f, true,
         false},
        {"the same sentence in a box of one line's height", kBriefing, 300.0f, 24.0f, 20.0f, false, false},
        {"a figure in a narrow box", "12000", 30.0f, 30.0f, 24.0f, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FittedText fitted;
        fitted.fit(*font_, c.text, c.width, c.height, c.size);
        EXPECT_TRUE(fitted.fits());
        // Compares two truths, so it fails both ways: when text shrinks without need, and when a
        // row that must shrink keeps the size asked for.
        EXPECT_EQ(fitted.size() == c.size, c.same_size) << fitted.size();
        EXPECT_LE(fitted.size(), c.size);
        EXPECT_EQ(fitted.lines().size() == 1, c.one_line) << fitted.lines().size();
        EXPECT_LE(fitted.height(), c.height);
        std::string words;
        for (const std::string_view line : fitted.lines()) {
            // Measured here with the font itself, independently of the width the fitted text
            // reports.
            EXPECT_LE(width_of(line, fitted.size()), c.width) << line;
            if (!words.empty()) words += ' ';
            words += line;
        }
        // Wrapping drops the space at each break and the loop puts one back, so this holds only
        // for rows with single spaces and no line breaks of their own.
        EXPECT_EQ(words, c.text) << "every word kept, in order";
    }
}

TEST_F(Fitting, WhatCannotFitEvenAtTheSmallestSizeIsLeftToTheClip) {
    FittedText fitted;
    // The briefing twice over in a box 60 wide and 12 high, far too small even after shrinking.
    fitted.fit(*font_, kBriefing + " " + kBriefing, 60.0f, 12.0f, 20.0f);
    EXPECT_FALSE(fitted.fits());
    EXPECT_EQ(fitted.size(), FittedText::kSmallestSize);
    // The height reported is that of the whole text, not cut down to the box.
    EXPECT_GT(fitted.height(), 12.0f);
}

TEST_F(Fitting, LineBreaksAreKeptAndABoxNarrowerThanALetterStillEnds) {
    FittedText broken;
    // Two breaks in a row give an empty middle line, hence three lines.
    broken.fit(*font_, "Level 3\n\nSuperMan", 400.0f, 200.0f, 20.0f);
    ASSERT_EQ(broken.lines().size(), 3u);
    EXPECT_EQ(broken.lines()[0], "Level 3");
    EXPECT_EQ(broken.lines()[1], "");
    EXPECT_EQ(broken.lines()[2], "SuperMan");
    // Fitted again, as every frame does: nothing of the longer text stays.
    broken.fit(*font_, "Play", 400.0f, 200.0f, 20.0f);
    ASSERT_EQ(broken.lines().size(), 1u);
    EXPECT_EQ(broken.lines()[0], "Play");
    // With one line left, the width must be that line's own; a width kept from the earlier text
    // would differ.
    EXPECT_EQ(broken.width(), width_of("Play", 20.0f));

    FittedText narrow;
    // No letter fits in a width of 1, so wrapping must still move forward through the word;
    // otherwise this call would never return.
    narrow.fit(*font_, "Coins", 1.0f, 100.0f, 20.0f);
    EXPECT_FALSE(narrow.fits());
    EXPECT_FALSE(narrow.lines().empty());
}

#else

// A plain TEST, since the fixture class is compiled only for the desktop build; it reports a skip
// instead of leaving the file without tests.
TEST(Fitting, NeedsTheDesktopBuild) { GTEST_SKIP() << "this build has no window"; }

#endif

}  // namespace
}  // namespace hero_city
