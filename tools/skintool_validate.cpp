// skintool validate: checks a skin folder or package and reports every
// problem, each with its severity and the line of the INI text it is about.
#include "tools/skintool_validate.h"

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>
#include <set>

#include "platform/core/exceptions.h"
#include "platform/core/streams.h"
#include "platform/core/strings.h"
#include "platform/core/sysutils.h"
#include "skin/vxSkinData.h"
#include "skin/vxSkinKeyInfo.h"
#include "skin/vxSkinPackage.h"
#include "skin/vxSkinValues.h"
#include "skin/vxStoredSkin.h"
#include "tools/skintool.h"
#include "tools/skintool_inilines.h"
#include "tools/skintool_skin.h"

namespace vx::skintool {

namespace {

// Packed with red in the high byte so that CheckKeyColour can compare one assembled value per
// pixel. It is the same colour that SectionPictureRects treats as the transparent key.
constexpr uint32_t kKeyPixel = 0x7F007F;  // RGB(127, 0, 127) as R, G, B
// The inactive and mask pictures in the set of unreadable pictures; no
// rectangle is measured in them.
constexpr int kOtherFramePicture = -3;


// Formats a rectangle the way it is written in the INI text, e.g. {1,2,30,40} gives "1,2,30,40",
// so messages quote values in the form the user types.
std::string RectText(const TRect& r) {
  return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
         std::to_string(r.Bottom);
}
// Gives the wording that messages use for the picture a rectangle is measured in.
std::string PictureText(int index) {
  return index == kMainPicture ? std::string("the frame picture") : "active picture " + std::to_string(index);
}
// The separator goes only between words: {"a","b","c"} gives "a, b, c", and an empty list gives an
// empty string.
std::string Join(const std::vector<std::string>& words, const char* separator = ", ") {
  std::string s;
  for (const std::string& w : words) s += (s.empty() ? "" : separator) + w;
  return s;
}

// ---- the skin as read for checking ----

struct CheckedSkin {
  // Filled by ReadAnySkin. Unreadable and ReadProblems are filled only when a folder is read, so a
  // package never has unreadable pictures here.
  LoadedSkin Skin;
  std::set<int> Unreadable;  // pictures (kMainPicture, active indexes) whose files could not be read
  // Problems found before the Validator exists. Its constructor moves them into its own list so
  // that they are sorted together with the rest.
  std::vector<TDiagnostic> ReadProblems;
};

// Adds advice only when the reader's message mentions compression; other read errors carry no
// hint.
std::string BitmapHint(const std::string& message) {
  if (message.find("compression") != std::string::npos)
    return " (only uncompressed BMP files, and 32-bit ones with bit fields, are read: save it as a 24-bit BMP, "
           "see docs/skin-format.md)";
  return "";
}

TBmpImage ReadPictureFile(const std::string& folder, const std::string& name, int line, const std::string& key,
                          CheckedSkin& skin, int index) {
  // An unsafe name is only warned about; the file is still opened below so that the rest of the
  // skin can be checked.
  if (!IsSafePictureName(name))
    skin.ReadProblems.push_back({TSeverity::Warning, line, "PICTURES", key,
                                 "'" + name + "' leads out of the skin's folder; unpack refuses such a name"});
  try {
    TFileStream f(folder + name, fmOpenRead);
    return ReadBmp(f);
  } catch (const Exception& e) {
    // Any Exception from opening or decoding becomes one error at the line naming the file. The
    // index goes into Unreadable, so later checks skip rectangles in this picture instead of
    // reporting each of them again.
    skin.ReadProblems.push_back(
        {TSeverity::Error, line, "PICTURES", key, "cannot read '" + name + "': " + e.what() + BitmapHint(e.what())});
    skin.Unreadable.insert(index);
    // The empty image still fills the picture's slot, so ActivePictures positions stay aligned
    // with the INI's numbering.
    return {};
  }
}

// A folder is read picture by picture, so that one unreadable file is one
// error and the rest is still checked.
void ReadFolder(const std::string& iniPath, CheckedSkin& skin) {
  // Loads the INI text and parses it into Ini. Then it reads the three frame pictures and each
  // listed active picture one by one. IniLines is built here only to find the line of each picture
  // key.
  TStringList lines;
  lines.LoadFromFile(iniPath);
  TvxSkinPackageContent& c = skin.Skin.Content;
  c.IniText = lines.Text();
  skin.Skin.Ini.SetText(c.IniText);
  std::vector<TDiagnostic> again;  // the checks read the lines again and report what they find
  const IniLines where(c.IniText, again);
  const std::string folder = ExtractFilePath(iniPath);
  const TMemIniFile& ini = skin.Skin.Ini;
  // The inactive and mask pictures share the index kOtherFramePicture, which no rectangle uses. A
  // failure on "picture" marks kMainPicture instead, so rectangles measured in the frame are
  // skipped.
  const std::pair<const char*, TBmpImage*> frame[] = {
      {"picture", &c.Picture}, {"inactivepicture", &c.InactivePicture}, {"mask", &c.MaskPicture}};
  for (const auto& [key, picture] : frame) {
    const std::string name = ini.ReadString("PICTURES", key, "");
    // A missing or empty key leaves the picture empty without an error; CheckPictures reports a
    // missing frame picture as a note.
    if (!name.empty())
      *picture = ReadPictureFile(folder, name, where.Line("PICTURES", key), key, skin,
                                 std::string(key) == "picture" ? kMainPicture : kOtherFramePicture);
  }
  // Position i in this list is active picture i, which is what the pictureindex values of sections
  // count.
  const std::vector<std::string> names = ReadSkinStringList(skin.Skin.Ini, "PICTURES", "activepictures");
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string key = std::to_string(i);
    // An empty name still gets an empty slot and an Unreadable mark, so index i keeps meaning the
    // i-th listed picture and nothing is measured in it.
    if (names[i].empty()) {
      skin.ReadProblems.push_back({TSeverity::Error, where.Line("PICTURES", key), "PICTURES", key,
                                   "active picture " + key + " has no file name; the loader stops here"});
      skin.Unreadable.insert(int(i));
      c.ActivePictures.emplace_back();
      continue;
    }
    c.ActivePictures.push_back(ReadPictureFile(folder, names[i], where.Line("PICTURES", key), key, skin, int(i)));
  }
}

void ReadAnySkin(const std::string& path, CheckedSkin& skin) {
  // A folder goes through ReadFolder to collect per-picture problems. A package is read whole, and
  // an empty one throws EReadError, which CheckSkin passes on to its caller.
  if (SameText(ExtractFileExt(path), ".ini")) {
    ReadFolder(path, skin);
    return;
  }
  TvxCompressedStoredSkin stored(nullptr);
  stored.LoadFromCompressedFile(path);
  if (stored.IsEmpty()) throw EReadError("'" + path + "' is not a skin package of a version this tool reads");
  skin.Skin.Content = stored.ReadContent();
  skin.Skin.Ini.SetText(skin.Skin.Content.IniText);
}

// ---- value checks ----

// Parses an integer as the INI reader does (decimal, "0x" or "$" hexadecimal).
std::optional<int32_t> Integer(const std::string& text) {
  // TryStrToInt does the parsing, so exactly the forms it accepts count as numbers here.
  int32_t v = 0;
  if (TryStrToInt(text, v)) return v;
  return std::nullopt;
}

bool IsHexText(const std::string& text) {
  // Only the prefix is examined. CheckColour calls this only after Integer has accepted the text,
  // so the digits are known to parse.
  return (text.size() >= 3 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) ||
         (!text.empty() && text[0] == '$');
}

// Runs every check over one CheckedSkin and gathers diagnostics in out_. CheckEntries fills
// objectTypes_, controlTypes_ and the name lists that later checks read, so Run calls it before
// them. Run moves out_ out, so one Validator serves one Run.
class Validator {
 public:
  explicit Validator(CheckedSkin& skin)
      : skin_(skin.Skin), ini_(skin.Skin.Ini), unreadable_(skin.Unreadable), where_(skin_.Content.IniText, out_) {
    // The read problems are moved, not copied; CheckSkin does not look at the CheckedSkin's list
    // again.
    for (TDiagnostic& d : skin.ReadProblems) out_.push_back(std::move(d));
  }

