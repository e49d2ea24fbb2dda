// The headless start of the game: boots the engine on the real services and loads the progress.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "platform/core/result.h"

namespace hero_city {

class World;

struct HeadlessOptions {
    std::string data_folder;  ///< where the save file and the preferences live; must exist
    std::uint64_t seed = 1;   ///< the random source's seed, so runs can be repeated
    int frames = 1;           ///< frames to run at 1/60 s; fewer when the game asks to quit
    /// Called once the world exists and the progress is loaded, before the first frame: registers and
    /// loads the scenes to run. None runs the frames on an empty world.
    std::function<void(World&)> prepare{};
};

/// How much of the save file the boot shows: a real one is a few hundred bytes, and a file put there by
/// hand should not flood the terminal.
inline constexpr std::size_t kShownSaveFileBytes = 4096;

/// Boots a world, runs progress initialisation, runs the frames, and reports to `out` where the save
/// file is and what it holds (its first `kShownSaveFileBytes`, control characters escaped as "\xNN"),
/// and the frame after which the game asked to quit, if it did. Returns the process exit code: 0, or 1
/// when the progress could not be stored.
int run_headless(const HeadlessOptions& options, std::ostream& out);

/// The data folder of a run, made when missing: `given` (the --data-dir value; none when the option was
/// left out), else the XDG folder that `xdg_data_home` and `home` (null when unset) give. Fails with a
/// text for the player when `given` is empty (never the real folder by mistake), when there is no
/// folder to be found, or when it cannot be made (leaving none of the folders it made).
Result<std::string> prepare_data_folder(const std::optional<std::string>& given, const char* xdg_data_home,
                                        const char* home);

}  // namespace hero_city
