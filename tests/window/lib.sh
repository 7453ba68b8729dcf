# Shared part of the real-window tests, sourced by every script in this folder.
#
# Each test gets an X server and a window manager of its own, so tests can run
# side by side. It starts the program as its own child, so that `wait` gives
# the exit status, and looks at it from outside as a user and the user's tools
# would: xprop and xwininfo for what the window manager is told, screenshots
# for what the eye sees, xdotool for the hands, AT-SPI for what a screen
# reader reads. Every wait polls against a deadline; nothing waits for ever.
#
# A script calls `begin_test "$@"` first and `finish_test` last. Work files and
# screenshots live in $work_dir; it is kept (and named) when a check fails, or
# always with KEEP_SCREENSHOTS=1.

set -uo pipefail

readonly SCREEN_WIDTH=1280 SCREEN_HEIGHT=1024
readonly APP_TITLE="Тест на Хрумзика"
readonly QUIZ_WIDTH=1016 QUIZ_HEIGHT=741
readonly SPLASH_WIDTH=513 SPLASH_HEIGHT=643

window_tests_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(cd "$window_tests_dir/../.." && pwd)
test_name=$(basename "$0" .sh)

checks_passed=0
checks_failed=0
helper_pids=()      # everything this test started and has not reaped yet
program_pid=""
program_runs=0
exit_status=""

# ---------------------------------------------------------------- checks

pass() { checks_passed=$((checks_passed + 1)); echo "ok   $1"; }

fail() {
    checks_failed=$((checks_failed + 1))
    echo "FAIL $1"
    shift
    local line
    for line in "$@"; do echo "       $line"; done
}

expect_equal() { # WHAT EXPECTED SEEN
    if [ "$2" = "$3" ]; then pass "$1"; else fail "$1" "expected: $2" "seen:     $3"; fi
}

expect_match() { # WHAT EXTENDED-REGEX SEEN
    if [[ $3 =~ $2 ]]; then pass "$1"; else fail "$1" "expected to match: $2" "seen:     $3"; fi
}

expect_no_match() { # WHAT EXTENDED-REGEX SEEN
    if [[ $3 =~ $2 ]]; then fail "$1" "expected no match for: $2" "seen:     $3"; else pass "$1"; fi
}

expect_between() { # WHAT LOW HIGH SEEN (integers)
    if [ "$4" -ge "$2" ] && [ "$4" -le "$3" ]; then
        pass "$1: $4"
    else
        fail "$1" "expected: $2 .. $3" "seen:     $4"
    fi
}

# Stops the test when what follows cannot run without the thing that failed.
fatal() {
    checks_failed=$((checks_failed + 1))
    echo "FAIL $*"
    [ -n "${DISPLAY:-}" ] && import -window root "$work_dir/at-failure.png" 2>/dev/null
    exit 1
}

finish_test() {
    echo "$test_name: $checks_passed passed, $checks_failed failed"
    [ "$checks_failed" -eq 0 ] && [ "$checks_passed" -gt 0 ]
    exit $?
}

# ---------------------------------------------------------------- time

now_us() { local t=$EPOCHREALTIME; echo $(( ${t/./} )); }

ms_since() { echo $(( ($(now_us) - $1) / 1000 )); }