  std::vector<TDiagnostic> Run();

 private:
  void Add(TSeverity s, const std::string& section, const std::string& key, const std::string& message) {
    // A diagnostic without a key is placed at the section's header line; one with a key is placed
    // at that key's line.
    out_.push_back({s, key.empty() ? where_.SectionLine(section) : where_.Line(section, key), section, key, message});
  }
  void Error(const std::string& section, const std::string& key, const std::string& message) {
    Add(TSeverity::Error, section, key, message);
  }
  void Warning(const std::string& section, const std::string& key, const std::string& message) {
    Add(TSeverity::Warning, section, key, message);
  }
  void Note(const std::string& section, const std::string& key, const std::string& message) {
    Add(TSeverity::Note, section, key, message);
  }
  // An error that makes the loader refuse the skin.
  void LoadError(const std::string& section, const std::string& key, const std::string& message) {
    // loadErrors_ makes CheckLoader skip running the real loader, whose refusal would only repeat
    // this error.
    Error(section, key, message);
    loadErrors_ = true;
  }

  // Counts ActivePictures, which for a folder includes the empty slots of unreadable or unnamed
  // pictures.
  int PictureCount() const { return int(skin_.Content.ActivePictures.size()); }
  bool Unreadable(int index) const { return unreadable_.count(index) != 0; }
  bool Size(int index, int& w, int& h) const { return PictureSize(skin_, index, w, h); }
  // Rectangles and points that do not parse read as empty here (the value
  // check reports them).
  TRect Rect(const std::string& section, const std::string& key) const {
    try {
      return ReadRect(ini_, section, key);
    } catch (const EConvertError&) {
      return {};
    }
  }
  TPoint Point(const std::string& section, const std::string& key) const {
    try {
      return ReadPoint(ini_, section, key);
    } catch (const EConvertError&) {
      return {};
    }
  }

  void CheckStructure();
  void CheckEntries(const std::string& list, bool objects);
  void CheckUnknownSections();
  void CheckSectionKeys(const std::string& section, const std::vector<TvxSkinKeyInfo>& keys, const std::string& what);
  void CheckValue(const std::string& section, const KeyLine& key, const TvxSkinKeyInfo& info);
  void CheckCoordinates(const std::string& section, const std::string& key, const std::string& text, bool rect);
  void CheckKeyword(const std::string& section, const std::string& key, const std::string& text,
                    const TvxSkinKeyInfo& info);
  void CheckColour(const std::string& section, const std::string& key, const std::string& text,
                   const TvxSkinKeyInfo& info);

  void CheckPictureIndexes(const std::string& section);
  void CheckInside(const std::string& section, const std::string& key, const TRect& r, int picture);
  void CheckSameSize(const std::string& section, const std::string& maskKey, const std::string& pictureKey,
                     int mask, int picture);
  void CheckNinePoints(const std::string& section, int w, int h, const char* clientKey);
  void CheckKeyColour(const SkinRect& r);
  void CheckStrips(const std::string& section, const std::vector<SkinRect>& rects);
  void CheckPictures();
  void CheckDefinitionPictures(const std::string& section, bool object);
  // A caption button that the form lays out in the caption's button row.
  bool InButtonRow(const std::string& section) const;
  void CheckCaptionButton(const std::string& section);
  void CheckBuiltinSections();
  void CheckLoader();

