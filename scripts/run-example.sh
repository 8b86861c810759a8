#!/usr/bin/env bash
# Sets everything up, builds, and runs the main job: the `gello` tool over the example scripts.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/build.sh
status=0
for f in examples/*.gello; do
  echo "== gello parse $f"
  build/cli/gello parse "$f" || status=$?
done
exit $status
