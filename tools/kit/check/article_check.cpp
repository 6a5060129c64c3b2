/*
 * Opens one entry's article under the reader's rules and turns what goes wrong into findings. The
 * name comes first: Opens refuses bad targets, tries the file and sets shown_, which the findings
 * about the text carry. Findings about the target point at the entry's place instead. A target
 * that does not open ends the check, and so does text the reader fails on.
 */
#include "kit/check/article_check.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "data/article_target.h"
#include "kit/check/article_lines.h"
#include "kit/check/article_reading.h"
#include "kit/check/reader_files.h"
#include "pc/cp437.h"
#include "pc/dos_error.h"

namespace mkv::kit {

namespace {

// The target as a host path would spell it, each component in UTF-8.
std::string SpelledAsHostPath(std::string_view target) {
    // NEWS\A.TXT becomes NEWS/A.TXT. Opens compares this with the name found on disk, so a file
    // called news/a.txt brings the warning about case.
    std::string path;
    for (const char c : target) {
        if (c == '\\') {
            path += '/';
        } else {
            pc::AppendUtf8(path, pc::Cp437ToUnicode(static_cast<std::uint8_t>(c)));
        }
    }
    return path;
}

class ArticleChecker {
  public:
    // Keeps references to all three arguments, so a checker must not outlive the call that made
    // it.
    ArticleChecker(const ArticleEntry& entry, const std::string& shownDir, Findings& findings)
        : entry_(entry), shownDir_(shownDir), findings_(findings) {}

    // Opens runs even without `withText`, so the target is judged each time. It must also run
    // before the text is read, since shown_ is empty until then.
    void Check(bool withText) {
        if (!Opens() || !withText)
            return;
        const ArticleReading reading = ReadAsTheReaderDoes(entry_.target);
        if (reading.failure) {
            findings_.Error({shown_}, ReadingProblem(reading));
            return;
        }
        // Text that runs short is still decoded text, so its lines are judged as well; a failure
        // above leaves no lines to judge.
        if (RunsShort(reading))
            findings_.Error({shown_}, ShortProblem(reading));
        for (std::int32_t line = 1; line <= reading.lineCount; ++line)
            JudgeArticleLine(reading.pages.Line(line), {shown_, line, 1}, findings_);
    }

  private:
    // Through the reader's name rules; true when the reader can open the file.
    bool Opens() {
        const std::string& target = entry_.target;
        try {
            // Comes before any attempt to open, so a name the reader refuses is not looked up on
            // disk.
            data::CheckArticleTarget(target);
        } catch (const Failure& failure) {
            findings_.Error(entry_.place,
                            "the reader refuses this name, which could reach outside "
                            "the issue's directory, and fails with " +
                                FailureQuote(failure.Code()));
            return false;
        }
        const auto handle = files_.Open(target, pc::OpenMode::Read);
        if (!handle.Ok()) {
            Unopened(pc::FailureFor(handle.Error()), handle.Error());
            return false;
        }
        (void)files_.Close(handle.Value());
        // Value() is taken without a test because the same target has just been opened.
        const std::string host = pc::ResolveDosName(target).Value();
        shown_ = (std::filesystem::path(shownDir_) / host).string();
        if (host != SpelledAsHostPath(target)) {
            findings_.Warning(entry_.place, "the reader finds " + host +
                                                " for this target only because it ignores case; "
                                                "spell it as the file is named");
        }
        return true;
    }

    // Words the message by the kind of error, while the failure quoted at its end is the one the
    // reader would give for it.
    void Unopened(FailureCode code, pc::DosError error) {
        const std::string& target = entry_.target;
        std::string message;
        if (error == pc::DosError::NotAFile) {
            message = target + " is a directory, not a file";
        } else if (error == pc::DosError::InvalidName) {
            message = "the name holds characters no file name may";
        } else {
            message = "no file " + target + " in the issue";
        }
        // For " A.TXT" first is 1 and last is 5, so the name tried without blanks is substr(1, 5),
        // "A.TXT". A target of blanks alone finds no first character and skips this.
        const auto first = target.find_first_not_of(' ');
        const auto last = target.find_last_not_of(' ');
        if (first != std::string::npos && (first > 0 || last + 1 < target.size())) {
            message += ", and the blanks at its start or end are part of the name";
            if (files_.Open(target.substr(first, last - first + 1), pc::OpenMode::Read).Ok())
                message += " (without them it names a file)";
        }
        findings_.Error(entry_.place, message + ": the reader fails with " + FailureQuote(code) +
                                          " when it opens the entry");
    }

    const ArticleEntry& entry_;
    const std::string& shownDir_;
    Findings& findings_;
    pc::DosFiles files_;
    std::string shown_;
};

}  // namespace

void CheckArticle(const ArticleEntry& entry, const std::string& shownDir, bool withText,
                  Findings& findings) {
    // A new checker for each entry, so neither its files nor shown_ carry over to the next.
    ArticleChecker(entry, shownDir, findings).Check(withText);
}

}  // namespace mkv::kit
