// The hero mission manager: the level's mission counters and rules, HUD, dialogs, coins and hero set-up.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "missions/data_members_and_member_function.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/scene_types.h"
#include "platform/core/weak_ref.h"
#include "platform/physics/raycast_hit.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

namespace hero_city {

class GameController;

/// One per gameplay scene; every mission script finds it by type and reports to it. Mission progress
/// lives only in the preference store ("Counts", "CountsL6", "CountsL6Enemies", "Countss", "Coins"),
/// read afresh on every use; the manager keeps no copy of a counter. Counters and the coin total
/// stop at the 32-bit limits instead of wrapping. Every frame it compares the counters with the
/// played level's thresholds and reports to the game state. References are weak and authored; one
/// that is unset when it is needed gets one error line naming it, and the scene goes on without it.
class gamemanager_hero final : public Component {
public:
    // Authored ------------------------------------------------------------------------------
    WeakRef<Image> TimeCricle;                      ///< countdown ring: fill = time left / level time
    WeakRef<SceneObject> GetReadyText;              ///< get-ready caption, shown 0.7 s after the tutorial
    WeakRef<SceneObject> CoinsCollect;              ///< coin-collect animation, shown 0.5 s per bonus
    WeakRef<SceneObject> TutorialImages;            ///< level 1's tutorial pictures
    WeakRef<Image> fillCarDestoryCivillian;         ///< kept for the scene's author; nothing uses it
    WeakRef<TextLabel> CivillianCarText;            ///< level 6: civilian cars destroyed ("Counts")
    WeakRef<Image> HealthImageIron;                 ///< the player-side unit's health bar
    WeakRef<SceneObject> civillainCarDestoryText;   ///< level 6: caption of the civilian-car figure
    WeakRef<SceneObject> civillainCarDestoryText2;  ///< kept for the scene's author; nothing uses it
    WeakRef<SceneObject> MainCamera;                ///< origin and direction of the gun's car check
    int Range = 10;                                 ///< length of the gun's car check, world units
    WeakRef<SceneObject> CarBlast;                  ///< explosion template copied where a car is destroyed
    WeakRef<SceneObject> Level6CarBlast;            ///< explosion template of a level-6 target car
    WeakRef<SceneObject> SpacehipBlast;             ///< explosion template of an alien craft
    DataMembersAndMemberFunction Obj_Datas;     ///< sounds, HUD items and effects shared by mission scripts
    std::vector<WeakRef<SceneObject>> Players;  ///< the five heroes' characters, hero number − 1
    std::vector<WeakRef<SceneObject>> SpawnPostion;  ///< the hero's start point, level − 1
    WeakRef<SceneObject> SpiderData_V;               ///< web heroes' data object
    WeakRef<SceneObject> SpiderControls_c;           ///< web heroes' on-screen controls
    WeakRef<SceneObject> IronManData_V;              ///< hero 1's data object
    WeakRef<SceneObject> IronManControls_c;          ///< hero 1's on-screen controls
    WeakRef<SceneObject> ShootingMaleeData_V;        ///< shooter heroes' data object
    WeakRef<SceneObject> Shootingmalee_C;            ///< hero 3's control set
    WeakRef<SceneObject> malee_C;                    ///< hero 2's control set
    WeakRef<SceneObject> ObjectDialoges;             ///< the objective dialog
    WeakRef<SceneObject> Task1;                      ///< kept for the scene's author; nothing uses it
    WeakRef<SceneObject> Task2;                      ///< level 1: second task marker
    WeakRef<SceneObject> task3;                      ///< level 1: third task marker
    WeakRef<SceneObject> task1_L1;                   ///< kept for the scene's author; nothing uses it
    WeakRef<SceneObject> task2_L2;                   ///< level 2: second task marker
    WeakRef<SceneObject> task3_L3;                   ///< level 2: third task marker
    WeakRef<SceneObject> task1_L9;                   ///< kept for the scene's author; nothing uses it
    WeakRef<SceneObject> task2_L9;                   ///< level 9: second task marker
    WeakRef<SceneObject> task3_L9;                   ///< level 9: third task marker
    std::vector<WeakRef<SceneObject>> Level5Tasks;   ///< level 5: task markers 2 to 5 (at least 4)
    WeakRef<SceneObject> Level1unlockSuperHeros;     ///< kept for the scene's author; nothing uses it
    RaycastHit hit;                                  ///< set by the code: the gun's last car check
    WeakRef<SceneObject> CarBlastprefab;             ///< set by the code: the gun's last explosion copy
    WeakRef<TextLabel> totalleftCars;                ///< level 6: cars left ("Countss")
    WeakRef<TextLabel> CountText11;                  ///< level 6: target cars destroyed ("CountsL6")
    WeakRef<SceneObject> DstoryCarCounterPanal;      ///< level 6: counter panel, shown at start
    WeakRef<SceneObject> pickObject;                 ///< level 8: pick-up point, shown after 4 counted events
    WeakRef<SceneObject> DropObject;                 ///< level 8: drop point
    std::vector<WeakRef<SceneObject>> pickMan;       ///< level 8: the two people waiting
    std::vector<WeakRef<SceneObject>> DropMan;       ///< level 8: the two people carried
    WeakRef<SceneObject> pickobjectl10;              ///< level 10: pick-up point
    WeakRef<SceneObject> dropobjectl10;              ///< level 10: drop point
    std::vector<WeakRef<SceneObject>> picklManevel10;  ///< level 10: the two people waiting
    std::vector<WeakRef<SceneObject>> DropManlevel10;  ///< level 10: the two people carried
    WeakRef<SceneObject> pickObjectlevel12;  ///< level 12: pick-up point, shown after 5 counted events
    WeakRef<SceneObject> dropobjectlevel12;  ///< level 12: drop point
    std::vector<WeakRef<SceneObject>> pickManlevel12;  ///< level 12: the two people waiting
    std::vector<WeakRef<SceneObject>> DropManLevel12;  ///< level 12: the two people carried
    float Totaltimeis = 0.0f;  ///< set by the code: the level's time in seconds when the scene started

