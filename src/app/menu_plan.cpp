// Clicking through the menus as a player does: only buttons that can be pressed, one at a time.
#include "app/menu_plan.h"

#include "frontend/level_selection.h"
#include "frontend/level_selection_new.h"
#include "frontend/player_selection.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"

namespace hero_city {

namespace {

constexpr char kPlayWord[] = "Play";
constexpr char kTurnWord[] = "Right";

}  // namespace

// Assigning a fresh plan resets the pause and the made choice together, and would reset a field
// added later as well.
void MenuPlan::forget() { *this = MenuPlan{}; }

// The pause is counted in calls of `act`: after a pause of 15 the next 14 calls return at once and
// the 15th looks for a button again.
void MenuPlan::click(const SceneObject& button, FrameInput& out, int pause) {
    out.clicks.push_back(BotSenses::path_of(button));
    pause_ = pause;
}

void MenuPlan::act(const BotSenses& senses, std::string_view scene, FrameInput& out) {
    // Once the choice is made nothing more is clicked until `forget`. With no pause running the
    // count just drops below zero, so a button that is not there yet is looked for again on each
    // call.
    if (chosen_ || --pause_ > 0) return;
    if (scene == "MainMenu")
        main_menu(senses, out);
    else if (scene == "LevelSelection")
        level_selection(senses, out);
    else if (scene == "PlayerSelection")
        hero_selection(senses, out);
}

void MenuPlan::main_menu(const BotSenses& senses, FrameInput& out) {
    if (const Button* play = BotSenses::named(senses.pressable_buttons(), kPlayWord)) {
        click(play->object(), out, kClickPauseFrames);
        chosen_ = true;
    }
}

void MenuPlan::level_selection(const BotSenses& senses, FrameInput& out) {
    const LevelSelection* levels = senses.world().find_object_of_type<LevelSelection>();
    if (levels == nullptr) return;
    // The highest open card is the level the last win unlocked (or the last one, once all are won).
    const Button* next = nullptr;
    // There is no break, so the last open card in list order stays: with cards 1 to 3 interactable
    // and the rest not, it is card 3. Empty references are passed over.
    for (const WeakRef<Button>& b : levels->LevelButtons)
        if (b && b->interactable) next = b.get();
    if (next == nullptr) return;
    // `interactable` chose the level; this asks whether its card can be clicked at this moment.
    if (next->can_be_pressed()) {
        click(next->object(), out, kClickPauseFrames);
        chosen_ = true;
        return;
    }
    // Its card is on a later page.
    const LevelSelection_new* pages = senses.world().find_object_of_type<LevelSelection_new>();
    // `chosen_` stays false here, so after the pause the cards are looked through again, page
    // after page, until the wanted one can be pressed.
    if (pages != nullptr && BotSenses::pressable(pages->Rightbtn.get()))
        click(*pages->Rightbtn, out, kClickPauseFrames);
}

void MenuPlan::hero_selection(const BotSenses& senses, FrameInput& out) {
    const PlayerSelection* selection = senses.world().find_object_of_type<PlayerSelection>();
    if (selection == nullptr) return;
    const SceneObject* play = selection->Selection_UI.PlayBtn.get();
    if (BotSenses::pressable(play)) {
        click(*play, out, kClickPauseFrames);
        chosen_ = true;
        return;
    }
    // Play is tried before the arrow, so the turning ends at the first hero who offers it; the
    // longer pause keeps the next look until the turntable rests.
    if (const Button* arrow = BotSenses::named(senses.pressable_buttons(), kTurnWord))
        click(arrow->object(), out, kTurntableFrames);
}

}  // namespace hero_city
