// Nudges an object's rotation by its own rotation's x and y parts, eight seconds late, every frame.
#pragma once
#include "platform/core/component.h"

namespace hero_city {

/// Each frame whose game time moves on books one `SetRotation` run for 8 game seconds later, so
/// from 8 seconds after the object starts the step runs once a frame, each run belonging to the frame
/// 8 seconds before. Frames with no game time (a pause) book nothing: a long pause would otherwise
/// pile up one run per paused frame, all falling due together once play goes on.
class ZAxies final : public Component {
public:
    /// Game seconds between a frame and the run it books.
    static constexpr double kDelaySeconds = 8.0;

    /// Turns the object about its own X and Y axes by its local rotation quaternion's x and y parts
    /// taken as degrees (0 about Z), and logs "Set Rotation is Zero".
    void SetRotation();

protected:
    void update() override;
};

}  // namespace hero_city
