// The lines of a skin's INI text: where each section and the first
// occurrence of each key stand, scanned as the platform's INI reader reads the
// text, so that a finding can name its line.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/sysutils.h"
#include "tools/skintool_validate.h"

namespace vx::skintool {

struct KeyLine {
  std::string Name;
  int Line;
};

struct SectionLines {
  std::string Name;
  int Line = 0;
  std::vector<KeyLine> Keys;           // first occurrences, in order
  std::map<std::string, int> KeyLines;  // lower-case key -> line of its first occurrence
};

class IniLines {
 public:
  // Scans text; lines the INI reader ignores, and keys repeated in a section
  // (of which it reads the first), are reported to out as warnings.
  IniLines(const std::string& text, std::vector<TDiagnostic>& out);

  const std::vector<SectionLines>& Sections() const { return sections_; }
  const SectionLines* Find(const std::string& section) const {
    const auto it = index_.find(LowerCase(section));
    return it == index_.end() ? nullptr : &sections_[it->second];
  }
  int SectionLine(const std::string& section) const {
    const SectionLines* s = Find(section);
    return s ? s->Line : 0;
  }
  // The line of a key, or of its section when the key is absent.
  int Line(const std::string& section, const std::string& key) const {
    const SectionLines* s = Find(section);
    if (s == nullptr) return 0;
    const auto it = s->KeyLines.find(LowerCase(key));
    return it == s->KeyLines.end() ? s->Line : it->second;
  }

 private:
  // A repeated header joins the first section of that name.
  SectionLines* Obtain(const std::string& name, int line);

  std::vector<SectionLines> sections_;
  std::map<std::string, size_t> index_;
};

}  // namespace vx::skintool
