#!/usr/bin/env bash
# scripts/test and scripts/run build and test with the job counts of the environment, every core
# when they are unset. Runs copies of the scripts in a scratch root, with stand-ins for the tools
# that log their arguments.
#   job_counts.sh <source root> <scratch folder>
set -euo pipefail
src=$1
work=$2
rm -rf "$work"
mkdir -p "$work/root/scripts" "$work/root/build" "$work/bin"
cp "$src/scripts/test" "$src/scripts/run" "$src/scripts/setup.sh" "$work/root/scripts/"
log="$work/log"
for tool in cmake ctest; do
    printf '#!/bin/sh\necho "%s $*" >> "%s"\n' "$tool" "$log" > "$work/bin/$tool"
done
printf '#!/bin/sh\necho 7\n' > "$work/bin/nproc"
printf '#!/bin/sh\nprintf "install ok installed"\n' > "$work/bin/dpkg-query"
printf '#!/bin/sh\n' > "$work/root/build/ZorlaTools"
chmod +x "$work/bin/"* "$work/root/build/ZorlaTools"
export PATH="$work/bin:$PATH"

failed=0
expect() { # script, expected line, environment...
    local script=$1 line=$2
    shift 2
    : > "$log"
    env -u CMAKE_BUILD_PARALLEL_LEVEL -u CTEST_PARALLEL_LEVEL "$@" "$work/root/scripts/$script" > /dev/null
    if ! grep -Fxq -- "$line" "$log"; then
        echo "FAIL: $script with ${*:-no job counts}: expected \"$line\", ran:"
        cat "$log"
        failed=1
    fi
}
build="cmake --build $work/root/build"
expect test "$build -j 7"
expect test "ctest --output-on-failure -j 7"
expect test "$build -j 3" CMAKE_BUILD_PARALLEL_LEVEL=3 CTEST_PARALLEL_LEVEL=2
expect test "ctest --output-on-failure -j 2" CMAKE_BUILD_PARALLEL_LEVEL=3 CTEST_PARALLEL_LEVEL=2
expect test "ctest --output-on-failure -j 2" CTEST_PARALLEL_LEVEL=2
expect run "$build -j 7 --target ZorlaTools"
expect run "$build -j 3 --target ZorlaTools" CMAKE_BUILD_PARALLEL_LEVEL=3
exit $failed
