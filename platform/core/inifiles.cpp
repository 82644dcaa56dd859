#include "platform/core/inifiles.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <deque>
#include <list>
#include <unordered_map>
#include <vector>

#include "platform/core/exceptions.h"
#include "platform/core/streams.h"
#include "platform/core/strings.h"
#include "platform/core/sysutils.h"

namespace vx {

namespace {

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Case-insensitive (ASCII) hashing and equality, usable with string_view keys
// so that a lookup allocates nothing. The hash takes eight bytes a step with
// bit 5 set in every byte: that folds the letters and merges a few other pairs
// (such as '@' and '`'), which only costs a rare equal hash; equality still
// compares letter by letter. Not noexcept on purpose: the standard library then
// keeps each node's hash, instead of hashing the keys again while it walks a
// bucket.
struct CaseHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const {
    constexpr uint64_t kFold = 0x2020202020202020ull;
    uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
      uint64_t w;
      std::memcpy(&w, s.data() + i, 8);
      h = (h ^ (w | kFold)) * 0xFF51AFD7ED558CCDull;
      h ^= h >> 32;
    }
    // The last 1 to 7 bytes: two overlapping words from 4 on, else the first,
    // middle and last byte; either way a function of those bytes alone.
    const size_t tail = s.size() - i;
    if (tail > 0) {
      const char* p = s.data() + i;
      uint64_t w;
      if (tail >= 4) {
        uint32_t a, b;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + tail - 4, 4);
        w = a | (uint64_t(b) << 32);
      } else {
        w = uint64_t(uint8_t(p[0])) | (uint64_t(uint8_t(p[tail / 2])) << 8) | (uint64_t(uint8_t(p[tail - 1])) << 16);
      }
      h = (h ^ (w | kFold)) * 0xFF51AFD7ED558CCDull;
      h ^= h >> 32;
    }
    return size_t(h);
  }
};

struct CaseEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i] != b[i] && FoldCase(a[i]) != FoldCase(b[i])) return false;
    }
    return true;
  }
};

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string_view TrimView(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// The position of the first CR or LF at or after `from`, or text.size(): eight
// bytes a step, a byte being a break when it XORs to zero with CR or LF (the
// lowest flagged byte of such a test is always a true one).
size_t FindLineBreak(std::string_view text, size_t from) {
  const char* p = text.data();
  const size_t n = text.size();
  size_t i = from;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    for (; i + 8 <= n; i += 8) {
      uint64_t w;
      std::memcpy(&w, p + i, 8);
      const uint64_t cr = w ^ (kOnes * '\r'), lf = w ^ (kOnes * '\n');
      const uint64_t hit = ((cr - kOnes) & ~cr & kHigh) | ((lf - kOnes) & ~lf & kHigh);
      if (hit != 0) return i + size_t(std::countr_zero(hit)) / 8;
    }
  }
  for (; i < n; ++i)
    if (p[i] == '\r' || p[i] == '\n') return i;
  return n;
}

}  // namespace

// One line of a section: a key with its value, or a line kept verbatim
// (comment, unreadable line, shadowed repeat of a key). A deleted key stays
// in place as an erased entry that nothing lists or writes. Key and value are
// views: of the parsed text, or of strings the section owns for values written
// since (ownKey / ownValue name them), so parsing copies no string.
struct Entry {
  std::string_view key;
  std::string_view value;
  size_t hash = 0;  // of the key
  int32_t ownKey = -1;
  int32_t ownValue = -1;
  bool isKey = false;
  bool erased = false;
};

// A section's lines in order and an open-addressing index of its keys: slots
// hold entry positions, the first entry of a key wins, as in the file. Adding
// a line may move the entries; nothing keeps a pointer to one across changes.
struct IniSection {
  std::string name;
  std::vector<Entry> entries;

  const Entry* Find(std::string_view key) const { return FindIn(key, CaseHash{}(key)); }
  Entry* Find(std::string_view key) { return const_cast<Entry*>(FindIn(key, CaseHash{}(key))); }

  // Appends a written key line, copied into the section and indexed unless the
  // key is already there.
  Entry& AddKey(std::string_view key, std::string_view value) {
    Entry& e = AddParsedKey(key, value);
    e.key = Own(key, e.ownKey);
    e.value = Own(value, e.ownValue);
    if (!FindIn(e.key, e.hash)) Insert(int32_t(entries.size() - 1));
    return e;
  }

  // Appends a parsed key line: views of the model's text, indexed by
  // BuildIndex once the whole text is parsed.
  Entry& AddParsedKey(std::string_view key, std::string_view value) {
    Entry& e = entries.emplace_back();
    e.isKey = true;
    e.hash = CaseHash{}(key);
    e.key = key;
    e.value = value;
    return e;
  }

