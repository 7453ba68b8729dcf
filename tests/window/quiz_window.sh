#!/usr/bin/env bash
# The quiz window under metacity, as the user meets it: what the window
# manager is told, what the screen shows, and what clicks and keys do, read
# back through the accessibility tree and the screen. Ends by the hidden exit.
source "$(dirname "$0")/lib.sh"
begin_test "$@"
load_verdicts
start_display
start_accessibility
start_program "$program"
wait_for_splash_and_quiz
start_screen_reader

# ---- what the window manager is told

read -r qx qy qw qh <<<"$(window_geometry "$quiz")"
expect_equal "client area size" "${QUIZ_WIDTH}x${QUIZ_HEIGHT}" "${qw}x${qh}"
expect_between "client centred across (2x - free width, px)" -2 2 $((2 * qx - (SCREEN_WIDTH - qw)))
expect_between "client centred down (2y - free height, px)" -2 2 $((2 * qy - (SCREEN_HEIGHT - qh)))
expect_equal "caption" "\"$APP_TITLE\"" "$(property "$quiz" _NET_WM_NAME)"
expect_match "motif hints: move only, border and title" '^0x3, 0x4, 0xa(, |$)' "$(property "$quiz" _MOTIF_WM_HINTS)"
size_hints=$(xprop -id "$quiz" WM_NORMAL_HINTS)
expect_match "minimum size is the client size" "minimum size: $QUIZ_WIDTH by $QUIZ_HEIGHT" "$size_hints"
expect_match "maximum size is the client size" "maximum size: $QUIZ_WIDTH by $QUIZ_HEIGHT" "$size_hints"
allowed=$(property "$quiz" _NET_WM_ALLOWED_ACTIONS)
expect_match "window manager lets the window move" '_NET_WM_ACTION_MOVE' "$allowed"
expect_no_match "window manager offers no close, minimise, maximise or resize" \
    'CLOSE|MINIMIZE|MAXIMIZE|RESIZE' "$allowed"
expect_equal "window type" "_NET_WM_WINDOW_TYPE_NORMAL" "$(property "$quiz" _NET_WM_WINDOW_TYPE)"
expect_no_match "in the taskbar (no skip-taskbar state)" 'SKIP_TASKBAR' "$(property "$quiz" _NET_WM_STATE)"
expect_equal "no owner window" "" "$(property "$quiz" WM_TRANSIENT_FOR)"
expect_match "listed among the desktop's clients" "$(printf '0x%x' "$quiz")" "$(property "$(root_window)" _NET_CLIENT_LIST)"

