#!/usr/bin/env bash
# Command-line arguments have no effect, not even on the toolkit: with
# arguments the toolkit would act on, the program shows exactly what it shows
# without them.
source "$(dirname "$0")/lib.sh"
begin_test "$@"
start_display

printf '* { background: magenta; color: magenta; font-size: 40px; }\n' >"$work_dir/style.qss"
convert -size 32x32 xc:magenta "$work_dir/icon.png"
# Each run: a name, then its arguments. The first run has none: it is what
# the others must look like.
runs=(
    "no arguments|"
    "the toolkit's platform and display options|-platform bogus -display :999 -platformtheme bogus -platformpluginpath /nonexistent"
    "options that would change the windows|-reverse -style windows -stylesheet $work_dir/style.qss -title Hacked -qwindowtitle Hacked -name Hacked -qwindowgeometry 300x200+0+0 -geometry 300x200+0+0 -qwindowicon $work_dir/icon.png -widgetcount --help -x junk"
)

# Records what one run shows, as "NAME-..." files and variables.
observe_run() { # TAG ARGUMENTS...
    local tag=$1 sx sy sw sh qx qy qw qh fx fy fw fh
    shift
    timeout 5 xdotool mousemove 0 0
    start_program "$program" "$@"
    wait_for_new_window 15 || { fail "$tag: a window maps within 15 s"; stop_program; return 1; }
    splash=$window
    read -r sx sy sw sh <<<"$(window_geometry "$splash")"
    wait_until 5 screen_colour_is $((sx + 512)) $((sy + 5)) "#EFEFEF"
    screenshot "$tag-splash"
    crop "$tag-splash" "$sx" "$sy" "$sw" "$sh" "$tag-splash-window"
    echo "splash at $sx $sy $sw $sh" >"$work_dir/$tag.facts"
    wait_for_new_window 15 "$splash" || { fail "$tag: the quiz window maps after the splash"; stop_program; return 1; }
    quiz=$window
    read -r qx qy qw qh <<<"$(window_geometry "$quiz")"
    wait_until 5 screen_colour_is $((qx + LABEL4_X + 10)) $((qy + LABEL4_Y + 10)) "#00FF00"
    read -r fx fy fw fh <<<"$(window_geometry "$(frame_window "$quiz")")"
    screenshot "$tag-quiz"
    crop "$tag-quiz" "$fx" "$fy" "$fw" "$fh" "$tag-quiz-window"
    {
        echo "quiz at $qx $qy $qw $qh, framed at $fx $fy $fw $fh"
        echo "caption $(property "$quiz" _NET_WM_NAME)"
        echo "class $(property "$quiz" WM_CLASS)"
        echo "icon $(property "$quiz" _NET_WM_ICON 32c | md5sum | cut -c1-32)"
    } >>"$work_dir/$tag.facts"
    click "$quiz" 1000 20
    if wait_for_exit 5; then
        echo "exit status $exit_status" >>"$work_dir/$tag.facts"
    else
        fail "$tag: the hidden exit ends the program"
        stop_program
    fi
    echo "output: $(cat "$program_stdout" "$program_stderr")" >>"$work_dir/$tag.facts"
}

stop_program() { kill "$program_pid" 2>/dev/null; wait_for_exit 5; }

for i in "${!runs[@]}"; do
    name=${runs[i]%%|*}
    read -r -a arguments <<<"${runs[i]#*|}"
    observe_run "run$i" "${arguments[@]}" || continue
    if [ "$i" -eq 0 ]; then
        expect_match "without arguments: the quiz caption" "caption \"$APP_TITLE\"" "$(cat "$work_dir/run0.facts")"
        expect_match "without arguments: ends with status 0" "exit status 0" "$(cat "$work_dir/run0.facts")"
        continue
    fi
    expect_equal "$name: the same windows, places, caption, class, icon, status and output" \
        "$(cat "$work_dir/run0.facts")" "$(cat "$work_dir/run$i.facts")"
    for window in splash-window quiz-window; do
        differing=$(compare -metric AE "$work_dir/run0-$window.png" "$work_dir/run$i-$window.png" null: 2>&1)
        expect_equal "$name: the ${window%-window} looks the same (differing pixels)" 0 "$differing"
    done
done
finish_test
