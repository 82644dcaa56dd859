/*
 * Scans INI text line by line, recording each section and the line of the first occurrence of each
 * of its keys. Warnings go to out for malformed lines, keys before any section, and repeated keys.
 * Section and key names match case-insensitively, so a repeated section merges into its first
 * entry.
 */
#include "tools/skintool_inilines.h"

namespace vx::skintool {

IniLines::IniLines(const std::string& text, std::vector<TDiagnostic>& out) {
  SectionLines* current = nullptr;
  size_t start = 0;
  int number = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    ++number;
    const std::string line = Trim(text.substr(start, end - start));
    // Treats "\r\n" as one line break, so line numbers match an editor's. A lone "\r" or "\n" also
    // ends a line.
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    start = end + 1;
    if (line.empty()) continue;
    if (line.front() == '[') {
      std::string name = line.substr(1);
      const size_t close = name.rfind(']');
      // Text after the last ']' is dropped, and a header without ']' keeps everything after '['.
      if (close != std::string::npos) name.resize(close);
      name = Trim(name);
      current = Obtain(name, number);
      continue;
    }
    if (line.front() == ';') continue;
    const size_t eq = line.find('=');
    const std::string key = eq == std::string::npos ? "" : Trim(line.substr(0, eq));
    if (key.empty()) {
      out.push_back({TSeverity::Warning, number, current ? current->Name : "", "",
                     "'" + line + "' is neither [section] nor key=value; it is ignored"});
      continue;
    }
    if (current == nullptr) {
      out.push_back({TSeverity::Warning, number, "", key, "key before the first section; it is ignored"});
      continue;
    }
    // Only the first line of a key is kept, which matches the warning's claim about which value is
    // read.
    const auto [it, inserted] = current->KeyLines.emplace(LowerCase(key), number);
    if (inserted) {
      current->Keys.push_back({key, number});
    } else {
      out.push_back({TSeverity::Warning, number, current->Name, key,
                     "repeated key; the value of line " + std::to_string(it->second) + " is the one read"});
    }
  }
}

// index_ maps the lowercased name to its position in sections_. The returned pointer is replaced
// at each later header.
SectionLines* IniLines::Obtain(const std::string& name, int line) {
  const auto [it, inserted] = index_.emplace(LowerCase(name), sections_.size());
  if (inserted) sections_.push_back({name, line, {}, {}});
  return &sections_[it->second];
}

}  // namespace vx::skintool
