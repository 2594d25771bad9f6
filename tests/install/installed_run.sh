#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed programs from another folder,
# without ZYD_DATA_DIR or a library path: they must find their libraries and their data directory
# beside their own folder; the command line loads a setup file and saves one, the launcher shows
# the example setup.
#   installed_run.sh BUILD_DIR ZYD_MKIMAGE
set -euo pipefail
build=$1
mkimage=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" > /dev/null
readelf -d "$prefix/bin/velmora_zyd" | grep -q 'RUNPATH.*\[\$ORIGIN/\.\./lib'

mkdir "$work/run"
cd "$work/run"
"$mkimage" -o a.sof --device ZK1SG280LN2 --prog-mode 20 --payload-size 4096
run() { env -u ZYD_DATA_DIR -u LD_LIBRARY_PATH -u ZYD_ALWAYS_ALLOW_SAVE_FILE ZYD_DEBUG_MESSAGES=on \
            PGM_COMMON_INI_FILE="$work/pgm_common.ini" HOME="$work" "$prefix/bin/velmora_zyd" "$@"; }
run -c a.sof out.rbf --save s.zyd > out.txt 2> err.txt || { cat err.txt >&2; exit 1; }
run -c s.zyd --save t.zyd > out.txt 2> err.txt || { cat err.txt >&2; exit 1; }
grep -qx "Debug (ZYD_CMD, 2): Setup files are checked against $prefix/share/velmora_zyd/xsd/zyd.xsd" err.txt ||
    { echo "the installed program did not use its own data directory:" >&2; cat err.txt >&2; exit 1; }
grep -qx "Info (19515): Saved Orvanta Setup File t.zyd" out.txt
cmp s.zyd t.zyd
test -s out.rbf

# The installed launcher, started with no environment but the platform, a home and the screenshot
# folder, which it makes, opens the example setup beside its image without an error and writes its
# screenshots. A box waiting for an answer would hold it: the time limit ends that.
readelf -d "$prefix/bin/zyd_launcher" | grep -q 'RUNPATH.*\[\$ORIGIN/\.\./lib'
cp "$build/examples/blinky.zyd" "$build/examples/blinky.sof" .
mkdir -m 700 "$work/runtime"
timeout 60 env -i QT_QPA_PLATFORM=offscreen HOME="$work" XDG_RUNTIME_DIR="$work/runtime" PGM_COMMON_INI_FILE="$work/pgm_common.ini" \
    VUI_SCREENSHOT_DIR="$work/shots" ${LSAN_OPTIONS:+LSAN_OPTIONS="$LSAN_OPTIONS"} ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} \
    "$prefix/bin/zyd_launcher" blinky.zyd > out.txt 2> err.txt || { cat err.txt >&2; exit 1; }
for shot in main tab-0-output-files tab-1-input-files tab-2-configuration-device; do
  test -s "$work/shots/$shot.png" || { echo "no screenshot $shot.png:" >&2; cat err.txt >&2; exit 1; }
done
if grep -q '^Error' err.txt; then cat err.txt >&2; exit 1; fi
