#!/usr/bin/env bash
# The installer round trip under Wine, as a player would take it: a silent install, the game started from
# its Start-menu entry and closed with Alt+F4, a silent uninstall that leaves nothing behind.
# Usage: install_round_trip.sh BUILD_DIR   (inside tests/wine/session, after the target windows_packages)
set -euo pipefail
build=$(realpath "$1")
run=$build/wine-run
prefix=$build/wine-prefix
setup=$(ls "$build"/parukemu2-*-setup.exe)
version=$(basename "$setup" | sed 's/parukemu2-\(.*\)-setup.exe/\1/')
folder="$prefix/drive_c/Program Files/parukemu2"
shortcut="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/ぱるけむ2.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\parukemu2'
fail() { echo "FAIL: $*"; exit 1; }

"$run" "$setup" /S >/dev/null 2>&1 || fail "the installer ended with $?"
for file in parukemu2.exe ipagp.ttf IPA_Font_License.txt LICENSE.txt README.txt uninstall.exe; do
  [[ -f $folder/$file ]] || fail "$file is not installed"
done
[[ -f $shortcut ]] || fail "no Start-menu entry"
"$run" reg query "$key" /v DisplayVersion 2>/dev/null | grep -q "$version" || fail "no entry in Apps & features"
"$run" reg query "$key" /v EstimatedSize 2>/dev/null | grep -q REG_DWORD || fail "no size in Apps & features"
echo "installed: files, Start-menu entry, Apps & features entry with version $version"

# Started from the Start menu's entry; the caption tells the window.
"$run" start /wait /unix "$shortcut" >/dev/null 2>&1 &
started=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --name "^ぱるけむ2 ver$version\$" 2>/dev/null | head -n1) && [[ -n $window ]] && break
  sleep 0.1
done
[[ -n $window ]] || fail "the game did not open from its Start-menu entry"
xdotool windowactivate --sync "$window" key alt+F4
for _ in $(seq 100); do kill -0 $started 2>/dev/null || break; sleep 0.1; done
kill -0 $started 2>/dev/null && fail "Alt+F4 did not end the game"
wait $started || fail "the game ended with status $?"
echo "started from the Start menu, ended by Alt+F4 with status 0"

"$run" "$folder/uninstall.exe" /S >/dev/null 2>&1 || fail "the uninstaller ended with $?"
# It goes on from a copy of itself: the folder goes a moment later.
for _ in $(seq 100); do [[ -e $folder ]] || break; sleep 0.1; done
[[ -e $folder ]] && fail "left behind: $(ls -A "$folder")"
[[ -e $shortcut ]] && fail "the Start-menu entry is left"
"$run" reg query "$key" >/dev/null 2>&1 && fail "the Apps & features entry is left"
echo "uninstalled: nothing left"
