#!/usr/bin/env bash
# Builds the web build's libraries from Debian's source packages with emcmake into a prefix cached
# outside the build folder, keyed by the package versions and this script:
#   ${XDG_CACHE_HOME:-~/.cache}/rovaro-web/<key>
# Prints the prefix on its last line. Exit 3 when the sources cannot be fetched (no deb-src entry or
# no source mirror), so that callers can tell a missing mirror from a broken build.
#   ROVARO_WEB_JOBS   parallel jobs (default: the cores, at most 6)
#   web/deps.sh --cached   only tells (exit 0 or 1) whether the prefix is built already
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
jobs=${ROVARO_WEB_JOBS:-$(nproc)}
((jobs > 6)) && jobs=6
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

packages=(zlib libpng1.6 freetype harfbuzz libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer sqlite3 pugixml fmtlib spdlog)

versions=""
for p in "${packages[@]}"; do
  dsc=$(apt-get source -q --print-uris "$p" 2>/dev/null | grep -o "[^ ']*\.dsc" | tail -1 || true)
  if [ -z "$dsc" ]; then
    echo "web-deps: no source package '$p' known to apt: scripts/setup adds the deb-src entry it needs" >&2
    exit 3
  fi
  versions+="$dsc "
done
# The header-only libraries come from the machine's -dev packages.
versions+="$(dpkg-query -W -f='${Version}' libglm-dev nlohmann-json3-dev) $(emcc --version | head -1)"
# Raise the recipe's number when the build below changes what it makes.
recipe=1
key=$(echo "$versions recipe $recipe" | sha256sum | cut -c1-16)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/rovaro-web
prefix=$cache/$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
[ "${1:-}" = --cached ] && exit 1

start=$(date +%s)
work=$cache/$key.work
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix"
cd "$work/src"
for p in "${packages[@]}"; do
  # The security suite's sources are not on every mirror: the release's own version then.
  if ! apt-get source -q "$p" >"$work/fetch-$p.log" 2>&1 && ! apt-get source -q "$p/bookworm" >>"$work/fetch-$p.log" 2>&1; then
    echo "web-deps: cannot fetch the source package '$p' (is a Debian source mirror reachable?):" >&2
    tail -3 "$work/fetch-$p.log" >&2
    exit 3
  fi
done
src() { find "$work/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

flags="-O2"
cm() { # cm NAME SOURCE-DIR [cmake options...]
  local name=$1 dir=$2
  shift 2
  echo "web-deps: building $name" >&2
  emcmake cmake -S "$dir" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/build-$name" -j"$jobs" >>"$work/$name.log" 2>&1 &&
    cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log" >&2; exit 1; }
}

# zlib's CMake builds a shared library too; its configure script makes only the static one.
echo "web-deps: building zlib" >&2
(cd "$(src zlib)" && CFLAGS="$flags" emconfigure ./configure --static --prefix="$prefix" &&
  emmake make -j"$jobs" libz.a && emmake make install) >"$work/zlib.log" 2>&1 || { tail -30 "$work/zlib.log" >&2; exit 1; }

cm png "$(src libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix" \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
cm freetype "$(src freetype)" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
cm harfbuzz "$(src harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF \
  -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF
cm sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
cm sdl2-ttf "$(src libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=ON
cm sdl2-image "$(src libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_BMP=ON
cm sdl2-mixer "$(src libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF
cm pugixml "$(src pugixml)" -DPUGIXML_BUILD_TESTS=OFF
cm fmt "$(src fmtlib)" -DFMT_TEST=OFF -DFMT_DOC=OFF
cm spdlog "$(src spdlog)" -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF -DSPDLOG_BUILD_TESTS=OFF

# SQLite: the amalgamation is generated by the host's tools, then compiled for the browser. No WAL
# (it needs shared memory) and no threads in a page.
echo "web-deps: building sqlite3" >&2
(cd "$(src sqlite3)" && mkdir -p host && cd host && ../configure --disable-tcl >/dev/null && make -j"$jobs" sqlite3.c &&
  emcc $flags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_WAL -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 -c sqlite3.c -o sqlite3.o &&
  emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$prefix/include/") >"$work/sqlite3.log" 2>&1 ||
  { tail -30 "$work/sqlite3.log" >&2; exit 1; }

cp -r /usr/include/glm /usr/include/nlohmann "$prefix/include/"
echo "$versions" >"$prefix/.versions"
touch "$prefix/.complete"
rm -rf "$work"
echo "web-deps: built in $(($(date +%s) - start)) s with -j$jobs into $prefix" >&2
echo "$prefix"
