// The missions fixture's scene: the gameplay fixture's, extended to twelve levels and five heroes, plus
// the hero mission manager and everything it points at.
#include "support/missions_fixture.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "kits/character/gun.h"
#include "kits/flight/hero_flight.h"
#include "platform/audio/audio_source.h"
#include "platform/services/preference_store.h"
#include "platform/ui/camera.h"
#include "platform/ui/control_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

namespace hero_city {

namespace {

// Indexed by level minus one, with hero numbers counted from 1: level 4 reads entry 3 and gets
// hero 3. A shorter list would still compile, its missing entries zero, and build would then store
// -1 as that level's primary hero.
constexpr std::array<int, MissionsFixture::kLevels> kRequiredHero = {1, 2, 3, 3, 1, 1, 1, 1, 2, 4, 3, 5};
constexpr int kCountdownMinutes = 3;
constexpr Vec3 kTemplatePosition{0, -500, 0};  // out of sight, below the city

// Created first and switched off afterwards; the reference comes back so that a call can be
// assigned straight to a manager field.
SceneObject& hidden(SceneBuilder& b, const std::string& name, SceneObject* parent = nullptr) {
    SceneObject& o = b.object(name, parent);
    o.set_active(false);
    return o;
}

TextLabel& label(SceneBuilder& b, const char* name, SceneObject& parent) {
    return b.object(name, &parent).add_component<TextLabel>();
}

// The clip is named after its source, so "Lazer" plays "Lazer Clip" and a test can tell from the
// clip which source it belongs to.
AudioSource& sound(SceneBuilder& b, const char* name, SceneObject& parent) {
    auto& source = b.object(name, &parent).add_component<AudioSource>();
    source.clip = std::make_shared<const AudioClip>(AudioClip{std::string(name) + " Clip", 1.0f});
    return source;
}

// Names count from 1 but the list from 0: "Captured Hero" with count 3 puts "Captured Hero 1" at
// index 0 and "Captured Hero 3" at index 2.
std::vector<WeakRef<SceneObject>> numbered(SceneBuilder& b, const std::string& prefix, int count, bool active,
                                           SceneObject* parent) {
    std::vector<WeakRef<SceneObject>> out;
    for (int i = 1; i <= count; ++i) {
        SceneObject& o = b.object(prefix + " " + std::to_string(i), parent);
        o.set_active(active);
        out.emplace_back(o);
    }
    return out;
}

// Each text holds both numbers, as in "Objective 2 of level 5", so no two objectives built here
// read the same. A count of 0 gives an empty list.
std::vector<Objectives_Info> objectives(int level, int count) {
    std::vector<Objectives_Info> out;
    for (int k = 1; k <= count; ++k)
        out.push_back({nullptr, "Objective " + std::to_string(k) + " of level " + std::to_string(level)});
    return out;
}

/// The pick-up and drop points of a rescue level and the two people of each side.
struct RescueSet {
    // These are references to the manager's own fields, so build_rescue fills the manager directly
    // even though it takes the set by value.
    WeakRef<SceneObject>& pick;
    WeakRef<SceneObject>& drop;
    std::vector<WeakRef<SceneObject>>& waiting;
    std::vector<WeakRef<SceneObject>>& carried;
};

// Everything hangs under the level's root, so even the parts switched on here show only while that
// level is active. The waiting people start on and the carried ones off.
void build_rescue(SceneBuilder& b, SceneObject& level_root, const char* pick_name, const char* drop_name,
                  const char* waiting_name, const char* carried_name, bool pick_shown, RescueSet set) {
    SceneObject& pick = b.object(pick_name, &level_root);
    pick.set_active(pick_shown);
    set.pick = pick;
    set.drop = hidden(b, drop_name, &level_root);
    set.waiting = numbered(b, waiting_name, 2, true, &level_root);
    set.carried = numbered(b, carried_name, 2, false, &level_root);
}

}  // namespace

// Levels outside 1 to 12 give 0 instead of reading past the table.
int MissionsFixture::required_hero(int level) {
    return level >= 1 && level <= kLevels ? kRequiredHero[static_cast<std::size_t>(level - 1)] : 0;
}

// Every axis changes with the level, so a position names its level: level 2 gives (120, 1, -6).
Vec3 MissionsFixture::spawn_position(int level) {
    const float n = static_cast<float>(level);
    return Vec3{100.0f + 10.0f * n, 0.5f * n, -3.0f * n};
}

// Runs from 25 at level 1 to 300 at level 12, below a full turn, so no two levels share a heading.
float MissionsFixture::spawn_yaw(int level) { return 25.0f * static_cast<float>(level); }

// The level and hero are read from options_, since the parameter has been moved from by then.
// options_ and first_build_ are declared before gameplay_ and so are ready before it can call
// build. The callback holds this object's address, which copying or moving would leave behind.
MissionsFixture::MissionsFixture(MissionOptions options)
    : options_(std::move(options)),
      gameplay_({.level = options_.level,
                 .hero = options_.hero != 0 ? options_.hero : required_hero(options_.level),
                 .session_status = options_.session_status,
                 .author = [this](AuthoredGameplay& a) { build(a); }}) {}

void MissionsFixture::build(AuthoredGameplay& a) {
    SceneBuilder& b = a.builder;
    GameController& c = a.controller;
    test().install_physics();
    // Only the first build writes the preferences; a retry must find what the run has stored
    // since.
    if (first_build_) {
        for (const auto& [key, value] : options_.preferences)
            test().prefs().set_int(key, value);
    }

    // Heroes 4 and 5 join the fixture's three, their controls beside the others'.
    SceneObject* canvas = c.Players.front().PlayerControls->object().parent();
    for (const char* name : {"4", "5"}) {
        Player_Attributes hero;
        hero.PlayerObject = b.tagged(std::string("Hero ") + name, "Player");
        hero.PlayerControls = b.object(std::string("Controls ") + name, canvas).add_component<ControlGroup>();
        // Appending keeps the index at the hero number minus one: "Hero 4" lands at index 3. The
        // controller's primary players and the manager's list both count on that.
        c.Players.push_back(hero);
    }

    // Growing the list keeps the levels already there, so the loop below starts at 4 and fills
    // only the new ones.
    c.Levels.resize(kLevels);
    c.PlayableLevels = kLevels;
    for (int n = 4; n <= kLevels; ++n) {
        Level_Data& level = c.Levels[static_cast<std::size_t>(n - 1)];
        const std::string name = "Level " + std::to_string(n);
        SceneObject& root = b.object(name);
        root.set_active(false);
        level.LevelObject = root;
        SceneObject& spawn = b.object(name + " Spawn");
        spawn.set_position(Vec3{-5.0f * static_cast<float>(n), 0, 7});
        // The table counts heroes from 1 and this field from 0: level 10 requires hero 4 and
        // stores 3, the index of "Hero 4".
        level.PrimaryPlayer = {required_hero(n) - 1, spawn};
        level.Objectives = objectives(n, 1);
        level.isTimeBased = true;
        level.Minutes = kCountdownMinutes;
    }
    // Replaces the lists of all twelve levels, the first three included. It has to follow the loop
    // above, which gives levels 4 to 12 a single objective.
    if (options_.objectives > 0) {
        for (int n = 1; n <= kLevels; ++n)
            c.Levels[static_cast<std::size_t>(n - 1)].Objectives = objectives(n, options_.objectives);
    }
    // Usable only once the levels have their roots. The rescue calls below dereference the result
    // unchecked.
    auto level_root = [&c](int n) -> SceneObject* {
        return c.Levels[static_cast<std::size_t>(n - 1)].LevelObject.get();
    };

    SceneObject& holder = b.object("Mission Manager");
    holder.set_tag(options_.manager_tag);
    gamemanager_hero& m = holder.add_component<gamemanager_hero>();

    SceneObject& hud = b.object("Mission HUD", canvas);
    m.TimeCricle = b.object("Time Ring", &hud).add_component<Image>();
    m.GetReadyText = hidden(b, "Get Ready", &hud);
    m.CoinsCollect = hidden(b, "Coins Collect", &hud);
    m.TutorialImages = hidden(b, "Tutorial Images", &hud);
    m.CivillianCarText = label(b, "Civilian Car Text", hud);
    m.HealthImageIron = b.object("Health Bar", &hud).add_component<Image>();
    m.civillainCarDestoryText = hidden(b, "Civilian Car Caption", &hud);
    m.DstoryCarCounterPanal = hidden(b, "Car Counter Panel", &hud);
    m.totalleftCars = label(b, "Cars Left Text", hud);
    m.CountText11 = label(b, "Target Cars Text", hud);
    m.ObjectDialoges = b.object("Objective Dialog", &hud);

    DataMembersAndMemberFunction& data = m.Obj_Datas;
    data.ObjectDialougeInFreeSuperhero = numbered(b, "Freed Dialog", 3, false, &hud);
    data.ShowtotalCoins = label(b, "Coins Text", hud);
    data.SuperHeroFree = numbered(b, "Captured Hero", 3, true, level_root(1));
    SceneObject& sounds = b.object("Mission Sounds");
    data.Lazer = sound(b, "Lazer", sounds);
    data.Fire = sound(b, "Fire", sounds);
    data.TaskComplete = sound(b, "TaskComplete", sounds);
    data.FlingIronManSound = sound(b, "FlingIronManSound", sounds);
    data.CollectCoins = sound(b, "CollectCoins", sounds);
    data.startEngineSounds = sound(b, "startEngineSounds", sounds);
    data.Iron_Man_particles = {hidden(b, "Jet Flame Left"), hidden(b, "Jet Flame Right")};

    // Runs after heroes 4 and 5 have joined, so that one index means the same hero in the
    // manager's list and the controller's.
    for (const Player_Attributes& hero : c.Players)
        m.Players.push_back(hero.PlayerObject);
    // Hero 1 flies; heroes 2 and 3 carry the kit's gun, hero 3's on a child of his character.
    c.Players[0].PlayerObject->add_component<HeroFlight>();
    c.Players[1].PlayerObject->add_component<Gun>();
    b.object("Hero 3 Gun", c.Players[2].PlayerObject.get()).add_component<Gun>();

    SceneObject& camera = b.object("Main Camera");
    camera.set_position(kCameraPosition);
    camera.add_component<Camera>().is_main = true;
    m.MainCamera = camera;
    // Each pair joins the address of a manager field with an object name, and the loop assigns
    // through the address. The list needs one pair type, so the fields must share a type.
    for (auto [field, name] :
         {std::pair{&m.CarBlast, "Car Blast"}, std::pair{&m.Level6CarBlast, "Level6 Car Blast"},
          std::pair{&m.SpacehipBlast, "Spaceship Blast"}}) {
        SceneObject& blast = b.object(name);
        // The templates stay active, unlike the hidden objects; only their place 500 below the
        // origin keeps them from view.
        blast.set_position(kTemplatePosition);
        *field = blast;
    }
    // Level n's point ends at index n - 1, so the order of creation matters. Level 4 gets (140, 2,
    // -12), turned by 100.
    for (int n = 1; n <= kLevels; ++n) {
        SceneObject& spawn = b.object("Hero Spawn " + std::to_string(n));
        spawn.set_position(spawn_position(n));
        spawn.set_euler_angles(Vec3{0, spawn_yaw(n), 0});
        m.SpawnPostion.emplace_back(spawn);
    }
    const bool kit_active = options_.hero_kit_objects_active;
    auto kit_object = [&b, kit_active](const char* name) -> SceneObject& {
        SceneObject& o = b.object(name);
        o.set_active(kit_active);
        return o;
    };
    m.SpiderData_V = kit_object("SpiderData_V");
    m.SpiderControls_c = kit_object("SpiderControls_c");
    m.IronManData_V = kit_object("IronManData_V");
    m.IronManControls_c = kit_object("IronManControls_c");
    m.ShootingMaleeData_V = kit_object("ShootingMaleeData_V");
    m.Shootingmalee_C = kit_object("Shootingmalee_C");
    m.malee_C = kit_object("malee_C");

    m.Task2 = hidden(b, "Task2", level_root(1));
    m.task3 = hidden(b, "task3", level_root(1));
    m.task2_L2 = hidden(b, "task2_L2", level_root(2));
    // Despite its suffix this marker belongs to level 2, beside task2_L2.
    m.task3_L3 = hidden(b, "task3_L3", level_root(2));
    m.Level5Tasks = numbered(b, "Level5Tasks", 4, false, level_root(5));
    m.task2_L9 = hidden(b, "task2_L9", level_root(9));
    m.task3_L9 = hidden(b, "task3_L9", level_root(9));

    // The braces bind by position: pick-up, drop, waiting, carried. Swapping two neighbours of the
    // same type still compiles and sends objects to the wrong fields.
    build_rescue(b, *level_root(8), "pickObject", "DropObject", "pickMan", "DropMan", false,
                 {m.pickObject, m.DropObject, m.pickMan, m.DropMan});
    build_rescue(b, *level_root(10), "pickobjectl10", "dropobjectl10", "picklManevel10", "DropManlevel10",
                 true, {m.pickobjectl10, m.dropobjectl10, m.picklManevel10, m.DropManlevel10});
    build_rescue(b, *level_root(12), "pickObjectlevel12", "dropobjectlevel12", "pickManlevel12",
                 "DropManLevel12", false,
                 {m.pickObjectlevel12, m.dropobjectlevel12, m.pickManlevel12, m.DropManLevel12});

    // Runs last, so a test's changes override anything built above. The struct holds references to
    // this build's objects, so it should not be kept after the call.
    if (options_.author) {
        AuthoredMissions authored{b, c, m, first_build_};
        options_.author(authored);
    }
    // Cleared only after the author callback, which therefore still sees true on the first build.
    first_build_ = false;
}

// Looks the holder up by name on every call, so it follows a rebuilt scene; a reference kept from
// before a retry does not. The name must match the one given in build.
gamemanager_hero& MissionsFixture::manager() {
    SceneObject* holder = test().find_any("Mission Manager");
    gamemanager_hero* m = holder != nullptr ? holder->get_component<gamemanager_hero>() : nullptr;
    if (m == nullptr) {
        std::fputs("missions fixture: the current scene has no mission manager\n", stderr);
        std::abort();
    }
    return *m;
}

int MissionsFixture::pref(std::string_view key, int default_value) {
    return test().prefs().get_int(key, default_value);
}

void MissionsFixture::set_pref(std::string_view key, int value) { test().prefs().set_int(key, value); }

// The texts are held in a local because both iterators must come from the same list. Whole lines
// are compared, so a line that merely contains the text does not count.
int MissionsFixture::logged_count(std::string_view text) {
    const std::vector<std::string> texts = test().log_texts();
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

}  // namespace hero_city
