#!/usr/bin/env bash
# Installs the build into scratch directories, validates what a desktop and a distribution need, checks the
# Debian package with lintian, and runs the program's command line with no display.
# Usage: check_install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
id=org.example.parukemu2

# A distribution's prefix puts the game with the games, any other prefix in bin/.
DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
root="$scratch/root/usr"
[[ -x $root/games/parukemu2 && ! -e $root/bin ]] || fail "not installed as usr/games/parukemu2"
DESTDIR="$scratch/local" cmake --install "$build" --prefix /usr/local >/dev/null
[[ -x $scratch/local/usr/local/bin/parukemu2 ]] || fail "not installed as bin/parukemu2 under /usr/local"

desktop-file-validate "$root/share/applications/$id.desktop" || fail "desktop entry"
# The desktop entry starts the game where it was put, whether the desktop's PATH holds that place or not.
grep -qx "Exec=/usr/games/parukemu2" "$root/share/applications/$id.desktop" || fail "Exec under /usr"
grep -qx "Exec=/usr/local/bin/parukemu2" "$scratch/local/usr/local/share/applications/$id.desktop" ||
  fail "Exec under /usr/local"
appstreamcli validate --no-net --pedantic "$root/share/metainfo/$id.metainfo.xml" || fail "metainfo"
for size in 16 32 48 64; do
  png=$root/share/icons/hicolor/${size}x${size}/apps/$id.png
  file "$png" | grep -q "PNG image data, $size x $size" || fail "icon at $size: $(file "$png")"
done
grep -q '<svg' "$root/share/icons/hicolor/scalable/apps/$id.svg" || fail "no scalable icon"

# The manual page renders without a warning and names the version the build was made with.
man=$root/share/man/man6/parukemu2.6.gz
warnings=$(MANWIDTH=80 man --warnings -l "$man" 2>&1 >/dev/null)
[[ -z $warnings ]] || fail "man page warnings: $warnings"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
MANWIDTH=80 man -l "$man" 2>/dev/null | grep -q "parukemu2 $version" || fail "man page lacks version $version"

# The command line, with no display at all: help and version on standard output, errors on standard error.
game=$root/games/parukemu2
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" >"$scratch/out" 2>"$scratch/err"; }
expect() {  # expect STATUS STREAM-THAT-MUST-HAVE-TEXT PATTERN -- COMMAND...
  local status=$1 stream=$2 pattern=$3 silent
  shift 4
  set +e; run "$@"; local got=$?; set -e
  ((got == status)) || fail "$* exited $got, not $status: $(cat "$scratch/err")"
  grep -qE "$pattern" "$scratch/$stream" || fail "$*: '$pattern' not on std$stream: $(cat "$scratch/$stream")"
  silent=$([[ $stream == out ]] && echo err || echo out)
  [[ ! -s $scratch/$silent ]] || fail "$*: unexpected std$silent: $(cat "$scratch/$silent")"
}
expect 0 out "^parukemu2 $version\$" -- "$game" --version
expect 0 out "Usage: parukemu2" -- "$game" --help
grep -q "swap the two cards" "$scratch/out" || fail "--help lists no keys"
expect 2 err "Unknown option 'bogus'" -- "$game" --bogus
grep -q -- "--help" "$scratch/err" || fail "a bad option gives no hint"
expect 1 err "^parukemu2: cannot open a window: no display \(DISPLAY and WAYLAND_DISPLAY are not set\)\$" -- "$game"
expect 1 err "^parukemu2: cannot open a window: cannot reach the display :97\$" -- env DISPLAY=:97 "$game"
# A platform forced on the toolkit without its display: the same one line, not the toolkit's abort.
expect 1 err "^parukemu2: cannot open a window: no display \(DISPLAY is not set\)\$" -- env QT_QPA_PLATFORM=xcb "$game"
expect 1 err "^parukemu2: cannot open a window: no display \(DISPLAY is not set\)\$" -- "$game" -platform xcb
expect 1 err "^parukemu2: cannot open a window: cannot reach the display :97\$" -- env DISPLAY=:97 QT_QPA_PLATFORM=xcb "$game"
expect 1 err "^parukemu2: cannot open a window: no display \(WAYLAND_DISPLAY is not set\)\$" -- "$game" -platform wayland
# The toolkit's own options, as a session manager's restart passes them: listed, and the game starts.
expect 0 out " -+session <id>" -- "$game" --help-all
grep -q -- "--reverse" "$scratch/out" || fail "--help-all does not list the toolkit's options"
set +e
HOME=$scratch/session-home QT_QPA_PLATFORM=offscreen timeout 2 "$game" -session 10d3a5b7c -reverse -style Fusion \
  >"$scratch/out" 2>"$scratch/err"
status=$?
set -e
((status == 124)) || fail "the game did not start with the toolkit's options (status $status): $(cat "$scratch/err")"

# With none of the game's faces installed, one warning names the package, and the game runs on.
mkdir -p "$scratch/fonts"
cat >"$scratch/fonts/fonts.conf" <<CONF
<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$scratch/fonts</dir><cachedir>$scratch/fonts/cache</cachedir></fontconfig>
CONF
set +e
FONTCONFIG_FILE=$scratch/fonts/fonts.conf QT_QPA_PLATFORM=offscreen HOME=$scratch timeout 3 "$game" \
  >"$scratch/out" 2>"$scratch/err"
status=$?
set -e
((status == 124)) || fail "without the fonts the game did not run on (status $status): $(cat "$scratch/err")"
[[ $(grep -c "install the package fonts-ipafont-gothic" "$scratch/err") == 1 ]] ||
  fail "no single warning about the fonts: $(cat "$scratch/err")"

# The Debian package: lintian-clean, with the files a distribution expects.
(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null) || fail "cpack"
deb=$(ls "$scratch"/parukemu2_*.deb)
lintian --fail-on error,warning --tag-display-limit 0 "$deb" 2>&1 | grep -v "running with root privileges" || true
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >/dev/null 2>&1 || fail "lintian"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-ipafont-gothic libqt6widgets6 libc6; do
  grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "package version is not $version"
contents=$(dpkg-deb -c "$deb")
for path in usr/games/parukemu2 usr/share/man/man6/parukemu2.6.gz usr/share/doc/parukemu2/copyright \
            usr/share/doc/parukemu2/changelog.gz usr/share/applications/$id.desktop \
            usr/share/icons/hicolor/scalable/apps/$id.svg; do
  grep -q " \./$path\$" <<<"$contents" || fail "$path not packaged"
done
if ((EUID == 0)); then
  apt-get install --simulate "$deb" >/dev/null || fail "apt-get cannot resolve the package's dependencies"
fi

# Playing needs neither Google Test nor Google Benchmark: hidden, the configure leaves tests and benchmarks out.
cmake -S "$source" -B "$scratch/play" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$scratch/configure.log" 2>&1 || fail "play-only configure: $(tail "$scratch/configure.log")"
grep -q "Google Test not found: the tests are left out" "$scratch/configure.log" || fail "tests not reported as left out"
[[ ! -e $scratch/play/tests && ! -e $scratch/play/bench ]] || fail "tests or benchmarks configured without their libraries"
echo "install check passed: $deb ($depends)"
