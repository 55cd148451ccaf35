# Sourced by the scripts that run under a window manager (start_window_manager in scripts/lib.sh):
# where a window and its frame stand on screen, read from the X server.
#
#   client_geometry WINDOW   sets client_x, client_y, client_width, client_height: the window's own
#                            area on screen, without the frame
#   frame_geometry WINDOW    sets frame_x, frame_y, frame_width, frame_height: the window with the
#                            frame the window manager put around it (_NET_FRAME_EXTENTS); with
#                            no_window_manager=1 there is none, and the frame is the window
#   wait_for_frame WINDOW    waits until the window manager has framed the window and its place
#                            has settled (fails after 10 s)

client_geometry() {
  local info
  info=$(xwininfo -id "$1" 2>/dev/null) || return 1
  client_x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  client_y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  client_width=$(awk '/^ *Width:/ {print $2}' <<<"$info")
  client_height=$(awk '/^ *Height:/ {print $2}' <<<"$info")
}

frame_geometry() {
  client_geometry "$1" || return 1
  local extents left right top bottom
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ' ')
  [ "${no_window_manager:-0}" = 1 ] && extents=0,0,0,0
  [ -n "$extents" ] || return 1
  IFS=, read -r left right top bottom <<<"$extents"
  frame_x=$((client_x - left))
  frame_y=$((client_y - top))
  frame_width=$((client_width + left + right))
  frame_height=$((client_height + top + bottom))
}

wait_for_frame() {
  local before= now
  for _ in $(seq 100); do
    if frame_geometry "$1"; then
      now="$frame_x $frame_y $frame_width $frame_height"
      [ "$now" = "$before" ] && return 0
      before=$now
    fi
    sleep 0.1
  done
  fail "the window $1 was never framed, or it never stopped moving"
}