    template <class V>
    void visit_fields(V& v) {
        v(TimeCricle, "TimeCricle");
        v(GetReadyText, "GetReadyText");
        v(CoinsCollect, "CoinsCollect");
        v(TutorialImages, "TutorialImages");
        v(fillCarDestoryCivillian, "fillCarDestoryCivillian");
        v(CivillianCarText, "CivillianCarText");
        v(HealthImageIron, "HealthImageIron");
        v(civillainCarDestoryText, "civillainCarDestoryText");
        v(civillainCarDestoryText2, "civillainCarDestoryText2");
        v(MainCamera, "MainCamera");
        v(Range, "Range");
        v(CarBlast, "CarBlast");
        v(Level6CarBlast, "Level6CarBlast");
        v(SpacehipBlast, "SpacehipBlast");
        v(Obj_Datas, "Obj_Datas");
        v(Players, "Players");
        v(SpawnPostion, "SpawnPostion");
        v(SpiderData_V, "SpiderData_V");
        v(SpiderControls_c, "SpiderControls_c");
        v(IronManData_V, "IronManData_V");
        v(IronManControls_c, "IronManControls_c");
        v(ShootingMaleeData_V, "ShootingMaleeData_V");
        v(Shootingmalee_C, "Shootingmalee_C");
        v(malee_C, "malee_C");
        v(ObjectDialoges, "ObjectDialoges");
        v(Task1, "Task1");
        v(Task2, "Task2");
        v(task3, "task3");
        v(task1_L1, "task1_L1");
        v(task2_L2, "task2_L2");
        v(task3_L3, "task3_L3");
        v(task1_L9, "task1_L9");
        v(task2_L9, "task2_L9");
        v(task3_L9, "task3_L9");
        v(Level5Tasks, "Level5Tasks");
        v(Level1unlockSuperHeros, "Level1unlockSuperHeros");
        v(hit, "hit");
        v(CarBlastprefab, "CarBlastprefab");
        v(totalleftCars, "totalleftCars");
        v(CountText11, "CountText11");
        v(DstoryCarCounterPanal, "DstoryCarCounterPanal");
        v(pickObject, "pickObject");
        v(DropObject, "DropObject");
        v(pickMan, "pickMan");
        v(DropMan, "DropMan");
        v(pickobjectl10, "pickobjectl10");
        v(dropobjectl10, "dropobjectl10");
        v(picklManevel10, "picklManevel10");
        v(DropManlevel10, "DropManlevel10");
        v(pickObjectlevel12, "pickObjectlevel12");
        v(dropobjectlevel12, "dropobjectlevel12");
        v(pickManlevel12, "pickManlevel12");
        v(DropManLevel12, "DropManLevel12");
        v(Totaltimeis, "Totaltimeis");
    }

    /// Coins paid by each bonus.
    static constexpr int kBonusCoins = 400;
    /// Seconds of game time the coin-collect animation shows.
    static constexpr double kCoinAnimationSeconds = 0.5;
    /// Seconds of game time the get-ready caption shows.
    static constexpr double kGetReadySeconds = 0.7;
    /// Game seconds an explosion copy of the gun's car check lasts.
    static constexpr double kCarBlastSeconds = 10.0;
    /// Health the power-up gives the player-side unit.
    static constexpr float kPowerUpHealth = 20.0f;

    // Counters -------------------------------------------------------------------------------
    /// A counted event: "Counts" + 1; flags a freed-hero dialog at 3, 6 and 9; reveals the level-8
    /// pick-up point at 4 and the level-12 one at 5.
    void CounteNumber();
    /// "CountsL6" + 1: a level-6 target car destroyed, or a step of a rescue.
    void CountforLevelSix();
    /// "CountsL6Enemies" + 1: a level-6 target car got away.
    void CountCarsCountlevel6Enemies();
    /// "Countss" − 1: the level-6 cars-left figure.
    void DeCrement();

