#pragma once
// What a check finds, in the order it finds it: errors, for what makes the reader fail or
// lose text, and warnings, for what the reader shows wrongly.

#include <vector>

#include "kit/common/diagnostic.h"

namespace mkv::kit {

class Findings {
  public:
    void Error(SourcePlace place, std::string message);
    void Warning(SourcePlace place, std::string message);
    void Add(Diagnostic diagnostic);

    const std::vector<Diagnostic>& All() const { return all_; }
    int Errors() const { return errors_; }
    int Warnings() const { return warnings_; }

  private:
    std::vector<Diagnostic> all_;
    int errors_ = 0;
    int warnings_ = 0;
};

}  // namespace mkv::kit
