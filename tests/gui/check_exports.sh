#!/bin/sh
# Passes when the GUI plug-in exports pgm_zyd_create_frame_wnd and no other symbol of the
# system's own (the C++ library's and Qt's template leftovers do not count).
#   check_exports.sh LIBRARY
set -eu
symbols=$(nm -D --defined-only -C "$1" | cut -d' ' -f3-)
if ! printf '%s\n' "$symbols" | grep -qx 'pgm_zyd_create_frame_wnd'; then
    echo "$1 does not export pgm_zyd_create_frame_wnd"
    exit 1
fi
own=$(printf '%s\n' "$symbols" | grep -Ei 'zyd|pgm|brisca|vui|bfcq|msg|fio|gfpdb|devdb|thr_drl' |
    grep -vx 'pgm_zyd_create_frame_wnd' || true)
if [ -n "$own" ]; then
    echo "$1 exports more of its own:"
    printf '%s\n' "$own"
    exit 1
fi
