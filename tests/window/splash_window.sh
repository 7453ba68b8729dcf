#!/usr/bin/env bash
# The splash window under metacity: what the window manager is told, the
# picture and title on the screen, the four seconds that clicks and keys cannot
# shorten, and the hand-over to the quiz window, once.
source "$(dirname "$0")/lib.sh"
begin_test "$@"
start_display
start_window_log
start_program "$program"
wait_for_new_window 15 || fatal "no window of the program mapped within 15 s"
splash=$window
splash_seen_us=$(now_us)
splash_hex=$(hex_id "$splash")

# ---- what the window manager is told

read -r sx sy sw sh <<<"$(window_geometry "$splash")"
expect_equal "the first window is the splash (its name)" '"Form2"' "$(property "$splash" _NET_WM_NAME)"
expect_equal "splash size" "${SPLASH_WIDTH}x${SPLASH_HEIGHT}" "${sw}x${sh}"
expect_between "splash centred across (2x - free width, px)" -2 2 $((2 * sx - (SCREEN_WIDTH - sw)))
expect_between "splash centred down (2y - free height, px)" -2 2 $((2 * sy - (SCREEN_HEIGHT - sh)))
expect_match "splash window type" '^_NET_WM_WINDOW_TYPE_SPLASH' "$(property "$splash" _NET_WM_WINDOW_TYPE)"
expect_match "not in the taskbar" '_NET_WM_STATE_SKIP_TASKBAR' "$(property "$splash" _NET_WM_STATE)"
extents=$(property "$splash" _NET_FRAME_EXTENTS)
expect_match "no border or title bar (frame extents absent or zero)" '^(|0, 0, 0, 0)$' "$extents"
frame=$(frame_window "$splash")
expect_equal "nothing drawn around it (its frame is its own size)" "$sx $sy $sw $sh" "$(window_geometry "$frame")"
expect_equal "no icon" "" "$(property "$splash" _NET_WM_ICON 32c)"
expect_equal "only the splash exists while it shows (windows titled as the quiz)" "" \
    "$(xdotool search --all --pid "$program_pid" --name "^$APP_TITLE\$")"

# ---- the picture and its title

wait_until 5 screen_colour_is $((sx + 512)) $((sy + 5)) "#EFEFEF" || fail "splash painted within 5 s"
screenshot splash
expect_colours splash "$sx" "$sy" \
    "ground 5 5 #FFFF80" "ground 511 5 #FFFF80" "ground 450 100 #FFFF80" "ground 5 600 #FFFF80" \
    "ground 505 630 #FFFF80" \
    "button-face-strip 512 0 #EFEFEF" "button-face-strip 512 320 #EFEFEF" "button-face-strip 512 642 #EFEFEF"
# The picture lies unscaled at the top-left corner: above and below the title's
# band the screen is the picture, pixel for pixel.
picture=$source_dir/assets/splash.bmp
convert "$picture" "$work_dir/picture.png"
differing() { # Y HEIGHT: pixels of the band that differ from the picture
    crop splash "$sx" $((sy + $1)) 512 "$2" shown-band
    convert "$work_dir/picture.png" -crop "512x$2+0+$1" +repage "$work_dir/picture-band.png"
    compare -metric AE "$work_dir/shown-band.png" "$work_dir/picture-band.png" null: 2>&1
}
expect_equal "above the title's band the screen is the picture (differing pixels)" 0 "$(differing 0 232)"
expect_equal "below the title's band the screen is the picture (differing pixels)" 0 "$(differing 417 226)"
band_area=$((512 * 185))
title_pixels=$(differing 232 185)
expect_between "the title is drawn over the band (differing pixels)" 2000 $((band_area / 2)) "$title_pixels"
crop splash "$sx" $((sy + 232)) 513 185 title-band
read -r red w h x y <<<"$(colour_pixels title-band "#FF0000")"
expect_between "the title is red (pure red pixels in the band)" 1000 "$band_area" "$red"
expect_between "the title starts at the left (its leftmost red pixel, px)" 0 20 "$x"
expect_between "the picture shows around the title (band pixels still the picture, %)" 50 99 \
    $(( 100 * (band_area - title_pixels) / band_area ))

# ---- clicks and keys do not shorten the four seconds

click "$splash" 100 100 256 300 400 500 512 642 20 250
press_keys "$splash" Escape Return space x
sleep 0.2
expect_equal "the splash still shows after clicks and keys" IsViewable "$(map_state "$splash")"
expect_equal "the program still runs after clicks and keys" running \
    "$(process_running "$program_pid" && echo running || echo ended)"

wait_until 10 is_unmapped "$splash" || fatal "the splash did not unmap within 10 s"
expect_between "the splash unmaps no sooner than 3.5 s after start (ms)" 3500 8000 "$(ms_since "$program_started_us")"
expect_between "the splash unmaps within 5 s of showing (ms)" 3000 5000 "$(ms_since "$splash_seen_us")"

# ---- the hand-over

wait_for_new_window 10 "$splash" || fatal "the quiz window did not map within 10 s of the splash"
quiz=$window
quiz_hex=$(hex_id "$quiz")
expect_equal "the quiz window maps after it" "\"$APP_TITLE\"" "$(property "$quiz" _NET_WM_NAME)"
expect_equal "the splash stays, unmapped" IsUnMapped "$(map_state "$splash")"
sleep 1
expect_equal "the splash is still unmapped a second later" IsUnMapped "$(map_state "$splash")"
expect_equal "the only windows showing are the quiz" "$quiz" "$(new_visible_windows "$program_pid")"
# The server's record: one splash, mapped once; the quiz window is created
# only after the splash has unmapped.
events=$(window_events)
expect_equal "one splash-sized window in the run" 1 "$(grep -c "^CreateNotify .* ${SPLASH_WIDTH}x${SPLASH_HEIGHT}\$" <<<"$events")"
expect_equal "the splash is mapped once" 1 "$(grep -c "^MapNotify $splash_hex\$" <<<"$events")"
expect_equal "order: splash maps, splash unmaps, quiz created" \
    "MapNotify $splash_hex|UnmapNotify $splash_hex|CreateNotify $quiz_hex" \
    "$(grep -E "^(MapNotify|UnmapNotify) $splash_hex\$|^CreateNotify $quiz_hex " <<<"$events" | cut -d' ' -f1,2 | paste -sd'|')"

# ---- the end, by the far corner of the hidden exit

click "$quiz" 1015 40
if wait_for_exit 5; then
    expect_equal "a click in the hidden exit's far corner ends the program with status" 0 "$exit_status"
else
    fail "a click in the hidden exit's far corner ends the program within 5 s"
fi
finish_test
