#!/usr/bin/env bash
# The installer and uninstaller under Wine, as a player meets them: a silent install started from its
# Start-menu entry, uninstalled while the game runs; an install moved to another folder with /D=; the
# folders an install made taken away with it, and no others; then the installer's own pages, clicked
# through as a player does, to the game started from its finish page, in English and, on a Japanese
# system, in Japanese.
# Usage: install_round_trip.sh BUILD_DIR   (inside tests/wine/session, after the target windows_packages)
set -euo pipefail
build=$(realpath "$1")
run=$build/wine-run
prefix=$build/wine-prefix
drive=$prefix/drive_c
setup=$(ls "$build"/parukemu2-*-setup.exe)
version=$(basename "$setup" | sed 's/parukemu2-\(.*\)-setup.exe/\1/')
caption="ぱるけむ2 ver$version"
default="$drive/Program Files/parukemu2"
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/ぱるけむ2.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\parukemu2'
files=(parukemu2.exe IPA_Font_License_Agreement_v1.0.txt LICENSE.txt README.txt uninstall.exe)
# Wine turns the command line's Japanese into UTF-16 through the locale.
export LC_ALL=C.UTF-8
fail() { echo "FAIL: $*"; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# /D= must stand unquoted at the end of the installer's command line, which Wine's own quoting of an
# argument with a space would break: cmd passes the line as it is.
install() {  # [WINDOWS_FOLDER]
  local line="$(winepath_of "$setup") /S"
  [[ -n ${1:-} ]] && line+=" /D=$1"
  "$run" cmd /c "$line" >/dev/null 2>&1 || fail "the installer ended with $?"
}
winepath_of() { echo "Z:${1//\//\\}"; }
uninstall() {  # FOLDER
  "$run" "$1/uninstall.exe" /S >/dev/null 2>&1 || fail "the uninstaller ended with $?"
  # It goes on from a copy of itself: the folder goes a moment later.
  for _ in $(seq 100); do [[ -e $1 ]] || break; sleep 0.1; done
  [[ -e $1 ]] && fail "left behind in $1: $(ls -A "$1")"
  [[ -e $shortcut ]] && fail "the Start-menu entry is left"
  "$run" reg query "$key" >/dev/null 2>&1 && fail "the Apps & features entry is left"
  return 0
}
installed_in() {  # FOLDER
  for file in "${files[@]}"; do [[ -f $1/$file ]] || fail "$file is not installed in $1"; done
  [[ $(ls -A "$1" | wc -l) == "${#files[@]}" ]] || fail "more than its files in $1: $(ls -A "$1")"
  [[ -f $shortcut ]] || fail "no Start-menu entry"
  "$run" reg query "$key" /v DisplayVersion 2>/dev/null | grep -q "$version" || fail "no entry in Apps & features"
  "$run" reg query "$key" /v EstimatedSize 2>/dev/null | grep -q REG_DWORD || fail "no size in Apps & features"
}
window_named() {  # NAME_REGEX: the first window of that name once one shows, within 10 s
  local window=""
  for _ in $(seq 100); do
    window=$(xdotool search --name "$1" 2>/dev/null | head -n1) && [[ -n $window ]] && break
    sleep 0.1
  done
  echo "$window"
}
game_window() { window_named "^$caption\$"; }
texts_of() {  # CAPTION: what the windows whose caption starts so and their controls read, a line each
  local out=$scratch/texts
  rm -f "$out"
  "$run" "$build/tests/window_texts.exe" "$1" "$(winepath_of "$out")" >/dev/null 2>&1 || true
  cat "$out" 2>/dev/null || true
}
gone_within() {  # PID SECONDS
  for _ in $(seq $(($2 * 10))); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  return 1
}

install
installed_in "$default"
# The uninstaller is written when installing: its icon is the game's too.
/usr/bin/python3 "$(dirname "$0")/package_facts.py" "$(dirname "$0")/../../resources/parukemu2.ico" \
  "$default/parukemu2.exe" "$(ls "$build"/parukemu2-*-windows-x64.zip)" "$default/uninstall.exe" || fail "the installed files"
echo "installed: its files and nothing else, a Start-menu entry, an Apps & features entry with version $version"

# Started from the Start menu's entry, then uninstalled under it: the game is closed, nothing stays.
"$run" start /wait /unix "$shortcut" >/dev/null 2>&1 &
started=$!
[[ -n $(game_window) ]] || fail "the game did not open from its Start-menu entry"
uninstall "$default"
gone_within $started 10 || fail "the uninstaller left the game running"
echo "started from the Start menu; uninstalled while it ran: the game closed, nothing left"

# Installed again, then to another folder: one copy stays, in the new folder, with its one entry; the
# folders the second install made go with it, C:\ stays.
install
install 'C:\Games\ぱるけむ 2'
moved="$drive/Games/ぱるけむ 2"
[[ -e $default ]] && fail "the first install is left in $default: $(ls -A "$default")"
installed_in "$moved"
"$run" reg query "$key" /v UninstallString 2>/dev/null | grep -q 'C:\\Games\\' || fail "the entry does not name C:\\Games"
uninstall "$moved"
[[ -e $drive/Games ]] && fail "C:\\Games, made by the install, is left"
# A folder that was there before the install stays, empty or not.
mkdir -p "$drive/Kept"
install 'C:\Kept\parukemu2'
uninstall "$drive/Kept/parukemu2"
[[ -d $drive/Kept ]] || fail "C:\\Kept, there before the install, was removed"
rmdir "$drive/Kept"
echo "moved to another folder: the first copy removed; uninstalled: the folders it made removed, the others kept"

# The pages, in English here (the system speaks neither language of the installer's): Cancel asks first;
# No goes back; Next, Install, then Finish with "Start ぱるけむ2 now" ticked starts the game.
"$run" "$setup" >/dev/null 2>&1 &
installer=$!
pages=$(window_named "^$caption Setup\$")
[[ -n $pages ]] || fail "no installer window titled '$caption Setup'"
sleep 1
welcome=$(texts_of "$caption Setup")
grep -q "Welcome" <<<"$welcome" || fail "no welcome page: $welcome"
xdotool windowactivate --sync "$pages" key Escape
asked=""
for _ in $(seq 50); do
  (($(xdotool search --name "^$caption Setup\$" 2>/dev/null | wc -l) > 1)) && asked=yes && break
  sleep 0.1
done
[[ -n $asked ]] || fail "Cancel quit without asking"
xdotool key n  # No: stay
sleep 1
kill -0 $installer 2>/dev/null || fail "No to 'quit?' quit the installer"
xdotool windowactivate --sync "$pages" key Return  # Next
sleep 1
folder=$(texts_of "$caption Setup")
grep -qi "nullsoft" <<<"$folder" && fail "the footer names the installer's maker: $folder"
grep -qx "$caption *" <<<"$folder" || fail "the footer does not name the game: $folder"
xdotool windowactivate --sync "$pages" key Return  # Install
for _ in $(seq 100); do [[ -f $default/uninstall.exe ]] && break; sleep 0.1; done
sleep 1
grep -qx "Start ぱるけむ2 now" <<<"$(texts_of "$caption Setup")" || fail "the finish page offers no 'Start ぱるけむ2 now'"
xdotool windowactivate --sync "$pages" key Return
gone_within $installer 10 || fail "the installer did not end on its finish page"
window=$(game_window)
[[ -n $window ]] || fail "the finish page did not start the game"
installed_in "$default"
echo "the pages: Cancel asks, then welcome, folder, finish, and the game started from the finish page"

# Uninstalled by the player while the game runs: asked to close it, and once it is closed, Retry goes on.
"$run" "$default/uninstall.exe" >/dev/null 2>&1 &
pages=$(window_named "^$caption Uninstall")
[[ -n $pages ]] || fail "no uninstaller window titled '$caption Uninstall'"
sleep 1
xdotool windowactivate --sync "$pages" key Return  # Uninstall
asked=""
for _ in $(seq 50); do
  grep -q "is running" <<<"$(texts_of "$caption Uninstall")" && asked=yes && break
  sleep 0.2
done
[[ -n $asked ]] || fail "the uninstaller did not ask to close the running game"
[[ -f $default/parukemu2.exe ]] || fail "the program went before the game was closed"
xdotool windowactivate --sync "$window" key alt+F4
sleep 1
box=$(xdotool search --name "^$caption Uninstall" 2>/dev/null | tail -n1)
xdotool windowactivate --sync "$box" key Return  # Retry
for _ in $(seq 100); do [[ -e $default ]] || break; sleep 0.1; done
[[ -e $default ]] && fail "left behind after Retry: $(ls -A "$default")"
sleep 1
pages=$(xdotool search --name "^$caption Uninstall" 2>/dev/null | head -n1)
[[ -n $pages ]] && xdotool windowactivate --sync "$pages" key Return  # Close
[[ -e $shortcut ]] && fail "the Start-menu entry is left"
"$run" reg query "$key" >/dev/null 2>&1 && fail "the Apps & features entry is left"
echo "uninstalled while the game ran: asked to close it, then Retry removed everything"

# On a Japanese system the pages are Japanese; Cancel asks there too, and Yes quits.
locales=$scratch/locales
mkdir -p "$locales"
localedef -i ja_JP -c -f UTF-8 "$locales/ja_JP.UTF-8" || fail "no Japanese locale to run the installer in"
LOCPATH=$locales LC_ALL=ja_JP.UTF-8 "$run" "$setup" >/dev/null 2>&1 &
installer=$!
pages=$(window_named "^$caption セットアップ\$")
[[ -n $pages ]] || fail "no installer window titled '$caption セットアップ' on a Japanese system"
sleep 1
xdotool windowactivate --sync "$pages" key Escape
sleep 1
xdotool key y  # はい: quit
gone_within $installer 10 || fail "Yes to 'quit?' did not quit the installer"
[[ -e $default ]] && fail "a cancelled install left $default"
echo "on a Japanese system: the pages in Japanese, Cancel asks, Yes quits and installs nothing"
