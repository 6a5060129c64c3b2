// mkv_bench_terminal SAMPLE_ISSUE LONG_ISSUE TEXT: the reader and less, each in an 80 x 50 pty
// with libvterm as the terminal, side by side in one run. LONG_ISSUE's first entry is TEXT
// packed as an article; less shows TEXT as a plain file. Prints one tab-separated row per
// figure: what, the reader's figure, the anchor's, the goal, and whether the goal holds.

#include <sys/types.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/pty_terminal.h"
#include "report_rows.h"

namespace {

using mkv::bench::CpuMillis;
using mkv::bench::Fixed;
using mkv::bench::Met;
using mkv::bench::Row;
using mkv::testing::PtyOptions;
using mkv::testing::PtyTerminal;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr std::string_view kDown = "\x1b[B";
constexpr std::string_view kUp = "\x1b[A";
constexpr std::string_view kPageDown = "\x1b[6~";
constexpr int kLinesScrolled = 20;
constexpr int kLatencyKeys = 400;
constexpr auto kIdleTime = 10s;
constexpr int kStartRuns = 30;
// The text area of the reader's page: what really changes when it scrolls.
constexpr int kFirstTextRow = 23, kLastTextRow = 42, kFirstTextColumn = 8, kLastTextColumn = 72;
constexpr int kScreenColumns = 80;

// Reads until the program has sent nothing for `quiet`: its answer is complete.
bool WaitForQuiet(PtyTerminal& terminal, std::chrono::milliseconds quiet = 60ms) {
    std::size_t seen = terminal.Received().size();
    auto lastChange = Clock::now();
    return terminal.WaitUntil([&] {
        if (terminal.Received().size() != seen) {
            seen = terminal.Received().size();
            lastChange = Clock::now();
        }
        return Clock::now() - lastChange >= quiet;
    });
}

bool WaitForBytes(PtyTerminal& terminal, std::string_view text, std::size_t from = 0) {
    return terminal.WaitUntil(
        [&] { return terminal.Received().find(text, from) != std::string::npos; });
}

// The bytes a key's whole answer takes.
std::size_t AnswerBytes(PtyTerminal& terminal, std::string_view key) {
    const std::size_t before = terminal.Received().size();
    terminal.Send(key);
    terminal.WaitUntil([&] { return terminal.Received().size() > before; }, 5s);
    WaitForQuiet(terminal);
    return terminal.Received().size() - before;
}

std::size_t Utf8Bytes(char32_t code) {
    return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

using Cells = std::vector<char32_t>;

Cells TextArea(const PtyTerminal& terminal) {
    Cells cells;
    for (int row = kFirstTextRow; row <= kLastTextRow; ++row) {
        for (int column = kFirstTextColumn; column <= kLastTextColumn; ++column) {
            cells.push_back(terminal.GlyphAt(column, row));
        }
    }
    return cells;
}

// The least a terminal must be sent without scrolling: the glyphs of the cells that changed.
std::size_t ChangedBytes(const Cells& before, const Cells& after) {
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] != after[i])
            bytes += Utf8Bytes(after[i]);
    }
    return bytes;
}

// Peak resident memory, from the kernel's own count.
double PeakMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0;
}

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto index =
        static_cast<std::size_t>(std::lround(fraction * static_cast<double>(values.size() - 1)));
    return values[index];
}

// A terminal whose keys go forth and back, and the row that shows where its text stands.
class KeyTimer {
  public:
    KeyTimer(PtyTerminal& terminal, std::string_view forth, std::string_view back, int row)
        : terminal_(terminal), keys_{forth, back}, row_(row) {
        for (std::size_t key = 0; key < shows_.size(); ++key) {
            AnswerBytes(terminal_, keys_[key]);
            shows_[key] = RowText();
        }
    }

    // Time from the next key written to its answer on the screen, in milliseconds: until the
    // row reads as it did after the same key before. The answer's first byte would not do:
    // less clears its prompt line before it works out the scroll, in a write of its own.
    double TimeNextKey() {
        const std::size_t key = next_++ % 2;
        const auto start = Clock::now();
        terminal_.Send(keys_[key]);
        terminal_.WaitUntil([&] { return RowText() == shows_[key]; }, 5s);
        const double millis =
            std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        WaitForQuiet(terminal_, 15ms);
        return millis;
    }

