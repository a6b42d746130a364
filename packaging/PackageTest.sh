#!/usr/bin/env bash
# The packages as a player and an operator get them: made by cpack from this build, unpacked into a
# temporary root with dpkg -x, then the installed game runs from outside the source tree and finds
# its files beside it, and the installed server starts from its configuration file and answers
# /healthz. Also the checks a distribution runs: lintian (no error), desktop-file-validate,
# appstreamcli validate, systemd-analyze verify and security.
#   PackageTest.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/rovaro-package-test.XXXXXX)
server_pid=""
cleanup() {
  [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "package test: $*" >&2; exit 1; }

# gzip: the packages' xz takes a minute over the sounds, and this test is about their contents.
(cd "$build" && cpack -G DEB -B "$work/out" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$work/cpack.log" 2>&1) ||
  { tail -20 "$work/cpack.log"; fail "cpack failed"; }
game_deb=$(ls "$work"/out/rovaro_*_amd64.deb)
server_deb=$(ls "$work"/out/rovaro-server_*_amd64.deb)
root=$work/root
dpkg -x "$game_deb" "$root"
dpkg -x "$server_deb" "$root"
for f in usr/games/rovaro usr/games/rovaro-save usr/bin/rovaro-server usr/share/rovaro/assets/settings.json \
         usr/share/applications/com.keldmar.Rovaro.desktop usr/share/metainfo/com.keldmar.Rovaro.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/com.keldmar.Rovaro.svg usr/share/icons/hicolor/512x512/apps/com.keldmar.Rovaro.png \
         usr/share/man/man6/rovaro.6.gz usr/share/man/man1/rovaro-server.1.gz lib/systemd/system/rovaro-server.service \
         etc/rovaro-server/rovaro-server.conf; do
  [ -e "$root/$f" ] || fail "the packages have no /$f"
done
ls "$root"/usr/share/rovaro/generated/Sounds/New_Sound/*.wav >/dev/null || fail "the packages have no sounds"
dpkg-deb -f "$game_deb" Depends | grep -q libsdl2 || fail "the game's dependencies were not computed"

# The game, started from / with nothing of the source tree in its way.
cd /
"$root/usr/games/rovaro" --headless --frames 120 --seed 3 --data-dir "$work/data" --cache-dir "$work/cache" \
  >"$work/game.out" 2>&1 || { tail -20 "$work/game.out"; fail "the installed game failed"; }
grep -q "game files in $root/usr/share/rovaro" "$work/data/log.txt" || fail "the installed game did not use its own files"
if grep -q "resource not found" "$work/data/log.txt"; then grep "resource not found" "$work/data/log.txt"; fail "resources missing"; fi
grep -q "scene loaded" "$work/data/log.txt" || fail "no scene loaded"

# The server, from its configuration file with only the address and the folder changed.
sed -e 's|^listen = .*|listen = 127.0.0.1:0|' -e "s|^data-dir = .*|data-dir = $work/server|" \
  "$root/etc/rovaro-server/rovaro-server.conf" >"$work/server.conf"
"$root/usr/bin/rovaro-server" --config "$work/server.conf" >"$work/server.out" 2>&1 &
server_pid=$!
port=""
for _ in $(seq 600); do
  port=$(sed -n 's|^rovaro-server: listening on https://127\.0\.0\.1:\([0-9]*\)$|\1|p' "$work/server.out")
  [ -n "$port" ] && break
  kill -0 "$server_pid" 2>/dev/null || { cat "$work/server.out"; fail "the installed server stopped"; }
  sleep 0.1
done
[ -n "$port" ] || fail "the installed server did not listen"
[ -f "$work/server/rovaro.sqlite3" ] || ls "$work/server" | grep -q . || fail "the server did not use the configured folder"
status=$(curl -s --cacert "$work/server/cert.pem" -o /dev/null -w '%{http_code}' "https://localhost:$port/healthz")
[ "$status" = 200 ] || fail "/healthz answered $status"
kill "$server_pid"; wait "$server_pid" 2>/dev/null || true; server_pid=""

desktop-file-validate "$root/usr/share/applications/com.keldmar.Rovaro.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/com.keldmar.Rovaro.metainfo.xml" >"$work/appstream.out" 2>&1 ||
  { cat "$work/appstream.out"; fail "appstreamcli validate failed"; }
sed "s|/usr/bin/rovaro-server|$root/usr/bin/rovaro-server|" "$root/lib/systemd/system/rovaro-server.service" \
  >"$work/rovaro-server.service"
systemd-analyze verify --man=no "$work/rovaro-server.service"
systemd-analyze security --offline=yes "$work/rovaro-server.service" --no-pager | tail -1
lintian --tag-display-limit 0 --fail-on error "$game_deb" "$server_deb" 2>&1 | grep -v 'running with root privileges' || true
lintian --fail-on error "$game_deb" "$server_deb" >/dev/null 2>&1 || fail "lintian reports errors"
echo "package test: passed ($(basename "$game_deb"), $(basename "$server_deb"))"