  // These three refer into the CheckedSkin passed to the constructor, which must outlive the
  // Validator.
  const LoadedSkin& skin_;
  const TMemIniFile& ini_;
  const std::set<int>& unreadable_;
  std::vector<TDiagnostic> out_;
  IniLines where_;
  // Set only by LoadError.
  bool loadErrors_ = false;
  // Declared sections by lower-case name: their type keywords (several
  // entries may name one section).
  std::map<std::string, std::vector<std::string>> objectTypes_, controlTypes_;
  std::vector<std::string> objectNames_, controlNames_;  // as declared, in order
  std::map<int, std::vector<uint8_t>> pixels_;  // BGRA of pictures, made on demand
};

// ---- structure: sections, entries, keys ----

void Validator::CheckStructure() {
  // Each required section in kSkinSections that is missing is a load error. The optional sections
  // only get a note naming what the skin goes without.
  for (const char* section : kSkinSections)
    if (!ini_.SectionExists(section))
      LoadError(section, "", "section is missing; the loader refuses a skin without it");
  static const std::pair<const char*, const char*> optional[] = {
      {"POPUPWINDOW", "popup menus draw their plain look"},
      {"HINTWINDOW", "hints draw their plain look"},
      {"LAYERFRAME", "the window has no layered border"},
      {"SKINCOLORS", "the skin's colours are the system colours"},
  };
  for (const auto& [section, effect] : optional)
    if (!ini_.SectionExists(section)) Note(section, "", std::string("section is absent: ") + effect);
}

void Validator::CheckEntries(const std::string& list, bool objects) {
  // Reads a declaration list, count plus entries 0 to count-1 of the form name:type. Valid entries
  // fill the type map and the name list for the later checks. A missing section declares nothing.
  if (!ini_.SectionExists(list)) return;
  const std::string countText = ini_.ReadString(list, "count", "");
  const std::optional<int32_t> parsed = Integer(countText);
  int count = parsed.value_or(0);
  if (!ini_.ValueExists(list, "count")) Warning(list, "", "no count key: the section declares nothing");
  else if (!parsed || count < 0) {
    Warning(list, "count", "'" + countText + "' is not a count; nothing is declared");
    count = 0;
  }
  const std::vector<TvxSkinTypeInfo> types = objects ? SkinObjectTypes() : SkinControlTypes();
  std::vector<std::string> keywords;
  for (const TvxSkinTypeInfo& t : types) keywords.push_back(t.Keyword);
  auto& byName = objects ? objectTypes_ : controlTypes_;
  auto& names = objects ? objectNames_ : controlNames_;
  std::map<std::string, int> firstEntry;
  for (int i = 0; i < count; ++i) {
    const std::string key = std::to_string(i);
    // A gap in the numbering, e.g. count=3 with no key 1, is reported at count, and the loop goes
    // on to read entry 2.
    if (!ini_.ValueExists(list, key)) {
      Warning(list, "count", "entry " + key + " is missing (count=" + std::to_string(count) + ")");
      continue;
    }
    const std::string entry = ini_.ReadString(list, key, "");
    const size_t colon = entry.find(':');
    if (colon == std::string::npos) {
      Warning(list, key, "'" + entry + "' is not of the form section:type; the loader skips it");
      continue;
    }
    const std::string name = entry.substr(0, colon), type = entry.substr(colon + 1);
    // Type keywords are compared with exact letter case against the type table; NearestName offers
    // a spelling when one is within its typo limit.
    if (std::find(keywords.begin(), keywords.end(), type) == keywords.end()) {
      const std::string near = NearestName(type, keywords);
      Warning(list, key,
              "unknown type '" + type + "' of section " + name + (near.empty() ? "" : ", did you mean " + near + "?") +
                  "; the loader skips this entry (types: " + Join(keywords) + ")");
      continue;
    }
    // firstEntry remembers the first index of each name as written. A repeat is warned about but
    // still recorded, so the section's keys are checked against every type it is declared with.
    const auto [it, first] = firstEntry.emplace(name, i);
    if (!first)
      Warning(list, key, "section " + name + " is declared again; lookups find entry " + std::to_string(it->second));
    // A declared section that does not exist is an error, but not a load error.
    if (!ini_.SectionExists(name)) Error(list, key, "section [" + name + "] is missing");
    byName[LowerCase(name)].push_back(type);
    names.push_back(name);
  }
  // A second pass over the raw key lines finds what the count loop never reads: names that are not
  // plain numbers, such as "01" or "-1", and entries at or past count.
  if (const SectionLines* s = where_.Find(list))
    for (const KeyLine& k : s->Keys) {
      if (SameText(k.Name, "count")) continue;
      const std::optional<int32_t> n = Integer(k.Name);
      if (!n || *n < 0 || std::to_string(*n) != k.Name)
        Warning(list, k.Name, k.Name + ": unknown key; the section holds count and the entries 0, 1, ...");
      else if (*n >= count)
        Warning(list, k.Name, "entry " + k.Name + " is beyond count=" + std::to_string(count) + "; it is not read");
    }
}

void Validator::CheckUnknownSections() {
  // Runs after both CheckEntries calls, because declared names make a section known. Names are
  // compared without case.
  std::vector<std::string> known;
  for (const TvxSkinSectionInfo& s : SkinFixedSections()) known.push_back(s.Name);
  known.insert(known.end(), objectNames_.begin(), objectNames_.end());
  known.insert(known.end(), controlNames_.begin(), controlNames_.end());
  for (const SectionLines& s : where_.Sections()) {
    if (std::any_of(known.begin(), known.end(), [&](const std::string& k) { return SameText(k, s.Name); })) continue;
    const std::string near = NearestName(s.Name, known);
    Warning(s.Name, "",
            near.empty() ? "unknown section: no entry of [SKINOBJECTS] or [SKINCONTROLS] names it, so nothing reads it"
                         : "unknown section, did you mean [" + near + "]? Nothing reads it");
  }
}

void Validator::CheckSectionKeys(const std::string& section, const std::vector<TvxSkinKeyInfo>& keys,
                                 const std::string& what) {
  // Checks every key line of one section against its key table. Known keys get a value check,
  // numbered keys in [PICTURES] are accepted below activepicturescount, and anything else is an
  // unknown key.
  const SectionLines* lines = where_.Find(section);
  if (lines == nullptr) return;
  std::vector<std::string> names;
  for (const TvxSkinKeyInfo& k : keys) names.push_back(k.Name);
  const bool pictures = SameText(section, "PICTURES");
  // This is the count the INI states, which may differ from how many pictures were actually read.
  const int pictureCount = ini_.ReadInteger("PICTURES", "activepicturescount", 0);
  for (const KeyLine& key : lines->Keys) {
    // The format version that writers put into [VERSION]; the loader never reads it.
    if (SameText(section, "VERSION") && SameText(key.Name, "ver")) continue;
    const auto info = std::find_if(keys.begin(), keys.end(),
                                   [&](const TvxSkinKeyInfo& k) { return SameText(k.Name, key.Name); });
    if (info != keys.end()) {
      CheckValue(section, key, *info);
      continue;
    }
    if (pictures) {
      const std::optional<int32_t> n = Integer(key.Name);
      // The same plain-number rule as in CheckEntries applies: "01" or "$1" falls through to the
      // unknown-key warning.
      if (n && *n >= 0 && std::to_string(*n) == key.Name) {
        if (*n >= pictureCount)
          Warning(section, key.Name,
                  "picture " + key.Name + " is beyond activepicturescount=" + std::to_string(pictureCount) +
                      "; it is not read");
        continue;
      }
    }
    const std::string near = NearestName(key.Name, names);
    // With no near name, the message names the reader, passed in as what, that ignores the key.
    Warning(section, key.Name,
            key.Name + ": unknown key" + (near.empty() ? "; " + what + " does not read it" : ", did you mean " + near + "?"));
  }
}

void Validator::CheckValue(const std::string& section, const KeyLine& key, const TvxSkinKeyInfo& info) {
  // Dispatches on the kind the key table gives; String values are taken as they are.
  const std::string text = ini_.ReadString(section, key.Name, "");
  const std::string& k = key.Name;
  switch (info.Kind) {
    case TvxSkinKeyKind::Rect:
      CheckCoordinates(section, k, text, true);
      break;
    case TvxSkinKeyKind::Point:
      CheckCoordinates(section, k, text, false);
      break;
    case TvxSkinKeyKind::Boolean:
      // Only "0" and "1" pass silently. Anything else is reported with how this code reads it: "2"
      // and "yes" both read as false, and "01" reads as true.
      if (text != "0" && text != "1")
        Warning(section, k, "'" + text + "' reads as " + (Integer(text).value_or(0) == 1 ? "true" : "false") +
                                ": a boolean is 1 (true) or 0 (false)");
      break;
    case TvxSkinKeyKind::Integer:
    case TvxSkinKeyKind::PictureIndex:
    case TvxSkinKeyKind::StringList:
    case TvxSkinKeyKind::EntryList:
      // The four integer-like kinds share one check: text that Integer rejects reads as the
      // table's default.
      if (!Integer(text)) Warning(section, k, "'" + text + "' is not a number; it reads as " + info.Default);
      break;
    case TvxSkinKeyKind::Colour:
      CheckColour(section, k, text, info);
      break;
    case TvxSkinKeyKind::FontStyle:
    case TvxSkinKeyKind::Alignment:
    case TvxSkinKeyKind::StretchType:
    case TvxSkinKeyKind::ImageEffect:
    case TvxSkinKeyKind::MorphKind:
    case TvxSkinKeyKind::Command:
      CheckKeyword(section, k, text, info);
      break;
    case TvxSkinKeyKind::String:
      break;
  }
}

void Validator::CheckCoordinates(const std::string& section, const std::string& key, const std::string& text,
                                 bool rect) {
  // Parses with the same StrToSkinRect or StrToSkinPoint the loader uses. A parse failure is a
  // load error. Otherwise it warns about text the parser changed silently and, for rectangles,
  // about shapes that draw nothing.
  const char* kind = rect ? "rectangle" : "point";
  const size_t fields = rect ? 4 : 2;
  TRect r{};
  try {
    if (rect) r = StrToSkinRect(text);
    else {
      const TPoint p = StrToSkinPoint(text);
      // A point is kept in Left and Top so that the formatting below can serve either kind from r.
      r = {p.X, p.Y, 0, 0};
    }
  } catch (const EConvertError& e) {
    LoadError(section, key, std::string(e.what()) + " (a " + kind + " is " + (rect ? "Left,Top,Right,Bottom" : "X,Y") +
                                "); the loader stops here");
    return;
  }
  const std::string reads = rect ? RectText(r) : std::to_string(r.Left) + "," + std::to_string(r.Top);
  // A minus sign is reported instead of the other-characters warning: "-5,0" gets only the minus
  // warning. Commas, digits and characters up to space are never counted as dropped.
  if (text.find('-') != std::string::npos)
    Warning(section, key, "the minus sign is dropped: '" + text + "' reads as " + reads +
                              " (coordinates cannot be negative)");
  else if (std::any_of(text.begin(), text.end(),
                       [](char c) { return c != ',' && !(c >= '0' && c <= '9') && static_cast<unsigned char>(c) > 32; }))
    Warning(section, key, "characters other than digits are dropped: '" + text + "' reads as " + reads);
  // Counting commas: a rectangle with four or more, e.g. "1,2,3,4,5", has a fifth field that the
  // parse ignored.
  if (size_t(std::count(text.begin(), text.end(), ',')) >= fields)
    Warning(section, key, std::string("fields after the ") + (rect ? "fourth" : "second") + " are ignored: '" + text +
                              "' reads as " + reads);
  // "borderrect" holds the four thicknesses of a border, not an area.
  if (!rect || SameText(key, "borderrect")) return;
  // Reversed is tested before empty. Only the unset value 0,0,0,0 is exempt from the empty
  // warning, so 5,5,5,20 is reported while 0,0,0,0 is not. A reversed skinrect of a button in the
  // caption's button row gets the layout consequence added.
  if (r.Right < r.Left || r.Bottom < r.Top)
    Warning(section, key, "reversed rectangle " + reads + ": " +
                              (r.Right < r.Left ? "right is left of left" : "bottom is above top") +
                              " (a rectangle is Left,Top,Right,Bottom); it draws nothing" +
                              (r.Right < r.Left && SameText(key, "skinrect") && InButtonRow(section)
                                   ? ", and laid out in the caption's button row with that negative width it "
                                     "pushes the buttons after it off the window"
                                   : ""));
  else if ((r.Right == r.Left || r.Bottom == r.Top) && !(r.Left == 0 && r.Top == 0 && r.Right == 0 && r.Bottom == 0))
    Warning(section, key, "empty rectangle " + reads + " (width or height 0); it draws nothing");
}

void Validator::CheckKeyword(const std::string& section, const std::string& key, const std::string& text,
                             const TvxSkinKeyInfo& info) {
  // Font styles are a list and are checked word by word. Every other kind must match one keyword
  // exactly; otherwise the message shows what the parser makes of the text.
  const std::vector<std::string> words = SkinKeywords(info.Kind);
  const char* kind = SkinKeyKindName(info.Kind);
  if (info.Kind == TvxSkinKeyKind::FontStyle) {
    // Each word of the list must be a style; the reader looks for the words anywhere.
    std::string word;
    std::vector<std::string> unknown;
    // Running to i == size with a pretend comma flushes the last word, so "bold,italc" collects
    // "italc" as unknown.
    for (size_t i = 0; i <= text.size(); ++i) {
      const char c = i < text.size() ? text[i] : ',';
      if (c == ',' || static_cast<unsigned char>(c) <= 32) {
        if (!word.empty() && std::find(words.begin(), words.end(), word) == words.end()) unknown.push_back(word);
        word.clear();
      } else {
        word += c;
      }
    }
    if (!unknown.empty()) {
      const std::string reads = FontStylesToStr(StrToFontStyles(text));
      Warning(section, key, "unknown font style " + Join(unknown) + "; '" + text + "' reads as " +
                                (reads.empty() ? std::string("no style") : reads) + " (styles: " + Join(words) + ")");
    }
    return;
  }
  // Only an exact, case-sensitive match passes silently.
  if (std::find(words.begin(), words.end(), text) != words.end()) return;
  std::string reads;
  switch (info.Kind) {
    case TvxSkinKeyKind::Alignment: reads = AlignmentToStr(StrToAlignment(text)); break;
    case TvxSkinKeyKind::StretchType: reads = StretchTypeToStr(StrToStretchType(text)); break;
    case TvxSkinKeyKind::ImageEffect: reads = ImageEffectToStr(StrToImageEffect(text)); break;
    case TvxSkinKeyKind::MorphKind: reads = MorphKindToStr(StrToMorphKind(text)); break;
    default: reads = words.empty() ? "" : words.back(); break;  // a command: minimize to tray
  }
  const auto sameLetters =
      std::find_if(words.begin(), words.end(), [&](const std::string& w) { return SameText(w, text); });
  std::string hint;
  // A keyword that differs only in letter case is preferred over a typo suggestion, and the
  // message gives its exact spelling.
  if (sameLetters != words.end()) hint = " (keywords are matched with exact letter case: write " + *sameLetters + ")";
  else if (const std::string near = NearestName(text, words); !near.empty()) hint = ", did you mean " + near + "?";
  Warning(section, key, "unknown " + std::string(kind) + " '" + text + "'" + hint + "; it reads as " + reads +
                            " (values: " + Join(words) + ")");
}

void Validator::CheckColour(const std::string& section, const std::string& key, const std::string& text,
                            const TvxSkinKeyInfo& info) {
  // Colours must parse as integers. For a failing "#RRGGBB" text the hint gives the decimal value
  // of the same colour: "#FF0000" is red 255, green 0, blue 0, written 255.
  const std::optional<int32_t> v = Integer(text);
  if (!v) {
    std::string hint;
    if (!text.empty() && text[0] == '#' && text.size() == 7) {
      const std::optional<int32_t> rgb = Integer("$" + text.substr(1));
      if (rgb) {
        const uint32_t c = uint32_t(*rgb);
        hint = "; for red " + std::to_string(c >> 16) + ", green " + std::to_string((c >> 8) & 0xFF) + ", blue " +
               std::to_string(c & 0xFF) + " write " + std::to_string(int32_t(RGB(c >> 16, (c >> 8) & 0xFF, c & 0xFF)));
      }
    }
    Warning(section, key, "'" + text + "' is not a number; it reads as " + info.Default +
                              " (colours are decimal 0x00BBGGRR values)" + hint);
    return;
  }
  // "0xFF0000" reads in the platform's order as blue; written by someone who
  // meant red, it is a silent mistake.
  const uint32_t c = uint32_t(*v);
  // Only hex texts up to 0xFFFFFF whose red and blue bytes differ are flagged, since equal bytes
  // read alike either way. For example, "0xFF0000" reads as blue 255, swapped is 0x0000FF, and the
  // hint says to write 255.
  if (IsHexText(text) && c <= 0xFFFFFF && (c & 0xFF) != (c >> 16)) {
    const uint32_t swapped = (c & 0xFF) << 16 | (c & 0xFF00) | c >> 16;
    Warning(section, key, "'" + text + "' looks like RGB hex, but colours are 0x00BBGGRR: it reads as red " +
                              std::to_string(c & 0xFF) + ", green " + std::to_string((c >> 8) & 0xFF) + ", blue " +
                              std::to_string(c >> 16) + "; if you meant red " + std::to_string(c >> 16) + ", green " +
                              std::to_string((c >> 8) & 0xFF) + ", blue " + std::to_string(c & 0xFF) + ", write " +
                              std::to_string(swapped));
  }
}

// ---- pictures and rectangles ----

void Validator::CheckPictureIndexes(const std::string& section) {
  // Every key ending in pictureindex must be -1, meaning none, or a position in ActivePictures;
  // with 3 pictures, 3 is out of range.
  TStringList keys;
  ini_.ReadSection(section, keys);
  for (int i = 0; i < keys.Count(); ++i) {
    const std::string k = LowerCase(keys[i]);
    if (!k.ends_with("pictureindex")) continue;
    const int v = ini_.ReadInteger(section, k, -1);
    if (v != -1 && (v < 0 || v >= PictureCount()))
      Error(section, k, "picture index " + std::to_string(v) + " is out of range (the skin has " +
                            std::to_string(PictureCount()) + " active pictures, 0 to " +
                            std::to_string(PictureCount() - 1) + ")");
  }
}

void Validator::CheckInside(const std::string& section, const std::string& key, const TRect& r, int picture) {
  // Pictures already reported as unreadable are skipped silently. An absent or empty picture is an
  // error for the rectangle. Right and Bottom may equal the width and height, since only values
  // above them are reported.
  if (Unreadable(picture)) return;
  int w = 0, h = 0;
  if (!Size(picture, w, h)) {
    Error(section, key, "rectangle " + RectText(r) + " has no picture to lie in (" + PictureText(picture) +
                            " does not exist)");
    return;
  }
  if (r.Left < 0 || r.Top < 0 || r.Right > w || r.Bottom > h)
    Error(section, key, "rectangle " + RectText(r) + " is not inside " + PictureText(picture) + " (" +
                            std::to_string(w) + "x" + std::to_string(h) + ")");
}

void Validator::CheckSameSize(const std::string& section, const std::string& maskKey, const std::string& pictureKey,
                              int mask, int picture) {
  int mw = 0, mh = 0, pw = 0, ph = 0;
  // There is nothing to compare when either index is -1 or names no picture with pixels; an
  // out-of-range index is reported by CheckPictureIndexes instead.
  if (mask == -1 || picture == -1 || !Size(mask, mw, mh) || !Size(picture, pw, ph)) return;
  if (mw != pw || mh != ph)
    Error(section, maskKey, "mask is " + std::to_string(mw) + "x" + std::to_string(mh) + " but the picture of " +
                                pictureKey + " is " + std::to_string(pw) + "x" + std::to_string(ph));
}

void Validator::CheckNinePoints(const std::string& section, int w, int h, const char* clientKey) {
  // Unparsable points read as 0,0. Each point may lie on the far edge, as only coordinates above w
  // or h are errors.
  const TPoint lt = Point(section, "lefttoppoint"), rt = Point(section, "righttoppoint");
  const TPoint lb = Point(section, "leftbottompoint"), rb = Point(section, "rightbottompoint");
  for (const auto& [key, p] : {std::pair{"lefttoppoint", lt}, std::pair{"righttoppoint", rt},
                               std::pair{"leftbottompoint", lb}, std::pair{"rightbottompoint", rb}})
    if (p.X > w || p.Y > h)
      Error(section, key, "point " + std::to_string(p.X) + "," + std::to_string(p.Y) + " lies outside the " +
                              std::to_string(w) + "x" + std::to_string(h) + " element");
  // One warning at lefttoppoint covers all four crossings; e.g. lefttoppoint 10,0 with
  // righttoppoint 5,0 is crossed.
  if (lt.X > rt.X || lb.X > rb.X || lt.Y > lb.Y || rt.Y > rb.Y)
    Warning(section, "lefttoppoint",
            "corner points are crossed: the left points must not lie right of the right ones, nor the top points "
            "below the bottom ones");
  if (clientKey == nullptr) return;
  const TRect c = Rect(section, clientKey);
  // Only Right and Bottom are compared with the element's size.
  if (c.Right > w || c.Bottom > h)
    Error(section, clientKey, "rectangle " + RectText(c) + " is not inside the " + std::to_string(w) + "x" +
                                  std::to_string(h) + " element");
}

void Validator::CheckKeyColour(const SkinRect& r) {
  // Transparent rectangles are skipped, and so are rectangles in unreadable or absent pictures or
  // outside their picture, which CheckInside reports. This keeps the pixel indexing below within
  // the image.
  if (r.Transparent || Unreadable(r.Picture)) return;
  int w = 0, h = 0;
  if (!Size(r.Picture, w, h)) return;
  if (r.Rect.Left < 0 || r.Rect.Top < 0 || r.Rect.Right > w || r.Rect.Bottom > h) return;
  auto it = pixels_.find(r.Picture);
  if (it == pixels_.end()) {
    const TBmpImage& img =
        r.Picture == kMainPicture ? skin_.Content.Picture : skin_.Content.ActivePictures[size_t(r.Picture)];
    // The BGRA copy is made once per picture and kept in pixels_ for every later rectangle in it.
    it = pixels_.emplace(r.Picture, img.ToBGRA()).first;
  }
  const std::vector<uint8_t>& px = it->second;
  for (int y = r.Rect.Top; y < r.Rect.Bottom; ++y)
    for (int x = r.Rect.Left; x < r.Rect.Right; ++x) {
      // Rows are w pixels of 4 bytes each, so pixel x,y starts at (y*w + x)*4: with w=100, pixel
      // 3,2 starts at byte 812. Bytes 2, 1 and 0 are red, green and blue.
      const uint8_t* p = &px[(size_t(y) * w + x) * 4];
      if ((uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]) == kKeyPixel) {
        Warning(r.Section, r.Key, "rectangle " + RectText(r.Rect) + " holds the transparent key colour at " +
                                      std::to_string(x) + "," + std::to_string(y) +
                                      " but nothing draws it transparently");
        // The first key pixel found ends the scan, so a rectangle gets at most one warning.
        return;
      }
    }
}

