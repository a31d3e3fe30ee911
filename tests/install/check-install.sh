#!/usr/bin/env bash
# Installs the build into a temporary root and builds its Debian packages, then checks what an
# installation holds: the programs, the desktop entry and metainfo (validated), the icons, the
# service's unit (verified) and the packages' control fields.
set -euo pipefail
build="$1"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$root/usr" >/dev/null
for file in bin/tessaly bin/tessaly-cli share/applications/app.tessaly.Tessaly.desktop \
  share/metainfo/app.tessaly.Tessaly.metainfo.xml share/icons/hicolor/scalable/apps/app.tessaly.Tessaly.svg; do
  [ -f "$root/usr/$file" ] || fail "missing $file"
done
for size in 16 22 24 32 48 64 128 256 512; do
  [ -f "$root/usr/share/icons/hicolor/${size}x${size}/apps/app.tessaly.Tessaly.png" ] || fail "missing ${size}px icon"
done
[ -x "$root/usr/bin/tessaly" ] || fail "tessaly is not executable"
grep -qx 'MimeType=x-scheme-handler/tessaly;' "$root/usr/share/applications/app.tessaly.Tessaly.desktop" ||
  fail "the desktop entry does not handle tessaly: links"
desktop-file-validate "$root/usr/share/applications/app.tessaly.Tessaly.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/app.tessaly.Tessaly.metainfo.xml" >/dev/null ||
  fail "metainfo does not validate"
if [ -f "$root/usr/bin/tessaly-cloud" ]; then
  # Verified where it was installed: the unit names the program by its packaged path.
  mkdir "$root/unit"
  sed "s|/usr/bin/tessaly-cloud|$root/usr/bin/tessaly-cloud|" "$root/usr/lib/systemd/system/tessaly-cloud.service" \
    >"$root/unit/tessaly-cloud.service"
  # It reports what it cannot read without failing: any report fails here.
  report="$(systemd-analyze verify "$root/unit/tessaly-cloud.service" 2>&1)" || fail "$report"
  [ -z "$report" ] || fail "$report"
fi

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$root/packages" >/dev/null
program="$(ls "$root/packages/"tessaly_*.deb)"
depends="$(dpkg-deb -f "$program" Depends)"
for needed in libqt6widgets6 libqt6core6 libsqlite3-0 libopencc-data; do
  [[ "$depends" == *"$needed"* ]] || fail "tessaly does not depend on $needed: $depends"
done
contents() { dpkg-deb -c "$1" | awk '{print $6}'; }
[[ "$(contents "$program")" == *"./usr/bin/tessaly-cli"* ]] || fail "tessaly-cli not packaged"
if [ -f "$root/usr/bin/tessaly-cloud" ]; then
  cloud="$(ls "$root/packages/"tessaly-cloud_*.deb)"
  for needed in adduser libpqxx libmicrohttpd; do
    [[ "$(dpkg-deb -f "$cloud" Depends)" == *"$needed"* ]] || fail "tessaly-cloud does not depend on $needed"
  done
  files="$(contents "$cloud")"
  [[ "$files" == *"./usr/lib/systemd/system/tessaly-cloud.service"* ]] || fail "unit not packaged"
  # The settings are written by the package's own script, never shipped readable by all.
  [[ "$files" != *"./etc/"* ]] || fail "a file under /etc is shipped"
  [[ "$(dpkg-deb -I "$cloud" postinst)" == *"chmod 0600"* ]] || fail "the settings are not kept private"
fi
echo "install tree and packages checked"