  // Indexes the key lines at once, in a table sized for all of them; the
  // first line of a key wins.
  void BuildIndex() {
    size_t keys = 0;
    for (const Entry& e : entries) keys += e.isKey && !e.erased;
    slots_.clear();
    used_ = gone_ = 0;
    Rehash(std::max<size_t>(8, keys * 2));
    for (size_t i = 0; i < entries.size(); ++i) {
      const Entry& e = entries[i];
      if (e.isKey && !e.erased && !FindIn(e.key, e.hash)) Insert(int32_t(i));
    }
  }

  // Appends a parsed line kept verbatim.
  void AddLine(std::string_view line) {
    Entry e;
    e.value = line;
    entries.push_back(e);
  }

  // Replaces a value with a copy of `value`, reusing the entry's own string.
  void SetValue(Entry& e, std::string_view value) { e.value = Own(value, e.ownValue); }

  // Erases every line of the key.
  void Erase(std::string_view key) {
    const size_t h = CaseHash{}(key);
    if (slots_.empty()) return;
    const size_t mask = slots_.size() - 1;
    for (size_t i = h & mask;; i = (i + 1) & mask) {
      const int32_t at = slots_[i];
      if (at == kEmpty) break;
      if (at != kGone && entries[size_t(at)].hash == h && CaseEqual{}(entries[size_t(at)].key, key)) {
        slots_[i] = kGone;
        --used_;
        ++gone_;
        break;
      }
    }
    CaseEqual eq;
    for (Entry& e : entries)
      if (e.isKey && !e.erased && e.hash == h && eq(e.key, key)) e.erased = true;
  }

 private:
  static constexpr int32_t kEmpty = -1, kGone = -2;
  std::vector<int32_t> slots_;  // a power of two in size, at most three quarters taken
  size_t used_ = 0, gone_ = 0;
  std::deque<std::string> owned_;  // strings never move in a deque

  // Copies text into the string `slot` names (a new one when it is -1) and
  // returns its view. The copy is made first: text may be a view of it.
  std::string_view Own(std::string_view text, int32_t& slot) {
    std::string copy(text);
    if (slot < 0) {
      slot = int32_t(owned_.size());
      owned_.push_back(std::move(copy));
    } else {
      owned_[size_t(slot)] = std::move(copy);
    }
    return owned_[size_t(slot)];
  }

  const Entry* FindIn(std::string_view key, size_t h) const {
    if (slots_.empty()) return nullptr;
    const size_t mask = slots_.size() - 1;
    for (size_t i = h & mask;; i = (i + 1) & mask) {
      const int32_t at = slots_[i];
      if (at == kEmpty) return nullptr;
      if (at != kGone) {
        const Entry& e = entries[size_t(at)];
        if (e.hash == h && CaseEqual{}(e.key, key)) return &e;
      }
    }
  }

  void Insert(int32_t at) {
    if ((used_ + gone_ + 1) * 4 > slots_.size() * 3) Rehash(std::max<size_t>(8, (used_ + 1) * 2));
    const size_t mask = slots_.size() - 1;
    size_t i = entries[size_t(at)].hash & mask;
    while (slots_[i] >= 0) i = (i + 1) & mask;
    if (slots_[i] == kGone) --gone_;
    slots_[i] = at;
    ++used_;
  }

  void Rehash(size_t atLeast) {
    size_t size = 8;
    while (size < atLeast) size *= 2;
    std::vector<int32_t> old = std::move(slots_);
    slots_.assign(size, kEmpty);
    gone_ = 0;
    const size_t mask = size - 1;
    for (int32_t at : old) {
      if (at < 0) continue;
      size_t i = entries[size_t(at)].hash & mask;
      while (slots_[i] != kEmpty) i = (i + 1) & mask;
      slots_[i] = at;
    }
  }
};

struct TCustomIniFile::Model {
  std::string parsed;  // the parsed text, which parsed entries view
  std::list<std::string> preamble;
  std::list<IniSection> sections;
  std::unordered_map<std::string_view, std::list<IniSection>::iterator, CaseHash, CaseEqual> index;
  // The last section looked up, by the exact name asked: readers ask for the
  // keys of one section in a row. Reset whenever a section comes or goes.
  mutable std::string lastName;
  mutable IniSection* lastSection = nullptr;
  mutable bool lastValid = false;

  IniSection* Find(std::string_view name) const {
    if (lastValid && name == lastName) return lastSection;
    auto it = index.find(name);
    lastSection = it == index.end() ? nullptr : &*it->second;
    lastName.assign(name);
    lastValid = true;
    return lastSection;
  }