// Animation strips: a strip cut into `count` frames must divide evenly.
void Validator::CheckStrips(const std::string& section, const std::vector<SkinRect>& rects) {
  // Each strip key is paired with the key holding its frame count. Only rectangles that
  // SectionPictureRects returned, which are parsable and non-empty, are checked.
  static const std::pair<const char*, const char*> strips[] = {
      {"animateskinrect", "framecount"},
      {"animationskinrect", "animationcountframes"},
      {"progressanimationskinrect", "progressanimationcountframes"}};
  for (const SkinRect& r : rects)
    for (const auto& [rectKey, countKey] : strips) {
      if (r.Key != rectKey) continue;
      const int n = ini_.ReadInteger(section, countKey, 0);
      const int w = r.Rect.Right - r.Rect.Left, h = r.Rect.Bottom - r.Rect.Top;
      if (n < 1) Warning(section, countKey, "the strip " + std::string(rectKey) + " has no frame count");
      else if (w % n != 0 && h % n != 0)
        Warning(section, countKey, std::to_string(n) + " frames do not divide the strip " + RectText(r.Rect));
    }
  // Animated objects: countframes cells of the skin rectangle's size, side by side.
  if (ini_.ValueExists(section, "countframes")) {
    const int n = ini_.ReadInteger(section, "countframes", 1);
    const TRect s = Rect(section, "skinrect");
    int w = 0, h = 0;
    const int pic = ini_.ReadInteger(section, "activepictureindex", -1);
    if (n < 1) Warning(section, "countframes", "an animation needs at least one frame");
    else if (Size(pic, w, h) && s.Right > s.Left && s.Left + int64_t(s.Right - s.Left) * n > w)
      Error(section, "countframes", std::to_string(n) + " frames of " + RectText(s) + " run past the picture");
  }
}

