#!/usr/bin/env bash
# One run as a user has it: the splash, the quiz after about four seconds,
# three answers and the button, the verdict read back as a screen reader reads
# it and as the screen shows it, then the hidden exit.
source "$(dirname "$0")/lib.sh"
begin_test "$@"
start_display
start_accessibility
start_program "$program"

wait_for_new_window 15 || fatal "no window of the program mapped within 15 s"
splash=$window
expect_equal "the splash comes first" "${SPLASH_WIDTH}x${SPLASH_HEIGHT}" \
    "$(window_geometry "$splash" | awk '{print $3 "x" $4}')"
wait_until 10 is_unmapped "$splash" || fatal "the splash did not unmap within 10 s"
expect_between "the hand-over comes about 4 s after start (ms)" 3500 6000 "$(ms_since "$program_started_us")"
wait_for_new_window 10 "$splash" || fatal "the quiz window did not map within 10 s of the splash"
quiz=$window
expect_equal "then the quiz window" "\"$APP_TITLE\"" "$(property "$quiz" _NET_WM_NAME)"
read -r qx qy _ <<<"$(window_geometry "$quiz")"
wait_until 5 screen_colour_is $((qx + LABEL4_X + 10)) $((qy + LABEL4_Y + 10)) "#00FF00" \
    || fail "the quiz window painted within 5 s"
start_screen_reader

grab $((qx + LABEL4_X)) $((qy + LABEL4_Y)) "$LABEL4_WIDTH" "$LABEL4_HEIGHT" label4-before
read -r dark _ <<<"$(dark_pixels label4-before)"
expect_equal "Label4 is empty before the press (dark pixels)" 0 "$dark"

# "Нет", "Только с куском стены", "Да": rule 16.
answer_and_press "$quiz" 2 3 1
label4_says 5 "Ты очень близок!"
expect_equal "the screen reader reads the verdict in Label4" "Ты очень близок!" "$answer"
label4_has_text() {
    grab $((qx + LABEL4_X)) $((qy + LABEL4_Y)) "$LABEL4_WIDTH" "$LABEL4_HEIGHT" label4-after
    read -r dark w h x y <<<"$(dark_pixels label4-after)"
    [ "$dark" -gt 0 ]
}
wait_until 3 label4_has_text
expect_between "the screen shows the verdict in Label4 (dark pixels)" 100 100000 "$dark"
expect_between "the verdict starts at Label4's top (text top, px)" 0 20 "$y"
expect_between "the verdict is one line high (text height, px)" 20 60 "$h"
screenshot verdict

click "$quiz" 1000 20
if wait_for_exit 5; then
    expect_equal "the hidden exit ends the program with status" 0 "$exit_status"
else
    fail "the hidden exit ends the program within 5 s"
fi
expect_equal "no window of the program is left" "" "$(xdotool search --pid "$program_pid" 2>/dev/null)"
expect_equal "the program wrote nothing to standard output" "" "$(cat "$program_stdout")"
expect_equal "the program wrote nothing to standard error" "" "$(cat "$program_stderr")"
finish_test
