// The services of a real run: files on disk in the data folder, the ring log, the real libraries.
#pragma once
#include <cstdint>
#include <string>

#include "platform/core/process_context.h"

namespace hero_city {

/// "<data folder>/Preferences.json".
std::string preference_path(const std::string& data_folder);

/// Ring log echoing warnings and errors to stderr; a `PosixFileStore`, after removing the temporaries
/// that interrupted writes left in `data_folder` (a failure to remove them is a warning, not a stop);
/// the OpenSSL digest, nlohmann JSON records and a random source seeded with `seed`; a `SystemDevice`
/// reporting `data_folder`, opening links through xdg-open; silent audio, which a runner with a speaker
/// replaces; and the JSON preference store at `preference_path(data_folder)`, not yet loaded (the world loads
/// it when it starts). `data_folder` should exist already (see `ensure_folder`).
Services make_real_services(const std::string& data_folder, std::uint64_t seed);

}  // namespace hero_city
