#!/usr/bin/env bash
# Fuzzes the font file reader with libFuzzer (clang), with AddressSanitizer and
# UndefinedBehaviorSanitizer over the whole program, starting from a corpus of the installed real
# fonts and the hand-made seeds of tests/data/pdf/fonts (make_seeds.py writes them).
# Usage: run_fuzz_fontfile.sh [seconds] [libFuzzer options]
set -euo pipefail
cd "$(dirname "$0")/../../.."
seconds=${1:-300}
shift || true
build=${ORVANTO_FUZZ_BUILD:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORVANTO_FUZZ=ON -DORVANTO_SANITIZE=ON -DORVANTO_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "${ORVANTO_FUZZ_JOBS:-2}" --target fuzz_fontfile
corpus=$build/fuzz-fontfile-corpus
mkdir -p "$corpus"
for f in /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
         /usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf \
         /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf \
         /usr/share/fonts/truetype/liberation2/LiberationSerif-Italic.ttf \
         tests/data/pdf/fonts/*.ttf tests/data/pdf/fonts/*.dfont; do
    [ -f "$f" ] && cp -n "$f" "$corpus/" || true
done
export QT_QPA_PLATFORM=offscreen LC_ALL=C
# Each input is also read as a font file: in memory where the machine has it.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=${TMPDIR:-/dev/shm}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
exec "$build/tests/pdf/fonts/fuzz_fontfile" "$corpus" -max_total_time="$seconds" \
    -max_len=1048576 -rss_limit_mb=2048 -timeout=10 "$@"
