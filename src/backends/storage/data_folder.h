// Where the game keeps its files between runs, and making sure that folder is there.
#pragma once
#include <string>

#include "platform/core/result.h"

namespace hero_city {

/// "$XDG_DATA_HOME/hero-city" when `xdg_data_home` is an absolute path, else
/// "$HOME/.local/share/hero-city" when `home` is one. A relative XDG_DATA_HOME is ignored, as the XDG
/// rules say. Either argument may be null (the variable is unset). Fails, saying what was wrong with
/// each, when neither gives an absolute path.
Result<std::string> resolve_data_folder(const char* xdg_data_home, const char* home);

/// Makes `folder` and any missing parents, each readable by its owner only (mode 0700, less the
/// umask); folders already there are left as they are. Fails when a part of the path is there and is
/// not a folder, or cannot be created; the reason names the part when it is not `folder` itself. A
/// failure leaves none of the folders this call made.
Status ensure_folder(const std::string& folder);

}  // namespace hero_city
