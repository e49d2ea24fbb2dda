// How the shipped game's levels end when played headless the way `hero-city --level N` and
// `hero-city --autoplay` play them: each kind of loss through the player's own input, with its account
// and its screen, the progress left as it was; and one run from the splash that unlocks the levels one
// after another up to twelve.
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay_bot.h"
#include "app/bot_aim.h"
#include "app/bot_senses.h"
#include "app/headless_game.h"
#include "backends/system/real_services.h"
#include "level/game_controller.h"
#include "level/game_manager.h"
#include "missions/health_script.h"
#include "persistence/save_data.h"
#include "persistence/save_load.h"
#include "platform/core/world.h"
#include "platform/kits/character_health.h"
#include "platform/ui/button.h"
#include "platform/ui/camera.h"
#include "platform/ui/text_label.h"
#include "support/temporary_folder.h"

namespace hero_city {
namespace {

constexpr const char* kFailureReason = "Mission failed !";

/// The object named `name`, shown or not; nullptr when the scene has none.
SceneObject* object_named(const World& world, std::string_view name) {
    for (SceneObject* o : world.all_objects())
        if (!o->doomed() && o->name() == name) return o;
    return nullptr;
}

bool shown(const World& world, std::string_view name) {
    const SceneObject* o = object_named(world, name);
    return o != nullptr && o->active_in_hierarchy();
}

std::string label_text(const World& world, std::string_view name) {
    const SceneObject* o = object_named(world, name);
    const TextLabel* label = o != nullptr ? o->get_component<TextLabel>() : nullptr;
    return label != nullptr ? label->text : std::string("<no label '" + std::string(name) + "'>");
}

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Saves `level` as the highest unlocked one in `folder`, as winning the level before it would.
void save_progress(const std::string& folder, int level) {
    ProcessContext context(make_real_services(folder, 1));
    World world(context);
    initialize_progress();
    SaveData::Instance->Level = level;
    ASSERT_TRUE(SaveLoad::SaveProgress());
}

/// One line of a run's account before its summary: "frame <n> (<t> s): <text>".
struct AccountLine {
    std::uint64_t frame = 0;
    std::string text;
};

/// The account's lines before the summary; a line of another shape fails the test.
std::vector<AccountLine> account_lines(const std::string& account) {
    std::vector<AccountLine> lines;
    std::istringstream in(account);
    for (std::string line; std::getline(in, line) && line != "Summary of the run";) {
        AccountLine parsed;
        const std::string_view view(line);
        const std::size_t text_at = view.find("): ");
        if (view.rfind("frame ", 0) != 0 || text_at == std::string_view::npos) {
            ADD_FAILURE() << "not an account line: " << line;
            continue;
        }
        std::from_chars(view.data() + 6, view.data() + view.size(), parsed.frame);
        parsed.text = line.substr(text_at + 3);
        lines.push_back(std::move(parsed));
    }
    return lines;
}

/// Walks the hero south, sprinting, whichever way the view faces: off the quay and into the sea,
/// as a player who pushes the stick that way and never lets go.
class WalksSouth final : public InputDriver {
public:
    FrameInput next_frame(const World& world, std::uint64_t) override {
        FrameInput input;
        const Camera* view = BotSenses(world).view();
        if (view == nullptr) return input;
        input.move = BotAim::stick_along(*view, Vec3{0, 0, -1});
        input.held[static_cast<std::size_t>(Action::Sprint)] = true;
        return input;
    }
};

/// A line the account must hold, said in a frame from `first` to `last`.
struct ExpectedLine {
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    std::string text;
};

struct LossCase {
    const char* why;
    int level;
    /// The player's input; none: nobody touches anything.
    std::function<std::unique_ptr<InputDriver>()> input;
    std::uint64_t max_frames;
    /// Every line of the account before the summary, in order; the last is the loss.
    std::vector<ExpectedLine> lines;
    /// What the scene shows of the loss's cause once the failure panel is up, the level having been
    /// lost in frame `lost_at`.
    std::function<void(const World&, std::uint64_t lost_at)> cause;
};

/// The lines of the level's first frame when its progress is already saved: nothing to write.
std::vector<ExpectedLine> level_start(int level, const char* hero, const char* objective) {
    const std::string n = std::to_string(level);
    return {{1, 1, "scene \"GamePlay\""},
            {1, 1, "level " + n + " started with " + hero},
            {1, 1, std::string("objective 1 of 1: \"") + objective + "\""},
            {1, 1, "counter \"Countss\" none -> 10"}};
}

std::vector<ExpectedLine> then(std::vector<ExpectedLine> lines, std::vector<ExpectedLine> more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

std::vector<LossCase> loss_cases() {
    const auto lost = [](int level) {
        return "level " + std::to_string(level) + " lost: \"" + kFailureReason + "\"";
    };
    const auto walks_south = [] { return std::make_unique<WalksSouth>(); };
    const auto hero_dead = [](const World& world, std::uint64_t) {
        const SceneObject* hero = world.find_with_tag("Player");
        ASSERT_NE(hero, nullptr);
        const CharacterHealth* health = hero->get_component<CharacterHealth>();
        ASSERT_NE(health, nullptr);
        EXPECT_TRUE(health->dead());
    };
    // The soldiers shoot the player-side unit that rides with the hero: its fall loses the level.
    const auto unit_fallen = [](const World& world, std::uint64_t) {
        const SceneObject* hero = world.find_with_tag("Player");
        ASSERT_NE(hero, nullptr);
        const HealthScript* unit = nullptr;
        for (const SceneObject* part : hero->children())
            if (part->compare_tag("Players")) unit = part->get_component<HealthScript>();
        ASSERT_NE(unit, nullptr);
        EXPECT_FALSE(unit->enabled());
        EXPECT_LE(unit->health, 0.0f);
    };
    const auto in_the_harbour = [](const World& world, std::uint64_t) {
        const SceneObject* hero = world.find_with_tag("Player");
        ASSERT_NE(hero, nullptr);
        EXPECT_LT(hero->position().z, -6.0f) << "in the water beyond the quay";
    };
    return {
        {"level 7's two minutes run out while the hero waits at the spawn", 7, nullptr, 7200,
         // The first tick, in frame 1, shows 01:59; the one 119 seconds later reaches 0 and loses.
         then(level_start(7, "hero 1 \"Iron Man\"", "Stop the two alien spaceships"),
              {{1 + 119 * 60, 1 + 119 * 60, lost(7)}}),
         [](const World& world, std::uint64_t) { EXPECT_EQ(label_text(world, "Timer Text"), "00:00"); }},
        {"level 6: five target cars reach their routes' ends while the hero waits", 6, nullptr, 4000,
         // The fast car of each getaway road drives 416 units (the fifth road 468) at 8 units a
         // second from frame 1: four get away after 52 seconds, the fifth after 58.5, and the loss
         // follows in that frame. The slow ones, 456 units at 5, are still on their way.
         then(level_start(6, "hero 1 \"Iron Man\"",
                          "Destroy 5 of the cars carrying evil cards before 5 get away. Spare the civilian "
                          "cars"),
              {{3120, 3122, "counter \"CountsL6Enemies\" none -> 4"},
               {3120, 3122, "counter \"Countss\" 10 -> 6"},
               {3510, 3512, lost(6)},
               {3510, 3512, "counter \"CountsL6Enemies\" 4 -> 5"},
               {3510, 3512, "counter \"Countss\" 6 -> 5"}}),
         [](const World& world, std::uint64_t) {
             EXPECT_EQ(label_text(world, "Cars Left Text"), "5");
             EXPECT_EQ(label_text(world, "Target Cars Text"), "0");
         }},
        {"level 10: the hero sprints down his street off the quay into the harbour", 10, walks_south, 3000,
         // From the spawn at z 182 to the quay's edge at z -6 is 188 units: 25 seconds at the
         // sprint's 7.5 units a second, a few frames more while he gets going.
         then(level_start(10, "hero 4 \"SpiderMan\"",
                          "Swing to the two trapped people in the east and carry them one at a time to the "
                          "safe zone"),
              {{1490, 1600, lost(10)}}),
         in_the_harbour},
        {"level 8: Iron Man, on foot, sprints down his street off the quay into the harbour", 8, walks_south,
         3000,
         // The same 188 units as level 10's hero, at the same sprint.
         then(level_start(8, "hero 1 \"Iron Man\"",
                          "Destroy the 4 marked cars to find the hostages, then bring them one at a time to "
                          "the safe zone"),
              {{1490, 1600, lost(8)}}),
         in_the_harbour},
        {"level 2: the hero stands still at the spawn while the soldiers come and shoot his unit down", 2,
         nullptr, 7200,
         // A fight the player has time to win: more than ten seconds before he falls.
         then(level_start(2, "hero 2 \"Nanja Fighter\"",
                          "Free the buildings: take down the 6 soldiers up the west street"),
              {{600, 7200, lost(2)}}),
         unit_fallen},
        {"level 11: the gangsters shoot a hero who stands still long before his four minutes are up", 11,
         nullptr, 7200,
         // They need a few seconds to see him and take aim.
         then(level_start(11, "hero 3 \"SuperMan\"", "Clean up the roads: shoot all 14 gangsters"),
              {{300, 7200, lost(11)}}),
         [hero_dead](const World& world, std::uint64_t lost_at) {
             hero_dead(world, lost_at);
             // The ticks of frames 1, 61, 121, ... up to the loss took a second each off the 240; the
             // loss stopped the countdown where it was.
             const auto left = static_cast<int>(240 - ((lost_at - 1) / 60 + 1));
             const auto two_digits = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
             EXPECT_EQ(label_text(world, "Timer Text"), two_digits(left / 60) + ":" + two_digits(left % 60));
         }},
    };
}

TEST(GameOutcomes, EachKindOfLossEndsTheLevelWithItsReasonAndPanelAndLeavesTheProgressAsItWas) {
    for (const LossCase& c : loss_cases()) {
        SCOPED_TRACE(c.why);
        TemporaryFolder folder("loss");
        // The level is the highest unlocked one, so a win would have saved the next.
        save_progress(folder.path(), c.level);
        const std::string save_path = folder.path() + "/SavedGame.json";
        const std::string saved = contents(save_path);
        ASSERT_FALSE(saved.empty());

        HeadlessGameOptions options;
        options.data_folder = folder.path();
        options.start_level = c.level;
        options.max_frames = c.max_frames;
        if (c.input) options.driver = c.input();
        std::ostringstream out;
        std::ostringstream err;
        HeadlessGame game(std::move(options), out, err);
        ASSERT_TRUE(game.ready()) << err.str();
        while (game.run_frame()) {
        }

        const std::vector<AccountLine> lines = account_lines(out.str());
        ASSERT_EQ(lines.size(), c.lines.size()) << out.str();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, c.lines[i].text) << out.str();
            EXPECT_GE(lines[i].frame, c.lines[i].first) << lines[i].text;
            EXPECT_LE(lines[i].frame, c.lines[i].last) << lines[i].text;
        }
        const std::uint64_t lost_at = lines.back().frame;
        World& world = game.world();
        EXPECT_EQ(world.frame_count(), lost_at) << "a level started straight in ends when it is decided";
        EXPECT_EQ(GameManager::Instance().GameStatus, kGameStatusLoose);

        // The failure panel comes up after the controller's delay, with the reason on it.
        SceneObject* holder = world.find_with_tag("GameController");
        ASSERT_NE(holder, nullptr);
        const float delay = holder->get_component<GameController>()->GameLooseDelay;
        EXPECT_FALSE(shown(world, "LevelFailed")) << "hidden while the delay runs";
        for (int f = 0; f < static_cast<int>(delay * 60.0f) + 6; ++f)
            world.step(1.0 / 60.0);
        EXPECT_TRUE(shown(world, "LevelFailed"));
        EXPECT_TRUE(shown(world, "Reason"));
        EXPECT_EQ(label_text(world, "Reason Text"), kFailureReason);
        EXPECT_FALSE(shown(world, "LevelComplete"));
        EXPECT_FALSE(shown(world, "FinalComplete"));
        c.cause(world, lost_at);

        EXPECT_EQ(game.finish(), 0) << err.str();
        const std::string summary = out.str().substr(out.str().find("Summary of the run\n"));
        const std::string frames = std::to_string(lost_at);
        const std::string n = std::to_string(c.level);
        EXPECT_NE(summary.find("): lost in " + frames + " frames (\"" + kFailureReason + "\"), coins +0\n"),
                  std::string::npos)
            << summary;
        EXPECT_NE(summary.find(", 0 won, 1 lost; coins 0 -> 0\nsaved progress: Level " + n + ", Coins 0\n"),
                  std::string::npos)
            << summary;
        EXPECT_EQ(contents(save_path), saved) << "the loss writes nothing";
    }
}

/// Which of the twelve level buttons level selection shows open now: "1" for an open one (it takes a
/// touch and shows no padlock), "0" for a closed one; empty when the scene shows none.
std::string open_levels(const World& world) {
    std::string open;
    for (int level = 1; level <= 12; ++level) {
        const std::string n = std::to_string(level);
        const SceneObject* button = object_named(world, "Level Button " + n);
        const SceneObject* lock = object_named(world, "Level Lock " + n);
        if (button == nullptr || lock == nullptr || button->get_component<Button>() == nullptr) return "";
        open += button->get_component<Button>()->interactable && !lock->active_self() ? '1' : '0';
    }
    return open;
}

/// Frames the whole game may take from the splash: the menus, the loading screens and every level,
/// well above what the bot takes.
constexpr std::uint64_t kGameFrames = 60000;

TEST(GameOutcomes, ARunFromTheSplashOnAFreshFolderUnlocksTheLevelsOneByOneUpToTwelve) {
    TemporaryFolder folder("whole-run");
    HeadlessGameOptions options;
    options.data_folder = folder.path();
    options.max_frames = kGameFrames;
    options.driver = make_autoplay_bot(1);
    std::ostringstream out;
    std::ostringstream err;
    HeadlessGame game(std::move(options), out, err);
    ASSERT_TRUE(game.ready()) << err.str();

    // What level selection shows on each visit, as it starts.
    std::vector<std::string> visits;
    std::string scene;
    while (game.run_frame()) {
        const World& world = game.world();
        if (world.scene_name() == scene) continue;
        scene = world.scene_name();
        if (scene == "LevelSelection") visits.push_back(open_levels(world));
    }
    ASSERT_EQ(game.finish(), 0) << err.str();
    const std::string account = out.str();

    ASSERT_EQ(visits.size(), 12u) << account;
    for (std::size_t v = 0; v < visits.size(); ++v) {
        SCOPED_TRACE("visit " + std::to_string(v + 1) + " of level selection");
        EXPECT_EQ(visits[v], std::string(v + 1, '1') + std::string(11 - v, '0'));
    }

    // Each win saves the next level as unlocked before the next level starts.
    std::size_t at = account.find("save written: Level 1, Coins 0");
    ASSERT_NE(at, std::string::npos) << "a fresh folder gets its save file at the start\n" << account;
    for (int level = 1; level <= 12; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::string n = std::to_string(level);
        at = account.find("level " + n + " started with ", at);
        ASSERT_NE(at, std::string::npos) << account;
        const std::size_t won = account.find("level " + n + " won\n", at);
        ASSERT_NE(won, std::string::npos) << account;
        const std::size_t saved =
            account.find("save written: Level " + std::to_string(level + 1) + ", ", won);
        ASSERT_NE(saved, std::string::npos) << account;
        EXPECT_EQ(account.find(" lost: ", at), std::string::npos) << account;
        if (level < 12) {
            EXPECT_LT(saved, account.find("level " + std::to_string(level + 1) + " started", won));
        }
        at = saved;
    }
    EXPECT_NE(account.find(", 12 won, 0 lost; "), std::string::npos) << account;
    EXPECT_NE(account.find("saved progress: Level 13, "), std::string::npos) << account;
}

}  // namespace
}  // namespace hero_city
