#!/usr/bin/env bash
# Sets everything up, builds, and runs the main job: the `gello` tool checks and compiles every
# example, then runs one of them against its XML test data and prints the JSON result.
#
# The examples are compiled in a copy (build/examples), so the model and output files that
# compiles write stay out of the source tree.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/build.sh
gello=build/cli/gello
work=build/examples
rm -rf "$work"
mkdir -p "$work"
cp examples/* "$work/"

status=0
# Model sources first: the scripts that import them then load the compiled models.
for f in "$work"/*.gello_model; do
  echo "== gello compile $f"
  "$gello" compile "$f" || status=$?
done
for f in "$work"/*.gello; do
  echo "== gello parse $f"
  "$gello" parse "$f" || status=$?
  echo "== gello compile $f"
  "$gello" compile "$f" --no-output || status=$?
done
echo "== gello run $work/elderly_patients.gello --data $work/elderly_patients.xml"
"$gello" run "$work/elderly_patients.gello" --data "$work/elderly_patients.xml" --no-output || status=$?
exit $status
