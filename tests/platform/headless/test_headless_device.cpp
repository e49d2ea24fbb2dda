// Headless device: which links it accepts, and what it records.
#include "platform/headless/headless_device.h"

#include <gtest/gtest.h>

#include "support/test_services.h"

namespace hero_city {
namespace {

// Runs a table of links through one device and compares its opened links, its refused links and
// the log's warnings with lists built alongside from the same table. A second test builds a device
// on its own, without a test context, reads its starting values, then changes them and makes
// requests and reads back what was kept. Nothing is reset between the links, so the device's lists
// grow over the whole loop and are compared once at the end.
struct LinkCase {
    const char* url;
    bool accepted;
};

TEST(HeadlessDevice, OpensOnlyMarketAndWebLinks) {
    const LinkCase cases[] = {
        {"market://details?id=com.herocity.game", true},
        {"https://example.org/privacy", true},
        {"http://example.org/games", true},
        {"HTTPS://example.org", true},  // schemes are case-insensitive
        {"Market://details?id=x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
        {" https://example.org", false},
        {"market", false},
        {"httpx://example.org", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
    };
    TestContext test;
    // The device is taken from the context because its warnings are read back from that context's
    // log.
    HeadlessDevice& device = test.device();
    std::vector<std::string> opened;
    std::vector<std::string> refused;
    std::vector<std::string> warnings;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(device.open_link(c.url), c.accepted);
        (c.accepted ? opened : refused).push_back(c.url);
        // One warning is expected for each refused link, quoting it exactly as given; for the
        // empty link the message ends in two quotes with nothing between them.
        if (!c.accepted)
            warnings.push_back(
                std::string("Link not opened: only market:, https: and http: links are handed to "
                            "the system: '") +
                c.url + "'");
    }
    EXPECT_EQ(device.opened_links(), opened);
    EXPECT_EQ(device.refused_links(), refused);
    EXPECT_EQ(test.log().texts(LogLevel::Warning), warnings);
}

TEST(HeadlessDevice, ReportsWhatItWasSetToAndRecordsRequests) {
    HeadlessDevice device("/tmp/hero");
    EXPECT_EQ(device.data_folder(), "/tmp/hero");
    EXPECT_EQ(device.application_id(), "com.herocity.game");
    EXPECT_EQ(device.platform(), PlatformKind::Desktop);

    device.set_platform(PlatformKind::Android);
    device.set_screen(1280, 720, 320.0f);
    device.set_reachability(NetworkReachability::NotReachable);
    device.set_application_id("com.other");
    EXPECT_EQ(device.platform(), PlatformKind::Android);
    EXPECT_EQ(device.screen_width(), 1280);
    EXPECT_EQ(device.screen_height(), 720);
    EXPECT_EQ(device.screen_dpi(), 320.0f);
    EXPECT_EQ(device.reachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(device.application_id(), "com.other");

    device.vibrate();
    device.vibrate();
    device.set_keep_screen_on(true);
    device.set_target_frame_rate(30);
    // Checked before the call as well as after, so a flag that starts out true cannot pass.
    EXPECT_FALSE(device.quit_requested());
    device.quit();
    EXPECT_EQ(device.vibration_count(), 2);
    EXPECT_TRUE(device.keep_screen_on());
    EXPECT_EQ(device.target_frame_rate(), 30);
    EXPECT_TRUE(device.quit_requested());
}

}  // namespace
}  // namespace hero_city
