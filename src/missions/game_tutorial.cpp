// Stepping through the tutorial's instructions and reporting the finished tutorial.
#include "missions/game_tutorial.h"

#include "level/game_manager.h"
#include "platform/core/process_context.h"

namespace hero_city {

namespace {

/// Game seconds between an answer and the next instruction.
constexpr double kNextMessageDelaySeconds = 3.0;

void set_shown(const WeakRef<SceneObject>& panel, bool shown) {
    if (SceneObject* object = panel.get()) object->set_active(shown);
}

}  // namespace

void GameTutorial::start() {
    if (MsgPanel.is_none()) log().error("MsgPanel has not been assigned in the inspector !");
    if (Instruction.empty()) {
        // Nothing to show or answer; leaving nextMsg false makes every answer an ignored one.
        log().error("No Instruction has been assigned in the inspector !");
        return;
    }
    for (std::size_t i = 0; i < Instruction.size(); ++i)
        if (Instruction[i].is_none())
            log().error("Instruction at Index->", i, " has not been assigned in the inspector !");
    set_message_shown(0, true);
    nextMsg = true;
    ++x;
}

void GameTutorial::ShowInstruction(int count) {
    if (!nextMsg || count != x) return;
    x = count + 1;
    ProcessContext::current().time_scale = 1.0f;
    set_message_shown(static_cast<std::size_t>(count - 1), false);
    nextMsg = false;
    start_routine(ShowNextMsg(count));
}

Routine GameTutorial::ShowNextMsg(int k) {
    co_await wait_seconds(kNextMessageDelaySeconds);
    // At or past the end: a list shortened meanwhile still finishes the tutorial.
    if (static_cast<std::size_t>(k) >= Instruction.size()) {
        GameManager::Instance().TaskComplete();
        co_return;
    }
    set_message_shown(static_cast<std::size_t>(k), true);
    nextMsg = true;
}

void GameTutorial::set_message_shown(std::size_t index, bool shown) {
    set_shown(MsgPanel, shown);
    if (index < Instruction.size()) set_shown(Instruction[index], shown);
}

}  // namespace hero_city
