// The hero mission manager: counters, the per-level rules, HUD, dialogs, coins and hero set-up.
#include "missions/gamemanager_hero.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "level/game_controller.h"
#include "level/game_manager.h"
#include "missions/attack_targets.h"
#include "missions/health_script.h"
#include "persistence/preference_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/core/format.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/kits/character_gun.h"
#include "platform/kits/flight_control.h"
#include "platform/kits/minimap.h"
#include "platform/physics/physics_world.h"
#include "platform/services/preference_store.h"

namespace hero_city {

namespace {

namespace keys = preference_keys;

constexpr int kCarsLeftAtStart = 10;  // level 6's cars-left figure when the level starts
constexpr std::size_t kFreedHeroDialogs = 3;
// Marker i shows at count 3 * (i + 1), so the four fire at 3, 6, 9 and 12. A fifth would need
// `kLastMarkerCount` raised to 15.
constexpr std::size_t kLevel5Markers = 4;
constexpr int kLastMarkerCount = 12;  // no marker row fires above this "Counts" value
// The pointer also serves as the key handed to `first_report`, which keeps this line from being
// logged every time.
constexpr const char* kNoHealthScript = "No HealthScript has been found in the scene !";
constexpr const char* kNoPhysics = "No physics world has been set up for the gun's car check !";
// Same depth as `attack_targets::kCarLevelsAboveCollider`; a change to the car's hierarchy in the
// scene touches both.
constexpr int kCarLevelsAboveCollider = 3;

/// Hero numbers of the game state.
enum Hero : int { IronMan = 1, NanjaFighter = 2, SuperMan = 3, SpiderMan = 4, SpiderGirl = 5 };

// A key that was deleted or never written reads as its own default value.
int read(const PreferenceKey& key) { return prefs().get_int(key.name, key.default_value); }

/// `value` + `delta`, held at the 32-bit limits instead of wrapping.
int saturating_add(int value, int delta) {
    // The sum is made in 64 bits, where two 32-bit values cannot overflow, and is clamped before
    // it is narrowed.
    const std::int64_t sum = static_cast<std::int64_t>(value) + delta;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// Reads `key` afresh, moves it by `delta` and writes it back; returns the new value.
int step_counter(const PreferenceKey& key, int delta) {
    // The preference store holds the only copy of the counter, so steps from different scripts add
    // up instead of overwriting each other.
    const int value = saturating_add(read(key), delta);
    prefs().set_int(key.name, value);
    return value;
}

/// Runs `visit` on every component of type T on `root` and below it, active or not.
template <class T, class Visit>
void for_each_in_tree(SceneObject& root, Visit& visit) {
    // Visits an object's own components before those of its children. `visit` is taken by
    // non-const reference, so the caller needs a named function object; a lambda written in the
    // call would not bind.
    for (T* component : root.get_components<T>())
        visit(*component);
    for (SceneObject* child : root.children())
        for_each_in_tree<T>(*child, visit);
}

}  // namespace

// --- lifecycle ------------------------------------------------------------------------------

void gamemanager_hero::awake() {
    // The web heroes share the scene; the one not chosen (or both, for the other heroes) goes at once.
    switch (GameManager::Instance().CurrentPlayer) {
        // Hero numbers start at 1 and `Players` at 0, hence the `- 1`. For hero 5, element 3 goes
        // off and element 4 is left alone.
        case IronMan:
        case NanjaFighter:
        case SuperMan:
            set_active(Players, SpiderMan - 1, "Players", false);
            set_active(Players, SpiderGirl - 1, "Players", false);
            break;
        case SpiderMan:
            set_active(Players, SpiderGirl - 1, "Players", false);
            break;
        case SpiderGirl:
            set_active(Players, SpiderMan - 1, "Players", false);
            break;
        // An unknown hero number switches nothing off here, and `Playerslection_F` sets up no
        // controls for it.
        default:
            break;
    }
}

// The order matters: the level's full time is taken before the ring is first drawn, and the
// counters are cleared before anything shows or judges them.
void gamemanager_hero::start() {
    // Written whatever the level is. `Carfunction` takes one off through `DeCrement` for each car
    // that gets away.
    prefs().set_int(keys::CountssWhenDecremented.name, kCarsLeftAtStart);
    // The level controller starts first and has set the level's time by now; the ring needs it.
    GameController* controller = world().find_object_of_type<GameController>();
    controller_ = controller;
    if (controller == nullptr) {
        log().error("No GameController has been found in the scene !");
    } else {
        // Kept as the full time that `TimerCricle` divides by, while the controller's `LevelTime`
        // is read again at each update.
        Totaltimeis = controller->LevelTime;
    }
    TimerCricle();
    if (level() == 6) {
        set_active(civillainCarDestoryText, "civillainCarDestoryText", true);
        set_active(DstoryCarCounterPanal, "DstoryCarCounterPanal", true);
    }
    // These three belong to one run of a level. Left in place, a "Counts" of 15 from an earlier
    // run would complete level 1 at the first update. The coins are not cleared, as they carry
    // over.
    prefs().delete_key(keys::Counts.name);
    prefs().delete_key(keys::CountsL6.name);
    prefs().delete_key(keys::CountsL6Enemies.name);
    Playerslection_F();
    // The minimap follows the chosen hero; a scene without a minimap simply has none to point.
    if (Minimap* map = world().find_object_of_type<Minimap>())
        map->choose_target(GameManager::Instance().CurrentPlayer - 1);
    // Goes through `Players`, not just the chosen hero, so it does not depend on the choice made
    // above.
    hook_into_kits();
    Obj_Datas.totalCoins = read(keys::Coins);
    fillimageLevel6CarDestoryCivillian();
}

// Polls instead of being told: kills, rescues and lost cars only step preferences, and this reads
// them afresh each frame. A change therefore reaches the figures and the rules at the next update.
void gamemanager_hero::update() {
    TimerCricle();
    ShowCoinstextUi();
    LevelcompleteManager();
    fillimageLevel6CarDestoryCivillian();
}

int gamemanager_hero::level() { return GameManager::Instance().CurrentLevel; }

// --- counters -------------------------------------------------------------------------------

void gamemanager_hero::CounteNumber() {
    const int counts = step_counter(keys::Counts, 1);
    log().info("Count Is :", counts);
    // Remembers the first count since the last look, and 0 means none is waiting. With kills 3 and
    // 4 in one frame it stays at 3, and `LevelcompleteManager` starts from there.
    if (first_unlooked_count_ == 0) first_unlooked_count_ = counts;
    // Set in any level, though only level 1's rows act on it. Exact matches are enough because
    // each call moves the count by one.
    if (counts == 3 || counts == 6 || counts == 9) Obj_Datas.isShowingDialuge = true;
    // In these two rescue levels the pick-up object appears only after enough kills: four in level
    // 8, five in level 12.
    if (level() == 8 && counts == 4) {
        set_active(pickObject, "pickObject", true);
    } else if (level() == 12 && counts == 5) {
        set_active(pickObjectlevel12, "pickObjectlevel12", true);
    }
}

void gamemanager_hero::CountforLevelSix() { log().info("Count Is :", step_counter(keys::CountsL6, 1)); }

void gamemanager_hero::CountCarsCountlevel6Enemies() {
    log().info("Count Is :", step_counter(keys::CountsL6Enemies, 1));
}

// There is no floor at zero: the figure goes negative if more than ten cars are taken off.
void gamemanager_hero::DeCrement() { step_counter(keys::CountssWhenDecremented, -1); }

// --- per-frame rules and HUD ------------------------------------------------------------------

void gamemanager_hero::LevelcompleteManager() {
    // Several events can land between two looks (a beam kill and a soldier kill in one frame). A count
    // passed over still gets its marker rows, in order, so no marker or freed hero is skipped; the
    // completion and loss rows hold from their count on, so a jumped threshold never leaves the level
    // unfinishable. The level controller ignores reports once the level is decided, so repeating them
    // every frame is harmless.
    const int counts = read(keys::Counts);
    // The end is exclusive, since the current count gets its rows below. Starting from 3 with a
    // count of 5, the loop handles 3 and 4. The cap keeps a very large count from looping past 12,
    // where no row is left.
    const int passed_end = std::min(counts, kLastMarkerCount + 1);
    for (int passed = first_unlooked_count_; passed > 0 && passed < passed_end; ++passed)
        apply_marker_rows(passed);
    // Cleared only after the loop has used it, so the next kill starts a new run of passed counts.
    first_unlooked_count_ = 0;
    // Runs every frame, also when the count has not moved, so a row must bear being applied again.
    apply_marker_rows(counts);

    GameManager& game = GameManager::Instance();
    switch (level()) {
        case 1:
            // At least, not exactly: a jump from 14 to 16 between two looks still finishes the
            // level.
            if (counts >= 15) {
                free_hero_if_due(2, false);
                game.TaskComplete();
            }
            break;
        case 2:
        case 3:
        case 4:
        case 9:
            if (counts >= 6) game.TaskComplete();
            break;
        case 5:
            if (counts >= 15) game.TaskComplete();
            break;
        case 6:
            // Both rows run in one frame; the game state decides between a win and a loss.
            if (read(keys::CountsL6) >= 5) game.TaskComplete();
            // "Counts" works against the player in level 6, while it is the winning count in the
            // other levels of this switch. Cars that got away are a third counter, judged by
            // `Carfunction`.
            if (read(keys::Counts) >= 5) game.GameLoose(0);
            break;
        case 7:
            if (counts >= 2) game.TaskComplete();
            break;
        case 11:
            if (counts >= 14) game.TaskComplete();
            break;
        default:
            // Levels 8, 10 and 12 complete at their drop point.
            break;
    }
}

// Matches exact counts, so it relies on the caller to pass each value in turn, including those
// reached between two updates.
void gamemanager_hero::apply_marker_rows(int counts) {
    switch (level()) {
        case 1:
            if (counts == 3) {
                free_hero_if_due(0, true);
                set_active(Task2, "Task2", true);
            }
            if (counts == 9) {
                free_hero_if_due(1, true);
                set_active(task3, "task3", true);
            }
            break;
        case 2:
            if (counts == 2) set_active(task2_L2, "task2_L2", true);
            if (counts == 4) set_active(task3_L3, "task3_L3", true);
            break;
        case 5:
            // `i` + 1 turns the element into its step: at count 6 only element 1 matches, at 7
            // none does.
            for (std::size_t i = 0; i < kLevel5Markers; ++i)
                if (counts == 3 * static_cast<int>(i + 1)) set_active(Level5Tasks, i, "Level5Tasks", true);
            break;
        case 9:
            if (counts == 2) set_active(task2_L9, "task2_L9", true);
            if (counts == 4) set_active(task3_L9, "task3_L9", true);
            break;
        default:
            break;
    }
}

void gamemanager_hero::free_hero_if_due(std::size_t index, bool power_up) {
    // The flag goes up in `CounteNumber` and down in `ObjectiveDialogeSkip`. Once the player has
    // closed the dialog, this does nothing even though the count still stands on the same row.
    if (!Obj_Datas.isShowingDialuge) return;
    if (AudioSource* sound = require(Obj_Datas.TaskComplete, "TaskComplete of Obj_Datas")) sound->play();
    set_active(Obj_Datas.ObjectDialougeInFreeSuperhero, index, "ObjectDialougeInFreeSuperhero of Obj_Datas",
               true);
    // The dialog and the captive share one index: showing dialog 0 takes captive 0 out of the
    // scene.
    set_active(Obj_Datas.SuperHeroFree, index, "SuperHeroFree of Obj_Datas", false);
    if (power_up) PowerUpofPlayer();
}

void gamemanager_hero::PowerUpofPlayer() {
    // The tag tested is that of the object this manager sits on; under another tag no health is
    // added.
    if (!object().compare_tag("Players")) return;
    HealthScript* health = world().find_object_of_type<HealthScript>();
    if (health == nullptr) {
        if (first_report(kNoHealthScript, -1)) log().error(kNoHealthScript);
        return;
    }
    // Adds to whatever health is left, with no upper limit applied here.
    health->health += kPowerUpHealth;
}

void gamemanager_hero::fillimageLevel6CarDestoryCivillian() {
    if (level() != 6) return;
    show_number(CivillianCarText, "CivillianCarText", read(keys::Counts));
}

void gamemanager_hero::TimerCricle() {
    // `require` logs an unset ring once, so calling this every frame does not fill the log.
    Image* ring = require(TimeCricle, "TimeCricle");
    if (ring == nullptr) return;
    const GameController* controller = controller_.get();
    // A level without time (or a scene without a controller) shows a full ring, not 0/0.
    if (controller == nullptr || !(Totaltimeis > 0.0f)) {
        ring->set_fill_amount(1.0f);
        return;
    }
    // The share of time left: with 120 at the start and 30 now the ring is filled to 0.25.
    ring->set_fill_amount(controller->LevelTime / Totaltimeis);
}

void gamemanager_hero::ShowCoinstextUi() {
    // Shows the stored total and not `Obj_Datas.totalCoins`, so coins written to the preference by
    // another script appear too.
    show_number(Obj_Datas.ShowtotalCoins, "ShowtotalCoins of Obj_Datas", read(keys::Coins));
    if (level() != 6) return;
    show_number(CountText11, "CountText11", read(keys::CountsL6));
    show_number(totalleftCars, "totalleftCars", read(keys::CountssWhenDisplayed));
}

void gamemanager_hero::show_number(const WeakRef<TextLabel>& label, std::string_view field, int value) {
    TextLabel* text = require(label, field);
    if (text == nullptr) return;
    // The digits are appended, so the old figure has to go first or 5 followed by 6 would read 56.
    text->text.clear();
    append_integer(text->text, value);
}

// --- dialogs --------------------------------------------------------------------------------

void gamemanager_hero::ObjectiveDialogeSkip() {
    // Must be cleared along with hiding the dialogs: with the flag still up and the count still on
    // 3, the next update would open the dialog again.
    Obj_Datas.isShowingDialuge = false;
    for (std::size_t i = 0; i < kFreedHeroDialogs; ++i)
        set_active(Obj_Datas.ObjectDialougeInFreeSuperhero, i, "ObjectDialougeInFreeSuperhero of Obj_Datas",
                   false);
    set_active(ObjectDialoges, "ObjectDialoges", false);
    // A count of 0 means nothing has been killed yet, so the tutorial follows the opening
    // objectives only and not the dialogs of later kills.
    if (read(keys::Counts) == 0 && level() == 1) set_active(TutorialImages, "TutorialImages", true);
}

void gamemanager_hero::skipTutorail() {
    set_active(TutorialImages, "TutorialImages", false);
    start_routine(GetReadyTexts());
}

// Spread over time as a routine: the text is shown, and hidden once the wait is over.
Routine gamemanager_hero::GetReadyTexts() {
    set_active(GetReadyText, "GetReadyText", true);
    co_await wait_seconds(kGetReadySeconds);
    set_active(GetReadyText, "GetReadyText", false);
}

// --- coins ----------------------------------------------------------------------------------

void gamemanager_hero::OnKillCoinsBounce() { pay_bonus(); }
void gamemanager_hero::OnCarDestoryCoinsBounce() { pay_bonus(); }
void gamemanager_hero::OnlevelCompleteBounce() { pay_bonus(); }
// Plays the coin animation without paying anything; `pay_bonus` is the one that pays.
void gamemanager_hero::CoinsCollectAnimatiom() { start_routine(coincollecttime()); }

void gamemanager_hero::pay_bonus() {
    // The animation only shows; the coins are paid here, once per bonus, whatever the routines do.
    start_routine(coincollecttime());
    // Read again before adding, so coins spent or earned elsewhere since the last bonus are not
    // overwritten by an old working copy.
    Obj_Datas.totalCoins = read(keys::Coins);
    Obj_Datas.totalCoins = saturating_add(Obj_Datas.totalCoins, kBonusCoins);
    prefs().set_int(keys::Coins.name, Obj_Datas.totalCoins);
    log().info(read(keys::Coins));
}

Routine gamemanager_hero::coincollecttime() {
    if (AudioSource* sound = require(Obj_Datas.CollectCoins, "CollectCoins of Obj_Datas")) sound->play();
    set_active(CoinsCollect, "CoinsCollect", true);
    co_await wait_seconds(kCoinAnimationSeconds);
    set_active(CoinsCollect, "CoinsCollect", false);
    // Uses a plain `get`: the source may have been destroyed during the wait, and that is no
    // reason to log it as unassigned.
    if (AudioSource* sound = Obj_Datas.CollectCoins.get()) sound->pause();
}

// --- the gun's car check -------------------------------------------------------------------

void gamemanager_hero::DestoryCarFun() {
    // A shot in a paused level must not take a car or pay for it.
    if (attack_targets::game_paused(world())) return;
    log().info("CALL");
    SceneObject* camera = require(MainCamera, "MainCamera");
    if (camera == nullptr) return;
    PhysicsWorld* physics = world().physics();
    if (physics == nullptr) {
        if (first_report(kNoPhysics, -1)) log().error(kNoPhysics);
        return;
    }
    // The ray runs from the camera's position along its view for `Range`, and fills `hit` only for
    // use below; a miss ends the check.
    if (!physics->raycast(camera->position(), camera->forward(), static_cast<float>(Range), hit)) return;
    SceneObject& struck = *hit.object();
    log().info(struck.name());
    // Only the tagged collider counts as a car. Its own object is tested, before any climb to the
    // car above it.
    if (!struck.compare_tag("carDestory")) return;
    log().info("cars");
    OnCarDestoryCoinsBounce();
    // The car is deactivated, not destroyed, so `struck` below it can still give the blast its
    // position and rotation.
    if (SceneObject* car = car_of(struck)) car->set_active(false);
    SceneObject* blast = require(CarBlast, "CarBlast");
    if (blast == nullptr) return;
    SceneObject& copy = world().instantiate(*blast, struck.position(), struck.rotation());
    // Keeps a reference to the newest blast; each copy is removed by its own timer, whatever is
    // stored here later.
    CarBlastprefab = copy;
    world().destroy(copy, kCarBlastSeconds);
}

// Takes three parent steps, so a collider with only two objects above it has no car, gives nullptr
// and is logged at every such shot.
SceneObject* gamemanager_hero::car_of(SceneObject& collider_object) {
    SceneObject* car = &collider_object;
    for (int i = 0; i < kCarLevelsAboveCollider && car != nullptr; ++i)
        car = car->parent();
    if (car == nullptr)
        log().error("carDestory collider '", collider_object.name(), "' has no car ", kCarLevelsAboveCollider,
                    " levels above it in the inspector !");
    return car;
}

// --- hero set-up ----------------------------------------------------------------------------

void gamemanager_hero::Playerslection_F() {
    // Hero and level numbers both start at 1 and their lists at 0. Hero 3 in level 2 is `Players`
    // element 2, placed at `SpawnPostion` element 1.
    const int hero = GameManager::Instance().CurrentPlayer;
    // A hero or a spawn point the scene lacks is logged by name; the rest of the set-up goes on.
    if (SceneObject* character = require(Players, hero - 1, "Players")) {
        character->set_active(true);
        if (SceneObject* spawn = require(SpawnPostion, level() - 1, "SpawnPostion"))
            character->set_position(spawn->position());
    }
    // Heroes 4 and 5 share one set-up. Heroes 2 and 3 share the data object and differ only in
    // their controls.
    switch (hero) {
        case SuperMan:
            maleeShootingdata_F();
            break;
        case NanjaFighter:
            Shootingdata_F();
            break;
        case SpiderMan:
        case SpiderGirl:
            SpiderManData_F();
            break;
        case IronMan:
            IronManData_F();
            break;
        default:
            break;
    }
}

// Each of these four set-ups turns one control group on and the other three off. Data objects of
// other heroes are not touched, so they stay as the scene has them. A new control group has to be
// added to the off lists of all the others.
void gamemanager_hero::IronManData_F() {
    switch_objects(
        {{IronManData_V, "IronManData_V"}, {IronManControls_c, "IronManControls_c"}},
        {{SpiderControls_c, "SpiderControls_c"}, {Shootingmalee_C, "Shootingmalee_C"}, {malee_C, "malee_C"}});
}

void gamemanager_hero::Shootingdata_F() {
    switch_objects({{ShootingMaleeData_V, "ShootingMaleeData_V"}, {malee_C, "malee_C"}},
                   {{Shootingmalee_C, "Shootingmalee_C"},
                    {IronManControls_c, "IronManControls_c"},
                    {SpiderControls_c, "SpiderControls_c"}});
}

void gamemanager_hero::maleeShootingdata_F() {
    switch_objects({{ShootingMaleeData_V, "ShootingMaleeData_V"}, {Shootingmalee_C, "Shootingmalee_C"}},
                   {{IronManControls_c, "IronManControls_c"},
                    {SpiderControls_c, "SpiderControls_c"},
                    {malee_C, "malee_C"}});
}

void gamemanager_hero::SpiderManData_F() {
    switch_objects({{SpiderData_V, "SpiderData_V"}, {SpiderControls_c, "SpiderControls_c"}},
                   {{Shootingmalee_C, "Shootingmalee_C"},
                    {malee_C, "malee_C"},
                    {IronManControls_c, "IronManControls_c"}});
}

// The off list runs last, so an object named in both lists ends up inactive.
void gamemanager_hero::switch_objects(std::initializer_list<Named> on, std::initializer_list<Named> off) {
    for (const Named& named : on)
        set_active(named.ref, named.field, true);
    for (const Named& named : off)
        set_active(named.ref, named.field, false);
}

// Goes element by element, so an empty slot is logged and the remaining effects still switch on.
void gamemanager_hero::particlesOn() {
    for (std::size_t i = 0; i < Obj_Datas.Iron_Man_particles.size(); ++i)
        set_active(Obj_Datas.Iron_Man_particles, i, "Iron_Man_particles of Obj_Datas", true);
}

void gamemanager_hero::particlesOff() {
    for (std::size_t i = 0; i < Obj_Datas.Iron_Man_particles.size(); ++i)
        set_active(Obj_Datas.Iron_Man_particles, i, "Iron_Man_particles of Obj_Datas", false);
}

void gamemanager_hero::flight_toggled(bool flying) {
    if (flying) {
        particlesOn();
        if (AudioSource* engine = require(Obj_Datas.startEngineSounds, "startEngineSounds of Obj_Datas"))
            engine->play();
        if (AudioSource* flight = require(Obj_Datas.FlingIronManSound, "FlingIronManSound of Obj_Datas"))
            flight->play();
        log().info("flyyy");
        Obj_Datas.isIronMan = false;
    } else {
        particlesOff();
        // Only the flight sound is paused on landing; the take-off sound is left to run out.
        if (AudioSource* flight = require(Obj_Datas.FlingIronManSound, "FlingIronManSound of Obj_Datas"))
            flight->pause();
        log().info(" not flyyy");
        Obj_Datas.isIronMan = true;
    }
}

void gamemanager_hero::hook_into_kits() {
    // Every gun a hero carries, drawn or not, picked up now or later, runs the car check first at each
    // of its shots.
    for (const WeakRef<SceneObject>& hero : Players)
        if (SceneObject* character = hero.get())
            CharacterGunHooks::of(*character).add_shot_hook(*this, [this] { DestoryCarFun(); });
    // Named because `for_each_in_tree` needs a function object it can refer to; the same one is
    // applied to each flight control found.
    auto add_flight_steps = [this](FlightControl& flight) {
        flight.add_flight_hook(*this, [this](bool flying) { flight_toggled(flying); });
    };
    // Hero 1 is the first element. The empty check must come first, as `front` on an empty vector
    // is undefined.
    if (SceneObject* iron_man = Players.empty() ? nullptr : Players.front().get())
        for_each_in_tree<FlightControl>(*iron_man, add_flight_steps);
}

// --- references -----------------------------------------------------------------------------

void gamemanager_hero::set_active(const WeakRef<SceneObject>& object, std::string_view field, bool active) {
    // A missing object is logged by `require` and skipped, so callers can switch a series of
    // objects without checking each one.
    if (SceneObject* o = require(object, field)) o->set_active(active);
}

void gamemanager_hero::set_active(const std::vector<WeakRef<SceneObject>>& objects, std::size_t index,
                                  std::string_view field, bool active) {
    if (SceneObject* o = require(objects, static_cast<std::ptrdiff_t>(index), field)) o->set_active(active);
}

// Gives the object or nullptr. Unset and destroyed look the same here, so both get the same
// message.
template <class T>
T* gamemanager_hero::require(const WeakRef<T>& ref, std::string_view field) {
    T* target = ref.get();
    // The null test comes first, so only failed lookups are recorded as reported.
    if (target == nullptr && first_report(&ref, -1))
        log().error(field, " has not been assigned in the inspector !");
    return target;
}

template <class T>
T* gamemanager_hero::require(const std::vector<WeakRef<T>>& refs, std::ptrdiff_t index,
                             std::string_view field) {
    // The index is signed so that a hero or level number of 0, which gives -1, is caught as out of
    // range instead of wrapping to a huge element number.
    const bool in_range = index >= 0 && index < static_cast<std::ptrdiff_t>(refs.size());
    T* target = in_range ? refs[static_cast<std::size_t>(index)].get() : nullptr;
    if (target == nullptr && first_report(&refs, index))
        log().error(field, " at Index->", index, " has not been assigned in the inspector !");
    return target;
}

// The key is the field's address plus the index, with -1 for a single reference. Callers must pass
// the field itself: a copy has another address and would be reported again.
bool gamemanager_hero::first_report(const void* field, std::ptrdiff_t index) {
    const std::pair<const void*, std::ptrdiff_t> key{field, index};
    if (std::ranges::find(reported_, key) != reported_.end()) return false;
    // Entries are not taken out here, so a reference that is set and later lost again stays
    // silent.
    reported_.push_back(key);
    return true;
}

}  // namespace hero_city