# _NET_WM_ICON is a run of images, each its width, its height and its ARGB pixels.
read -r -a icon <<<"$(property "$quiz" _NET_WM_ICON 32c | tr -d ',')"
icon_sizes=() icon_colours=() corners_16=""
i=0
while [ $((i + 1)) -lt ${#icon[@]} ]; do
    w=${icon[i]} h=${icon[i + 1]}
    icon_sizes+=("${w}x${h}")
    pixels=("${icon[@]:i+2:w*h}")
    icon_colours+=("${pixels[@]}")
    [ "$w" = 16 ] && corners_16="${pixels[0]} ${pixels[15]} ${pixels[240]} ${pixels[255]} $(printf '%s\n' "${pixels[@]}" | grep -cx 0)"
    i=$((i + 2 + w * h))
done
expect_equal "icon images" "16x16 32x32" "$(printf '%s\n' "${icon_sizes[@]}" | sort -n | xargs)"
# Opaque black, white, silver and grey, and fully transparent.
expect_equal "icon colours" "0 4278190080 4286611584 4290822336 4294967295" \
    "$(printf '%s\n' "${icon_colours[@]}" | sort -un | xargs)"
expect_equal "16 x 16 icon: transparent in its four corners only" "0 0 0 0 4" "$corners_16"

# ---- the title bar: caption, no buttons, no window menu

frame=$(frame_window "$quiz")
read -r fx fy fw fh <<<"$(window_geometry "$frame")"
screenshot opened
title_height=$((qy - fy))
expect_between "title bar height (px)" 15 60 "$title_height"
crop opened "$fx" "$fy" "$fw" "$title_height" title-bar
crop opened "$fx" "$fy" 200 "$title_height" title-bar-left
crop opened $((fx + fw - 200)) "$fy" 200 "$title_height" title-bar-right
read -r dark _ <<<"$(dark_pixels title-bar-left)"
expect_equal "no icon or menu button at the title bar's left (dark pixels)" 0 "$dark"
read -r dark _ <<<"$(dark_pixels title-bar-right)"
expect_equal "no buttons at the title bar's right (dark pixels)" 0 "$dark"
read -r dark cw _ cx _ <<<"$(dark_pixels title-bar)"
expect_between "caption drawn in the title bar (dark pixels)" 50 100000 "$dark"
expect_between "caption centred in the title bar (offset of its middle, px)" -20 20 $((cx + cw / 2 - fw / 2))

# ---- what the screen shows at opening (client coordinates)

# Label4's picture must change with each verdict and be stable before it is
# kept; it is compared by a hash of its pixels and kept as OUT.png.
grab_label4() { # OUT PREVIOUS-HASH
    local deadline=$(( $(now_us) + 3000000 )) last="" hash raw=$work_dir/$1.rgb
    while :; do
        import -window root -crop "${LABEL4_WIDTH}x${LABEL4_HEIGHT}+$((qx + LABEL4_X))+$((qy + LABEL4_Y))" \
            +repage -depth 8 "rgb:$raw" 2>/dev/null
        hash=$(md5sum <"$raw" | cut -d' ' -f1)
        [ "$hash" != "$2" ] && [ "$hash" = "$last" ] && break
        [ "$(now_us)" -lt "$deadline" ] || break
        last=$hash
        sleep 0.02
    done
    convert -size "${LABEL4_WIDTH}x${LABEL4_HEIGHT}" -depth 8 "rgb:$raw" "$work_dir/$1.png"
    label4_hash=$hash
}

expect_colours opened "$qx" "$qy" \
    "window 500 20 #0000FF" "window 490 700 #0000FF" "window 1000 700 #0000FF" \
    "hidden-exit 950 20 #0000FF" "hidden-exit 1015 40 #0000FF" \
    "Frame1 468 20 #FF0000" "Frame1 12 100 #FF0000" \
    "Frame2 12 300 #FF0000" "Frame2 468 440 #FF0000" \
    "Frame3 12 600 #FF0000" "Frame3 470 666 #FF0000" \
    "Label1 450 95 #0000C0" "Label2 450 320 #0000C0" "Label3 450 540 #0000C0" \
    "Option1 440 125 #FFFFC0" "Option2 440 160 #FFFF80" "Option3 440 200 #FFFF00" \
    "Option4 440 348 #FFFFC0" "Option5 440 384 #FFFF80" "Option6 440 420 #FFFF00" \
    "Option7 440 565 #FFFFC0" "Option8 440 605 #FFFF80" "Option9 440 640 #FFFF00" \
    "Label4 510 240 #00FF00" "Label4 980 588 #00FF00"
# Bounding boxes "COUNT WIDTH HEIGHT X Y" of one colour in a region: the
# controls sit where the layout puts them, to the pixel.
expect_box() { # WHAT REGION-X REGION-Y REGION-W REGION-H COLOUR EXPECTED-"W H X Y"
    local count w h x y
    crop opened $((qx + $2)) $((qy + $3)) "$4" "$5" region
    read -r count w h x y <<<"$(colour_pixels region "$6")"
    expect_equal "$1 ($6) at" "$7" "$w $h $(($2 + x)) $(($3 + y))"
}
expect_box "Frame1" 0 0 490 228 "#FF0000" "465 217 8 8"
expect_box "Frame2" 0 228 490 224 "#FF0000" "465 217 8 232"
expect_box "Frame3" 0 452 490 280 "#FF0000" "465 217 8 456"
expect_box "Label4, empty" 490 200 526 541 "#00FF00" "481 361 504 232"
grab_label4 label4-empty ""
read -r dark _ <<<"$(dark_pixels label4-empty)"
expect_equal "Label4 shows no text at opening (dark pixels)" 0 "$dark"
crop opened $((qx + 490)) "$qy" 526 220 button-region
read -r count w h x y <<<"$(other_pixels button-region "#0000FF")"
expect_equal "Command1 (all that is not blue around it) at" "457 113 528 48" "$w $h $((490 + x)) $y"

# ---- presses that find a question unanswered leave Label4 as it was

ask_screen_reader answers
expect_equal "no answer selected at opening" "0 0 0" "$answer"
read_label4
expect_equal "Label4 reads empty at opening" "" "$answer"
click "$quiz" "$COMMAND1_X" "$COMMAND1_Y"
click "$quiz" "$OPTION_X" "$(option_y 1 1)" "$OPTION_X" "$(option_y 2 1)"
screen_reader_says 3 "1 1 0" answers || fail "two answers clicked" "expected: 1 1 0" "seen:     $answer"
click "$quiz" "$COMMAND1_X" "$COMMAND1_Y"
click "$quiz" "$OPTION_X" "$(option_y 3 1)"
screen_reader_says 3 "1 1 1" answers || fail "third answer clicked" "expected: 1 1 1" "seen:     $answer"
# Enter and Esc from an option button do not press the button: it is neither
# default nor cancel.
press_keys "$quiz" Return Escape KP_Enter
sleep 0.3
read_label4
expect_equal "presses with a question unanswered, Enter and Esc leave Label4 empty" "" "$answer"

# ---- an option button answers a click anywhere in its rectangle

# Points near the left and right edges of each button, clear of the rows it
# shares with its neighbours; each row: question, position, x, y.
hit_points=(
    "1 1 25 114" "1 2 463 174" "1 3 25 215" "1 1 463 142" "1 2 25 147" "1 3 463 179"
    "2 1 25 338" "2 2 463 398" "2 3 25 439" "2 1 463 366" "2 2 25 371" "2 3 463 403"
    "3 1 17 554" "3 2 463 622" "3 3 17 655" "3 1 463 582" "3 2 17 587" "3 3 463 627"
)
state=(0 1 1 1)
for point in "${hit_points[@]}"; do
    read -r question position x y <<<"$point"
    click "$quiz" "$x" "$y"
    state[question]=$position
    expected="${state[1]} ${state[2]} ${state[3]}"
    if screen_reader_says 3 "$expected" answers; then
        pass "click at ($x,$y) selects answer $position of question $question alone"
    else
        fail "click at ($x,$y) selects answer $position of question $question alone" \
            "expected: $expected" "seen:     $answer"
    fi
done

# ---- every combination of answers gives its verdict

declare -A verdict_hash=()
wrong=()
for i1 in 1 2 3; do
    for i2 in 1 2 3; do
        for i3 in 1 2 3; do
            rule=$(rule_number "$i1" "$i2" "$i3")
            answer_and_press "$quiz" "$i1" "$i2" "$i3"
            label4_says 3 "${verdicts[rule]}" || wrong+=("$i1-$i2-$i3: expected '${verdicts[rule]}', read '$answer'")
            grab_label4 "verdict-$rule" "$label4_hash"
            verdict_hash[$rule]=$label4_hash
        done
    done
done
if [ ${#wrong[@]} -eq 0 ]; then pass "all 27 combinations read back their rule's verdict"; else fail "combinations with a wrong verdict" "${wrong[@]}"; fi
expect_equal "27 combinations show 27 different Label4 pictures" 27 \
    "$(printf '%s\n' "${verdict_hash[@]}" | sort -u | wc -l)"
# A few rows typed out, in case the table were read wrongly above.
expect_equal "verdict of rule 1" "Ты ещё не Хрумзик!" "${verdicts[1]}"
expect_equal "verdict of rule 21" "Горячо!" "${verdicts[21]}"
expect_equal "verdict of rule 27" "ХРУМЗИК! ЭТА ПРОГРАММА НЕ ПРЕДНАЗНАЧЕНА ДЛЯ ТЕБЯ! БЫСТРО ВЫШЕЛ ОТСЕДОВА!" "${verdicts[27]}"
read -r dark21 w21 h21 x21 y21 <<<"$(dark_pixels verdict-21)"
read -r dark27 w27 h27 x27 y27 <<<"$(dark_pixels verdict-27)"
expect_between "rule 21's verdict is text on Label4 (dark pixels)" 100 100000 "$dark21"
expect_between "rule 21's verdict is one line high (text height, px)" 20 60 "$h21"
expect_between "rule 27's long verdict wraps onto several lines (text height, px)" $((2 * h21)) "$LABEL4_HEIGHT" "$h27"
expect_between "rule 27's verdict stays inside Label4 (text width, px)" 200 "$LABEL4_WIDTH" "$w27"
screenshot verdict-27-shown

# The same answers again give the same picture.
answer_and_press "$quiz" 1 1 1
label4_says 3 "${verdicts[1]}" || fail "rule 1 again" "expected: ${verdicts[1]}" "seen:     $answer"
grab_label4 verdict-1-again "${verdict_hash[27]}"
expect_equal "rule 1 twice shows the same Label4 picture" "${verdict_hash[1]}" "$label4_hash"

# Changing an answer changes nothing until the next press.
click "$quiz" "$OPTION_X" "$(option_y 1 2)"
screen_reader_says 3 "2 1 1" answers || fail "answer changed" "expected: 2 1 1" "seen:     $answer"
read_label4
expect_equal "Label4 keeps its verdict when an answer changes" "${verdicts[1]}" "$answer"
click "$quiz" "$COMMAND1_X" "$COMMAND1_Y"
label4_says 3 "${verdicts[10]}"
expect_equal "the next press shows the new answers' verdict" "${verdicts[10]}" "$answer"
grab_label4 verdict-10 "${verdict_hash[1]}"

# ---- clicks elsewhere do nothing

# Background, frames, frame captions, question labels, Label4, and just
# outside the hidden exit's patch (left of it, below it).
click "$quiz" 490 20 700 700 1000 400 12 100 12 12 240 668 240 60 240 290 240 520 744 412 926 20 1000 42 927 0
sleep 0.3
expect_equal "clicks elsewhere leave the program running" running \
    "$(process_running "$program_pid" && echo running || echo ended)"
read_label4
expect_equal "clicks elsewhere leave Label4's verdict" "${verdicts[10]}" "$answer"
ask_screen_reader answers
expect_equal "clicks elsewhere leave the answers" "2 1 1" "$answer"
grab_label4 verdict-10-after-clicks ""
expect_equal "clicks elsewhere leave Label4's picture" "${verdict_hash[10]}" "$label4_hash"

# ---- the hidden exit, at the patch's top-left corner

click "$quiz" 930 2
if wait_for_exit 5; then
    expect_equal "a click in the hidden exit ends the program with status" 0 "$exit_status"
else
    fail "a click in the hidden exit ends the program within 5 s"
fi
expect_equal "the quiz window is gone" gone "$(window_gone "$quiz" && echo gone || echo there)"
expect_equal "the hidden splash window is gone" gone "$(window_gone "$splash" && echo gone || echo there)"
finish_test
