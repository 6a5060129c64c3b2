# Prose-like text from a word list (one word a line), the same for the same seed: sentences of
# 6 to 17 words filled into lines of at most `width` characters, now and then a blank line
# between paragraphs. Stops after `lines` lines or once `bytes` bytes are out, whichever is set.
# Usage: awk -v seed=13 -v width=64 -v lines=2000 -f bench/prose.awk WORDS
BEGIN { srand(seed); if (width == 0) width = 64 }
{ words[n++] = tolower($0) }
function put(text) { print text; out++; total += length(text) + 1 }
function done() { return (lines && out >= lines) || (bytes && total >= bytes) }
END {
  line = ""; inSentence = 0; sentenceLength = 6 + int(rand() * 12)
  while (!done()) {
    word = words[int(rand() * n)]
    if (inSentence == 0) word = toupper(substr(word, 1, 1)) substr(word, 2)
    if (++inSentence == sentenceLength) {
      word = word "."; inSentence = 0; sentenceLength = 6 + int(rand() * 12)
    }
    if (line != "" && length(line) + 1 + length(word) > width) {
      put(line); line = ""
      if (inSentence == 0 && rand() < 0.2 && !done()) put("")
    }
    line = line (line == "" ? "" : " ") word
  }
}
