#!/usr/bin/env bash
# Configures and builds the project. Usage: scripts/build.sh [--sanitize] [extra cmake args...]
# The normal build goes to build/, the sanitizer build (ASan + UBSan) to build-sanitize/.
set -euo pipefail
cd "$(dirname "$0")/.."

dir=build
args=()
if [ "${1:-}" = "--sanitize" ]; then
  shift
  dir=build-sanitize
  args+=(-DGELLO_SANITIZE=ON -DGELLO_BUILD_BENCH=OFF)
fi
cmake -S . -B "$dir" -G Ninja "${args[@]}" "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
