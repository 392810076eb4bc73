#!/usr/bin/env bash
# Builds, runs and tests the two animations on Debian.
#   ./build.sh run moteur|generatrice   install what is missing, build, start
#   ./build.sh test                     install, build everything, run every test
#   ./build.sh windows                  cross-build moteur.exe and generatrice.exe,
#                                       their installer (.msi) and a zip
#   ./build.sh web                      build the browser pages, serve them on localhost
#   ./build.sh build                    install and build only
set -euo pipefail
cd "$(dirname "$0")"

# What building and starting a program needs (the window waits on and presents
# to the X connection itself through Xlib and xcb, from memory shared with
# the X server through xcb's MIT-SHM; the scenario runners,
# configured with everything, write GIF clips with giflib; dpkg-dev unpacks the
# source package of the sine and cosine that every build compiles, trigo/).
RUN_PACKAGES=(cmake g++ make pkg-config libsdl2-dev libx11-dev libx11-xcb-dev libxcb-shm0-dev
              libpng-dev libgif-dev dpkg-dev)
# What the Windows programs and their packages (the installer, the zip) need.
WINDOWS_PACKAGES=(cmake make g++-mingw-w64-x86-64 wixl msitools python3-olefile dpkg-dev)
# What building and running every test needs besides.
TEST_PACKAGES=(dpkg-dev libgtest-dev libgmock-dev libbenchmark-dev
               xvfb xauth x11-xkb-utils x11-utils xdotool imagemagick g++-mingw-w64-x86-64 unzip
               desktop-file-utils clang libclang-rt-14-dev)
# Installed without the packages they recommend (graphics drivers, sound and
# media plugins that the Wine tests do not use), to keep the install short.
LEAN_PACKAGES=(wine wine64)
# What the browser build needs: clang's wasm32-wasi target with its C and C++
# libraries, wasm-opt for asyncify, Node.js to write the pages and serve
# them, and dpkg-dev to unpack giflib's source package (the pages' clips use
# the runners' GIF library, built for the module); llvm-14's nm reads the
# module's object files in the tests.
WEB_PACKAGES=(cmake make clang-14 lld-14 wasi-libc libc++-14-dev-wasm32
              libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32 binaryen
              dpkg-dev llvm-14)
# And the browser tests' engines: Chromium (driven by playwright-core from
# npm), Firefox (puppeteer-core) and WebKit's MiniBrowser with its WebDriver
# (run under Xvfb).
WEB_TEST_LEAN_PACKAGES=(chromium firefox-esr webkit2gtk-driver)
BUILD=${BUILD_DIR:-build}
JOBS=$(nproc 2>/dev/null || echo 2)
# The soak tests' ticks a program: two million in the test run, ten million
# for a long look (SOAK_TICKS=10000000 ./build.sh test).
SOAK_TICKS=${SOAK_TICKS:-2000000}

not_installed() {
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
      echo "$p"
  done
}

