// A row of five dots that light one by one while the panel holding them is visible.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace hero_city {

/// Cycles in real seconds, so the dots go on while the time scale is 0. A row of fewer than five dots
/// is reported and left still.
class loadingDots final : public Component {
public:
    static constexpr std::size_t kDotCount = 5;

    std::vector<WeakRef<SceneObject>> AllDots;  ///< authored; the first five are used
    bool isStart = false;                       ///< the dots routine goes on while true

    template <class V>
    void visit_fields(V& v) {
        v(AllDots, "AllDots");
        v(isStart, "isStart");
    }

    /// Starts one more run of the dots routine, leaving `isStart` as it is.
    void StartLoadingDods();

protected:
    void on_enable() override;
    void on_disable() override;

private:
    Routine waiting();
    bool has_every_dot() const;
    void set_dot(std::size_t index, bool active);
};

}  // namespace hero_city