void Validator::CheckPictures() {
  // Checks the pictures of the fixed sections: the frame and its mask, [FORMINFO], the popup and
  // hint windows, and [LAYERFRAME].
  int fw = 0, fh = 0;
  const bool hasFrame = Size(kMainPicture, fw, fh);
  const TBmpImage& mask = skin_.Content.MaskPicture;
  if (!mask.Empty() && hasFrame && (mask.Width != fw || mask.Height != fh))
    Error("PICTURES", "mask", "mask is " + std::to_string(mask.Width) + "x" + std::to_string(mask.Height) +
                                  " but the frame picture is " + std::to_string(fw) + "x" + std::to_string(fh));
  // No note is given when the frame picture failed to read, which is already an error, or when
  // there is no [PICTURES] section at all.
  if (!hasFrame && !Unreadable(kMainPicture) && ini_.SectionExists("PICTURES"))
    Note("PICTURES", "picture", "no frame picture: windows keep the plain frame");
  CheckPictureIndexes("FORMINFO");
  if (hasFrame) {
    if (ini_.ReadInteger("FORMINFO", "borderwidth", 0) <= 0)
      Note("FORMINFO", ini_.ValueExists("FORMINFO", "borderwidth") ? "borderwidth" : "",
           "borderwidth is 0: the window cannot be sized with the mouse");
    CheckNinePoints("FORMINFO", fw, fh, "clientrect");
    for (const char* key : {"maskrectarea", "buttonsrect", "captionrect"}) {
      const TRect r = Rect("FORMINFO", key);
      // Only non-empty rectangles are measured, so unset keys that read as 0,0,0,0 raise no error.
      if (r.Right > r.Left && r.Bottom > r.Top) CheckInside("FORMINFO", key, r, kMainPicture);
    }
  }
  for (const char* section : {"POPUPWINDOW", "HINTWINDOW"}) {
    CheckPictureIndexes(section);
    const int pic = ini_.ReadInteger(section, "windowpictureindex", -1);
    int w = 0, h = 0;
    // The inner rectangle key checked is itemsrect for POPUPWINDOW and clientrect for HINTWINDOW.
    if (Size(pic, w, h)) CheckNinePoints(section, w, h, std::string(section) == "POPUPWINDOW" ? "itemsrect" : "clientrect");
    CheckSameSize(section, "maskpictureindex", "windowpictureindex", ini_.ReadInteger(section, "maskpictureindex", -1),
                  pic);
  }
  CheckPictureIndexes("LAYERFRAME");
  // The plain mask and the blur mask must match the layer picture; the inactive mask must match
  // the inactive picture.
  const int pic = ini_.ReadInteger("LAYERFRAME", "pictureindex", -1);
  const int inactive = ini_.ReadInteger("LAYERFRAME", "inactivepictureindex", -1);
  CheckSameSize("LAYERFRAME", "maskpictureindex", "pictureindex", ini_.ReadInteger("LAYERFRAME", "maskpictureindex", -1),
                pic);
  CheckSameSize("LAYERFRAME", "inactivemaskpictureindex", "inactivepictureindex",
                ini_.ReadInteger("LAYERFRAME", "inactivemaskpictureindex", -1), inactive);
  CheckSameSize("LAYERFRAME", "blurmaskpictureindex", "pictureindex",
                ini_.ReadInteger("LAYERFRAME", "blurmaskpictureindex", -1), pic);
  int w = 0, h = 0;
  if (Size(pic, w, h)) CheckNinePoints("LAYERFRAME", w, h, "clientrect");
}

