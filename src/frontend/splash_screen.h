// The splash scene: loads the progress once per process, waits, then loads the next scene.
#pragma once
#include "level/level_records.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace hero_city {

class SplashScreen final : public Component {
public:
    Scenes NextScene = Scenes::MainMenu;  ///< authored: loaded at once after the wait
    float WaitTime = 2.0f;                ///< authored: seconds of game time the splash stays up

    template <class V>
    void visit_fields(V& v) {
        v(NextScene, "NextScene");
        v(WaitTime, "WaitTime");
    }

protected:
    void start() override;

private:
    Routine wait_and_load(double seconds);
};

}  // namespace hero_city
