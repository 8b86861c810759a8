#!/usr/bin/env bash
# Sets everything up, builds and runs every test. Usage: scripts/test.sh [--sanitize]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
# Warnings fail the normal build, as they do in CI. The sanitizer build only warns: GCC's
# instrumentation makes false "may be used uninitialized" reports inside the standard library.
if [ "${1:-}" = "--sanitize" ]; then
  scripts/build.sh "$@" -DGELLO_WERROR=OFF
else
  scripts/build.sh "$@" -DGELLO_WERROR=ON
fi
dir=build
[ "${1:-}" = "--sanitize" ] && dir=build-sanitize
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
