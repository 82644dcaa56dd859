/*
 * Holds the per-type primitives behind the key tables. The Read and Write overloads turn each
 * member type into INI text through the value helpers. KindOf and ValueText give the recorder a
 * kind and a written default for each key. ShortClassName supplies the class label of each
 * recorded table. Commands are stored as keywords from one fixed list of seven, shared by reading,
 * writing and the reference.
 */
#include "skin/vxSkinKeys.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/core/color.h"
#include "platform/core/exceptions.h"
#include "platform/core/inifiles.h"
#include "platform/core/sysutils.h"
#include "skin/vxSkinValues.h"

namespace vx::skinkeys {

namespace {

// The class name without its namespace ("TvxDataSkinButton").
std::string ShortClassName(const std::type_info& type) {
  // If demangling fails, the raw type name is used; the unique_ptr frees the buffer that
  // __cxa_demangle allocates.
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  const size_t colon = name.rfind("::");
  // Only the part after the last "::" is kept, so nested namespaces are stripped as well:
  // "vx::skin::TvxX" gives "TvxX".
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Names of the system colours by index, as the platform's constants spell them.
constexpr const char* kSystemColorNames[] = {
    "clScrollBar",     "clBackground",    "clActiveCaption",         "clInactiveCaption",
    "clMenu",          "clWindow",        "clWindowFrame",           "clMenuText",
    "clWindowText",    "clCaptionText",   "clActiveBorder",          "clInactiveBorder",
    "clAppWorkSpace",  "clHighlight",     "clHighlightText",         "clBtnFace",
    "clBtnShadow",     "clGrayText",      "clBtnText",               "clInactiveCaptionText",
    "clBtnHighlight",  "cl3DDkShadow",    "cl3DLight",               "clInfoText",
    "clInfoBk",        "",                "clHotLight",              "clGradientActiveCaption",
    "clGradientInactiveCaption", "clMenuHighlight", "clMenuBar"};

}  // namespace

void TKeyRecorder::Add(const std::string& section, const std::type_info& owner, std::vector<TvxSkinKeyInfo> keys) {
  // Tables are appended in call order, which follows the order in which ReadKeys is reached; base
  // classes read first.
  Tables.push_back({section, ShortClassName(owner), std::move(keys)});
}

// Integers are told apart by name: colours end in "color" (the eight of
// [SKINCOLORS] are named after what they colour), picture indexes in
// "pictureindex".
TvxSkinKeyKind KindOf(const int32_t&, const std::string& section, const char* key) {
  // The test ignores letter case: "FontColor" becomes "fontcolor" and so counts as a colour. In
  // [SKINCOLORS] every integer is a colour, whatever its name.
  const std::string k = LowerCase(key);
  if (SameText(section, "SKINCOLORS") || k.ends_with("color")) return TvxSkinKeyKind::Colour;
  if (k.ends_with("pictureindex")) return TvxSkinKeyKind::PictureIndex;
  return TvxSkinKeyKind::Integer;
}

std::string ValueText(int32_t v, TvxSkinKeyKind kind) {
  if (kind == TvxSkinKeyKind::Colour && IsSystemColor(v)) {
    // A system colour is named by its low byte. Index 15, for example, writes "clBtnFace". An
    // index past the table, or one whose name is empty, falls through to the decimal form.
    const uint32_t index = uint32_t(v) & 0xFFu;
    if (index < std::size(kSystemColorNames) && kSystemColorNames[index][0] != 0) return kSystemColorNames[index];
  }
  return std::to_string(v);
}
std::string ValueText(bool v, TvxSkinKeyKind) { return v ? "1" : "0"; }
std::string ValueText(const TRect& v, TvxSkinKeyKind) {
  return std::to_string(v.Left) + "," + std::to_string(v.Top) + "," + std::to_string(v.Right) + "," +
         std::to_string(v.Bottom);
}
std::string ValueText(const TPoint& v, TvxSkinKeyKind) { return std::to_string(v.X) + "," + std::to_string(v.Y); }
std::string ValueText(TFontStyles v, TvxSkinKeyKind) { return FontStylesToStr(v); }
std::string ValueText(TAlignment v, TvxSkinKeyKind) { return AlignmentToStr(v); }
std::string ValueText(TvxStretchType v, TvxSkinKeyKind) { return StretchTypeToStr(v); }
std::string ValueText(TvxMorphKind v, TvxSkinKeyKind) { return MorphKindToStr(v); }
std::string ValueText(TvxImageEffect v, TvxSkinKeyKind) { return ImageEffectToStr(v); }
std::string ValueText(TvxSkinCommand v, TvxSkinKeyKind) {
  const int i = int(v);
  // Ordinals outside 0 to 6 are written as index 4, "cmdefault".
  return CommandWords()[size_t(i >= 0 && i <= 6 ? i : 4)];
}

const std::vector<std::string>& CommandWords() {
  static const std::vector<std::string> words = {"cmclose",   "cmmaximize", "cmminimize",      "cmsysmenu",
                                                 "cmdefault", "cmrollup",   "cmminimizetotray"};
  return words;
}

void Read(TCustomIniFile& ini, const std::string& s, const char* k, int32_t& v, int32_t def) {
  // A missing key gets the table's own default; every other kind takes its default inside the
  // value helper.
  v = ini.ReadInteger(s, k, def);
}
void Read(TCustomIniFile& ini, const std::string& s, const char* k, bool& v) { v = ReadBoolean(ini, s, k); }
void Read(TCustomIniFile& ini, const std::string& s, const char* k, TRect& v) { v = ReadRect(ini, s, k); }
void Read(TCustomIniFile& ini, const std::string& s, const char* k, TPoint& v) { v = ReadPoint(ini, s, k); }
void Read(TCustomIniFile& ini, const std::string& s, const char* k, std::string& v, const char* def) {
  v = ini.ReadString(s, k, def);
}
void Read(TCustomIniFile& ini, const std::string& s, const char* k, TFontStyles& v) {
  v = ReadFontStyles(ini, s, k);
}
void Read(TCustomIniFile& ini, const std::string& s, const char* k, TAlignment& v) { v = ReadAlignment(ini, s, k); }
void Read(TCustomIniFile& ini, const std::string& s, const char* k, TvxStretchType& v) {
  v = ReadStretchType(ini, s, k);
}
void Read(TCustomIniFile& ini, const std::string& s, const char* k, TvxMorphKind& v) {
  v = ReadMorphKind(ini, s, k);
}
void Read(TCustomIniFile& ini, const std::string& s, const char* k, TvxImageEffect& v) {
  v = ReadImageEffect(ini, s, k);
}

// The six command keywords read by their ordinal; every other text, the
// written "cmminimizetotray" included, is minimize to tray.
void Read(TCustomIniFile& ini, const std::string& s, const char* k, TvxSkinCommand& v) {
  // A missing key reads as "cmdefault", so it resolves to index 4 in the loop.
  const std::string text = ini.ReadString(s, k, "cmdefault");
  // Minimize to tray is set first, so it stays whenever none of the first six words matches. The
  // comparison is exact, so "CmClose" also lands here.
  v = cmMinimizeToTray;
  for (int i = 0; i < 6; ++i)
    if (text == CommandWords()[size_t(i)]) v = TvxSkinCommand(i);
}

void Write(TCustomIniFile& ini, const std::string& s, const char* k, int32_t v) { ini.WriteInteger(s, k, v); }
void Write(TCustomIniFile& ini, const std::string& s, const char* k, bool v) { WriteBoolean(ini, s, k, v); }
void Write(TCustomIniFile& ini, const std::string& s, const char* k, const TRect& v) { WriteRect(ini, s, k, v); }
void Write(TCustomIniFile& ini, const std::string& s, const char* k, const TPoint& v) { WritePoint(ini, s, k, v); }
void Write(TCustomIniFile& ini, const std::string& s, const char* k, const std::string& v) {
  ini.WriteString(s, k, v);
}
void Write(TCustomIniFile& ini, const std::string& s, const char* k, TFontStyles v) {
  WriteFontStyles(ini, s, k, v);
}
void Write(TCustomIniFile& ini, const std::string& s, const char* k, TAlignment v) { WriteAlignment(ini, s, k, v); }
void Write(TCustomIniFile& ini, const std::string& s, const char* k, TvxStretchType v) {
  WriteStretchType(ini, s, k, v);
}
void Write(TCustomIniFile& ini, const std::string& s, const char* k, TvxMorphKind v) {
  WriteMorphKind(ini, s, k, v);
}
void Write(TCustomIniFile& ini, const std::string& s, const char* k, TvxSkinCommand v) {
  // Uses the same keyword list as reading. An out-of-range command therefore saves as "cmdefault".
  ini.WriteString(s, k, ValueText(v, TvxSkinKeyKind::Command));
}
void Write(TCustomIniFile&, const std::string& s, const char* k, TvxImageEffect) {
  // Any table with an image-effect field makes WriteKeys, and so SaveToFile, throw at that key.
  // The message names the section and the key.
  throw Exception("the image effect of [" + s + "] " + k + " has no written form");
}

// The call goes through the TCustomIniFile interface, so it works on a real file and on a
// TMemIniFile alike.
void EraseSection(TCustomIniFile& ini, const std::string& section) { ini.EraseSection(section); }

}  // namespace vx::skinkeys
