#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR, validates what a desktop needs, and checks the Debian package.
# Usage: check_install.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
root="$scratch/root/usr"
id=org.example.parukemu2

[[ -x $root/bin/parukemu2 ]] || fail "no executable in bin/"
desktop-file-validate "$root/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net --pedantic "$root/share/metainfo/$id.metainfo.xml" || fail "metainfo"
for size in 16 32 48 64; do
  png=$root/share/icons/hicolor/${size}x${size}/apps/$id.png
  file "$png" | grep -q "PNG image data, $size x $size" || fail "icon at $size: $(file "$png")"
done

(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null) || fail "cpack"
deb=$(ls "$scratch"/parukemu2_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-ipafont-gothic libqt6widgets6 libc6; do
  grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
contents=$(dpkg-deb -c "$deb")
grep -q "./usr/share/applications/$id.desktop" <<<"$contents" || fail "desktop entry not packaged"
if ((EUID == 0)); then
  apt-get install --simulate "$deb" >/dev/null || fail "apt-get cannot resolve the package's dependencies"
fi
echo "install check passed: $deb ($depends)"
