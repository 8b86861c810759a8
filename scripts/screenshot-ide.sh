#!/usr/bin/env bash
# Takes a picture of the IDE with a GELLO file open (compiled on opening), under a virtual X server.
# Usage: scripts/screenshot-ide.sh [--run DATA.xml | --model-editor MODEL] [FILE.gello] [OUT.png]
#   FILE defaults to the first examples/*.gello (else the IDE tests' sample), OUT to ide-screenshot.png.
#   --run DATA.xml also runs the script on the test data, so the Data Explorer shows the results.
#   --model-editor MODEL loads the model file MODEL (a ".gello_model", ".model", ".xsd" ...) into
#   the model editor and takes the picture of the model editor instead.
#   The file (and its test data) are copied with the examples' models into a temporary folder
#   first, so the files a compile writes never land in the source tree.
#   BUILD_DIR (default build/) names the build; gello-ide is built there when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${BUILD_DIR:-build}
data=
model=
if [ "${1:-}" = "--run" ]; then
  data=$2
  shift 2
elif [ "${1:-}" = "--model-editor" ]; then
  model=$2
  shift 2
fi
file=${1:-}
out=${2:-ide-screenshot.png}
if [ -z "$file" ]; then
  file=$(ls examples/*.gello 2>/dev/null | head -n 1 || true)
  [ -n "$file" ] || file=tests/app/data/sample.gello
fi

ide="$build_dir/app/gello-ide"
if [ ! -x "$ide" ]; then
  cmake -S . -B "$build_dir" -G Ninja >/dev/null
  cmake --build "$build_dir" --target gello-ide
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$file" "$work/"
cp examples/*.gello_model "$work/" 2>/dev/null || true
run_args=()
if [ -n "$data" ]; then
  cp "$data" "$work/"
  run_args=(--run-with "$work/$(basename "$data")")
fi
if [ -n "$model" ]; then
  cp "$model" "$work/"
  run_args=(--model-editor "$work/$(basename "$model")")
fi

# The IDE saves the picture itself (--screenshot) a moment after start-up and quits.
out_abs=$(realpath -m "$out")
xvfb-run -a -s "-screen 0 1280x900x24" "$ide" --screenshot "$out_abs" "${run_args[@]}" "$work/$(basename "$file")"
echo "screenshot: $out_abs"
