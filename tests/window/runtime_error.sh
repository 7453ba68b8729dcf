#!/usr/bin/env bash
# A run-time error, on the build in which the first read of Option5's Value
# fails: the first press of "Подвести итоги" shows the error report, titled
# with the application's title, and once it is dismissed the program ends with
# a failure status.
source "$(dirname "$0")/lib.sh"
begin_test "$@"
start_display
start_accessibility
start_program "$faulty_program"
wait_for_splash_and_quiz
start_screen_reader

answer_and_press "$quiz" 1 2 3
wait_for_new_window 5 "$splash" "$quiz" || fatal "no error report mapped within 5 s of the press"
report=$window
expect_equal "the report's title" "\"$APP_TITLE\"" "$(property "$report" _NET_WM_NAME)"
expect_match "the report is a dialog" '^_NET_WM_WINDOW_TYPE_DIALOG' "$(property "$report" _NET_WM_WINDOW_TYPE)"
screen_reader_says 3 "$APP_TITLE | Run-time error '-2147467259 (80004005)':\\n\\nMethod 'Value' of object 'Option5' failed" alert
expect_equal "the report as a screen reader reads it" \
    "$APP_TITLE | Run-time error '-2147467259 (80004005)':\\n\\nMethod 'Value' of object 'Option5' failed" "$answer"
screenshot report
read_label4
expect_equal "the failed press wrote no verdict" "" "$answer"
expect_equal "the program waits while the report shows" running \
    "$(process_running "$program_pid" && echo running || echo ended)"

wait_until 3 grep -q 'Run-time error' "$program_stderr"
mapfile -t error_lines <"$program_stderr"
expect_equal "one line on standard error" 1 "${#error_lines[@]}"
line=${error_lines[0]:-}
expect_match "it starts with the application's title" "^$APP_TITLE: " "$line"
expect_match "it names the error" "Run-time error '-2147467259 \\(80004005\\)'" "$line"
expect_match "it names the failed member and object" "'Value' of object 'Option5'" "$line"

press_keys "$report" Return
if wait_for_exit 5; then
    expect_between "after the report the program ends with a failure status, not a crash" 1 125 "$exit_status"
else
    fail "the program ends within 5 s of the report being dismissed"
fi
expect_equal "no window of the program is left" "" "$(xdotool search --pid "$program_pid" 2>/dev/null)"
finish_test
