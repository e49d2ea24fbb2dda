// Frees the pointer when a scene starts, so menus can be clicked after gameplay held it.
#pragma once
#include "platform/core/component.h"

namespace hero_city {

class Cursorlock final : public Component {
protected:
    /// Releases any pointer lock and shows the pointer.
    void start() override;
};

}  // namespace hero_city