  IniSection& Obtain(std::string_view name) {
    if (IniSection* s = Find(name)) return *s;
    sections.emplace_back();
    auto it = std::prev(sections.end());
    it->name = std::string(name);
    index.emplace(it->name, it);
    lastValid = false;
    return *it;
  }

  void Erase(std::unordered_map<std::string_view, std::list<IniSection>::iterator, CaseHash,
                                CaseEqual>::iterator it) {
    auto sec = it->second;
    index.erase(it);
    sections.erase(sec);
    lastValid = false;
  }

  void Clear() {
    preamble.clear();
    index.clear();
    sections.clear();
    parsed.clear();
    lastValid = false;
  }

  void AddLine(IniSection* current, std::string_view line) {
    if (line.empty()) return;
    if (current == nullptr) {
      preamble.emplace_back(line);
      return;
    }
    size_t eq = line.find('=');
    if (line.front() != ';' && eq != std::string_view::npos) {
      std::string_view key = TrimView(line.substr(0, eq));
      if (!key.empty()) {
        current->AddParsedKey(key, TrimView(line.substr(eq + 1)));
        return;
      }
    }
    current->AddLine(line);
  }

  void Parse(std::string_view source) {
    // Copied first: the source may be a view of the old text.
    std::string copy(source);
    Clear();
    parsed = std::move(copy);
    const std::string_view text(parsed);
    IniSection* current = nullptr;
    const size_t n = text.size();
    auto line = [&](std::string_view raw) {
      std::string_view t = TrimView(raw);
      if (!t.empty() && t.front() == '[') {
        t.remove_prefix(1);
        size_t close = t.rfind(']');
        if (close != std::string_view::npos) t = t.substr(0, close);
        current = &Obtain(TrimView(t));
      } else {
        AddLine(current, t);
      }
    };
    for (size_t start = 0; start < n;) {
      size_t end = FindLineBreak(text, start);
      line(text.substr(start, end - start));
      if (end < n && text[end] == '\r' && end + 1 < n && text[end + 1] == '\n') ++end;
      start = end + 1;
    }
    for (IniSection& section : sections) section.BuildIndex();
  }

  void Emit(TStrings& out) const {
    for (const auto& p : preamble) out.Add(p);
    bool first = preamble.empty();
    for (const auto& s : sections) {
      if (!first) out.Add("");
      first = false;
      out.Add("[" + s.name + "]");
      for (const auto& e : s.entries)
        if (!e.erased) out.Add(e.isKey ? std::string(e.key) + "=" + std::string(e.value) : std::string(e.value));
    }
  }
};

TCustomIniFile::TCustomIniFile(std::string fileName)
    : fileName_(std::move(fileName)), model_(std::make_unique<Model>()) {}

TCustomIniFile::~TCustomIniFile() = default;

std::string TCustomIniFile::ReadString(std::string_view section, std::string_view key,
                                       std::string_view def) const {
  const IniSection* s = model_->Find(section);
  const Entry* e = s ? s->Find(key) : nullptr;
  return std::string(e ? e->value : def);
}

bool TCustomIniFile::FindValue(std::string_view section, std::string_view key, std::string_view& value) const {
  const IniSection* s = model_->Find(section);
  const Entry* e = s ? s->Find(key) : nullptr;
  if (!e) return false;
  value = e->value;
  return true;
}

int32_t TCustomIniFile::ReadInteger(std::string_view section, std::string_view key, int32_t def) const {
  const IniSection* s = model_->Find(section);
  const Entry* e = s ? s->Find(key) : nullptr;
  int32_t v;
  return e && TryStrToInt(e->value, v) ? v : def;
}

bool TCustomIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TCustomIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  std::string_view sec = TrimView(section);
  std::string_view k = TrimView(key);
  if (sec.empty() || HasLineBreak(sec) || sec.find(']') != std::string_view::npos) {
    throw EIniFileException("Invalid INI section name \"" + std::string(section) + "\"");
  }
  if (k.empty() || HasLineBreak(k) || k.find('=') != std::string_view::npos || k.front() == ';' ||
      k.front() == '[') {
    throw EIniFileException("Invalid INI key name \"" + std::string(key) + "\" in section [" +
                            std::string(section) + "]");
  }
  if (HasLineBreak(value)) {
    throw EIniFileException("INI value of \"" + std::string(key) + "\" in section [" + std::string(section) +
                            "] holds a line break");
  }
  IniSection& s = model_->Obtain(sec);
  if (Entry* e = s.Find(k)) {
    s.SetValue(*e, value);
  } else {
    s.AddKey(k, value);
  }
  Modified();
}

void TCustomIniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
  WriteString(section, key, IntToStr(value));
}

void TCustomIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

bool TCustomIniFile::SectionExists(std::string_view section) const { return model_->Find(section) != nullptr; }

bool TCustomIniFile::ValueExists(std::string_view section, std::string_view key) const {
  const IniSection* s = model_->Find(section);
  return s && s->Find(key);
}

void TCustomIniFile::ReadSection(std::string_view section, TStrings& keys) const {
  keys.BeginUpdate();
  keys.Clear();
  if (const IniSection* s = model_->Find(section)) {
    for (const auto& e : s->entries) {
      if (e.isKey && s->Find(e.key) == &e) keys.Add(std::string(e.key));
    }
  }
  keys.EndUpdate();
}

void TCustomIniFile::ReadSections(TStrings& sections) const {
  sections.BeginUpdate();
  sections.Clear();
  for (const auto& s : model_->sections) sections.Add(s.name);
  sections.EndUpdate();
}

void TCustomIniFile::ReadSectionValues(std::string_view section, TStrings& lines) const {
  lines.BeginUpdate();
  lines.Clear();
  if (const IniSection* s = model_->Find(section)) {
    for (const auto& e : s->entries) {
      if (e.isKey && s->Find(e.key) == &e) lines.Add(std::string(e.key) + "=" + std::string(e.value));
    }
  }
  lines.EndUpdate();
}

void TCustomIniFile::EraseSection(std::string_view section) {
  auto it = model_->index.find(section);
  if (it == model_->index.end()) return;
  model_->Erase(it);
  Modified();
}

void TCustomIniFile::DeleteKey(std::string_view section, std::string_view key) {
  IniSection* s = model_->Find(section);
  if (!s || !s->Find(key)) return;
  s->Erase(key);
  Modified();
}

void TCustomIniFile::GetStrings(TStrings& lines) const {
  lines.BeginUpdate();
  lines.Clear();
  model_->Emit(lines);
  lines.EndUpdate();
}

std::string TCustomIniFile::GetText() const {
  TStringList l;
  GetStrings(l);
  return l.Text();
}

void TCustomIniFile::SetStrings(const TStrings& lines) {
  model_->Clear();
  // Joined with LF and parsed exactly as text would be.
  std::string text;
  for (int i = 0, n = lines.Count(); i < n; ++i) {
    text += lines.Get(i);
    text += '\n';
  }
  model_->Parse(text);
  Modified();
}

void TCustomIniFile::SetText(std::string_view text) {
  model_->Parse(text);
  Modified();
}

void TCustomIniFile::Clear() {
  model_->Clear();
  Modified();
}

void TCustomIniFile::UpdateFile() {
  if (fileName_.empty()) return;
  TStringList l;
  GetStrings(l);
  l.SaveToFile(fileName_);
}

void TCustomIniFile::LoadFromFileIfPresent() {
  if (fileName_.empty() || !FileExists(fileName_)) return;
  TMemoryStream m;
  m.LoadFromFile(fileName_);
  model_->Parse(std::string_view(reinterpret_cast<const char*>(m.Memory()), size_t(m.Size())));
}

// ---- TMemIniFile ----

TMemIniFile::TMemIniFile(std::string fileName) : TCustomIniFile(std::move(fileName)) { LoadFromFileIfPresent(); }

TMemIniFile::TMemIniFile(const TStrings& lines) : TCustomIniFile(std::string()) { SetStrings(lines); }

// ---- TIniFile ----

TIniFile::TIniFile(std::string fileName) : TCustomIniFile(std::move(fileName)) { LoadFromFileIfPresent(); }

TIniFile::~TIniFile() {
  if (!dirty_) return;
  try {
    UpdateFile();
  } catch (const Exception&) {
    // A destructor cannot report it; the changing calls did while they could.
  }
}

void TIniFile::Modified() {
  if (updateCount_ > 0) {
    dirty_ = true;
    return;
  }
  UpdateFile();
}

void TIniFile::EndUpdate() {
  if (updateCount_ > 0 && --updateCount_ == 0 && dirty_) UpdateFile();
}

void TIniFile::UpdateFile() {
  if (FileName().empty()) return;
  std::string tmp = FileName() + ".tmp";
  {
    TStringList l;
    GetStrings(l);
    l.SaveToFile(tmp);
  }
  if (std::rename(tmp.c_str(), FileName().c_str()) != 0) {
    std::remove(tmp.c_str());
    throw EWriteError("Cannot replace file \"" + FileName() + "\"");
  }
  dirty_ = false;
}

}  // namespace vx