void Validator::CheckDefinitionPictures(const std::string& section, bool object) {
  // Checks one declared section: each picture rectangle must lie in its picture and hold no stray
  // key colour, and strips must divide. Objects then check their masks; controls check their
  // corner points, their mask and the keys naming other sections.
  CheckPictureIndexes(section);
  const std::vector<SkinRect> rects = SectionPictureRects(ini_, section, object);
  for (const SkinRect& r : rects) {
    CheckInside(section, r.Key, r.Rect, r.Picture);
    CheckKeyColour(r);
  }
  CheckStrips(section, rects);
  const TRect skin = Rect(section, "skinrect");
  const int sw = skin.Right - skin.Left, sh = skin.Bottom - skin.Top;
  // A control's corner points are measured against skinrect's size, and only when lefttoppoint is
  // present.
  if (!object && sw > 0 && sh > 0 && ini_.ValueExists(section, "lefttoppoint"))
    CheckNinePoints(section, sw, sh, "clientrect");
  if (object) {
    const int pic = ini_.ReadInteger(section, "activepictureindex", -1);
    CheckSameSize(section, "activemaskpictureindex", "activepictureindex",
                  ini_.ReadInteger(section, "activemaskpictureindex", -1), pic);
    // Button alpha masks: their top-left part must cover every image they mask.
    for (const char* key : {"alphamaskpictureindex", "alphamaskactivepictureindex", "alphamaskinactivepictureindex"}) {
      int mw = 0, mh = 0;
      if (!Size(ini_.ReadInteger(section, key, -1), mw, mh)) continue;
      for (const SkinRect& r : rects)
        if (r.Picture == pic && (r.Rect.Right - r.Rect.Left > mw || r.Rect.Bottom - r.Rect.Top > mh)) {
          Error(section, key, "alpha mask of " + std::to_string(mw) + "x" + std::to_string(mh) +
                                  " is smaller than " + r.Key + " " + RectText(r.Rect));
          break;
        }
    }
    return;
  }
  int mw = 0, mh = 0;
  // A control's mask must be at least as large as skinrect, while the object masks above must
  // match their picture's size exactly.
  if (Size(ini_.ReadInteger(section, "maskpictureindex", -1), mw, mh) && (mw < sw || mh < sh))
    Error(section, "maskpictureindex", "mask of " + std::to_string(mw) + "x" + std::to_string(mh) +
                                           " is smaller than the skin rectangle");
  // Keys that name other sections.
  static const std::pair<const char*, bool> named[] = {
      {"vscrollbarname", false}, {"hscrollbarname", false}, {"bothhscrollbarname", false},
      {"listboxname", false},    {"updown", false},         {"menubaritem", true},
      {"closebutton", true},     {"minbutton", true},       {"maxbutton", true},
      {"sysmenubutton", true}};
  for (const auto& [key, isObject] : named) {
    if (!ini_.ValueExists(section, key)) continue;
    const std::string name = ini_.ReadString(section, key, "");
    if (name.empty()) continue;
    const std::vector<std::string>& names = isObject ? objectNames_ : controlNames_;
    // The bool chooses which declaration list must hold the name; the comparison is exact, letter
    // case included, against names as declared.
    if (std::find(names.begin(), names.end(), name) == names.end())
      Error(section, key, "names [" + name + "], which is not an entry of " +
                              (isObject ? "[SKINOBJECTS]" : "[SKINCONTROLS]"));
  }
}

