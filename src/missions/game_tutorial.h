// The tutorial: instruction panels shown one at a time, the whole series counted as one objective.
#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"

namespace hero_city {

/// Shows instruction 1 with `MsgPanel` when it starts. The scene's controls answer the instruction on
/// screen through `ShowInstruction`; 3 game seconds after an answer the next instruction shows, and
/// after the last one the tutorial reports `GameManager::TaskComplete` once. Unset panels are logged by
/// name at start and left out; with no instruction at all the tutorial does not run.
class GameTutorial final : public Component {
public:
    std::vector<WeakRef<SceneObject>>
        Instruction;                ///< authored: the panels in order; number k is element k - 1
    WeakRef<SceneObject> MsgPanel;  ///< authored: the frame shown with every instruction
    bool nextMsg = false;           ///< an instruction is on screen and may be answered
    int x = 0;  ///< number (from 1) of the instruction whose answer is accepted next; 0 before start

    template <class V>
    void visit_fields(V& v) {
        v(Instruction, "Instruction");
        v(MsgPanel, "MsgPanel");
        v(nextMsg, "nextMsg");
        v(x, "x");
    }

    /// The player answered instruction `count` (from 1). Anything but the instruction on screen is
    /// ignored, and so is every answer while the next one is on its way or after the last one.
    void ShowInstruction(int count);

protected:
    void start() override;

private:
    /// Waits 3 game seconds after the answer to instruction `k` (from 1), then shows instruction
    /// k + 1, or reports the tutorial done when `k` was the last.
    Routine ShowNextMsg(int k);
    /// Shows or hides `MsgPanel` and the instruction at `index` (from 0), skipping what is not there.
    void set_message_shown(std::size_t index, bool shown);
};

}  // namespace hero_city
