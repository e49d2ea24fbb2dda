// The level controller: start steps, heroes, countdown, outcome check, rewards and navigation.
#include "level/game_controller.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "level/game_manager.h"
#include "level/scene_loader.h"
#include "persistence/save_data.h"
#include "persistence/save_load.h"
#include "platform/audio/audio_source.h"
#include "platform/core/format.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/control_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

namespace hero_city {

namespace {

// GameTimer takes one whole second off LevelTime per call, so this interval and that step must
// change together.
constexpr double kTimerIntervalSeconds = 1.0;
constexpr float kCountDownWarningSeconds = 15.0f;  // the last seconds shown in red, with the warning sound
constexpr double kPanelHoldSeconds = 2.0;  // a shown end-of-level panel, before the time scale is reset
constexpr int kEffectsPriority = 128;

/// Truncation toward zero that never leaves the int range: no number (NaN, infinities) gives 0.
int whole(float value) {
    if (!std::isfinite(value)) return 0;
    // A double holds every int exactly, so the limits compare without rounding; as a float the
    // largest int would round up and let the cast overflow. 14.9 gives 14 and -0.5 gives 0.
    const double v = std::trunc(static_cast<double>(value));
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

/// The level's time in seconds, also the base of the reward percentage. Wide arithmetic, so a huge
/// authored minute count cannot overflow.
float level_seconds(const Level_Data& level) {
    // 2 minutes and 30 seconds give 150.
    return static_cast<float>(static_cast<std::int64_t>(level.Minutes) * 60 + level.Seconds);
}

/// The numeric format "00": at least two digits, zero-padded, a minus sign in front of negatives.
void append_two_digits(std::string& out, int value) {
    // Widened first, because the smallest int has no positive counterpart in int. 7 gives "07", -5
    // gives "-05" and 123 stays "123".
    const std::int64_t wide = value;
    const std::int64_t magnitude = wide < 0 ? -wide : wide;
    if (wide < 0) out.push_back('-');
    if (magnitude < 10) out.push_back('0');
    append_integer(out, magnitude);
}

// A value outside the listed types gives null, which makes GiveRewards skip that entry.
const char* reward_type_name(RewardTypes type) {
    switch (type) {
        case RewardTypes::Coins:
            return "Coins";
        case RewardTypes::Other:
            return "Other";
    }
    return nullptr;
}

// All three settings change together, so a group made invisible does not go on taking touches.
void set_controls(ControlGroup* controls, bool shown) {
    if (controls == nullptr) return;
    controls->set_opacity(shown ? 1.0f : 0.0f);
    controls->interactable = shown;
    controls->catches_touches = shown;
}

// A reference without an object is passed over silently; set_panel_active is the variant that logs
// it.
void set_active_if_set(const WeakRef<SceneObject>& object, bool active) {
    if (SceneObject* o = object.get()) o->set_active(active);
}

}  // namespace

// --- start ---------------------------------------------------------------------------------

void GameController::start() {
    GameManager& game = GameManager::Instance();
    ProcessContext& context = world().context();
    // A loss left over from an earlier level would keep GameTimer from counting and make the first
    // OnLevelCheck fail the new level.
    game.GameStatus.clear();
    context.time_scale = 1.0f;
    context.audio_paused = false;
    currentLevel = game.CurrentLevel;
    // Counted from 1 here, as SpawnPlayers expects. Once a hero has spawned, SwitchPlayer stores
    // an index counted from 0 in the same field.
    currentPlayer = game.CurrentPlayer;
    StartLevel = game.CurrentLevel;
    StartPlayer = game.CurrentPlayer;

    const Level_Data* level = played_level();
    if (level == nullptr) {
        // Nothing of the scene can be set up without its level: back to where a level is chosen.
        log().error("Level->", currentLevel, " has not been assigned in the inspector !");
        leave_for(Scenes::LevelSelection);
        return;
    }
    isTimerEnabled = level->isTimeBased;
    if (isTimerEnabled) check_countdown_elements();
    set_active_if_set(Game_Elements.Timer, isTimerEnabled);

    if (!game.Initialized) {
        InitializeGame();
    } else {
        // An unlock whose save failed gets another chance at every level start.
        SaveLoad::save_unsaved_progress();
    }
    // The order of the steps from here on matters. InitializeLevel hides all heroes and finish
    // points, so it must come before the steps that show one of each, and ActivateLevel must set
    // the objectives and the time before the first tick of GameTimer reads them.
    InitializeLevel();
    InitializeAudio(nullptr, "FX_AudioSource");
    // InitializeAudio returns nothing, so its object is found again by name; both strings must
    // stay the same.
    SceneObject* effects = world().find("FX_AudioSource");
    FX_AudioSource = effects;
    if (effects == nullptr) {
        log().error("FX_AudioSource has not been found in the scene !");
    } else if (effects->get_component<AudioSource>() == nullptr) {
        log().error("FX_AudioSource has no audio source in the scene !");
    }
    SpawnPlayers();
    ActivateLevel();
    // Shows the first objective; OnLevelCheck moves on to the later ones.
    if (!played_level()->Objectives.empty()) ActivateFinishPoint();
    // The first tick has no delay and already takes a second off, so a level of 150 seconds first
    // shows 02:29.
    if (isTimerEnabled) schedule_repeating_call(&GameController::GameTimer, 0.0, kTimerIntervalSeconds);
}

// Called by start for timed levels only, so an untimed level may leave these elements unset
// without an error. A missing element is logged and the level still starts.
void GameController::check_countdown_elements() {
    if (Game_Elements.Timer.is_none()) log().error("Timer has not been assigned in the inspector !");
    if (Game_Elements.Timer_txt.is_none()) log().error("Timer_txt has not been assigned in the inspector !");
    if (SFX_Elements.CountDown.is_none()) log().error("CountDown has not been assigned in the inspector !");
}

void GameController::InitializeGame() { initialize_progress(); }

void GameController::InitializeLevel() {
    world().context().time_scale = 1.0f;
    // Each end panel has to start hidden, since OnLevelStatus shows just one of them later. An
    // unset panel is logged here under its field name.
    set_panel_active(Game_Elements.LevelComplete, false, "LevelComplete");
    set_panel_active(Game_Elements.FinalComplete, false, "FinalComplete");
    set_panel_active(Game_Elements.LevelFailed, false, "LevelFailed");
    set_panel_active(Game_Elements.GameExit, false, "GameExit");
    set_panel_active(Game_Elements.LoadingScreen, false, "LoadingScreen");
    set_panel_active(Game_Elements.PauseMenu, false, "PauseMenu");
    set_panel_active(Game_Elements.HelpScreen, false, "HelpScreen");

    if (Players.empty()) {
        log().error("No Players have been assigned in the inspector !");
    } else {
        check_player_references();
        for (const Player_Attributes& hero : Players) {
            // Every hero starts switched off; SpawnPlayers then turns on the one that is played.
            set_active_if_set(hero.PlayerObject, false);
            set_controls(hero.PlayerControls.get(), false);
        }
    }

    const Level_Data* level = played_level();
    if (level == nullptr) return;
    if (level->Objectives.empty()) {
        log().error("No Objectives have been defined in the inspector !");
    } else {
        for (std::size_t i = 0; i < level->Objectives.size(); ++i) {
            const Objectives_Info& objective = level->Objectives[i];
            // ActivateFinishPoint later switches these on one at a time, so none may be visible
            // beforehand.
            set_active_if_set(objective.FinishPoint, false);
            if (objective.Instruction.empty())
                log().warning("Please write insctruction for Level->", GameManager::Instance().CurrentLevel,
                              " Objective->", i + 1, " in the inspector !");
        }
    }
    place_items(*level);
    if (level->GiveReward && level->RewardLevels.empty())
        log().error("No Rewards have been defined in the inspector !");
}

void GameController::check_player_references() {
    // Logged once here; the hero operations later leave an unset character or control group alone.
    for (std::size_t i = 0; i < Players.size(); ++i) {
        if (Players[i].PlayerObject.is_none())
            log().error("PlayerObject of Player at Index->", i, " has not been assigned in the inspector !");
        if (Players[i].PlayerControls.is_none())
            log().error("PlayerControls of Player at Index->", i,
                        " has not been assigned in the inspector !");
    }
}

// An entry lacking its item or its point is logged by index and skipped, and the remaining items
// are still placed.
void GameController::place_items(const Level_Data& level) {
    for (std::size_t i = 0; i < level.Items.size(); ++i) {
        const ItemSpawner& item = level.Items[i];
        if (item.Item.is_none()) {
            log().error("Item at Index->", i, " has not been assigned in the inspector !");
        } else if (item.SpawnPoint.is_none()) {
            log().error("SpawnPoint of Item at Index->", i, " has not been assigned in the inspector !");
        } else {
            SetPlayerPosition(item.Item.get(), item.SpawnPoint.get());
        }
    }
}

// The object argument is ignored; the source is always attached to the scene's SFXController if
// there is one.
void GameController::InitializeAudio(SceneObject* /*obj*/, const std::string& name) {
    SceneObject* parent = world().find("SFXController");
    AudioSource_Parent = parent;
    SceneObject& source = world().create_object(name);
    if (parent == nullptr) {
        // The win and loss sounds still play, from a source at the scene's root.
        log().error("SFXController has not been found in the scene !");
    } else {
        source.set_position(parent->position());
        source.set_rotation(parent->rotation());
        source.set_parent(parent);
    }
    // play_effect plays the win and loss sounds through this component.
    source.add_component<AudioSource>().set_priority(kEffectsPriority);
}

void GameController::SpawnPlayers() {
    const int n = static_cast<int>(Players.size());
    // InitializeLevel has already logged an empty list, so this returns quietly.
    if (n == 0) return;
    // With three heroes the valid choices are 1 to 3. Any other choice spawns nobody, even where
    // the level's own primary index would have been used.
    if (currentPlayer < 1 || currentPlayer - 1 >= n) {
        log().error("Player->", currentPlayer, " has not been assigned in the inspector !");
        return;
    }
    const Level_Data* level = played_level();
    if (level == nullptr) return;
    const PlayerSpawn& primary = level->PrimaryPlayer;
    // Authored indexes count from 0 while the chosen hero counts from 1, so choice 2 becomes index
    // 1 below.
    int spawned_index = primary.PlayerIndex;
    if (primary.PlayerIndex < 0 || primary.PlayerIndex >= n) {
        log().error("Player at Index->", primary.PlayerIndex, " has not been assigned in the inspector !");
    } else {
        // With the menus the chosen hero starts at the level's primary spawn point.
        if (GameManager::Instance().SessionStatus == 1) spawned_index = currentPlayer - 1;
        if (primary.SpawnPoint.is_none())
            log().error("SpawnPoint of PrimaryPlayer of Level->", currentLevel,
                        " has not been assigned in the inspector !");
        // The hero is placed before it is switched on, so it does not appear at its old spot
        // first. Without a spawn point the call does nothing, and the hero starts where it stands
        // in the scene.
        SetPlayerPosition(Players[spawned_index].PlayerObject.get(), primary.SpawnPoint.get());
        SwitchPlayer(spawned_index, true);
    }
    // Runs even when the primary index was bad, so one wrong entry does not keep the other heroes
    // from their points.
    place_secondary_players(*level, spawned_index);
}

// Secondary heroes are only moved to their points. They stay switched off, with their controls
// hidden, until SwitchPlayer picks them. A bad entry is logged and the next one is still handled.
void GameController::place_secondary_players(const Level_Data& level, int spawned_index) {
    if (!level.EnableSecondarySpawns) return;
    if (level.SecondaryPlayers.empty()) {
        log().warning("You have not specified any secondary players for Level->", currentLevel);
        return;
    }
    const int n = static_cast<int>(Players.size());
    for (const PlayerSpawn& secondary : level.SecondaryPlayers) {
        // Compared with the hero actually spawned, so the chosen hero never moves to another's point.
        if (secondary.PlayerIndex == spawned_index) {
            log().error("Secondary player at Index->", secondary.PlayerIndex,
                        " already specified as primary !");
        } else if (secondary.PlayerIndex < 0 || secondary.PlayerIndex >= n) {
            log().error("Player at Index->", secondary.PlayerIndex,
                        " has not been assigned in the inspector !");
        } else if (secondary.SpawnPoint.is_none()) {
            log().error("SpawnPoint of secondary player at Index->", secondary.PlayerIndex,
                        " has not been assigned in the inspector !");
        } else {
            SetPlayerPosition(Players[secondary.PlayerIndex].PlayerObject.get(), secondary.SpawnPoint.get());
        }
    }
}

// Copies position and rotation, for items as well as heroes. A missing object or point leaves
// everything as it is; the callers do the logging.
void GameController::SetPlayerPosition(SceneObject* Player, SceneObject* Position) {
    if (Player == nullptr || Position == nullptr) return;
    Player->set_position(Position->position());
    Player->set_rotation(Position->rotation());
}

void GameController::ActivateLevel() {
    const Level_Data* played = played_level();
    if (played == nullptr) return;
    for (std::size_t i = 0; i < Levels.size(); ++i) {
        const Level_Data& level = Levels[i];
        // Compared by address, which works because played_level returns a pointer into Levels
        // itself. If it returned a copy, no entry would match and the played level would be
        // destroyed with the others.
        if (&level == played) {
            if (level.LevelObject.is_none())
                log().error("LevelObject of Level->", currentLevel,
                            " has not been assigned in the inspector !");
            set_active_if_set(level.LevelObject, true);
            continue;
        }
        // The spawn point is destroyed separately, as it need not lie inside the level's content.
        // The entries themselves stay in Levels, so currentLevel still finds the right one.
        if (SceneObject* spawn = level.PrimaryPlayer.SpawnPoint.get()) world().destroy(*spawn);
        if (SceneObject* content = level.LevelObject.get()) world().destroy(*content);
    }
    // GameTimer and OnLevelCheck read this count from GameManager: 1 or more means the level is
    // still being played. A level without objectives gets 0, so its time does not run down.
    GameManager::Instance().Objectives = static_cast<int>(played->Objectives.size());
    ObjectivesLeft = GameManager::Instance().Objectives;
    LevelTime = level_seconds(*played);
}

// FinishCount is the number of objectives shown so far and thus the index of the next. With three
// objectives, the call at 0 shows point 0, the call at 1 hides point 0 and shows point 1, and the
// call at 3 only hides point 2.
void GameController::ActivateFinishPoint() {
    const Level_Data* level = played_level();
    if (level == nullptr || level->Objectives.empty()) return;
    const std::vector<Objectives_Info>& objectives = level->Objectives;
    const std::size_t k = static_cast<std::size_t>(FinishCount < 0 ? 0 : FinishCount);
    // Keeps the k - 1 lookup below inside the list.
    if (k > objectives.size()) return;
    if (k > 0) {
        set_active_if_set(objectives[k - 1].FinishPoint, false);
        // All objectives have been shown, so there is no next point or instruction, and
        // FinishCount stays where it is.
        if (k == objectives.size()) return;
    }
    set_active_if_set(objectives[k].FinishPoint, true);
    // This call also advances FinishCount. Without it the next ActivateFinishPoint would show the
    // same point again.
    ShowInstruction();
}

void GameController::ShowInstruction() {
    const Level_Data* level = played_level();
    if (level == nullptr || FinishCount < 0 || FinishCount >= static_cast<int>(level->Objectives.size()))
        return;
    if (TextLabel* label = Game_Elements.InstructionText.get()) {
        label->text = level->Objectives[static_cast<std::size_t>(FinishCount)].Instruction;
    } else {
        log().error("InstructionText has not been assigned in the inspector !");
    }
    // Advances even when the label is missing, so an unset label costs the text but not the order
    // of the objectives. Calling this method on its own therefore skips a finish point.
    ++FinishCount;
}

// Takes an index counted from 0. With isActive false the previous hero stays visible beside the
// new one.
void GameController::SwitchPlayer(int PlayerIndex, bool isActive) {
    if (PlayerIndex < 0 || PlayerIndex >= static_cast<int>(Players.size())) {
        log().error("Player at index-> ", PlayerIndex, " does not exist !");
        return;
    }
    // Must come first, while PlayerMain still refers to the outgoing hero; ActivatePlayer
    // overwrites it below.
    if (isActive) set_active_if_set(PlayerMain, false);
    // SwitchControls compares against this field, so it has to be set before that call.
    currentPlayer = PlayerIndex;
    SwitchControls();
    ActivatePlayer(currentPlayer);
}

// Changes PlayerMain but neither currentPlayer nor the controls; use SwitchPlayer to change hero
// completely.
void GameController::ActivatePlayer(int PlayerIndex) {
    if (PlayerIndex < 0 || PlayerIndex >= static_cast<int>(Players.size())) {
        log().error("Player at index-> ", PlayerIndex, " does not exist !");
        return;
    }
    PlayerMain = Players[static_cast<std::size_t>(PlayerIndex)].PlayerObject;
    set_active_if_set(PlayerMain, true);
}

// The index is ignored: the hero switched off is the one in PlayerMain, which keeps its reference.
void GameController::DeactivatePlayer(int /*PlayerIndex*/, bool isActive) {
    if (isActive) set_active_if_set(PlayerMain, false);
}

// Shows the controls of the current hero and hides all others. It does not switch off the other
// heroes' objects; SwitchPlayer does that for the outgoing one.
void GameController::SwitchControls() {
    for (std::size_t i = 0; i < Players.size(); ++i) {
        const bool current = static_cast<int>(i) == currentPlayer;
        if (current) set_active_if_set(Players[i].PlayerObject, true);
        set_controls(Players[i].PlayerControls.get(), current);
    }
}

// --- countdown and outcome -----------------------------------------------------------------

void GameController::GameTimer() {
    // The repeating call goes on while paused, so counting resumes by itself once the flag is
    // cleared.
    if (TimerPaused) return;
    GameManager& game = GameManager::Instance();
    const bool lost = game.GameStatus == kGameStatusLoose;
    // Time stops once the level is lost or no objective is left, so rewards are worked out from
    // the time left at that moment.
    if (LevelTime >= 0.0f && !lost && game.Objectives >= 1) LevelTime -= 1.0f;

    // 89 seconds split into 1 and 29 and are shown as 01:29.
    const int whole_seconds = whole(LevelTime);
    minutes = whole_seconds / 60;
    seconds = whole_seconds % 60;
    // The digits are appended, so the text of the previous tick has to go first.
    time.clear();
    append_two_digits(time, minutes);
    time.push_back(':');
    append_two_digits(time, seconds);
    // The display and the warning sound were checked at start; a missing one is simply left out.
    TextLabel* label = Game_Elements.Timer_txt.get();
    if (label != nullptr) label->text = time;

    // Covers 15 down to 1 second; 0 is left to the loss check below.
    if (LevelTime > 0.0f && LevelTime <= kCountDownWarningSeconds) {
        if (label != nullptr) label->color = kOpaqueRed;
        set_active_if_set(SFX_Elements.CountDown, true);
        // With the last objective done the time stands still, possibly inside the warning range,
        // so the sound must be switched off here.
        if (game.Objectives <= 0) set_active_if_set(SFX_Elements.CountDown, false);
        return;
    }
    // The exact comparison works because ActivateLevel sets a whole number of seconds and each
    // tick takes off exactly 1; a float holds whole numbers exactly up to 16777216. A fractional
    // time would step past 0 and miss the loss.
    if (LevelTime == 0.0f && !lost && game.Objectives >= 1) {
        set_active_if_set(SFX_Elements.CountDown, false);
        game.GameLoose(0);
    }
}

// Reads the outcome from GameManager. While objectives are left and the level is not lost, it
// shows the next one; otherwise it ends the level. reasonIndex matters only for a loss in a level
// with ReasonBased set.
void GameController::OnLevelCheck(int reasonIndex) {
    // Once decided, a level stays decided: no second sequence, sound, reward log, save or panel.
    if (decided_) return;
    const Level_Data* level = played_level();
    if (level == nullptr) return;
    const GameManager& game = GameManager::Instance();
    ObjectivesLeft = game.Objectives;
    const bool lost = game.GameStatus == kGameStatusLoose;

    if (game.Objectives >= 1 && !lost) {
        if (level->Objectives.empty()) {
            log().warning("No Objectives have been defined in the inspector !");
        } else {
            // FinishCount picks the next point, not the number of objectives left, so each call
            // moves on by one. Call this once per finished objective.
            ActivateFinishPoint();
        }
        return;
    }

    // Set before anything is played or started, so a further call during the delays of
    // OnLevelStatus returns at once.
    decided_ = true;
    if (game.Objectives >= 1) {
        // The music loops stop before the effect plays, so the two do not overlap.
        DisableAudio();
        if (ReasonBased) SetGameOverReason(reasonIndex);
        play_effect(SFX_Elements.LevelFailedSFX);
    } else {
        if (level->Objectives.empty()) {
            log().warning("No Objectives have been defined in the inspector !");
        } else {
            // FinishCount has reached the end of the list by now, so this only hides the last
            // finish point.
            ActivateFinishPoint();
        }
        if (level->GiveReward) GiveRewards();
        DisableAudio();
        play_effect(SFX_Elements.LevelCompleteSFX);
    }
    // The panels follow after a delay, so they are left to a routine that can wait across frames.
    start_routine(OnLevelStatus());
}

// Fills in the reason while the LevelFailed panel is still hidden; OnLevelStatus shows that panel
// after its delay. An index out of range is logged and the loss goes on without a reason.
void GameController::SetGameOverReason(int reasonIndex) {
    if (reasonIndex < 0 || reasonIndex >= static_cast<int>(States.size())) {
        log().error("Game over reason for index ", reasonIndex, " does not exist !");
        return;
    }
    const GameOver& state = States[static_cast<std::size_t>(reasonIndex)];
    set_panel_active(Game_Elements.ReasonObject, true, "ReasonObject");
    if (Image* logo = Game_Elements.GameOverLogo.get()) {
        logo->sprite = state.Icon;
    } else {
        log().error("GameOverLogo has not been assigned in the inspector !");
    }
    if (TextLabel* text = Game_Elements.GameOverText.get()) {
        text->text = state.Reason;
    } else {
        log().error("GameOverText has not been assigned in the inspector !");
    }
}

// Rewardamount is overwritten for each entry, so it ends up holding the last amount found.
void GameController::GiveRewards() {
    const Level_Data* level = played_level();
    if (level == nullptr) return;
    // The brackets of a level share the number, order and types of their rewards; the first one
    // gives them, the bracket matching the time left gives each amount.
    if (level->RewardLevels.empty() || level->RewardLevels.front().RewardInfo.empty()) {
        log().error("No rewards have been defined in the inspector !");
        return;
    }
    const std::vector<Reward_Info>& entries = level->RewardLevels.front().RewardInfo;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const char* type = reward_type_name(entries[i].RewardType);
        if (type == nullptr) continue;
        const std::optional<int> amount = lookup_reward(static_cast<int>(i));
        // An empty result means that no amount was authored for this time, whereas 0 is a real
        // amount and is still logged.
        if (!amount) continue;
        Rewardamount = *amount;
        log().info("Reward # ", i, "-> ", Rewardamount, " ", type);
    }
}

// For callers that need not tell a missing reward from an authored 0.
int GameController::CalculateRewardAmount(int index) { return lookup_reward(index).value_or(0); }

std::optional<int> GameController::lookup_reward(int index) {
    // Each lookup starts afresh, so a time that matches no bracket never repeats an earlier amount.
    reward = 0;
    const Level_Data* level = played_level();
    if (level == nullptr) return std::nullopt;
    // A level of zero length gives NaN or an infinity here, which whole turns into 0 percent.
    TimePerct = LevelTime / level_seconds(*level) * 100.0f;
    // Cut to a whole percent, so brackets such as 0 to 33 and 34 to 100 leave no gap: 50 of 150
    // seconds give 33.3, which becomes 33 and falls in the first.
    const int percent = whole(TimePerct);

    const std::vector<Reward_Data>& brackets = level->RewardLevels;
    // The size of the list stands for no match, since no bracket has that index.
    std::size_t match = brackets.size();
    for (std::size_t b = 0; b < brackets.size(); ++b)
        if (brackets[b].MinTime <= percent && percent <= brackets[b].MaxTime) match = b;  // the last one wins
    if (match == brackets.size()) {
        log().warning("No reward bracket of Level->", currentLevel, " covers ", percent,
                      "% of the time left in the inspector !");
        return std::nullopt;
    }
    const std::vector<Reward_Info>& rewards = brackets[match].RewardInfo;
    // GiveRewards walks the entries of the first bracket, and the matching one may hold fewer.
    if (index < 0 || index >= static_cast<int>(rewards.size())) {
        log().warning("Reward bracket at Index->", match, " of Level->", currentLevel,
                      " has no reward at Index->", index, " in the inspector !");
        return std::nullopt;
    }
    reward = rewards[static_cast<std::size_t>(index)].RewardAmount;
    return reward;
}

Routine GameController::OnLevelStatus() {
    // Stops the repeating GameTimer, so no later tick can change the time or switch the warning
    // sound back on.
    cancel_scheduled_calls();
    GameManager::Instance().PauseTimer();
    set_active_if_set(SFX_Elements.CountDown, false);
    if (GameManager::Instance().GameStatus == kGameStatusLoose) {
        co_await wait_seconds(GameLooseDelay);
        set_panel_active(Game_Elements.LevelFailed, true, "LevelFailed");
    } else {
        // The win's progress is saved before its panel shows.
        UpdateLevel();
        co_await wait_seconds(GameWinDelay);
        // Both numbers count from 1: with 10 playable levels, winning level 10 shows the final
        // panel.
        if (currentLevel == PlayableLevels) {
            set_panel_active(Game_Elements.FinalComplete, true, "FinalComplete");
        } else {
            set_panel_active(Game_Elements.LevelComplete, true, "LevelComplete");
        }
    }
    co_await wait_seconds(kPanelHoldSeconds);
    world().context().time_scale = 1.0f;
}

void GameController::UpdateLevel() {
    SaveData* progress = SaveData::Instance.get();
    // Without a record only the saving is skipped; the win panel still follows.
    if (progress == nullptr) {
        log().error("No progress record is loaded; Level->", currentLevel, " was not saved !");
        return;
    }
    // Only the newest open level moves progress on. With 4 recorded, winning level 4 stores 5,
    // while winning level 2 again leaves the 4 alone.
    if (currentLevel != progress->Level) return;
    progress->Level = currentLevel + 1;
    SaveLoad::SaveProgress();
}

void GameController::DisableAudio() {
    // An unset loop is logged by index and the others are still silenced.
    for (std::size_t i = 0; i < SFX_Elements.BGMusicLoops.size(); ++i) {
        if (SceneObject* music = SFX_Elements.BGMusicLoops[i].get()) {
            music->set_active(false);
        } else {
            log().error("BGMusicLoops at Index->", i, " has not been assigned in the inspector !");
        }
    }
}

void GameController::ShowAds(int /*id*/) {}

// --- button actions ------------------------------------------------------------------------

void GameController::PauseGame() { world().context().audio_paused = true; }

// PauseGame touches only the audio, but this also restores the time scale, so a level whose time
// was stopped elsewhere runs again.
void GameController::ResumeGame() {
    world().context().time_scale = 1.0f;
    world().context().audio_paused = false;
}

// Every way out runs at normal speed: the loading screen's bar counts game time, so leaving a paused
// level would otherwise freeze it forever.
void GameController::RetryLevel() {
    world().context().time_scale = 1.0f;
    leave_for(Scenes::GamePlay);
}

void GameController::NextLevel() {
    world().context().time_scale = 1.0f;
    // The next level is not picked here: CurrentLevel stays unchanged and the choice is left to
    // the level selection.
    leave_for(Scenes::LevelSelection);
}

void GameController::MainMenu() {
    world().context().time_scale = 1.0f;
    leave_for(Scenes::MainMenu);
}

// --- helpers -------------------------------------------------------------------------------

Level_Data* GameController::played_level() {
    // Levels are numbered from 1: with five levels, 1 to 5 are valid and 0 or 6 give null, which
    // callers must check. The result points into Levels, so it must not be kept across a change to
    // that list.
    if (currentLevel < 1 || currentLevel > static_cast<int>(Levels.size())) return nullptr;
    return &Levels[static_cast<std::size_t>(currentLevel - 1)];
}

void GameController::set_panel_active(const WeakRef<SceneObject>& panel, bool active,
                                      std::string_view field_name) {
    // The field name goes into the log so that the unset panel can be found in the inspector.
    if (SceneObject* o = panel.get()) {
        o->set_active(active);
    } else {
        log().error(field_name, " has not been assigned in the inspector !");
    }
}

void GameController::play_effect(const AudioClipRef& clip) {
    // A missing source was logged at start.
    SceneObject* effects = FX_AudioSource.get();
    // Looked up on each call, so a source that has since gone means silence and not a stale
    // pointer.
    AudioSource* source = effects != nullptr ? effects->get_component<AudioSource>() : nullptr;
    if (source != nullptr) source->play_one_shot(clip);
}

void GameController::leave_for(Scenes scene) {
    // The countdown would otherwise run on behind the loading screen and could lose the level there.
    TimerPaused = true;
    SceneLoader::current().LoadScene(world(), std::string(scene_name(scene)));
}

}  // namespace hero_city
