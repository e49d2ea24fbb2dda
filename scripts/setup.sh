#!/usr/bin/env bash
# Installs the Debian packages that building, testing and playing Hero City need, only those missing.
set -euo pipefail

# Every package the build uses, one group per line; a new library is one more line here.
PACKAGES=(
    cmake make pkg-config git g++            # toolchain
    clang-14 libclang-rt-14-dev              # sanitizers and libFuzzer
    clang-format-14 clang-format             # formatting check (clang-format-14) and `clang-format -i`
    util-linux                               # setarch, for ThreadSanitizer runs
    libgtest-dev libgmock-dev libbenchmark-dev
    libssl-dev nlohmann-json3-dev libcli11-dev
    libbullet-dev                            # physics: ray casts, triggers, bodies
    libsdl2-dev libimgui-dev libstb-dev      # the window, its widgets, its screenshots
    libgl-dev libgl1-mesa-dri xvfb xauth     # GL, Mesa's software renderer, a virtual display for tests
    libegl-mesa0                             # EGL for SDL's offscreen display in the in-process window tests
    dpkg-dev desktop-file-utils              # the Debian package's library dependencies; the launcher entry's check
    appstream librsvg2-bin                   # the software centre entry's check; the scalable icon drawn for its check
)

die() {
    echo "setup.sh: $*" >&2
    exit 1
}

is_installed() {
    [[ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" == "installed" ]]
}

command -v dpkg-query >/dev/null 2>&1 || die "dpkg-query not found: this script expects Debian 12 or a derivative"

missing=()
for package in "${PACKAGES[@]}"; do
    is_installed "$package" || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo_cmd=()
if [[ "$(id -u)" -ne 0 ]]; then
    command -v sudo >/dev/null 2>&1 || die "not root and sudo not found; install as root: apt-get install ${missing[*]}"
    sudo_cmd=(sudo)
fi

echo "setup.sh: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq </dev/null ||
    die "apt-get update failed"
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" \
    </dev/null || die "apt-get install failed for: ${missing[*]}"

still_missing=()
for package in "${missing[@]}"; do
    is_installed "$package" || still_missing+=("$package")
done
[[ ${#still_missing[@]} -eq 0 ]] || die "still not installed after apt-get: ${still_missing[*]}"
echo "setup.sh: done"