# Polls COMMAND every 50 ms until it succeeds or SECONDS have passed.
wait_until() { # SECONDS COMMAND...
    local deadline=$(( $(now_us) + $1 * 1000000 ))
    shift
    until "$@"; do
        [ "$(now_us)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# ---------------------------------------------------------------- processes

remember_helper() { helper_pids+=("$1"); }

forget_helper() {
    local pid kept=()
    for pid in "${helper_pids[@]}"; do [ "$pid" = "$1" ] || kept+=("$pid"); done
    helper_pids=("${kept[@]}")
}

# True once PID has exited (a zombie counts: `kill -0` would still succeed).
process_ended() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
    stat=${stat##*) }
    [[ ${stat%% *} == [ZX] ]]
}

process_running() { ! process_ended "$1"; }

stop_helpers() {
    local i pid
    for ((i = ${#helper_pids[@]} - 1; i >= 0; i--)); do
        pid=${helper_pids[i]}
        process_ended "$pid" || kill "$pid" 2>/dev/null
        wait_until 3 process_ended "$pid" || kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    helper_pids=()
}

on_exit() {
    local status=$?
    stop_helpers
    if [ "$status" -ne 0 ] || [ "$checks_failed" -ne 0 ] || [ -n "${KEEP_SCREENSHOTS:-}" ]; then
        echo "$test_name: work files and screenshots kept in $work_dir"
    else
        rm -rf "$work_dir"
    fi
}

# If the test itself is killed outright (a CTest timeout), the server, the
# window manager and the program must not outlive it.
start_watchdog() {
    local test_pid=$$
    (
        trap '' INT
        while [ -e "/proc/$test_pid" ] && ! grep -q '^[^)]*) Z' "/proc/$test_pid/stat" 2>/dev/null; do
            sleep 1
        done
        # A PID is only ours while its start time is the one written down.
        while read -r pid started; do
            [ "$(start_time "$pid")" = "$started" ] && kill -KILL "$pid" 2>/dev/null
        done <"$work_dir/pids"
    ) >/dev/null 2>&1 </dev/null &
    watchdog_pid=$!
}

start_time() { local stat; stat=$(cat "/proc/$1/stat" 2>/dev/null) && set -- ${stat##*) } && echo "${20}"; }

# Every process that the watchdog may have to stop is written down for it.
note_for_watchdog() { echo "$1 $(start_time "$1")" >>"$work_dir/pids"; }

start_helper() { # LOG COMMAND...: starts COMMAND in the background; sets helper_pid
    local log=$1
    shift
    "$@" >"$log" 2>&1 </dev/null &
    helper_pid=$!
    remember_helper "$helper_pid"
    note_for_watchdog "$helper_pid"
}

require_tools() {
    local tool missing=()
    for tool in "$@"; do command -v "$tool" >/dev/null || missing+=("$tool"); done
    [ ${#missing[@]} -eq 0 ] || fatal "tools missing (scripts/install-deps.sh --test installs them): ${missing[*]}"
}

# ---------------------------------------------------------------- the test

begin_test() { # PROGRAM FAULTY-PROGRAM
    program=${1:?usage: $0 PROGRAM FAULTY-PROGRAM}
    faulty_program=${2:?usage: $0 PROGRAM FAULTY-PROGRAM}
    [ -x "$program" ] || { echo "FAIL no program at $program"; exit 1; }
    [ -x "$faulty_program" ] || { echo "FAIL no program at $faulty_program"; exit 1; }
    program=$(realpath "$program")
    faulty_program=$(realpath "$faulty_program")

    work_dir=$(mktemp -d "${TMPDIR:-/tmp}/hrumzik-$test_name.XXXXXX")
    trap on_exit EXIT
    trap 'exit 130' INT TERM
    start_watchdog
    remember_helper "$watchdog_pid"

    # Pixel-exact checks need the program at its own scale and style, and
    # nothing of the caller's desktop session may leak in.
    unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI \
        QT_STYLE_OVERRIDE QT_ENABLE_HIGHDPI_SCALING QT_AUTO_SCREEN_SCALE_FACTOR \
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_ACCESSIBILITY DBUS_SESSION_BUS_ADDRESS \
        DISPLAY WAYLAND_DISPLAY XAUTHORITY
    export LC_ALL=C.UTF-8
    export XDG_RUNTIME_DIR=$work_dir/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export GSETTINGS_BACKEND=memory
}

# ---------------------------------------------------------------- display

wm_has_announced() {
    local check
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) || return 1
    check=${check##*# }
    [[ $check == 0x* ]] && xprop -id "$check" _NET_WM_NAME 2>/dev/null | grep -q '"Metacity"'
}

# An X server on a free display, with metacity managing it.
start_display() {
    require_tools Xvfb metacity xdotool xprop xwininfo import convert
    local display_file=$work_dir/display
    : >"$display_file"
    start_helper "$work_dir/xvfb.log" \
        Xvfb -displayfd 3 -screen 0 "${SCREEN_WIDTH}x${SCREEN_HEIGHT}x24" -nolisten tcp 3>"$display_file"
    wait_until 15 grep -qx '[0-9][0-9]*' "$display_file" \
        || fatal "Xvfb reported no display (see $work_dir/xvfb.log)"
    export DISPLAY=":$(head -1 "$display_file")"
    start_helper "$work_dir/metacity.log" metacity --compositor=none --sm-disable
    wait_until 15 wm_has_announced \
        || fatal "metacity did not announce itself on $DISPLAY (see $work_dir/metacity.log)"
}

# ---------------------------------------------------------------- the program

start_program() { # COMMAND...: starts it as this test's child; sets program_pid
    program_runs=$((program_runs + 1))
    program_stdout=$work_dir/run$program_runs.out
    program_stderr=$work_dir/run$program_runs.err
    "$@" >"$program_stdout" 2>"$program_stderr" </dev/null &
    program_pid=$!
    program_started_us=$(now_us)
    remember_helper "$program_pid"
    note_for_watchdog "$program_pid"
}

# Waits for the program to end and reaps it; sets exit_status.
wait_for_exit() { # SECONDS
    wait_until "$1" process_ended "$program_pid" || return 1
    wait "$program_pid"
    exit_status=$?
    forget_helper "$program_pid"
}

# The program's visible windows other than the ones named.
new_visible_windows() { # PID [KNOWN-WINDOW...]
    local pid=$1 window known
    shift
    for window in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        for known in "$@"; do [ "$window" = "$known" ] && continue 2; done
        echo "$window"
    done
}

has_new_visible_window() { [ -n "$(new_visible_windows "$@")" ]; }

# Waits until the program maps a window it had not shown before; sets window.
wait_for_new_window() { # SECONDS [KNOWN-WINDOW...]
    local seconds=$1
    shift
    window=""
    wait_until "$seconds" has_new_visible_window "$program_pid" "$@" || return 1
    window=$(new_visible_windows "$program_pid" "$@" | head -1)
}

# ---------------------------------------------------------------- windows

window_geometry() { # WINDOW -> "X Y WIDTH HEIGHT" on the screen
    xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
        /^ *Width:/ {w = $2} /^ *Height:/ {h = $2}
        END {print x, y, w, h}'
}

map_state() { xwininfo -id "$1" 2>/dev/null | awk '/Map State/ {print $3}'; }

is_unmapped() { [ "$(map_state "$1")" = IsUnMapped ]; }
window_gone() { ! xwininfo -id "$1" >/dev/null 2>&1; }

root_window() { xwininfo -root | awk '/Window id:/ {print $4}'; }

parent_window() { xwininfo -tree -id "$1" 2>/dev/null | awk '/Parent window id:/ {print $4}'; }

# The window manager's frame around WINDOW: its ancestor whose parent is the root.
frame_window() {
    local window=$1 parent root
    root=$(printf '%d' "$(root_window)")
    while parent=$(parent_window "$window") && [ -n "$parent" ] && [ "$(printf '%d' "$parent")" != "$root" ]; do
        window=$parent
    done
    echo "$window"
}

# The value of a property as xprop prints it, or empty when it is not set.
property() { # WINDOW NAME [FORMAT]
    local out
    if [ $# -ge 3 ]; then
        out=$(xprop -id "$1" -f "$2" "$3" "$2" 2>/dev/null)
    else
        out=$(xprop -id "$1" "$2" 2>/dev/null)
    fi
    case $out in
        *"not found"* | *"no such atom"*) echo "" ;;
        *" = "*) echo "${out#* = }" ;;
        *) echo "${out#*:}" ;;
    esac
}

# ---------------------------------------------------------------- screenshots

# Takes a screenshot of the whole screen as NAME.png, with a raw copy for probes.
screenshot() { # NAME
    import -window root "$work_dir/$1.png" \
        && convert "$work_dir/$1.png" -depth 8 "rgb:$work_dir/$1.rgb" \
        || fatal "screenshot $1 failed"
}

# The colour of one screen pixel of screenshot NAME, as #RRGGBB.
pixel() { # NAME X Y
    local bytes
    bytes=$(od -An -tx1 -j $((($3 * SCREEN_WIDTH + $2) * 3)) -N3 "$work_dir/$1.rgb" | tr -d ' \n')
    echo "#${bytes^^}"
}

# The colour of one screen pixel right now, as #RRGGBB.
screen_colour() { # X Y
    local bytes
    bytes=$(import -window root -crop "1x1+$1+$2" +repage -depth 8 rgb:- 2>/dev/null | od -An -tx1 | tr -d ' \n')
    echo "#${bytes^^}"
}

screen_colour_is() { [ "$(screen_colour "$1" "$2")" = "$3" ]; }

# Checks the colour at each point, given relative to an origin on the screen.
expect_colours() { # NAME ORIGIN-X ORIGIN-Y "LABEL X Y #RRGGBB"...
    local shot=$1 ox=$2 oy=$3 row label x y colour
    shift 3
    for row in "$@"; do
        read -r label x y colour <<<"$row"
        expect_equal "$label at ($x,$y) is $colour" "$colour" "$(pixel "$shot" $((ox + x)) $((oy + y)))"
    done
}

# Cuts a screen rectangle out of screenshot NAME into OUT.png.
crop() { # NAME X Y WIDTH HEIGHT OUT
    convert "$work_dir/$1.png" -crop "$4x$5+$2+$3" +repage "$work_dir/$6.png"
}

# Grabs one screen rectangle straight from the server into OUT.png.
grab() { # X Y WIDTH HEIGHT OUT
    import -window root -crop "$3x$4+$1+$2" +repage "$work_dir/$5.png"
}

# The number and bounding box of the white pixels of the mask that OPTIONS
# make of image IMAGE.png: "COUNT WIDTH HEIGHT X Y", all 0 when there are none.
mask_box() { # IMAGE OPTION...
    local image=$1
    shift
    convert "$work_dir/$image.png" "$@" -bordercolor black -border 1 \
        -format '%[fx:round(mean*w*h)] ' -write info:- -trim -format '%w %h %X %Y\n' info:- 2>/dev/null |
        tr -d '\n' | awk '{if ($1 == 0) print "0 0 0 0 0"; else print $1, $2, $3, $4 - 1, $5 - 1}'
}

# Pixels darker than a third of white, such as text.
dark_pixels() { mask_box "$1" -colorspace gray -threshold 35% -negate; }

# Pixels of exactly COLOUR (made transparent, then read from the alpha channel).
colour_pixels() { mask_box "$1" -alpha set -channel RGBA -fill none -opaque "$2" +channel -alpha extract -negate; }

# Pixels of any colour but COLOUR.
other_pixels() { mask_box "$1" -alpha set -channel RGBA -fill none -opaque "$2" +channel -alpha extract; }

# ---------------------------------------------------------------- hands

# Clicks at each point, given in WINDOW's client coordinates, in one xdotool
# run. Press and release need a short gap, or the toolkit misses the click.
click() { # WINDOW X Y [X Y]...
    local window=$1 args=()
    shift
    while [ $# -ge 2 ]; do
        args+=(mousemove --window "$window" "$1" "$2" mousedown 1 sleep 0.01 mouseup 1)
        shift 2
    done
    timeout 10 xdotool "${args[@]}"
}

# Gives WINDOW the keyboard focus and types the keys on it.
press_keys() { # WINDOW KEY...
    local window=$1
    shift
    timeout 10 xdotool windowfocus "$window" sleep 0.05 key --delay 20 "$@"
}

# ---------------------------------------------------------------- the screen reader

# A session bus with the accessibility bus on it, and the flag that a screen
# reader sets when it starts, so that the program's toolkit exposes its
# widgets. Must run before the program starts.
start_accessibility() {
    require_tools dbus-daemon dbus-send
    local launcher=/usr/libexec/at-spi-bus-launcher bus_file=$work_dir/session-bus
    [ -x "$launcher" ] || fatal "no $launcher (package at-spi2-core)"
    [ -x /usr/bin/python3 ] && /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null \
        || fatal "no AT-SPI for Python (packages python3-gi, gir1.2-atspi-2.0)"
    : >"$bus_file"
    start_helper "$work_dir/session-bus.log" \
        dbus-daemon --session --nofork --nopidfile --address="unix:path=$work_dir/session-bus.socket" \
        --print-address=3 3>"$bus_file"
    wait_until 10 grep -q '^unix:' "$bus_file" || fatal "the session bus did not start"
    export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$bus_file")
    start_helper "$work_dir/at-spi-bus.log" "$launcher" --launch-immediately
    wait_until 10 a11y_bus_registered || fatal "the accessibility bus did not start"
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true \
        >/dev/null || fatal "could not switch assistive technology on"
}

a11y_bus_registered() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}

# The screen reader reads the program's accessibility tree on request.
start_screen_reader() {
    coproc SCREEN_READER {
        exec /usr/bin/python3 "$window_tests_dir/screen_reader.py" "$program_pid" 2>>"$work_dir/screen-reader.log"
    }
    remember_helper "$SCREEN_READER_PID"
    note_for_watchdog "$SCREEN_READER_PID"
    ask_screen_reader ready
    [ "$answer" = ready ] || fatal "the screen reader found no accessible application for the program (see $work_dir/screen-reader.log)"
}

# Sends one request (see screen_reader.py) and sets answer to its reply.
ask_screen_reader() { # REQUEST...
    answer=""
    printf '%s\n' "$*" >&"${SCREEN_READER[1]}" || fatal "the screen reader has gone"
    IFS= read -r -t 20 answer <&"${SCREEN_READER[0]}" || fatal "the screen reader did not answer '$*'"
}

# Asks until the reply is EXPECTED or SECONDS have passed; answer is the last reply.
screen_reader_says() { # SECONDS EXPECTED REQUEST...
    local deadline=$(( $(now_us) + $1 * 1000000 )) expected=$2
    shift 2
    while :; do
        ask_screen_reader "$@"
        [ "$answer" = "$expected" ] && return 0
        [ "$(now_us)" -lt "$deadline" ] || return 1
        sleep 0.02
    done
}

# ---------------------------------------------------------------- the quiz window's layout

# Client coordinates of the option buttons that the tests click: a point well
# inside each button, by question (1-3) and answer position (1-3).
readonly OPTION_X=240
readonly -a OPTION_Y=(0 124 160 196 348 384 420 564 604 640)
readonly COMMAND1_X=756 COMMAND1_Y=104
readonly LABEL4_X=504 LABEL4_Y=232 LABEL4_WIDTH=481 LABEL4_HEIGHT=361

option_y() { echo "${OPTION_Y[$(( ($1 - 1) * 3 + $2 ))]}"; }

# The rule that answers at positions I1, I2, I3 satisfy.
rule_number() { echo $(( 9 * ($1 - 1) + 3 * ($2 - 1) + $3 )); }

# Clicks one answer in each question, then the button "Подвести итоги".
answer_and_press() { # WINDOW I1 I2 I3
    click "$1" "$OPTION_X" "$(option_y 1 "$2")" "$OPTION_X" "$(option_y 2 "$3")" \
        "$OPTION_X" "$(option_y 3 "$4")" "$COMMAND1_X" "$COMMAND1_Y"
}

# The verdicts as the program's table has them, verdicts[1] to verdicts[27].
load_verdicts() {
    local table=$source_dir/quiz/VerdictTable.h
    mapfile -t verdicts < <(grep -o 'u"[^"]*"' "$table" | sed 's/^u"//; s/"$//')
    [ ${#verdicts[@]} -eq 27 ] || fatal "expected 27 verdicts in $table, found ${#verdicts[@]}"
    verdicts=("" "${verdicts[@]}")
}

# The text of Label4 as a screen reader reads it.
read_label4() { ask_screen_reader label "$LABEL4_WIDTH" "$LABEL4_HEIGHT"; }

# Waits until Label4 reads EXPECTED; answer holds what it read last.
label4_says() { # SECONDS EXPECTED
    screen_reader_says "$1" "$2" label "$LABEL4_WIDTH" "$LABEL4_HEIGHT"
}

# Waits for the splash and then the quiz window of the program just started;
# sets splash and quiz. The quiz is only counted as up once it is painted.
wait_for_splash_and_quiz() {
    wait_for_new_window 15 || fatal "no window of the program mapped within 15 s"
    splash=$window
    wait_for_new_window 15 "$splash" || fatal "the quiz window did not map within 15 s of the splash"
    quiz=$window
    local x y w h
    read -r x y w h <<<"$(window_geometry "$quiz")"
    wait_until 5 screen_colour_is $((x + LABEL4_X + 10)) $((y + LABEL4_Y + 10)) "#00FF00" \
        || fatal "the quiz window was not painted within 5 s (Label4's green is missing)"
}

# ---------------------------------------------------------------- the server's own record

# Records what happens to the top-level windows, in the server's order:
# creations, maps and unmaps. Must start before the program.
start_window_log() {
    require_tools xev
    start_helper "$work_dir/xev.log" xev -root -event substructure -event property
    # A marker on the root window shows that the log is listening.
    wait_until 5 mark_window_log || fatal "the window log did not start (see $work_dir/xev.log)"
}

mark_window_log() {
    xprop -root -f _WINDOW_LOG_MARK 8s -set _WINDOW_LOG_MARK on 2>/dev/null
    grep -q '(_WINDOW_LOG_MARK)' "$work_dir/xev.log"
}

# Where the log stands now, to read only what comes after it.
window_log_position() { stat -c %s "$work_dir/xev.log"; }

# The log so far (from POSITION on), one event a line: "CreateNotify 0xID
# WIDTHxHEIGHT", "MapNotify 0xID", "UnmapNotify 0xID" (synthetic copies left out).
window_events() { # [POSITION]
    tail -c +$((${1:-0} + 1)) "$work_dir/xev.log" | awk '
        /^[A-Za-z]+ event, serial/ { type = $1; synthetic = ($0 ~ /synthetic YES/); wanted = 1; next }
        wanted {
            wanted = 0
            if (synthetic || !match($0, /window 0x[0-9a-f]+/)) next
            id = substr($0, RSTART + 7, RLENGTH - 7)
            if (type == "CreateNotify" && match($0, /width [0-9]+, height [0-9]+/)) {
                split(substr($0, RSTART, RLENGTH), f, /[ ,]+/)
                print type, id, f[2] "x" f[4]
            } else if (type == "MapNotify" || type == "UnmapNotify") {
                print type, id
            }
        }'
}

hex_id() { printf '0x%x' "$1"; }
