// A level-7 scene component without fields or behaviour, kept so the scene's authored parts all exist.
#pragma once
#include "platform/core/component.h"

namespace hero_city {

/// Present in the gameplay scene and does nothing, so it has no source file.
class levelcompleteSanriolevel7 final : public Component {};

}  // namespace hero_city
