// What a skin's INI text may hold: every section the loader reads, the keys of
// each, their kind and the value a missing key reads as. Nothing here is typed
// twice: the lists are taken from the key tables that the definition classes
// and the skin content read with (by letting them "read" an INI file that
// records the tables they walk), and the keyword lists from the value writers.
// For reference documents and checking tools; loading does not use it.
#pragma once

#include <string>
#include <vector>

namespace vx {

enum class TvxSkinKeyKind {
  Integer,
  PictureIndex,  // an index into the active pictures, -1 for none
  Colour,        // 0x00BBGGRR in decimal; top byte 0xFF: a system colour
  Boolean,       // 1 is true, anything else false
  Point,         // X,Y
  Rect,          // Left,Top,Right,Bottom
  String,
  FontStyle,     // fsbold, fsitalic, fsunderline, fsstrikeout joined by commas
  Alignment,     // tacenter, taleftjustify, tarightjustify
  StretchType,   // stfull, sthorz, stvert
  ImageEffect,   // iebrightness ... ieinvert
  MorphKind,     // mkdefault ... mkpush
  Command,       // cmclose ... cmminimizetotray
  StringList,    // "<name>count" and the entries "0", "1", ...
  EntryList,     // "count" and the entries "0", "1", ... each "section:type"
};

// "integer", "picture index", "colour", ..., as the reference writes them.
const char* SkinKeyKindName(TvxSkinKeyKind kind);
// The words a keyword kind accepts, in ordinal order (empty for other kinds).
// Keywords are compared with exact letter case.
std::vector<std::string> SkinKeywords(TvxSkinKeyKind kind);

struct TvxSkinKeyInfo {
  std::string Name;     // spelled as the loader asks for it (keys match without regard to case)
  TvxSkinKeyKind Kind;
  std::string Default;  // what a missing key reads as, in written form ("0,0,0,0", "-1", "clBtnFace")
};

// The keys one class adds to those of its bases, in file order.
struct TvxSkinKeyGroup {
  std::string ClassName;  // "TvxDataSkinButtonControl"
  std::vector<TvxSkinKeyInfo> Keys;
};

// A type keyword of [SKINOBJECTS] or [SKINCONTROLS] and what it reads.
struct TvxSkinTypeInfo {
  std::string Keyword;    // "button"
  std::string ClassName;  // the class the keyword creates
  std::vector<TvxSkinKeyGroup> Groups;  // the key groups it reads, most basic class first
};

// The type keywords in the order the loader tries them.
std::vector<TvxSkinTypeInfo> SkinObjectTypes();
std::vector<TvxSkinTypeInfo> SkinControlTypes();

// A section with a fixed name ([VERSION], [PICTURES], [FORMINFO], ...) and its
// keys, in the order the loader reads them.
struct TvxSkinSectionInfo {
  std::string Name;
  std::vector<TvxSkinKeyInfo> Keys;
};
std::vector<TvxSkinSectionInfo> SkinFixedSections();

}  // namespace vx
