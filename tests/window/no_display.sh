#!/usr/bin/env bash
# With no X display to show its windows on, the program says so in one line on
# standard error and fails; it neither crashes nor hangs.
source "$(dirname "$0")/lib.sh"
begin_test "$@"

# Each case: a name, then the environment change that takes the display away.
cases=(
    "DISPLAY unset|-u DISPLAY"
    "DISPLAY empty|DISPLAY="
    "DISPLAY with no server behind it|DISPLAY=:999"
    "DISPLAY naming no host|DISPLAY=no-such-host.invalid:0"
)
mkdir "$work_dir/cwd"
for case in "${cases[@]}"; do
    name=${case%%|*}
    read -r -a change <<<"${case#*|}"
    (cd "$work_dir/cwd" && exec env "${change[@]}" "$program") >"$work_dir/out" 2>"$work_dir/err" </dev/null &
    program_pid=$!
    remember_helper "$program_pid"
    note_for_watchdog "$program_pid"
    if ! wait_for_exit 15; then
        fail "$name: the program ends within 15 s"
        continue
    fi
    # 126 and 127 would be the shell failing to run it, above 128 a signal.
    expect_between "$name: fails, without a crash or abort (status)" 1 125 "$exit_status"
    mapfile -t lines <"$work_dir/err"
    expect_equal "$name: one line on standard error" 1 "${#lines[@]}"
    expect_match "$name: the line is the program's, and says what is wrong" "^$APP_TITLE: .*[[:alpha:]]{3,}" "${lines[0]:-}"
    expect_equal "$name: nothing on standard output" "" "$(cat "$work_dir/out")"
    expect_equal "$name: no core dump" "" "$(ls "$work_dir/cwd")"
done
finish_test
