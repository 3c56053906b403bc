#!/usr/bin/env bash
# Times Brindlewick's cold start to its first painted window against a bare QMainWindow program doing
# the same, both in Release on the offscreen screen, as whole processes with hyperfine; prints the
# ratio with the sample roster and with a 200-roster file (goals: at most 2.5 and 3), and beside each
# the ratio of the peak resident memory (goal: at most 1.5). Under them it prints the same ratios for
# the floor: a window of the kinds of widgets Brindlewick shows, with their texts and nothing behind
# them, which is what Qt alone costs above the bare window.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRINDLEWICK_BENCHMARKS=ON -DBRINDLEWICK_TESTS=OFF
cmake --build build/bench --target brindlewick brindlewick_bare_window brindlewick_widget_floor \
  brindlewick_write_rosters -j2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen BRINDLEWICK_WHEN_READY=exit XDG_CONFIG_HOME="$work/config"
app=build/bench/src/app/brindlewick
bare=build/bench/bench/brindlewick_bare_window
floor=build/bench/bench/brindlewick_widget_floor

# The sample roster: a first run writes it, the timed runs read it.
mkdir -p "$work/sample" "$work/many"
XDG_DATA_HOME="$work/sample" BRINDLEWICK_WHEN_READY=print timeout 60 "$app" | head -n 1 >/dev/null || true
XDG_DATA_HOME="$work/many" build/bench/bench/brindlewick_write_rosters 200

# The largest resident size, in KiB, of the program's start over five runs.
peak() {
  for _ in 1 2 3 4 5; do /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; done | sort -n | tail -n 1
}

bare_peak=$(peak "$bare")
floor_peak=$(peak "$floor")
for case in sample many; do
  hyperfine --warmup 3 --runs 30 --style basic --export-csv "$work/$case.csv" \
    -n bare "$bare" -n floor "$floor" -n "brindlewick ($case)" "XDG_DATA_HOME=$work/$case $app"
  app_peak=$(peak env XDG_DATA_HOME="$work/$case" "$app")
  awk -F, -v case="$case" -v app_peak="$app_peak" -v floor_peak="$floor_peak" -v bare_peak="$bare_peak" '
    NR == 2 { bare = $2 } NR == 3 { widgets = $2 } NR == 4 { app = $2 }
    END {
      printf "start-up ratio, %s: %.2f (%.1f ms against %.1f ms); peak memory ratio: %.2f (%.1f MiB against %.1f MiB)\n",
        case, app / bare, app * 1000, bare * 1000, app_peak / bare_peak, app_peak / 1024, bare_peak / 1024
      printf "  the floor, the same widgets with nothing behind them: %.2f (%.1f ms); peak memory ratio: %.2f (%.1f MiB)\n",
        widgets / bare, widgets * 1000, floor_peak / bare_peak, floor_peak / 1024
    }' "$work/$case.csv"
done
