#!/usr/bin/env bash
# Fuzzes the reader of the online version file and the mark-up passes with libFuzzer (clang),
# one after the other, each from a small corpus of good and bad examples.
# Usage: run_fuzz_windows.sh [seconds per target] [libFuzzer options]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-300}
shift || true
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORVANTO_FUZZ=ON -DORVANTO_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzz_versionfile fuzz_markup

corpus=build-fuzz/fuzz-versionfile-corpus
mkdir -p "$corpus"
printf '1.2.0.3.1.45\n' >"$corpus/plain"
printf '  1.2.0.3.1.46 \r\n' >"$corpus/blanks"
printf '1.2.0.3.1.45.7' >"$corpus/seven"
printf -- '-1.99999999999.0.0.1.-2147483648' >"$corpus/huge"
printf 'x.y.z.a.b.c' >"$corpus/letters"
build-fuzz/tests/windows/fuzz_versionfile "$corpus" -max_total_time="$seconds" \
    -max_len=2048 -rss_limit_mb=2048 -timeout=10 "$@"

corpus=build-fuzz/fuzz-markup-corpus
mkdir -p "$corpus"
cp -n resources/texts/Help.txt resources/texts/Credits.txt "$corpus/"
printf '<font size="14">A<font size="10">B</font>C</font>D' >"$corpus/sizes"
printf '<i><b>File</b></i>\r<B class="x">a &lt; b &amp; c &gt;' >"$corpus/tags"
printf 'a < b & c' >"$corpus/open"
build-fuzz/tests/windows/fuzz_markup "$corpus" -max_total_time="$seconds" \
    -max_len=16384 -rss_limit_mb=2048 -timeout=10 "$@"
