#!/usr/bin/env bash
# The reader's decoder against gzip -dc on the same 64 MiB text, one after the other in one run.
# Usage: bench/decoder-vs-gzip.sh [BUILD_DIR]   (default build/release, built if needed)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
if [ ! -x "$build/murkvale-kit" ] || [ ! -x "$build/bench/mkv_decode_file" ]; then
  cmake --preset release >/dev/null
  cmake --build "$build" --target murkvale-kit mkv_decode_file >/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prose-like text: sentences of words drawn with a fixed seed from this repository's own
# README files, in lines of CR LF once packed.
size=$((64 * 1024 * 1024))
cat README.md src/*/README.md tools/README.md |
  tr -cs 'A-Za-z' '\n' | awk 'length > 0' | sort -u >"$work/words"
awk -v size="$size" 'BEGIN { srand(1994) }
  { words[n++] = $0 }
  END {
    while (total < size) {
      line = ""
      count = 6 + int(rand() * 9)
      for (i = 0; i < count; i++) line = line (i ? " " : "") words[int(rand() * n)]
      line = line "."
      print line
      total += length(line) + 1
    }
  }' | head -c "$size" >"$work/text.txt"

"$build/murkvale-kit" pack "$work/text.txt" "$work/TEXT.ART" 2>/dev/null
gzip -6 -c "$work/text.txt" >"$work/text.gz"
# Both must give the text back: the article holds it with CR LF (and perhaps a closing Ctrl-Z).
"$build/bench/mkv_decode_file" "$work/TEXT.ART" | tr -d '\r\032' | cmp -s - "$work/text.txt" ||
  { echo "the reader's decoder did not give the text back" >&2; exit 1; }
gzip -dc "$work/text.gz" | cmp -s - "$work/text.txt" || { echo "gzip did not give the text back" >&2; exit 1; }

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
gunzipped=$(gzip -dc "$work/text.gz" | wc -c)
reader_ns=$(best "$build/bench/mkv_decode_file" "$work/TEXT.ART")
gzip_ns=$(best gzip -dc "$work/text.gz")

rate() { awk -v bytes="$1" -v ns="$2" 'BEGIN { printf "%.0f", bytes / (ns / 1e9) / 1e6 }'; }
printf 'text            %d bytes (%d bytes with CR LF), article %d bytes, gzip %d bytes\n' \
  "$gunzipped" "$decoded" "$(stat -c %s "$work/TEXT.ART")" "$(stat -c %s "$work/text.gz")"
printf 'reader decoder  %6s MB/s of decoded text, %5d ms\n' "$(rate "$decoded" "$reader_ns")" \
  $((reader_ns / 1000000))
printf 'gzip -dc        %6s MB/s of decoded text, %5d ms\n' "$(rate "$gunzipped" "$gzip_ns")" \
  $((gzip_ns / 1000000))
awk -v r="$reader_ns" -v g="$gzip_ns" -v rb="$decoded" -v gb="$gunzipped" \
  'BEGIN { printf "reader / gzip   %.2f x the rate, %.2f x as fast for the same text\n", (rb / r) / (gb / g), g / r }'
