#!/usr/bin/env bash
# The reader's decoder: its table descent against the bit-by-bit one (mkv_bench_descent), and
# the whole decoder against gzip -dc and zstd -dc on the same 64 MiB text, in one run.
# Usage: bench/decoder-rates.sh BUILD_DIR WORK_DIR   (both built and made by scripts/bench)
# Prints tab-separated rows: what, the reader's figure, the anchors', the goal, whether it holds.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
work=$2

rate() { awk -v bytes="$1" -v ns="$2" 'BEGIN { printf "%.0f", bytes / (ns / 1e9) / 1e6 }'; }

# The descents on an article in memory, as Google Benchmark measures them.
descent=$("$build/bench/mkv_bench_descent" --benchmark_format=csv 2>/dev/null)
descent_rate() {
  echo "$descent" | awk -F, -v name="\"$1\"" '$1 == name { printf "%.0f", $6 / 1e6 }'
}
printf 'decoder descent, table (MB/s)\t%s\tbit by bit %s\t-\t-\n' \
  "$(descent_rate Table)" "$(descent_rate BitByBit)"

# Prose-like text from the sample articles' words, in lines of CR LF once packed.
size=$((64 * 1024 * 1024))
cat issue/articles/*.txt | tr -cs "A-Za-z'" '\n' | awk 'length > 0' | sort -u >"$work/words"
awk -v seed=1994 -v width=64 -v bytes="$size" -f bench/prose.awk "$work/words" |
  head -c "$size" >"$work/text.txt"
"$build/murkvale-kit" pack "$work/text.txt" "$work/TEXT.ART" 2>/dev/null
gzip -6 -c "$work/text.txt" >"$work/text.gz"
zstd -q -3 -c "$work/text.txt" >"$work/text.zst"
# Each must give the text back: the article holds it with CR LF (and perhaps a closing Ctrl-Z).
"$build/bench/mkv_decode_file" "$work/TEXT.ART" | tr -d '\r\032' | cmp -s - "$work/text.txt" ||
  { echo "the reader's decoder did not give the text back" >&2; exit 1; }
gzip -dc "$work/text.gz" | cmp -s - "$work/text.txt" || { echo "gzip did not give the text back" >&2; exit 1; }
zstd -dc "$work/text.zst" | cmp -s - "$work/text.txt" || { echo "zstd did not give the text back" >&2; exit 1; }

# Best of five runs each, the output thrown away.
best() {
  local best_ns=0
  for _ in 1 2 3 4 5; do
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    local ns=$((end - start))
    if [ "$best_ns" -eq 0 ] || [ "$ns" -lt "$best_ns" ]; then best_ns=$ns; fi
  done
  echo "$best_ns"
}
decoded=$("$build/bench/mkv_decode_file" "$work/TEXT.ART" | wc -c)
plain=$(stat -c %s "$work/text.txt")
reader_ns=$(best "$build/bench/mkv_decode_file" "$work/TEXT.ART")
gzip_ns=$(best gzip -dc "$work/text.gz")
zstd_ns=$(best zstd -dc "$work/text.zst")
printf 'decoder, 64 MiB text to stdout (MB/s)\t%s\tgzip -dc %s, zstd -dc %s\t-\t-\n' \
  "$(rate "$decoded" "$reader_ns")" "$(rate "$plain" "$gzip_ns")" "$(rate "$plain" "$zstd_ns")"
printf 'decoder, 64 MiB text to stdout (ms)\t%d\tgzip -dc %d, zstd -dc %d\t-\t-\n' \
  $((reader_ns / 1000000)) $((gzip_ns / 1000000)) $((zstd_ns / 1000000))
printf 'compressed size (MiB)\t%s\tgzip -6 %s, zstd -3 %s\t-\t-\n' \
  "$(awk -v b="$(stat -c %s "$work/TEXT.ART")" 'BEGIN { printf "%.1f", b / 1048576 }')" \
  "$(awk -v b="$(stat -c %s "$work/text.gz")" 'BEGIN { printf "%.1f", b / 1048576 }')" \
  "$(awk -v b="$(stat -c %s "$work/text.zst")" 'BEGIN { printf "%.1f", b / 1048576 }')"
