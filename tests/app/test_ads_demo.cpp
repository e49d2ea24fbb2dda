// The headless ads demo: a banner, an interstitial and a rewarded ad shown over the simulated network,
// each show and event in the printed account, and none of the ad layer's debug lines.
#include "app/ads_demo.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace hero_city {
namespace {

TEST(AdsDemo, ShowsEachKindOfAdAndPrintsEveryShowAndEventInOrder) {
    std::ostringstream out;
    EXPECT_EQ(run_ads_demo(out), 0);
    const std::string account = out.str();

    // The network answers the start and each load 30 frames later and closes a full-screen ad after
    // 120; the screen is 2340 × 1080 pixels at 480 dpi, three pixels to a banner unit.
    const std::vector<std::string> in_order{
        "frame 31: ads SDK started",
        "frame 31: banner \"test/banner\" load requested",
        "frame 61: banner \"test/banner\" loaded",
        // The medium rectangle's placement: bottom centre, (240, 110) units of 300 × 250.
        "frame 61: banner \"test/medium-rectangle\" shown at (720, 330) 900 x 750 px",
        "frame 61: game: ShowBanner(BANNER, TOP_CENTER)",
        // 320 × 50 units at the top, centred.
        "frame 61: banner \"test/banner\" shown at (690, 0) 960 x 150 px",
        "frame 62: game: ShowInterstitial()",
        "frame 62: interstitial \"test/interstitial\" shown at (0, 0) 2340 x 1080 px",
        "frame 182: interstitial \"test/interstitial\" closed",
        "frame 182: interstitial \"test/interstitial\" load requested",
        "frame 183: game: ShowRewardBasedVideo(callback)",
        "frame 183: rewarded \"test/rewarded\" shown at (0, 0) 2340 x 1080 px",
        "frame 303: rewarded \"test/rewarded\" earned reward 10 coins",
        "frame 303: game: reward callback ran",
        "frame 303: rewarded \"test/rewarded\" load requested",
        "frame 303: banner \"test/medium-rectangle\" hidden",
        "frame 303: banner \"test/banner\" hidden",
        "Shown: banner, interstitial, rewarded ad; the reward reached the game",
    };
    std::size_t from = 0;
    for (const std::string& line : in_order) {
        const std::size_t at = account.find(line + "\n", from);
        ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line << "\n" << account;
        from = at + line.size();
    }
    EXPECT_EQ(account.find("event received"), std::string::npos) << "the debug lines stay off";
    for (const char* level : {"info: ", "warning: ", "error: "})
        EXPECT_EQ(account.find(std::string("\n") + level), std::string::npos) << "nothing was logged";
}

}  // namespace
}  // namespace hero_city
