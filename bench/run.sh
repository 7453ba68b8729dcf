#!/usr/bin/env bash
# The start-up benchmark: times the quiz and a plain Qt baseline from outside,
# under an X server and window manager of its own, in interleaved rounds, and
# prints each figure against its target. Not a test: timings drift from run to
# run on a shared machine, so the quiz is judged against the baseline measured
# in the same rounds.
#
#   bench/run.sh [ROUNDS]        (15 unless given; about 11 s a round)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-15}

scripts/install-deps.sh --test
scripts/install-deps.sh --bench
if ! scripts/build.sh; then
  # A half-finished test elsewhere in the tree need not stop a measurement
  # of the program itself.
  echo "bench: the full build failed; building the program alone" >&2
  cmake --build build --target hrumzik -- --no-print-directory >/dev/null
fi
cmake -S bench -B build/bench -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/bench --parallel "$(nproc)" -- --no-print-directory >/dev/null

work=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.05
done
export DISPLAY=":$(head -1 "$work/display")"

# The programs run as on a desktop: with a session bus, a runtime directory,
# and none of the toolkit's variables from the calling shell.
for variable in $(compgen -e | grep '^QT_' || true); do unset "$variable"; done
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Progress goes to descriptor 3, the terminal; the programs' own output to a log.
dbus-run-session -- bench/rounds.sh "$rounds" "$work/programs.log" \
  3>&2 >"$work/results" 2>>"$work/programs.log" || { cat "$work/programs.log" >&2; exit 1; }
python3 bench/table.py "$work/results"
