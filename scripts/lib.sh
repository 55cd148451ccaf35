# Sourced by the scripts: a work folder, a private virtual display, the tools they need and one
# cleanup at exit for all of it, and the questions they ask of dpkg. Sourcing it only defines
# these; the first call that leaves something to clean up sets the exit trap.
#
#   make_work_dir                 sets work to a new temporary folder, removed at exit
#   kill_at_exit NAME...          at exit, kills the process whose id the variable NAME then
#                                 holds (empty: nothing to kill); e.g. kill_at_exit game_pid
#   run_at_exit COMMAND...        at exit, runs COMMAND (after the kills, before the removals)
#   start_private_xvfb [WxH]      starts Xvfb on a free display, killed at exit; sets xvfb_pid
#                                 and DISPLAY
#   start_window_manager          starts openbox on DISPLAY, killed at exit, and waits until it
#                                 manages the screen; sets wm_pid
#   require_command CMD PACKAGE   fails clearly when CMD is missing
#   find_faketime_lib             sets faketime_lib to libfaketime.so.1 where the system put it
#   wait_for_window PID PATTERN   sets window to the visible window so named, failing when PID
#                                 ends first or none shows within 20 s
#   package_installed PACKAGE     succeeds when dpkg has PACKAGE installed and configured
#   as_root COMMAND...            runs COMMAND as root, through sudo when not root already
#   fail MESSAGE                  says "FAIL: MESSAGE" on stderr and exits with 1
#
# A tool the tests need is installed by `bash scripts/deps.sh test`; a missing one is a failure,
# never a skip.

lib_pid_vars=()
lib_exit_commands=()
lib_dirs=()

lib_at_exit() {
  local name pid command
  for name in "${lib_pid_vars[@]}"; do
    pid=${!name:-}
    if [ -n "$pid" ] && kill "$pid" 2>/dev/null; then
      wait "$pid" 2>/dev/null || true
    fi
  done
  for command in "${lib_exit_commands[@]}"; do
    eval "$command" || true
  done
  if [ ${#lib_dirs[@]} -gt 0 ]; then
    rm -rf "${lib_dirs[@]}"
  fi
}

lib_trap_exit() {
  trap lib_at_exit EXIT
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

make_work_dir() {
  lib_trap_exit
  work=$(mktemp -d "${TMPDIR:-/tmp}/tarvello.XXXXXX")
  lib_dirs+=("$work")
}

kill_at_exit() {
  lib_trap_exit
  lib_pid_vars+=("$@")
}

run_at_exit() {
  lib_trap_exit
  lib_exit_commands+=("$(printf '%q ' "$@")")
}

# Only this exact status counts: a package that is half installed, unpacked but not configured,
# or removed with its configuration files left has another, and needs installing again.
package_installed() {
  [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]
}

# sudo clears the environment, so settings such as DEBIAN_FRONTEND go through env after it.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  else
    sudo "$@"
  fi
}

require_command() {
  command -v "$1" >/dev/null ||
    fail "$1 is missing: install the Debian package $2 (bash scripts/deps.sh test installs every tool the tests need)"
}

find_faketime_lib() {
  faketime_lib=
  if command -v dpkg >/dev/null; then
    faketime_lib=$(dpkg -L libfaketime 2>/dev/null | grep -m 1 '/libfaketime\.so\.1$' || true)
  fi
  if [ -z "$faketime_lib" ]; then
    local candidate
    for candidate in /usr/lib/*/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1 \
                     /usr/local/lib/faketime/libfaketime.so.1; do
      [ -e "$candidate" ] && { faketime_lib=$candidate; break; }
    done
  fi
  [ -n "$faketime_lib" ] && [ -e "$faketime_lib" ] ||
    fail "libfaketime.so.1 is missing: install the Debian package libfaketime (bash scripts/deps.sh test)"
}

# Starts Xvfb on a free display number (Xvfb picks it and writes it to fd 3) and points DISPLAY
# at it. -noreset: the server would otherwise reset whenever its last client leaves, and refuse
# the next program for a moment. Needs the work folder (make_work_dir) for its log.
start_private_xvfb() {
  local size=${1:-1024x768}
  require_command Xvfb xvfb
  : "${work:?start_private_xvfb needs make_work_dir first}"
  rm -f "$work/display"
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  [[ " ${lib_pid_vars[*]} " == *" xvfb_pid "* ]] || kill_at_exit xvfb_pid
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  if [ ! -s "$work/display" ]; then
    cat "$work/xvfb.log" >&2
    fail "Xvfb did not start"
  fi
  export DISPLAY=":$(cat "$work/display")"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  # A private display has no session bus. Without an address, libdbus tries to start one through
  # the X server and leaks a buffer doing so, which the sanitizer build would report as ours.
  export DBUS_SESSION_BUS_ADDRESS=disabled:
}

# A small window manager, for what only a real one shows: frames, and where it puts new windows.
# It manages the screen once the root window names its check window.
start_window_manager() {
  require_command openbox openbox
  require_command xprop x11-utils
  : "${DISPLAY:?start_window_manager needs a display (start_private_xvfb)}"
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  [[ " ${lib_pid_vars[*]} " == *" wm_pid "* ]] || kill_at_exit wm_pid
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
  done
  cat "$work/openbox.log" >&2
  fail "openbox did not start"
}

# Sets window to the first visible window whose name matches the pattern, failing when the process
# ends first or when none appears within 20 s.
wait_for_window() {
  local pid=$1 name=$2
  window=
  for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && return 0
    kill -0 "$pid" 2>/dev/null || fail "the program ended without showing its window $name"
    sleep 0.1
  done
  fail "no window $name appeared"
}
