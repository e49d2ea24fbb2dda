#!/usr/bin/env bash
# Builds the release hero-city executable and starts it; arguments go to the game (default: --headless).
#
#   bash scripts/play.sh                          boots the game headless
#   bash scripts/play.sh --headless --data-dir /tmp/hero   with its own data folder
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build/release"

bash "$ROOT/scripts/setup.sh" || {
    echo "play.sh: setup failed" >&2
    exit 1
}

mkdir -p "$BUILD"
# The build's chatter goes to a log; it is shown only when something fails.
log="$BUILD/play-build.log"
if ! { cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DHERO_CITY_TESTS=OFF -DHERO_CITY_BENCH=OFF \
    -DHERO_CITY_FUZZ=OFF -DHERO_CITY_SANITIZE= && cmake --build "$BUILD" -j"$(nproc)" --target hero-city; } \
    >"$log" 2>&1; then
    cat "$log" >&2
    echo "play.sh: building hero-city failed (log: $log)" >&2
    exit 1
fi

[[ $# -gt 0 ]] || set -- --headless
exec "$BUILD/hero-city" "$@"
