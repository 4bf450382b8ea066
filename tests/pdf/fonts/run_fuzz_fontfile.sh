#!/usr/bin/env bash
# Fuzzes the font file reader with libFuzzer (clang), starting from a corpus of the installed
# real fonts and the hand-made seeds of tests/data/pdf/fonts (make_seeds.py writes them).
# Usage: run_fuzz_fontfile.sh [seconds] [libFuzzer options]
set -euo pipefail
cd "$(dirname "$0")/../../.."
seconds=${1:-300}
shift || true
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORVANTO_FUZZ=ON -DORVANTO_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzz_fontfile
corpus=build-fuzz/fuzz-fontfile-corpus
mkdir -p "$corpus"
for f in /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
         /usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf \
         /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf \
         /usr/share/fonts/truetype/liberation2/LiberationSerif-Italic.ttf \
         tests/data/pdf/fonts/*.ttf tests/data/pdf/fonts/*.dfont; do
    [ -f "$f" ] && cp -n "$f" "$corpus/" || true
done
exec build-fuzz/tests/pdf/fonts/fuzz_fontfile "$corpus" -max_total_time="$seconds" \
    -max_len=1048576 -rss_limit_mb=2048 -timeout=10 "$@"
