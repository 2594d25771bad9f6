#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed program from another folder,
# without ZYD_DATA_DIR or a library path: it must find its libraries and its data directory
# beside its own folder, load a setup file and save one.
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