  private:
    std::string RowText() const { return terminal_.Screen().Text(row_, 1, kScreenColumns); }

    PtyTerminal& terminal_;
    std::array<std::string_view, 2> keys_;
    std::array<std::string, 2> shows_;
    int row_;
    std::size_t next_ = 0;
};

// Process start to the first screen's last text on the terminal, the median of several runs.
double StartMillis(const PtyOptions& options, std::string_view lastText) {
    std::vector<double> millis;
    for (int run = 0; run < kStartRuns; ++run) {
        const auto start = Clock::now();
        PtyTerminal terminal(options);
        if (!WaitForBytes(terminal, lastText))
            return -1;
        millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return Percentile(millis, 0.5);
}

struct Sessions {
    PtyTerminal reader;
    PtyTerminal less;
    PtyTerminal wholeRows;  // the reader on a terminal without left/right margins
};

PtyOptions LessOptions(const std::string& text) {
    return {.directory = std::filesystem::path(text).parent_path(),
            .command = {"less", text},
            .environment = {"LESSHISTFILE=-"}};
}

// The text's first line without its blanks around it: on screen once either shows its first
// page.
std::string FirstLine(const std::string& text) {
    std::ifstream in(text);
    std::string line;
    std::getline(in, line);
    const auto first = line.find_first_not_of(' ');
    if (first == std::string::npos)
        return line;
    return line.substr(first, line.find_last_not_of(' ') + 1 - first);
}

// The bytes the reader sends for each of the lines scrolled, with the least that could change
// the text area's cells, and what less sends for as many lines.
struct LineBytes {
    double reader = 0;
    double changedCells = 0;
    double less = 0;
};

LineBytes ScrollLines(PtyTerminal& reader, PtyTerminal* less) {
    std::size_t readerBytes = 0, floorBytes = 0, lessBytes = 0;
    for (int line = 0; line < kLinesScrolled; ++line) {
        const Cells before = TextArea(reader);
        readerBytes += AnswerBytes(reader, kDown);
        floorBytes += ChangedBytes(before, TextArea(reader));
        if (less != nullptr)
            lessBytes += AnswerBytes(*less, "j");
    }
    return {static_cast<double>(readerBytes) / kLinesScrolled,
            static_cast<double>(floorBytes) / kLinesScrolled,
            static_cast<double>(lessBytes) / kLinesScrolled};
}

// Into the article: past the set-up wait and Enter on the entry.
void OpenTheArticle(PtyTerminal& reader, const std::string& firstLine) {
    WaitForBytes(reader, "Mouse Driver found");
    WaitForQuiet(reader);
    reader.Send("x");
    WaitForQuiet(reader);
    reader.Send("\r");
    reader.WaitForText(firstLine);
    WaitForQuiet(reader);
}

void Bytes(Sessions& s, const std::string& text) {
    const std::string firstLine = FirstLine(text);
    WaitForBytes(s.reader, "Mouse Driver found");
    WaitForQuiet(s.reader);
    const std::size_t menuBytes = AnswerBytes(s.reader, "x");
    s.less.WaitForText(firstLine);
    WaitForQuiet(s.less);
    Row("bytes, first menu (less: first page)", std::to_string(menuBytes),
        "less " + std::to_string(s.less.Received().size()), "-", "-");

    s.reader.Send("\r");
    s.reader.WaitForText(firstLine);
    WaitForQuiet(s.reader);
    const LineBytes lines = ScrollLines(s.reader, &s.less);
    // Where the terminal has left and right margins, the text band scrolls on its own.
    const bool margins = s.reader.Received().find("\x1b[?69h") != std::string::npos;
    const double goal = margins ? lines.less : 2 * lines.less;
    Row("bytes per scrolled line", Fixed(lines.reader, 1),
        "less " + Fixed(lines.less, 1) + " (changed cells " + Fixed(lines.changedCells, 1) + ")",
        margins ? "<= less (margins)" : "<= 2 x less = " + Fixed(goal, 1),
        Met(lines.reader <= goal));
    // A terminal that leaves the margin question unanswered, as tmux and the console do: whole
    // rows scroll within a region.
    OpenTheArticle(s.wholeRows, firstLine);
    const LineBytes whole = ScrollLines(s.wholeRows, nullptr);
    Row("bytes per scrolled line, no left/right margins", Fixed(whole.reader, 1),
        "less " + Fixed(lines.less, 1), "<= 2 x less = " + Fixed(2 * lines.less, 1),
        Met(whole.reader <= 2 * lines.less));
    const std::size_t pageBytes = AnswerBytes(s.reader, kPageDown);
    Row("bytes, one page down (19 lines; less: 49)", std::to_string(pageBytes),
        "less " + std::to_string(AnswerBytes(s.less, " ")), "-", "-");
}

// A key to the reader, then one to less, and so on: a change in the machine's load meets both.
void Latency(Sessions& s) {
    KeyTimer readerKeys(s.reader, kDown, kUp, kFirstTextRow);
    KeyTimer lessKeys(s.less, "j", "k", 1);
    std::vector<double> reader, less;
    for (int i = 0; i < kLatencyKeys; ++i) {
        reader.push_back(readerKeys.TimeNextKey());
        less.push_back(lessKeys.TimeNextKey());
    }
    for (const double fraction : {0.5, 0.99}) {
        const double mine = Percentile(reader, fraction);
        const double theirs = Percentile(less, fraction);
        Row(std::string("key to screen p") + (fraction == 0.5 ? "50" : "99") + " (ms)",
            Fixed(mine, 3), "less " + Fixed(theirs, 3), "<= less", Met(mine <= theirs));
    }
}

void Idle(Sessions& s) {
    const double readerBefore = CpuMillis(s.reader.Pid());
    const double lessBefore = CpuMillis(s.less.Pid());
    const auto end = Clock::now() + kIdleTime;
    while (Clock::now() < end) {
        s.reader.WaitUntil([] { return false; }, 100ms);
        s.less.WaitUntil([] { return false; }, 100ms);
    }
    const double reader = CpuMillis(s.reader.Pid()) - readerBefore;
    Row("CPU of an idle reader over 10 s (ms)", Fixed(reader, 3),
        "less " + Fixed(CpuMillis(s.less.Pid()) - lessBefore, 3), "<= 10", Met(reader <= 10));
}

void Memory(Sessions& s) {
    const double reader = PeakMiB(s.reader.Pid());
    const double less = PeakMiB(s.less.Pid());
    Row("peak memory, 2000-line article open (MiB)", Fixed(reader, 2), "less " + Fixed(less, 2),
        "<= 3 and <= 1.2 x less = " + Fixed(1.2 * less, 2),
        Met(reader <= 3.0 && reader <= 1.2 * less));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: mkv_bench_terminal SAMPLE_ISSUE LONG_ISSUE TEXT\n");
        return 2;
    }
    for (const char* name : {"LESS", "LESSOPEN", "LESSCLOSE", "LESSKEYIN", "LESSKEY"})
        unsetenv(name);
    const std::string text = std::filesystem::absolute(argv[3]).string();

    const double reader = StartMillis({.directory = argv[1]}, "Mouse Driver found");
    const double less = StartMillis(LessOptions(text), FirstLine(text));
    Row("start-up to the set-up screen (ms, median)", Fixed(reader, 2),
        "less " + Fixed(less, 2) + " (first page)", "<= less", Met(reader >= 0 && reader <= less));

    Sessions sessions{PtyTerminal({.directory = argv[2]}), PtyTerminal(LessOptions(text)),
                      PtyTerminal({.directory = argv[2], .margins = false})};
    Bytes(sessions, text);
    Latency(sessions);
    Idle(sessions);
    Memory(sessions);
    sessions.less.Send("q");
    sessions.reader.Send("\x1b");
    sessions.wholeRows.Send("\x1b");
    return 0;
}