bool Validator::InButtonRow(const std::string& section) const {
  // True only for a declared object with skinrectinapicture set that is a stdbutton, or an animate
  // with buttonstyle; any of its declared types qualifies.
  const auto it = objectTypes_.find(LowerCase(section));
  if (it == objectTypes_.end() || !ReadBoolean(ini_, section, "skinrectinapicture")) return false;
  for (const std::string& type : it->second)
    if (type == "stdbutton" || (type == "animate" && ReadBoolean(ini_, section, "buttonstyle"))) return true;
  return false;
}

// Without skinrectinapicture a caption button's skinrect is a place in the
// frame picture: the button is anchored there, out of the button row, and its
// normal image is the frame's own pixels. A skinrect that lies beside the
// button's other images in its active picture, as the cells of a strip do,
// was meant in the active picture.
void Validator::CheckCaptionButton(const std::string& section) {
  const auto it = objectTypes_.find(LowerCase(section));
  // Only stdbutton or animate objects without skinrectinapicture are examined, and only when their
  // skinrect is non-empty and fits in the active picture.
  if (it == objectTypes_.end() || ReadBoolean(ini_, section, "skinrectinapicture")) return;
  const std::vector<std::string>& types = it->second;
  if (std::find(types.begin(), types.end(), "stdbutton") == types.end() &&
      std::find(types.begin(), types.end(), "animate") == types.end())
    return;
  const TRect skin = Rect(section, "skinrect");
  int w = 0, h = 0;
  if (skin.Right <= skin.Left || skin.Bottom <= skin.Top ||
      !Size(ini_.ReadInteger(section, "activepictureindex", -1), w, h) || skin.Right > w || skin.Bottom > h)
    return;
  for (const char* key : {"activeskinrect", "downrect", "inactiveskinrect"}) {
    const TRect r = Rect(section, key);
    if (r.Width() != skin.Width() || r.Height() != skin.Height()) continue;
    // Beside means the same size with a shared edge: skinrect 0,0,20,20 and activeskinrect
    // 20,0,40,20 lie side by side in a row.
    const bool row = r.Top == skin.Top && (r.Left == skin.Right || r.Right == skin.Left);
    const bool column = r.Left == skin.Left && (r.Top == skin.Bottom || r.Bottom == skin.Top);
    if (!row && !column) continue;
    // The warning sits on skinrectinapicture when that key is written, since its value decides how
    // skinrect is read; otherwise it sits on skinrect. One warning per section is enough.
    Warning(section, ini_.ValueExists(section, "skinrectinapicture") ? "skinrectinapicture" : "skinrect",
            "skinrect " + RectText(skin) + " lies beside " + key +
                " in the active picture, but without skinrectinapicture=1 it is a place in the frame picture: the "
                "button leaves the caption's button row for that place and shows the frame's pixels there instead "
                "of its image");
    return;
  }
}

