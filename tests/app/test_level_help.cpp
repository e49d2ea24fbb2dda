// The level's help names the keys the player bound: the default keys as the scene is built with them,
// rebound keys by their settings-panel names, and the text put into the help panel only while it is open.
#include "app/level_help.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/headless_game.h"
#include "app/level_pause.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "platform/ui/widget_input.h"
#include "support/temporary_folder.h"

namespace hero_city {
namespace {

// Returns a reference, so a test can rebind an action by assigning to the call.
Key& action_key(KeyBindings& keys, Action action) { return keys.buttons[static_cast<std::size_t>(action)]; }

// Gives the text for a set of keys without a world or an open panel; following the bindings is
// enough to build it.
std::string help_for(const KeyBindings& keys) {
    LevelHelp help;
    help.follow(keys);
    return help.text();
}

TEST(LevelHelp, TheDefaultKeysReadAsTheSceneIsBuiltWithThem) {
    // Ties three sources together: the names made from the default bindings, the names the scene
    // is built with, and the text LevelHelp gives. If a default key changed in one place only, the
    // help would be wrong until the first rebinding.
    const std::string named = GameplayHud::help_text(LevelHelp::names(KeyBindings{}));
    EXPECT_EQ(named, GameplayHud::help_text({}));
    EXPECT_EQ(help_for(KeyBindings{}), named);
    EXPECT_NE(
        named.find("Move with WASD or the left stick and look with the mouse or the arrow keys; Left mouse "
                   "button fires, Right mouse button strikes. Space jumps, F flies, C comes down, Left Shift "
                   "runs. H fires the beam, L the web. Escape goes back."),
        std::string::npos)
        << named;
}

TEST(LevelHelp, ReboundKeysAreNamedWhereTheDefaultsWere) {
    // Swaps the two groups: moving goes to the arrow keys and looking to four letters, so one set
    // of bindings covers both ways of naming a group.
    KeyBindings arrows_move;
    arrows_move.forward = Key::UpArrow;
    arrows_move.left = Key::LeftArrow;
    arrows_move.backward = Key::DownArrow;
    arrows_move.right = Key::RightArrow;
    arrows_move.look_up = Key::I;
    arrows_move.look_left = Key::J;
    arrows_move.look_down = Key::K;
    arrows_move.look_right = Key::L;
    KeyBindings actions;
    action_key(actions, Action::Fire) = Key::Mouse1;
    action_key(actions, Action::Melee) = Key::Mouse0;
    action_key(actions, Action::Beam) = Key::K;
    action_key(actions, Action::Back) = Key::B;
    action_key(actions, Action::Sprint) = Key::Alpha1;
    // W is also the default for moving forward. A shared key is still named in both places, and a
    // single letter among arrows is not enough to run the names together.
    KeyBindings one_look_key;
    one_look_key.look_up = Key::W;
    // Four single letters are joined, as in "IJKL". As soon as one key of the group has a longer
    // name, the whole group is listed with commas, as in "W, Left, Down, Right". The expected
    // pieces include the words or marks around them, so a name in the wrong sentence does not
    // match.
    const struct {
        const char* what;
        KeyBindings keys;
        const char* named;
    } cases[] = {
        {"move keys that are no letters, one by one", arrows_move, "Move with Up, Left, Down, Right or"},
        {"four letters run together", arrows_move, "look with the mouse or IJKL;"},
        {"the mouse buttons swapped", actions, "; Right mouse button fires, Left mouse button strikes."},
        {"an action's key", actions, "K fires the beam, L the web."},
        {"a digit", actions, "1 runs."},
        {"the back key", actions, "B goes back."},
        {"one look key off the arrows", one_look_key, "look with the mouse or W, Left, Down, Right;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = help_for(c.keys);
        EXPECT_NE(text.find(c.named), std::string::npos) << text;
    }
}

TEST(LevelHelp, TheHelpPanelShowsTheBoundKeysOnceItIsOpen) {
    TemporaryFolder folder("level-help");
    HeadlessGameOptions options;
    options.data_folder = folder.path();
    options.start_level = 1;
    options.quiet = true;
    std::ostringstream out;
    std::ostringstream err;
    HeadlessGame game(std::move(options), out, err);
    World& world = game.world();
    for (int i = 0; i < 5; ++i)
        game.run_frame();
    // The help button belongs to the pause menu, so the level is paused first. A press takes
    // effect in the frame that runs after it, hence the run_frame after each one.
    ASSERT_TRUE(LevelPause::pause(world, game.widget_input()));
    game.run_frame();

    KeyBindings keys;
    action_key(keys, Action::Beam) = Key::K;
    LevelHelp help;
    help.follow(keys);
    help.show(world);  // the help panel is still closed: nothing to write into
    SceneObject* opener = world.find("Help Button");
    ASSERT_NE(opener, nullptr);
    game.widget_input().click(*opener->get_component<Button>());
    game.run_frame();
    const SceneObject* panel = world.find("HelpScreen");
    ASSERT_NE(panel, nullptr);
    // A reference to the label in the scene, not a copy, so the text that show writes later can be
    // read through it.
    const TextLabel& label = *panel->find_child("Help Text")->get_component<TextLabel>();
    // The earlier call to show left nothing waiting for the panel. Until show is called again, the
    // panel keeps the text it was built with.
    EXPECT_EQ(label.text, GameplayHud::help_text({})) << "the scene is built with the default keys";

    // With the panel open the same call now finds its label and replaces the text, so show has to
    // be called again after the panel comes up.
    help.show(world);
    EXPECT_EQ(label.text, help.text());
    EXPECT_NE(label.text.find("K fires the beam"), std::string::npos) << label.text;
}

}  // namespace
}  // namespace hero_city
