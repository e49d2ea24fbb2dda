// The fixture's gameplay scene: controller first, then the sound parent, music, interface, heroes, levels.
#include "support/gameplay_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "content/gameplay_hud.h"
#include "persistence/save_load.h"
#include "platform/audio/audio_source.h"
#include "platform/services/record_json.h"
#include "platform/ui/button.h"
#include "platform/ui/control_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

namespace hero_city {

namespace {

// Prepares the game's shared state and builds a three-level gameplay scene, then gives tests ways
// to read the result. Construction stages the chosen level, hero and save file before loading,
// because the scene starts within that load. Every build goes through build_gameplay_scene, which
// fills the controller's fields and runs the author hook last. The query methods look objects up
// by name or tag on each call, so they follow scene changes.
AudioClipRef clip(const char* name) { return std::make_shared<const AudioClip>(AudioClip{name, 2.0f}); }

PictureRef picture(const char* name) { return std::make_shared<const Picture>(Picture{name}); }

// The source is set to play on awake and to loop, so whether the object starts active decides
// whether the track is heard from the start.
SceneObject& music(SceneBuilder& b, const char* name, const char* clip_name, bool active) {
    SceneObject& o = b.object(name);
    auto& source = o.add_component<AudioSource>();
    source.clip = clip(clip_name);
    source.playOnAwake = true;
    source.loop = true;
    o.set_active(active);
    return o;
}

// T is deduced from the member pointer, so an action declared in a base class of GameController
// can be bound as well.
template <class T>
SceneObject& button(SceneBuilder& b, const char* name, SceneObject& parent, GameController& c,
                    void (T::*action)()) {
    SceneObject& o = b.object(name, &parent);
    o.add_component<Button>().onClick.push_back(ButtonAction::bind(c, action));
    return o;
}

// Only the yaw is set; pitch and roll are zero. Without a parent the point is a scene root.
SceneObject& point(SceneBuilder& b, const char* name, Vec3 position, float yaw_degrees,
                   SceneObject* parent = nullptr) {
    SceneObject& o = b.object(name, parent);
    o.set_position(position);
    o.set_euler_angles(Vec3{0, yaw_degrees, 0});
    return o;
}

// The bounds are percentages, although the fields that hold them are named as times.
Reward_Data bracket(int min_percent, int max_percent, std::vector<Reward_Info> rewards) {
    Reward_Data d;
    d.MinTime = min_percent;
    d.MaxTime = max_percent;
    d.RewardInfo = std::move(rewards);
    return d;
}

}  // namespace

// Call this before "GamePlay" is loaded: the scene's scripts find these values when they start.
void stage_gameplay_start(TestWorld& w, int level, int hero, int session_status, int saved_level) {
    GameManager& game = GameManager::Instance();
    game.CurrentLevel = level;
    game.CurrentPlayer = hero;
    game.SessionStatus = session_status;
    if (saved_level > 0) {
        // A temporary record is written out and then dropped, so the progress is left in the file
        // and not in memory.
        SaveData::Instance = std::make_shared<SaveData>();
        SaveData::Instance->Level = saved_level;
        SaveLoad::SaveProgress();
        SaveData::Instance = nullptr;
    }
    // Clearing after the save keeps lines logged during staging out of what a test reads.
    w.log().clear();
    w.world().register_scene("LevelSelection", [](SceneBuilder& b) { b.object("LevelSelection"); });
    w.world().register_scene("MainMenu", [](SceneBuilder& b) { b.object("MainMenu"); });
}

GameplayFixture::GameplayFixture(GameplayOptions options) : options_(std::move(options)) {
    // The parameter has been moved from by now, so the stored options_ are read instead.
    stage_gameplay_start(test_, options_.level, options_.hero, options_.session_status, options_.saved_level);
    // The builder captures this and can run again when the level is retried, so the fixture must
    // stay at one address; its copying is deleted.
    test_.load_scene("GamePlay", [this](SceneBuilder& b) { build(b); });
}

void GameplayFixture::build(SceneBuilder& b) { build_gameplay_scene(b, options_); }

void build_gameplay_scene(SceneBuilder& b, const GameplayOptions& options) {
    // The controller's object comes first: its start runs before every other script's.
    auto& c = b.tagged("GameController", "GameController").add_component<GameController>();
    SceneObject& sfx = b.object("SFXController");
    sfx.set_position(Vec3{0, 2, 0});

    // Both themes start active, while the countdown track below is inactive until something
    // switches it on.
    c.SFX_Elements.BGMusicLoops = {music(b, "BG Music A", "Theme A", true),
                                   music(b, "BG Music B", "Theme B", true)};
    c.SFX_Elements.CountDown = music(b, "CountDown", "Countdown Beep", false);
    c.SFX_Elements.LevelCompleteSFX = clip("Level Complete");
    c.SFX_Elements.LevelFailedSFX = clip("Level Failed");

    SceneObject& canvas = b.object("Canvas");
    Game_Dialogues& ui = c.Game_Elements;
    SceneObject& timer = b.object("Timer", &canvas);
    ui.Timer = timer;
    ui.Timer_txt = b.object("Timer Text", &timer).add_component<TextLabel>();
    ui.InstructionText = b.object("Instruction Text", &canvas).add_component<TextLabel>();
    GameplayHud::build_outcome_panels(b, canvas, c);
    ui.GameExit = b.object("GameExit", &canvas);
    SceneObject& pause = b.object("PauseMenu", &canvas);
    button(b, "Resume Button", pause, c, &GameController::ResumeGame);
    ui.PauseMenu = pause;
    ui.HelpScreen = b.object("HelpScreen", &canvas);
    ui.LoadingScreen = b.object("LoadingScreen", &canvas);
    button(b, "Pause Button", canvas, c, &GameController::PauseGame);

    // The order of this list sets the hero indices: "Hero 1" is index 0 and "Hero 3" is index 2.
    for (const char* name : {"1", "2", "3"}) {
        Player_Attributes hero;
        hero.PlayerObject = b.tagged(std::string("Hero ") + name, "Player");
        hero.PlayerControls =
            b.object(std::string("Controls ") + name, &canvas).add_component<ControlGroup>();
        c.Players.push_back(hero);
    }

    // The list gets its full size before references to its elements are taken; growing it later
    // could leave them dangling.
    c.Levels.resize(3);
    Level_Data& one = c.Levels[0];
    SceneObject& level_one = b.object("Level 1");
    one.LevelObject = level_one;
    // This spawn point is a root, not a child of "Level 1", so it stays active when the level
    // roots are switched off below.
    one.PrimaryPlayer = {0, point(b, "Level 1 Spawn", Vec3{10, 0, 5}, 90)};
    one.Objectives = {{b.object("L1 Goal A", &level_one), "Reach the bank"},
                      {b.object("L1 Goal B", &level_one), "Stop the van"}};
    // The crate and its target both sit under the level root, so they become active together with
    // the level.
    one.Items = {{b.object("Crate", &level_one), point(b, "Crate Spawn", Vec3{3, 0, -4}, 180, &level_one)}};
    one.isTimeBased = true;
    one.Seconds = 20;
    one.GiveReward = true;
    // The brackets meet without overlap, so each whole percentage from 0 to 100 falls in one: 49
    // pays 100 coins and 50 pays 300.
    one.RewardLevels = {bracket(0, 49, {{RewardTypes::Coins, 100}, {RewardTypes::Other, 1}}),
                        bracket(50, 100, {{RewardTypes::Coins, 300}, {RewardTypes::Other, 2}})};

    Level_Data& two = c.Levels[1];
    two.LevelObject = b.object("Level 2");
    two.PrimaryPlayer = {1, point(b, "Level 2 Spawn", Vec3{-20, 0, 0}, 0)};
    two.EnableSecondarySpawns = true;
    two.SecondaryPlayers = {{2, point(b, "Level 2 Second Spawn", Vec3{-25, 0, 3}, 270)}};
    // A null marker makes an objective that has text but no object in the scene.
    two.Objectives = {{nullptr, "Free the hostages"}};
    // Minutes are set without isTimeBased, unlike in level 3, so this level has a time but is not
    // marked as timed.
    two.Minutes = 2;

    Level_Data& three = c.Levels[2];
    SceneObject& level_three = b.object("Level 3");
    three.LevelObject = level_three;
    three.PrimaryPlayer = {2, point(b, "Level 3 Spawn", Vec3{0, 30, 40}, 45)};
    three.Objectives = {{b.object("L3 Goal", &level_three), "Defeat the boss"}};
    three.isTimeBased = true;
    three.Minutes = 2;
    three.GiveReward = true;
    three.RewardLevels = {bracket(0, 49, {{RewardTypes::Coins, 50}}),
                          bracket(50, 100, {{RewardTypes::Coins, 150}})};
    // Every level root starts inactive, so no level's contents are live until one is switched on.
    for (const Level_Data& level : c.Levels)
        level.LevelObject->set_active(false);

    c.PlayableLevels = 3;
    c.ReasonBased = true;
    // A failure reason is an index into this list: 0 is the clock and 1 the skull.
    c.States = {{picture("Clock Icon"), "Time is up !"}, {picture("Skull Icon"), "Your hero fell !"}};
    c.GameWinDelay = GameplayFixture::kWinDelay;
    c.GameLooseDelay = GameplayFixture::kLooseDelay;

    // Running last lets the hook override anything set above, including the delays and level
    // roots.
    if (options.author) {
        AuthoredGameplay authored{b, c, sfx};
        options.author(authored);
    }
}

GameController& GameplayFixture::controller() {
    // The lookup is repeated on each call because a retry or scene change replaces the controller;
    // a reference kept across one would dangle.
    SceneObject* holder = world().find_with_tag("GameController");
    GameController* c = holder != nullptr ? holder->get_component<GameController>() : nullptr;
    if (c == nullptr) {
        std::fputs("gameplay fixture: the current scene has no level controller\n", stderr);
        std::abort();
    }
    return *c;
}

bool GameplayFixture::shown(std::string_view name) {
    // The lookup covers inactive objects too, so a missing object and a hidden one both give
    // false.
    SceneObject* o = test_.find_any(name);
    return o != nullptr && o->active_in_hierarchy();
}

std::string GameplayFixture::label_text(std::string_view name) {
    SceneObject* o = test_.find_any(name);
    // A missing object, a missing label and an empty label all give the same empty string.
    TextLabel* label = o != nullptr ? o->get_component<TextLabel>() : nullptr;
    return label != nullptr ? label->text : std::string();
}

std::vector<std::string> GameplayFixture::log_lines() {
    std::vector<std::string> out;
    for (const LogLine& line : test_.log().lines())
        out.push_back(std::string(to_string(line.level)) + ": " + line.text);
    return out;
}

std::optional<SaveData> GameplayFixture::saved_progress() {
    const std::optional<std::string> text = files().contents(kSavePath);
    // No file and an unreadable file both give no value, so a test cannot tell them apart here.
    if (!text) return std::nullopt;
    SaveData record;
    if (!read_json_text(*text, record, test_.context().json()).ok()) return std::nullopt;
    return record;
}

}  // namespace hero_city
