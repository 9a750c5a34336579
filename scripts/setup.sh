# Shared by scripts/run, scripts/test and scripts/bench: installs what is missing on Debian.
# Sourced, not run.
# The fonts: the forms' faces where Tahoma is missing, and one with the full-width characters of
# some texts. Qt's translations: the file dialogs and standard buttons in the chosen language. An X
# server and window managers (a small frame and a larger one, with a task bar; one whose frame
# window has invisible borders; one that never answers the frame request) for the tests of framed
# windows.
ZORLA_PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev qt6-translations-l10n libhidapi-dev libxcb1-dev
                libgtest-dev gettext fonts-dejavu-core fonts-dejavu-extra fonts-wqy-microhei
                xvfb openbox icewm metacity fluxbox x11-utils procps"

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

# Jobs at a time: $CMAKE_BUILD_PARALLEL_LEVEL for building, $CTEST_PARALLEL_LEVEL for testing,
# every core where unset.
zorla_build_jobs() { echo "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"; }
zorla_test_jobs() { echo "${CTEST_PARALLEL_LEVEL:-$(nproc)}"; }

# RelWithDebInfo unless the options say otherwise; through ccache where it is installed.
zorla_build() { # build_dir [cmake options...] [-- targets...]
    local dir=$1; shift
    local options=() targets=()
    if command -v ccache >/dev/null; then
        options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do options+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    targets=("$@")
    cmake -S "$ZORLA_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}"
    if [ ${#targets[@]} -eq 0 ]; then
        cmake --build "$dir" -j "$(zorla_build_jobs)"
    else
        cmake --build "$dir" -j "$(zorla_build_jobs)" --target "${targets[@]}"
    fi
}
