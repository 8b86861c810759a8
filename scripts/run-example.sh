#!/usr/bin/env bash
# Sets everything up, builds, and runs the main job: the `gello` tool checks and compiles every
# example script and prints the compiled code of one of them.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/build.sh
status=0
for f in examples/*.gello; do
  echo "== gello parse $f"
  build/cli/gello parse "$f" || status=$?
  echo "== gello compile $f"
  build/cli/gello compile "$f" --no-output || status=$?
done
echo "== gello compile --listing examples/patient_age.gello"
build/cli/gello compile examples/patient_age.gello --no-output --listing || status=$?
exit $status
