#!/usr/bin/env bash
# Closing a window through the window manager (_NET_CLOSE_WINDOW, as a task
# bar or pager does) ends the whole program with status 0, the hidden splash
# included: nothing is left running without a window.
source "$(dirname "$0")/lib.sh"
begin_test "$@"
require_tools wmctrl
start_display
start_window_log

# ---- the quiz window, after the hand-over

start_program "$program"
wait_for_splash_and_quiz
timeout 5 wmctrl -i -c "$quiz"
if wait_for_exit 5; then
    expect_equal "closing the quiz window ends the program with status" 0 "$exit_status"
else
    fail "closing the quiz window ends the program within 5 s"
    kill "$program_pid"
fi
expect_equal "the hidden splash window is gone with it" gone "$(window_gone "$splash" && echo gone || echo there)"
expect_equal "no window of the program is left" "" "$(xdotool search --pid "$program_pid" 2>/dev/null)"

# ---- the splash, before the hand-over

log_from=$(window_log_position)
start_program "$program"
wait_for_new_window 15 || fatal "no splash mapped within 15 s"
splash=$window
sleep 0.5
timeout 5 wmctrl -i -c "$splash"
if wait_for_exit 5; then
    expect_equal "closing the splash early ends the program with status" 0 "$exit_status"
else
    fail "closing the splash early ends the program within 5 s"
    kill "$program_pid"
fi
sleep 0.2
events=$(window_events "$log_from")
expect_equal "the window log saw the splash map" 1 "$(grep -c "^MapNotify $(hex_id "$splash")\$" <<<"$events")"
expect_equal "no quiz window was ever created" "" "$(grep "^CreateNotify .* ${QUIZ_WIDTH}x${QUIZ_HEIGHT}\$" <<<"$events")"
expect_equal "no window of the program is left" "" "$(xdotool search --pid "$program_pid" 2>/dev/null)"
finish_test
