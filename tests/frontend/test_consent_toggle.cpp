// The personalised-ads switch: it shows the stored consent, and each press flips it.
#include "frontend/consent_toggle.h"

#include <gtest/gtest.h>

#include "platform/services/preference_store.h"
#include "platform/ui/button.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

// Drives the toggle through a scene holding a single button: the constructor stores the value
// before loading the scene, so the script meets it on start-up, and the tests then compare the
// caption with the preference after each press. A negative argument stores nothing, which gives
// the never-asked case.
struct ConsentScene {
    explicit ConsentScene(int stored = -1) {
        if (stored >= 0) w.prefs().set_int("GDPR", stored);
        w.load_scene("MainMenu", [this](SceneBuilder& b) {
            SceneObject& o = b.object("Consent Button");
            label = &o.add_component<TextLabel>();
            auto& toggle = o.add_component<ConsentToggle>();
            toggle.caption = *label;
            o.add_component<Button>().onClick = {ButtonAction::bind(toggle, &ConsentToggle::Toggle)};
        });
    }
    // A failed click ends only this helper, not the calling test, whose own checks still run.
    void press() {
        ASSERT_TRUE(w.click("Consent Button"));
        w.step_frames(1);
    }
    TestWorld w;
    TextLabel* label = nullptr;
};

TEST(ConsentToggle, ShowsTheStoredConsentWhenItAppears) {
    struct Case {
        int stored;  ///< -1: never stored
        const char* shown;
    } const cases[] = {{-1, "Personalised Ads: On"},
                       {1, "Personalised Ads: On"},
                       {0, "Personalised Ads: Off"},
                       {7, "Personalised Ads: Off"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ConsentScene s(c.stored);
        EXPECT_EQ(s.label->text, c.shown);
    }
}

TEST(ConsentToggle, EachPressFlipsTheStoredConsent) {
    ConsentScene s;
    s.press();
    // The fallback of 1 makes a missing key fail here, so the press must really have written 0.
    EXPECT_EQ(s.w.prefs().get_int("GDPR", 1), 0);
    EXPECT_EQ(s.label->text, "Personalised Ads: Off");
    s.press();
    EXPECT_EQ(s.w.prefs().get_int("GDPR", 1), 1);
    EXPECT_EQ(s.label->text, "Personalised Ads: On");
}

TEST(ConsentToggle, AStoredRefusalOfAnyValueIsGivenBackByOnePress) {
    ConsentScene s(7);  // anything but 1 is no consent
    s.press();
    // The flip goes by on or off, not by arithmetic: 7 shows as Off, so one press stores 1.
    EXPECT_EQ(s.w.prefs().get_int("GDPR", 1), 1);
}

}  // namespace
}  // namespace hero_city
