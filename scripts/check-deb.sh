#!/usr/bin/env bash
# Builds the Debian package from a configured and built build folder, checks it with lintian
# (no error, no warning), checks its desktop entry, AppStream metainfo, icons, programs and manual
# pages, installs it, asks the installed tarvello-odds for the best hold of a deal, starts the
# installed game the way a desktop does (in the entry's working directory, on a private Xvfb
# display), closes it from its menu, removes the package and checks that nothing of it is left.
# Usage: scripts/check-deb.sh <build folder>
# Sourced, it only defines require_best_hold, so that a test can feed it answers of its own.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# require_best_hold HOLD ANSWER
# Fails unless ANSWER, the JSON of `tarvello-odds hand --json`, ranks HOLD first. Every hold of
# the hand is listed, so the hold appearing somewhere in the answer proves nothing.
require_best_hold() {
  local expected=$1 answer=$2 first
  first=$(jq -er '.holds[0].hold | strings' <<<"$answer" 2>/dev/null) ||
    fail "tarvello-odds gave no first hold as text: ${answer:0:300}"
  [ "$first" = "$expected" ] || fail "tarvello-odds ranks the hold $first first, not $expected: ${answer:0:300}"
}

[ "${BASH_SOURCE[0]}" = "$0" ] || return 0

build=$(cd "${1:?usage: check-deb.sh <build folder>}" && pwd)
# package, version, app_id, the install folders, icon_sizes, programs and man_pages, as the build
# has them.
facts="$build/packaging/package-facts.sh"
[ -f "$facts" ] || fail "$facts is missing: configure the build folder with the game (TARVELLO_UI on)"
source "$facts"
entry=/usr/share/applications/$app_id.desktop
metainfo=/usr/share/metainfo/$app_id.metainfo.xml

require_command cpack cmake
require_command dpkg-shlibdeps dpkg-dev
require_command lintian lintian
require_command desktop-file-validate desktop-file-utils
require_command appstreamcli appstream
require_command man man-db
require_command xdotool xdotool
require_command xprop x11-utils
require_command jq jq

if package_installed "$package"; then
  fail "$package is already installed on this machine. The check installs and removes the package,
      so it leaves an existing installation alone: remove it first (apt-get purge $package)."
fi

make_work_dir
game_pid=
installed=
kill_at_exit game_pid
purge_if_installed() {
  if [ -n "$installed" ]; then as_root dpkg --purge "$package" >/dev/null 2>&1 || true; fi
}
run_at_exit purge_if_installed

echo "-- building the package"
(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/"${package}_${version}"_*.deb)
echo "   $(basename "$deb")"

echo "-- lintian"
# Info tags are shown for the record; an error or a warning fails the check.
lintian --fail-on error,warning --display-info "$deb" || fail "lintian found errors or warnings"

echo "-- checking its contents"
dpkg-deb -x "$deb" "$work/root"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 fonts-ipafont-gothic; do
  [[ "$depends" == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
desktop-file-validate "$work/root$entry" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$work/root$metainfo" >/dev/null || {
  appstreamcli validate --no-net "$work/root$metainfo"; fail "the metainfo does not validate"; }
grep -q "<release version=\"$version\"" "$work/root$metainfo" || fail "the metainfo has no release $version"
# The trainer's own entry and metainfo.
trainer_entry=/usr/share/applications/$trainer_app_id.desktop
trainer_metainfo=/usr/share/metainfo/$trainer_app_id.metainfo.xml
desktop-file-validate "$work/root$trainer_entry" || fail "the trainer's desktop entry does not validate"
appstreamcli validate --no-net "$work/root$trainer_metainfo" >/dev/null || {
  appstreamcli validate --no-net "$work/root$trainer_metainfo"; fail "the trainer's metainfo does not validate"; }
for size in "${icon_sizes[@]}"; do
  [ -f "$work/root/usr/share/icons/hicolor/${size}x${size}/apps/tarvello.png" ] || fail "no ${size}x${size} icon"
done
for program in "${programs[@]}"; do
  [ -x "$work/root/usr/$games_dir/$program" ] || fail "no program $program"
done
for page in "${man_pages[@]}"; do
  [ -f "$work/root/usr/$man_dir/man${page##*.}/$page.gz" ] || fail "no manual page $page"
done
[ -f "$work/root/usr/$doc_dir/copyright" ] || fail "no copyright file"

echo "-- installing"
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
installed=yes
files=$(dpkg -L "$package")

exec_line=$(sed -n 's/^Exec=//p' "$entry")
exec_path=${exec_line//\"/}
workdir=$(sed -n 's/^Path=//p' "$entry")
[ -x "$exec_path" ] || fail "the entry's program $exec_path is not there"
[ -f "$workdir/Card.dat" ] || fail "the entry's working directory $workdir holds no Card.dat"
for page in "${man_pages[@]}"; do
  man -w "${page##*.}" "${page%.*}" >/dev/null || fail "man does not find the installed page $page"
done

echo "-- asking the installed odds companion for the best hold of a deal"
odds="/usr/$games_dir/tarvello-odds"
[ -x "$odds" ] || fail "the odds companion $odds is not there"
answer=$("$odds" hand --json AS KS QS JS 2D) || fail "tarvello-odds hand failed"
# Keeping the four to a royal flush is the best play here, by far.
require_best_hold 11110 "$answer"

# The program started as game_pid has ended after WHAT, with exit code 0: expect_clean_exit WHO WHAT.
expect_clean_exit() {
  kill -0 "$game_pid" 2>/dev/null && fail "the $1 is still running after $2"
  local status=0
  wait "$game_pid" || status=$?
  game_pid=
  [ "$status" -eq 0 ] || fail "the $1 ended with exit code $status"
}

echo "-- starting the installed game from its desktop entry"
start_private_xvfb
(cd "$workdir" && exec "$exec_path") &
game_pid=$!
wait_for_window "$game_pid" '^Tarvello$'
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
expect_clean_exit game "ファイル > 終了"

echo "-- starting the installed trainer from its desktop entry and quitting it with Ctrl+Q"
trainer_line=$(sed -n 's/^Exec=//p' "$trainer_entry")
trainer_path=${trainer_line//\"/}
[ -x "$trainer_path" ] || fail "the trainer's program $trainer_path is not there"
mkdir -p -m 700 "$work/home/runtime"
(cd "$work/home" && exec env XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config" \
   XDG_RUNTIME_DIR="$work/home/runtime" "$trainer_path") &
game_pid=$!
wait_for_window "$game_pid" '^Tarvello Trainer$'
for _ in 1 2 3; do
  xdotool windowfocus --sync "$window" key ctrl+q 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break 2; sleep 0.1; done
done
expect_clean_exit trainer "Ctrl+Q"

echo "-- removing"
as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq "$package" >/dev/null
installed=
if package_installed "$package"; then
  fail "$package is still installed"
fi
left=()
while IFS= read -r path; do
  [ -f "$path" ] && left+=("$path")
done <<<"$files"
[ -d "/usr/$data_dir" ] && left+=("/usr/$data_dir")
[ ${#left[@]} -eq 0 ] || fail "left behind: ${left[*]}"
echo "-- the package builds, passes lintian, validates, installs, starts, closes and removes cleanly"
