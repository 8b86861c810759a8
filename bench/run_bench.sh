#!/usr/bin/env bash
# run_bench.sh: times `gello run` of select, collect and iterate workloads over generated
# instance data (default 100,000 patients with a few observations each), and the load alone.
#
#   bench/run_bench.sh [PATIENTS] [BUILD_DIR]
#
# Needs the built `gello` tool and `instance_data_gen` (target of bench/) in BUILD_DIR (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
patients=${1:-100000}
build=${2:-build}
gello="$build/cli/gello"
generator="$build/bench/instance_data_gen"
for tool in "$gello" "$generator"; do
  [[ -x "$tool" ]] || { echo "run_bench: $tool not built" >&2; exit 3; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp bench/run/*.gello bench/run/*.gello_model "$work/"
"$generator" "$work/data.xml" "$patients"
printf 'imports Registry\ncontext InfrastructureRoot\n0\n' > "$work/load.gello"
"$gello" compile "$work/Registry.gello_model" > /dev/null

size=$(stat -c %s "$work/data.xml")
echo "data: $patients patients, $size bytes"
printf '%-10s %10s %12s  %s\n' workload seconds "peak KiB" result
for script in load select collect iterate; do
  start=$(date +%s.%N)
  if command -v /usr/bin/time > /dev/null; then
    result=$(/usr/bin/time -f '%M' -o "$work/rss" "$gello" run "$work/$script.gello" --data "$work/data.xml" --format text 2>/dev/null | tail -1)
    rss=$(cat "$work/rss")
  else
    result=$("$gello" run "$work/$script.gello" --data "$work/data.xml" --format text 2>/dev/null | tail -1)
    rss=-
  fi
  end=$(date +%s.%N)
  printf '%-10s %10.3f %12s  %s\n' "$script" "$(awk "BEGIN { print $end - $start }")" "$rss" "$result"
done
