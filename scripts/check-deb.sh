#!/usr/bin/env bash
# Builds the Debian package from a configured and built build folder, checks its desktop entry
# and AppStream metainfo, installs it, starts the installed game the way a desktop does (in the
# entry's working directory, on a private Xvfb display), closes it from its menu, removes the
# package and checks that nothing of it is left.
# Usage: scripts/check-deb.sh <build folder>
set -euo pipefail
build=$(cd "${1:?usage: check-deb.sh <build folder>}" && pwd)
package=tarvello
entry=/usr/share/applications/org.tarvello.tarvello.desktop
metainfo=/usr/share/metainfo/org.tarvello.tarvello.metainfo.xml

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
  echo "SKIP: $package is already installed on this machine; the check installs and removes it, so"
  echo "      it leaves an existing installation alone. Remove it first to run the check."
  exit 0
fi

work=$(mktemp -d)
xvfb_pid=
game_pid=
installed=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  if [ -n "$installed" ]; then "${sudo[@]}" dpkg --purge "$package" >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "-- building the package"
(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/${package}_*.deb)
echo "   $(basename "$deb")"

echo "-- checking its contents"
dpkg-deb -x "$deb" "$work/root"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 fonts-ipafont-gothic; do
  [[ "$depends" == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
desktop-file-validate "$work/root$entry" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$work/root$metainfo" >/dev/null || {
  appstreamcli validate --no-net "$work/root$metainfo"; fail "the metainfo does not validate"; }
for size in 32 48 64 128 256; do
  [ -f "$work/root/usr/share/icons/hicolor/${size}x${size}/apps/tarvello.png" ] || fail "no ${size}x${size} icon"
done

echo "-- installing"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
installed=yes
files=$(dpkg -L "$package")

exec_line=$(sed -n 's/^Exec=//p' "$entry")
exec_path=${exec_line//\"/}
workdir=$(sed -n 's/^Path=//p' "$entry")
[ -x "$exec_path" ] || fail "the entry's program $exec_path is not there"
[ -f "$workdir/Card.dat" ] || fail "the entry's working directory $workdir holds no Card.dat"

echo "-- starting the installed game from its desktop entry"
command -v Xvfb >/dev/null || fail "Xvfb is needed to start the game"
source "$(dirname "$0")/private-xvfb.sh"
start_private_xvfb "$work"
(cd "$workdir" && exec "$exec_path") &
game_pid=$!
window=
for _ in $(seq 200); do
  window=$(xdotool search --onlyvisible --name '^Tarvello$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended without showing its window"
  sleep 0.1
done
[ -n "$window" ] || fail "no window appeared"
[[ "$(xprop -id "$window" _NET_WM_WINDOW_TYPE)" != *DIALOG* ]] || fail "a message box came up instead of the game"
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "   window ${WIDTH}x${HEIGHT} at ${X},${Y}"

echo "-- closing it from its menu"
# The first menu of the bar, then its only entry; tried again if a busy machine lost the input.
for _ in 1 2 3; do
  xdotool mousemove "$((X + 20))" "$((Y + 10))" click 1
  sleep 0.5
  xdotool key Down Return
  for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break 2; sleep 0.1; done
  xdotool key Escape Escape  # close a menu left open before trying again
done
kill -0 "$game_pid" 2>/dev/null && fail "the game is still running after ファイル > 終了"
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 0 ] || fail "the game ended with exit code $status"

echo "-- removing"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq "$package" >/dev/null
installed=
if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'installed'; then
  fail "$package is still installed"
fi
left=()
while IFS= read -r path; do
  [ -f "$path" ] && left+=("$path")
done <<<"$files"
[ -d /usr/share/tarvello ] && left+=(/usr/share/tarvello)
[ ${#left[@]} -eq 0 ] || fail "left behind: ${left[*]}"
echo "-- the package builds, validates, installs, starts, closes and removes cleanly"
