#!/usr/bin/env bash
# Sets everything up, builds and runs every test. Usage: scripts/test.sh [--sanitize]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
# Warnings fail the build here, as they do in CI.
scripts/build.sh "$@" -DGELLO_WERROR=ON
dir=build
[ "${1:-}" = "--sanitize" ] && dir=build-sanitize
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