// The control sections that the toolkit's controls look up by default: a
// skin without them is fine, those controls draw their plain look.
void Validator::CheckBuiltinSections() {
  if (!ini_.SectionExists("SKINCONTROLS")) return;
  std::vector<std::string> missing, mistyped;
  // A built-in section counts only when declared under its exact name. One that is declared but
  // whose first declared type differs from the expected keyword gets a warning.
  for (const auto& [name, type] : BuiltinControlSections()) {
    const auto it = std::find(controlNames_.begin(), controlNames_.end(), name);
    if (it == controlNames_.end()) {
      missing.push_back(name);
      continue;
    }
    // controlTypes_ is keyed in lower case, so the lookup lower-cases the built-in name.
    const std::vector<std::string>& types = controlTypes_[LowerCase(name)];
    if (!types.empty() && types.front() != type)
      mistyped.push_back(name + " is of type " + types.front() + ", the controls that use it expect " + type);
  }
  // When every built-in section is missing, one short note says so; otherwise the note counts and
  // lists them.
  if (missing.size() == BuiltinControlSections().size())
    Note("SKINCONTROLS", "", "no control section is declared: skinned controls draw their plain look");
  else if (!missing.empty())
    Note("SKINCONTROLS", "", std::to_string(missing.size()) + " of the " +
                                 std::to_string(BuiltinControlSections().size()) +
                                 " control sections the skinned controls look up are not declared (those controls "
                                 "draw their plain look): " + Join(missing));
  for (const std::string& m : mistyped) Warning("SKINCONTROLS", "", "section " + m);
}

// The real loader, last: whatever it refuses is an error even when no check
// above explains it.
void Validator::CheckLoader() {
  // The loader is skipped when a load error was already found or a picture could not be read, as
  // its refusal would only repeat those.
  if (loadErrors_ || !unreadable_.empty()) return;
  try {
    TvxSkinData data(nullptr);
    data.LoadSkinContent(skin_.Content);
  } catch (const Exception& e) {
    Error("", "", std::string("the loader refuses this skin: ") + e.what());
  }
}

std::vector<TDiagnostic> Validator::Run() {
  // Order matters. The entries come first, so the declared names and types exist for the
  // unknown-section, key and picture checks. The real loader runs last.
  CheckStructure();
  CheckEntries("SKINOBJECTS", true);
  CheckEntries("SKINCONTROLS", false);
  CheckUnknownSections();

  for (const TvxSkinSectionInfo& s : SkinFixedSections())
    if (s.Name != "SKINOBJECTS" && s.Name != "SKINCONTROLS") CheckSectionKeys(s.Name, s.Keys, "[" + s.Name + "]");
  // Pass 0 walks the objects and pass 1 the controls. Maps iterate in lower-case name order, and
  // the checks and messages use lines->Name rather than the lower-case map key.
  for (int pass = 0; pass < 2; ++pass) {
    const bool objects = pass == 0;
    const std::vector<TvxSkinTypeInfo> types = objects ? SkinObjectTypes() : SkinControlTypes();
    for (const auto& [lowerName, sectionTypes] : objects ? objectTypes_ : controlTypes_) {
      const SectionLines* lines = where_.Find(lowerName);
      if (lines == nullptr) continue;
      // A section declared with several types may hold the keys of each.
      std::vector<TvxSkinKeyInfo> keys;
      for (const std::string& type : sectionTypes)
        for (const TvxSkinTypeInfo& t : types)
          if (t.Keyword == type)
            for (const TvxSkinKeyGroup& g : t.Groups) keys.insert(keys.end(), g.Keys.begin(), g.Keys.end());
      CheckSectionKeys(lines->Name, keys, "a " + Join(sectionTypes, " or ") + " section");
      CheckDefinitionPictures(lines->Name, objects);
      if (objects) CheckCaptionButton(lines->Name);
    }
  }
  CheckPictures();
  CheckBuiltinSections();
  CheckLoader();

  // A stable sort by line keeps the order in which the checks ran among diagnostics on the same
  // line.
  std::stable_sort(out_.begin(), out_.end(), [](const TDiagnostic& a, const TDiagnostic& b) { return a.Line < b.Line; });
  return std::move(out_);
}

const char* SeverityName(TSeverity s) {
  switch (s) {
    case TSeverity::Error: return "error";
    case TSeverity::Warning: return "warning";
    case TSeverity::Note: return "note";
  }
  // Reached only for a value outside the three enumerators.
  return "?";
}

// Pluralises by adding an s: "1 error", "0 errors", "2 notes".
std::string Count(int n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); }

size_t Distance(const std::string& a, const std::string& b) {
  // Levenshtein edit distance kept in one row: row[j] is the cost of a's first i letters against
  // b's first j, and diagonal holds the previous row's row[j-1]. "thumb" and "thum" are 1 apart.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string NearestName(const std::string& name, const std::vector<std::string>& known) {
  const std::string n = LowerCase(name);
  // A typo changes a few letters of a word: at most 2, and at most a third of it.
  const size_t limit = std::min<size_t>(2, std::max<size_t>(1, n.size() / 3));
  std::string best;
  // bestDistance starts above the limit, so no name farther away is ever offered and an empty
  // result means no suggestion; on a tie, the first name in known wins.
  size_t bestDistance = limit + 1;
  for (const std::string& k : known) {
    const size_t d = Distance(n, LowerCase(k));
    if (d < bestDistance) {
      bestDistance = d;
      best = k;
    }
  }
  return best;
}

TValidation CheckSkin(const std::string& path) {
  // Reads the skin, runs all checks and counts the diagnostics by severity. A package that cannot
  // be read throws from here rather than yielding diagnostics.
  CheckedSkin skin;
  ReadAnySkin(path, skin);
  TValidation v;
  v.Diagnostics = Validator(skin).Run();
  for (const TDiagnostic& d : v.Diagnostics) {
    if (d.Severity == TSeverity::Error) ++v.Errors;
    else if (d.Severity == TSeverity::Warning) ++v.Warnings;
    else ++v.Notes;
  }
  return v;
}

void PrintDiagnostics(std::ostream& out, const std::string& path, const TValidation& v) {
  for (const TDiagnostic& d : v.Diagnostics) {
    out << path;
    if (d.Line > 0) out << ":" << d.Line;
    out << ": " << SeverityName(d.Severity) << ": ";
    if (!d.Section.empty()) out << "[" << d.Section << "] ";
    // Messages about an unknown key start with the key itself.
    if (!d.Key.empty() && d.Message.rfind(d.Key + ":", 0) != 0) out << d.Key << ": ";
    out << d.Message << "\n";
  }
  out << path << ": ";
  if (v.Errors + v.Warnings + v.Notes == 0) out << "no problems\n";
  else out << Count(v.Errors, "error") << ", " << Count(v.Warnings, "warning") << ", " << Count(v.Notes, "note") << "\n";
}

int Validate(const std::string& path, bool strict, std::ostream& out) {
  const TValidation v = CheckSkin(path);
  PrintDiagnostics(out, path, v);
  // The exit code is 1 on any error, or on any warning when strict is set; notes never make it
  // fail.
  return v.Errors > 0 || (strict && v.Warnings > 0) ? 1 : 0;
}

}  // namespace vx::skintool
