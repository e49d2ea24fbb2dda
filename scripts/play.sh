#!/usr/bin/env bash
# Builds the release hero-city executable and starts it; arguments go to the game (default: its window,
# or with no display the headless game played by the autoplay bot).
#
#   bash scripts/play.sh                          the window; no display: headless, the autoplay bot plays
#   bash scripts/play.sh --headless --level 7 --data-dir /tmp/hero   level 7, nobody playing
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

if [[ $# -eq 0 ]]; then
    # A display gets the window; without one, or where the window cannot open, the game plays itself
    # and prints what happens.
    headless="the autoplay bot plays the game headless and prints what happens"
    if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
        echo "play.sh: no display here, so $headless" >&2
        exec "$BUILD/hero-city" --headless --autoplay
    fi
    set +e
    "$BUILD/hero-city"
    code=$?
    set -e
    # With no flags given, 2 means the window did not open; the game has said why.
    [[ $code -eq 2 ]] || exit $code
    echo "play.sh: the window did not open, so $headless" >&2
    exec "$BUILD/hero-city" --headless --autoplay
fi
exec "$BUILD/hero-city" "$@"
