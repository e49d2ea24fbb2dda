// A button's panel switch: it shows and hides its panel, and says so when it has none.
#include "platform/ui/panel_switch.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace hero_city {
namespace {

TEST(PanelSwitch, OpensAndClosesItsPanelAndComplainsWithoutOne) {
    TestWorld w;
    PanelSwitch* with_panel = nullptr;
    PanelSwitch* without = nullptr;
    SceneObject* panel = nullptr;
    w.load_scene("Menu", [&](SceneBuilder& b) {
        panel = &b.object("Dialogue");
        panel->set_active(false);
        with_panel = &b.object("Open Button").add_component<PanelSwitch>();
        with_panel->panel = *panel;
        without = &b.object("Loose Button").add_component<PanelSwitch>();
    });
    with_panel->open();
    EXPECT_TRUE(panel->active_self());
    with_panel->close();
    EXPECT_FALSE(panel->active_self());
    EXPECT_TRUE(w.log_texts(LogLevel::Error).empty());

    without->open();
    EXPECT_TRUE(w.logged("PanelSwitch of 'Loose Button' has no panel in the inspector !"));
}

}  // namespace
}  // namespace hero_city
