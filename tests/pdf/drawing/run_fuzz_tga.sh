#!/usr/bin/env bash
# Fuzzes the TGA reader with libFuzzer (clang), starting from small hand-made pictures of every
# kind the reader takes. Usage: run_fuzz_tga.sh [seconds] [libFuzzer options]
set -euo pipefail
cd "$(dirname "$0")/../../.."
seconds=${1:-300}
shift || true
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORVANTO_FUZZ=ON -DORVANTO_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzz_tga
corpus=build-fuzz/fuzz-tga-corpus
mkdir -p "$corpus"
seed() { printf "$2" > "$corpus/$1"; }
h() { # type width height depth descriptor
    printf '\\x00\\x00\\x%02x\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x%02x\\x00\\x%02x\\x00\\x%02x\\x%02x' "$@"
}
seed raw24 "$(h 2 2 1 24 32)\x01\x02\x03\x04\x05\x06"
seed raw32 "$(h 2 1 2 32 0)\x01\x02\x03\x04\x05\x06\x07\x08"
seed rle24 "$(h 10 3 1 24 32)\x81\x10\x20\x30\x00\x40\x50\x60"
seed rle32 "$(h 10 4 2 32 8)\x02\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x84\x11\x22\x33\x44\x00\x01\x02\x03\x04"
seed idmap "\x03\x01\x02\x00\x00\x02\x00\x18\x00\x00\x00\x00\x01\x00\x01\x00\x18\x20abc\x01\x02\x03\x04\x05\x06\x07\x08\x09"
exec build-fuzz/tests/pdf/drawing/fuzz_tga "$corpus" -max_total_time="$seconds" \
    -max_len=65536 -rss_limit_mb=2048 -timeout=10 "$@"
