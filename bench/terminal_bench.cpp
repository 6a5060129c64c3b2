// mkv_bench_terminal SAMPLE_ISSUE LONG_ISSUE TEXT: the reader and less, each in an 80 x 50 pty
// with libvterm as the terminal, side by side in one run. LONG_ISSUE's first entry is TEXT
// packed as an article; less shows TEXT as a plain file. Prints one tab-separated row per
// figure: what, the reader's figure, the anchor's, the goal, and whether the goal holds.

#include <sys/types.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/pty_terminal.h"

namespace {

using mkv::testing::PtyOptions;
using mkv::testing::PtyTerminal;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr std::string_view kDown = "\x1b[B";
constexpr std::string_view kUp = "\x1b[A";
constexpr std::string_view kPageDown = "\x1b[6~";
constexpr int kLinesScrolled = 20;
constexpr int kLatencyKeys = 200;
constexpr auto kIdleTime = 10s;
constexpr int kStartRuns = 30;
// The text area of the reader's page: what really changes when it scrolls.
constexpr int kFirstTextRow = 23, kLastTextRow = 42, kFirstTextColumn = 8, kLastTextColumn = 72;

void Row(const std::string& what, const std::string& figure, const std::string& anchor,
         const std::string& goal, const char* met) {
    std::printf("%s\t%s\t%s\t%s\t%s\n", what.c_str(), figure.c_str(), anchor.c_str(), goal.c_str(),
                met);
    std::fflush(stdout);
}

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

const char* Met(bool holds) {
    return holds ? "yes" : "no";
}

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

std::chrono::nanoseconds CpuTime(pid_t pid) {
    clockid_t clock{};
    timespec time{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &time) != 0)
        return {};
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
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

// Time from a key written to the first byte of its answer, in milliseconds.
std::vector<double> Latencies(PtyTerminal& terminal, std::string_view forth,
                              std::string_view back) {
    std::vector<double> millis;
    for (int i = 0; i < kLatencyKeys; ++i) {
        const std::size_t before = terminal.Received().size();
        const auto start = Clock::now();
        terminal.Send(i % 2 == 0 ? forth : back);
        terminal.WaitUntil([&] { return terminal.Received().size() > before; }, 5s);
        millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        WaitForQuiet(terminal, 15ms);
    }
    return millis;
}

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
    std::size_t readerBytes = 0, floorBytes = 0, lessBytes = 0;
    for (int line = 0; line < kLinesScrolled; ++line) {
        const Cells before = TextArea(s.reader);
        readerBytes += AnswerBytes(s.reader, kDown);
        floorBytes += ChangedBytes(before, TextArea(s.reader));
        lessBytes += AnswerBytes(s.less, "j");
    }
    const double perLine = static_cast<double>(readerBytes) / kLinesScrolled;
    const double floor = static_cast<double>(floorBytes) / kLinesScrolled;
    const double less = static_cast<double>(lessBytes) / kLinesScrolled;
    // Where the terminal has left and right margins, the text band scrolls on its own.
    const bool margins = s.reader.Received().find("\x1b[?69h") != std::string::npos;
    const double goal = margins ? less : 2 * less;
    Row("bytes per scrolled line", Fixed(perLine, 1),
        "less " + Fixed(less, 1) + " (changed cells " + Fixed(floor, 1) + ")",
        margins ? "<= less (margins)" : "<= 2 x less = " + Fixed(goal, 1), Met(perLine <= goal));
    const std::size_t pageBytes = AnswerBytes(s.reader, kPageDown);
    Row("bytes, one page down (19 lines; less: 49)", std::to_string(pageBytes),
        "less " + std::to_string(AnswerBytes(s.less, " ")), "-", "-");
}

void Latency(Sessions& s) {
    const auto reader = Latencies(s.reader, kDown, kUp);
    const auto less = Latencies(s.less, "j", "k");
    for (const double fraction : {0.5, 0.99}) {
        const double mine = Percentile(reader, fraction);
        const double theirs = Percentile(less, fraction);
        Row(std::string("key to screen p") + (fraction == 0.5 ? "50" : "99") + " (ms)",
            Fixed(mine, 3), "less " + Fixed(theirs, 3), "<= less", Met(mine <= theirs));
    }
}

void Idle(Sessions& s) {
    const auto readerBefore = CpuTime(s.reader.Pid());
    const auto lessBefore = CpuTime(s.less.Pid());
    const auto end = Clock::now() + kIdleTime;
    while (Clock::now() < end) {
        s.reader.WaitUntil([] { return false; }, 100ms);
        s.less.WaitUntil([] { return false; }, 100ms);
    }
    const auto ms = [](std::chrono::nanoseconds cpu) {
        return std::chrono::duration<double, std::milli>(cpu).count();
    };
    const double reader = ms(CpuTime(s.reader.Pid()) - readerBefore);
    Row("CPU of an idle reader over 10 s (ms)", Fixed(reader, 3),
        "less " + Fixed(ms(CpuTime(s.less.Pid()) - lessBefore), 3), "<= 10", Met(reader <= 10));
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

    Sessions sessions{PtyTerminal({.directory = argv[2]}), PtyTerminal(LessOptions(text))};
    Bytes(sessions, text);
    Latency(sessions);
    Idle(sessions);
    Memory(sessions);
    sessions.less.Send("q");
    sessions.reader.Send("\x1b");
    return 0;
}
