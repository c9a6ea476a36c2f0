#!/bin/sh
# Process start to the first frame of a level, and peak memory, of the game as shipped beside the
# reference program at the same size; medians of RUNS runs. Run from the repository root after a
# release build: xvfb-run -a -s "-screen 0 1200x2000x24" bench/window/start_and_memory.sh [RUNS]
set -eu
runs=${1:-3}
build=build/release
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

for size in 540x960 1080x1920; do
  for level in 1/2/40 2/4/40 3/4/40 4/4/40 5/3/30; do
    : > "$data/start" && : > "$data/peak"
    for _ in $(seq "$runs"); do
      rm -rf "$data/store" && mkdir "$data/store"
      "$build/quenza" --level "$level" --size "$size" --frames 30 --data-dir "$data/store" > /dev/null 2>&1
      line=$(grep 'first frame shown' "$data/store/quenza.log")
      echo "$line" | sed 's/.*shown \([0-9]*\) ms.*/\1/' >> "$data/start"
      echo "$line" | sed 's/.*peak memory \([0-9]*\) MiB.*/\1/' >> "$data/peak"
    done
    echo "level $level $size: first frame $(median < "$data/start") ms, peak memory $(median < "$data/peak") MiB"
  done
  : > "$data/ref"
  for _ in $(seq "$runs"); do
    "$build/bench/window/window_reference" "$size" 30 | sed 's/.*peak memory[^0-9]*\([0-9]*\) kB.*/\1/' >> "$data/ref"
  done
  echo "reference $size: peak memory $(( $(median < "$data/ref") / 1024 )) MiB"
done
