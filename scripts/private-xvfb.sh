# Sourced by the scripts that run the real program on a virtual display of their own.
#
# start_private_xvfb <work folder> [WIDTHxHEIGHT]
# Starts Xvfb on a free display number (Xvfb picks it and writes it to fd 3), points DISPLAY at
# it and sets xvfb_pid; the caller kills the server. -noreset: the server would otherwise reset
# whenever its last client leaves, and refuse the next program for a moment.
start_private_xvfb() {
  local work=$1 size=${2:-1024x768}
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  if [ ! -s "$work/display" ]; then
    echo "FAIL: Xvfb did not start" >&2
    cat "$work/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$(cat "$work/display")"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  # A private display has no session bus. Without an address, libdbus tries to start one through
  # the X server and leaks a buffer doing so, which the sanitizer build would report as ours.
  export DBUS_SESSION_BUS_ADDRESS=disabled:
}
