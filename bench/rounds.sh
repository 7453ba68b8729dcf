#!/usr/bin/env bash
# Inside the benchmark's X server and session bus: starts the window manager,
# runs one warm-up of each program (not counted), then ROUNDS rounds of the
# quiz and the baseline, taking turns which goes first. One poller line a run
# on stdout; what the programs and the window manager say goes to LOG.
#   rounds.sh ROUNDS LOG
set -uo pipefail
rounds=$1
log=$2
poller=build/bench/poller

metacity --no-composite >>"$log" 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null' EXIT
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done

run() { # round kind program
  local line
  line=$("$poller" "$2" "$3" 2>>"$log")
  echo "round=$1 $line"
}
runRound() {
  if [ $(($1 % 2)) -eq 1 ]; then
    run "$1" quiz build/startup/hrumzik
    run "$1" baseline build/bench/baseline
  else
    run "$1" baseline build/bench/baseline
    run "$1" quiz build/startup/hrumzik
  fi
}

runRound 0 >/dev/null
for round in $(seq "$rounds"); do
  runRound "$round"
  echo "bench: round $round of $rounds" >&3
done