    // Per-frame checks and HUD -------------------------------------------------------------------
    /// The played level's rule: task markers, freed heroes, completion and loss reports.
    void LevelcompleteManager();
    /// Level 6: the civilian-car figure shows "Counts".
    void fillimageLevel6CarDestoryCivillian();
    /// The countdown ring's fill: the controller's time left over `Totaltimeis`; 1 while that is 0.
    void TimerCricle();
    /// The HUD coin figure; in level 6 also the target-car and cars-left figures.
    void ShowCoinstextUi();
    /// +20 health to the first soldier health found, when this object is tagged "Players".
    void PowerUpofPlayer();

    // Dialogs --------------------------------------------------------------------------------
    /// Closes the freed-hero and objective dialogs; in level 1 before any count, opens the tutorial.
    void ObjectiveDialogeSkip();
    /// Closes the tutorial and shows the get-ready caption for 0.7 s.
    void skipTutorail();

    // Coins ----------------------------------------------------------------------------------
    /// +400 coins with the coin animation: an enemy or soldier died.
    void OnKillCoinsBounce();
    /// +400 coins with the coin animation: a target was destroyed.
    void OnCarDestoryCoinsBounce();
    /// +400 coins with the coin animation: bound in the scene.
    void OnlevelCompleteBounce();
    /// The coin animation alone: bound in the scene.
    void CoinsCollectAnimatiom();

    // Gun shots ------------------------------------------------------------------------------
    /// The car check of a gun shot, run at the start of every shot of a hero's gun: a ray from
    /// `MainCamera` along its forward direction, `Range` long; a "carDestory" collider hit pays a
    /// bonus, deactivates the car three levels above it and leaves an explosion for 10 s. Counts
    /// nothing in any level.
    void DestoryCarFun();

    // Hero set-up ----------------------------------------------------------------------------
    /// Activates the chosen hero at the played level's spawn point and switches on his data and controls.
    void Playerslection_F();
    void IronManData_F();
    void Shootingdata_F();
    void maleeShootingdata_F();
    void SpiderManData_F();
    /// Hero 1's flight effects on and off.
    void particlesOn();
    void particlesOff();

    // Routines -------------------------------------------------------------------------------
    /// Plays the coin sound and shows `CoinsCollect` for 0.5 s; overlapping runs are allowed, and the
    /// first to end hides it.
    Routine coincollecttime();
    /// Shows `GetReadyText` for 0.7 s.
    Routine GetReadyTexts();

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    /// A reference with the field name its error line gives.
    struct Named {
        const WeakRef<SceneObject>& ref;
        std::string_view field;
    };

    /// Adds the car check to every gun of the heroes and the flight steps to hero 1's flight, so the
    /// kit runs them at each shot (before its own handling) and at each toggle.
    void hook_into_kits();
    /// What hero 1's flight adds to each toggle: effects, sounds, a log line and `isIronMan`.
    void flight_toggled(bool flying);
    /// The car above a "carDestory" collider: its object's third ancestor; none after an error line.
    SceneObject* car_of(SceneObject& collider_object);
    /// The three bonuses are one: animation, then "Coins" + 400 read afresh, then the stored value logged.
    void pay_bonus();
    /// The played level's rows that fire on one exact "Counts" value: task markers, and level 1's freed
    /// heroes at 3 and 9.
    void apply_marker_rows(int counts);
    /// Level 1's freed-hero step for hero `index`, while its dialog is due.
    void free_hero_if_due(std::size_t index, bool power_up);
    /// Switches hero set-up objects: every one of `on` on, then every one of `off` off.
    void switch_objects(std::initializer_list<Named> on, std::initializer_list<Named> off);
    void set_active(const WeakRef<SceneObject>& object, std::string_view field, bool active);
    void set_active(const std::vector<WeakRef<SceneObject>>& objects, std::size_t index,
                    std::string_view field, bool active);
    /// `label` shows `value` in decimal, written in place.
    void show_number(const WeakRef<TextLabel>& label, std::string_view field, int value);
    /// The played level: the game state's choice, read afresh.
    static int level();

    /// The target of `ref`; none after one error line naming `field`. Each field (and element) is
    /// reported once, so a missing reference used every frame logs once.
    template <class T>
    T* require(const WeakRef<T>& ref, std::string_view field);
    template <class T>
    T* require(const std::vector<WeakRef<T>>& refs, std::ptrdiff_t index, std::string_view field);
    /// True the first time a missing `field` (its element `index`, or −1 for the field itself) is
    /// reported; false ever after.
    bool first_report(const void* field, std::ptrdiff_t index);

    WeakRef<GameController> controller_;  ///< the scene's level controller, found by type at start
    /// The first "Counts" value `CounteNumber` reached since the rules last looked; 0 = none. The
    /// values between it and the one the rules see get their marker rows too, in order.
    int first_unlooked_count_ = 0;
    std::vector<std::pair<const void*, std::ptrdiff_t>> reported_;  ///< references logged missing
};

}  // namespace hero_city
