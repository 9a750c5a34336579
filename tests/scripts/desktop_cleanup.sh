#!/usr/bin/env bash
# run-on-desktop.sh ends with the status of the program it runs and always stops its X server and
# removes its scratch folder, also when the window manager ends with an error status. The runner
# starts and stops every window manager the same way: one of them is enough here. A stand-in for it
# runs the real one and ends with status 1 when it is stopped; another ignores the request to stop
# (the runner kills it after a while).
#   desktop_cleanup.sh <run-on-desktop.sh> <scratch folder>
set -uo pipefail
script=$1
work=$2
rm -rf "$work"
mkdir -p "$work/tmp" "$work/bin"
wm=openbox
printf '#!/usr/bin/env bash\n"%s" "$@" & wm=$!\ntrap '"'"'kill $wm; wait $wm; exit 1'"'"' TERM\nwait $wm\n' \
    "$(command -v "$wm")" > "$work/bin/$wm"
chmod +x "$work/bin/$wm"
mkdir -p "$work/deaf"
printf '#!/usr/bin/env bash\ntrap "" TERM\n"%s" "$@" & wait $!\n' "$(command -v "$wm")" > "$work/deaf/$wm"
chmod +x "$work/deaf/$wm"

failed=0
check() { # name, window manager, expected status, program's shell commands
    local name=$1 wm=$2 expected=$3 commands=$4
    rm -f "$work/xvfb"
    # The program notes the X server's process: the runner's child beside it.
    TMPDIR="$work/tmp" PATH="${5:-$PATH}" bash "$script" "$wm" 640x480 \
        bash -c "ps --ppid \$PPID -o pid=,comm= | awk '\$2 == \"Xvfb\" { print \$1 }' > '$work/xvfb'; $commands" \
        > "$work/out" 2>&1
    local status=$?
    local xvfb
    xvfb=$(cat "$work/xvfb" 2>/dev/null)
    if [ "$status" -ne "$expected" ]; then
        echo "FAIL: $name under $wm: status $status, expected $expected"; cat "$work/out"; failed=1
    fi
    if [ -z "$xvfb" ]; then
        echo "FAIL: $name under $wm: the program did not run beside an X server"; cat "$work/out"; failed=1
    elif kill -0 "$xvfb" 2>/dev/null; then
        echo "FAIL: $name under $wm: the X server still runs"; failed=1
        kill "$xvfb"
    fi
    if [ -n "$(ls -A "$work/tmp")" ]; then
        echo "FAIL: $name under $wm: left $(ls -A "$work/tmp")"; failed=1
        rm -rf "${work:?}/tmp/"*
    fi
}

check "a program that succeeds" "$wm" 0 'exit 0'
check "a program that fails" "$wm" 3 'exit 3'
check "a window manager that ends with an error" "$wm" 0 'exit 0' "$work/bin:$PATH"
check "a failing program, a window manager that ends with an error" "$wm" 4 'exit 4' "$work/bin:$PATH"
check "a window manager that does not stop when asked" "$wm" 0 'exit 0' "$work/deaf:$PATH"
exit $failed
