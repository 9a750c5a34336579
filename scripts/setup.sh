# Shared by scripts/run, scripts/test and scripts/bench: installs what is missing on Debian.
# Sourced, not run.
ZORLA_PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev libhidapi-dev libgtest-dev gettext"

zorla_install() {
    local missing=()
    for p in $ZORLA_PACKAGES "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

zorla_build() { # build_dir [cmake options...]
    local dir=$1; shift
    cmake -S "$ZORLA_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$dir" -j "$(nproc)"
}
