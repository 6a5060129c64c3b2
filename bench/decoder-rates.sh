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

# Seven runs of each, taken in turn so that a change in the machine's load meets all three
# alike; the median of each, the output thrown away.
runs=7
declare -A times
for _ in $(seq $runs); do
  for what in reader gzip zstd; do
    case $what in
      reader) command=("$build/bench/mkv_decode_file" "$work/TEXT.ART") ;;
      gzip) command=(gzip -dc "$work/text.gz") ;;
      zstd) command=(zstd -dc "$work/text.zst") ;;
    esac
    start=$(date +%s%N)
    "${command[@]}" >/dev/null
    end=$(date +%s%N)
    times[$what]="${times[$what]:-} $((end - start))"
  done
done
median() { tr ' ' '\n' <<<"${times[$1]}" | awk 'NF' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
decoded=$("$build/bench/mkv_decode_file" "$work/TEXT.ART" | wc -c)
plain=$(stat -c %s "$work/text.txt")
reader_ns=$(median reader)
gzip_ns=$(median gzip)
zstd_ns=$(median zstd)
reader_rate=$(rate "$decoded" "$reader_ns")
zstd_rate=$(rate "$plain" "$zstd_ns")
printf 'decoder, 64 MiB text to stdout (MB/s, median)\t%s\tgzip -dc %s, zstd -dc %s\t>= 1.2 x zstd = %s\t%s\n' \
  "$reader_rate" "$(rate "$plain" "$gzip_ns")" "$zstd_rate" \
  "$(awk -v z="$zstd_rate" 'BEGIN { printf "%.0f", 1.2 * z }')" \
  "$(awk -v r="$reader_rate" -v z="$zstd_rate" 'BEGIN { print (r >= 1.2 * z ? "yes" : "no") }')"
printf 'decoder, 64 MiB text to stdout (ms)\t%d\tgzip -dc %d, zstd -dc %d\t-\t-\n' \
  $((reader_ns / 1000000)) $((gzip_ns / 1000000)) $((zstd_ns / 1000000))
printf 'compressed size (MiB)\t%s\tgzip -6 %s, zstd -3 %s\t-\t-\n' \
  "$(awk -v b="$(stat -c %s "$work/TEXT.ART")" 'BEGIN { printf "%.1f", b / 1048576 }')" \
  "$(awk -v b="$(stat -c %s "$work/text.gz")" 'BEGIN { printf "%.1f", b / 1048576 }')" \
  "$(awk -v b="$(stat -c %s "$work/text.zst")" 'BEGIN { printf "%.1f", b / 1048576 }')"