# install_missing [PACKAGE...] [-- LEAN_PACKAGE...]: installs those missing,
# through sudo when not root.
install_missing() {
  local wanted=() lean=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do wanted+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  lean=("$@")
  local missing=($(not_installed "${wanted[@]}")) missing_lean=()
  [ ${#lean[@]} -eq 0 ] || missing_lean=($(not_installed "${lean[@]}"))
  [ ${#missing[@]} -eq 0 ] && [ ${#missing_lean[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]} ${missing_lean[*]}"
  "${sudo[@]}" apt-get update -q
  [ ${#missing[@]} -eq 0 ] ||
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q "${missing[@]}"
  [ ${#missing_lean[@]} -eq 0 ] ||
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q \
      --no-install-recommends "${missing_lean[@]}"
}

# Node.js and npm, from Debian unless some other install provides them.
node_packages() {
  command -v node >/dev/null || echo nodejs
  [ "${1:-}" != npm ] || command -v npm >/dev/null || echo npm
}

# giflib's source, from Debian's source package of the version the runners
# link when it is installed, into build-web/giflib/ (cmake/debian_source.sh,
# which each build also runs at its configure for the module's maths
# sources). Prints the folder of the sources.
giflib_source() {
  bash cmake/debian_source.sh build-web/giflib giflib libgif-dev
}

# The sources of the sine, cosine and tangent that every build compiles
# (trigo/): musl's, from Debian's wasi-libc source package, fetched once into
# build-sources/ for all the build folders (a build configured without
# PF_MUSL_MATH fetches its own).
musl_math() {
  local top
  top=$(bash cmake/debian_source.sh build-sources/wasi-libc wasi-libc wasi-libc) || return 1
  echo "$top/libc-top-half/musl/src/math"
}

# The browser pages: build-web/site/ (static files) and build-web/single/
# (one self-contained page per program). The lesson page's pictures are the
# native runners' of $BUILD, built first: a new $BUILD is configured
# without the tests, one already configured keeps its settings.
build_web() {
  local musl
  musl=$(musl_math)
  local gif
  gif=$(giflib_source)
  [ -f "$BUILD/CMakeCache.txt" ] ||
    cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
          -DPF_MUSL_MATH="$musl" >/dev/null
  cmake --build "$BUILD" -j "$JOBS" --target moteur-runner generatrice-runner
  local runners
  runners=$(cd "$BUILD/runner" && pwd)
  cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-wasi.cmake -DPF_MUSL_MATH="$musl" \
        -DCMAKE_BUILD_TYPE=Release -DPF_GIFLIB_SOURCE="$gif" \
        -DPF_RUNNERS="$runners" >/dev/null
  cmake --build build-web -j "$JOBS"
  echo "Browser pages: build-web/site/ (any static host), build-web/single/moteur.html and build-web/single/generatrice.html (one file each)"
}

# The pages in each browser engine, against the native runners of $BUILD.
test_web() {
  npm ci --no-audit --no-fund
  # One file and one engine at a time: each runs its own browser, several
  # pages at once.
  local e f failed=0
  for e in chromium firefox webkit; do
    for f in tests/web/*.test.mjs; do
      echo "-- $e: $f"
      # Bounded: a page that stops answering fails its file, not the run.
      PF_ENGINE=$e PF_WEB_BUILD=build-web PF_NATIVE_BUILD="$BUILD" timeout 900 node --test "$f" ||
        failed=1
    done
  done
  return $failed
}

# build_native [TARGET]: everything with the tests, or one program alone.
build_native() {
  local musl
  musl=$(musl_math)
  if [ $# -gt 0 ]; then
    cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
          -DPF_MUSL_MATH="$musl" >/dev/null
    cmake --build "$BUILD" -j "$JOBS" --target "$1"
  else
    cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DPF_MUSL_MATH="$musl" \
          -DPF_SOAK_TICKS="$SOAK_TICKS" >/dev/null
    cmake --build "$BUILD" -j "$JOBS"
  fi
}

build_windows() {
  local musl
  musl=$(musl_math)
  cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DPF_MUSL_MATH="$musl" \
        -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build-win -j "$JOBS"
  echo "Windows programs: build-win/moteur/moteur.exe build-win/generatrice/generatrice.exe"
  local v
  v=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-win/CMakeCache.txt)
  echo "Installer: build-win/machines-synchrones-$v.msi"
  echo "Zip: build-win/machines-synchrones-$v-portable.zip"
}

# Prints the stage that starts and the time since the script started.
stage() {
  echo "== $1 ($SECONDS s)"
}

# The build that runs in the background while the tests of the foreground
# run: at the lowest priority, it takes only the cores that they leave idle.
# Its output is kept and printed when it is waited for.
bg_pid=
bg_log=
in_background() {
  bg_log=$(mktemp)
  # Job control gives it a process group of its own, which an early exit
  # stops whole.
  set -m
  (renice -n 19 -p "$BASHPID" >/dev/null && "$@") >"$bg_log" 2>&1 </dev/null &
  bg_pid=$!
  set +m
}
wait_background() {
  local code=0
  wait "$bg_pid" || code=$?
  bg_pid=
  echo "--- background build:"
  cat "$bg_log"
  rm -f "$bg_log"
  [ "$code" -eq 0 ] || echo "background build failed with code $code" >&2
  return "$code"
}
stop_background() {
  [ -z "$bg_pid" ] || kill -- "-$bg_pid" 2>/dev/null || true
  [ -z "$bg_log" ] || rm -f "$bg_log"
}

# The test suite once more, built with AddressSanitizer and
# UndefinedBehaviorSanitizer: any finding fails its test. The soak runs in the
# optimised build only; the Windows and packaging tests have nothing
# sanitized to look at. Only what these tests run is built: no benchmarks,
# soak programs or packaging tools.
build_sanitized() {
  local musl
  musl=$(musl_math)
  local san="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="$san -O1" -DPF_MUSL_MATH="$musl" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
        -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
  cmake --build build-asan -j "$JOBS" --target test-suite
}
test_sanitized() {
  ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1 \
    LSAN_OPTIONS=suppressions="$PWD/tests/sanitizers/lsan.supp" \
    UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$JOBS" -LE soak \
          -E '^(wine|package)\.'
}

# libFuzzer targets (clang), each run for a bounded time on its seed corpus.
build_fuzz() {
  local musl
  musl=$(musl_math)
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPF_MUSL_MATH="$musl" \
        -DPF_FUZZ=ON -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
        >/dev/null
  cmake --build build-fuzz -j "$JOBS" --target fuzz_gdi fuzz_moteur fuzz_generatrice fuzz_link
}
test_fuzz() {
  ctest --test-dir build-fuzz --output-on-failure -j "$JOBS" -L fuzz
}

# The sanitized and fuzz builds, one after the other, for the background.
build_checked() {
  build_sanitized
  build_fuzz
}

case "${1:-}" in
  run)
    prog=${2:-moteur}
    case "$prog" in moteur|generatrice) ;; *) echo "usage: $0 run moteur|generatrice" >&2; exit 2 ;; esac
    install_missing "${RUN_PACKAGES[@]}"
    build_native "$prog"
    exec "$BUILD/$prog/$prog"
    ;;
  test)
    install_missing "${RUN_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" "${TEST_PACKAGES[@]}" \
      "${WEB_PACKAGES[@]}" $(node_packages npm) \
      -- "${LEAN_PACKAGES[@]}" "${WEB_TEST_LEAN_PACKAGES[@]}"
    # The sanitized and fuzz builds fill the cores that the native builds
    # and tests leave idle; they are waited for before their tests.
    trap stop_background EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    stage "sanitized and fuzz builds, in the background"
    in_background build_checked
    stage "native build"
    build_native
    stage "Windows build"
    build_windows
    stage "native tests"
    # The Wine tests fail, instead of skipping, without the Windows programs.
    PF_WINE_REQUIRED=1 ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS"
    stage "browser build and tests"
    build_web
    test_web
    stage "waiting for the background builds"
    wait_background
    stage "sanitized tests"
    test_sanitized
    stage "fuzz tests"
    test_fuzz
    stage "done"
    ;;
  windows)
    install_missing "${WINDOWS_PACKAGES[@]}"
    build_windows
    ;;
  web)
    install_missing "${RUN_PACKAGES[@]}" "${WEB_PACKAGES[@]}" $(node_packages)
    build_web
    exec node web/serve.mjs build-web/site "${PORT:-8000}"
    ;;
  build)
    install_missing "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build_native
    ;;
  *)
    sed -n '2,/^[^#]/{/^#/p}' "$0" >&2
    exit 2
    ;;
esac
