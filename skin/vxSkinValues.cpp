/*
 * Converts skin INI values between text and their typed form. Points and rectangles go through
 * ParseDigitFields, and WithPlace prefixes its errors with the section and key. Keywords are
 * matched against fixed word tables that the readers and writers share, so a written keyword reads
 * back to the value it came from. The Read* functions get defaults through the INI object's
 * getters, or return zeros when a point or rectangle key is absent.
 */
#include "skin/vxSkinValues.h"

#include <array>
#include <cstdint>

#include "platform/core/exceptions.h"
#include "platform/core/inifiles.h"
#include "platform/core/strings.h"
#include "platform/core/sysutils.h"

namespace vx {

namespace {

// The digits of one comma-separated field of text (see ParseDigitFields).
std::string DigitsOfField(std::string_view text, size_t wanted) {
  std::string digits;
  size_t field = 0;
  for (char c : text) {
    if (c == ',') {
      // Once the comma after the wanted field is passed, no later digit can belong to it. For
      // example, "1,2a3,4" with wanted 1 gives "23".
      if (++field > wanted) break;
    } else if (field == wanted && c >= '0' && c <= '9') {
      digits += c;
    }
  }
  return digits;
}

// Splits text into comma-separated fields keeping only decimal digits, and
// converts the first `needed` of them. `what` names the kind for messages.
template <size_t N>
std::array<int32_t, N> ParseDigitFields(std::string_view text, const char* what) {
  // int64 leaves room for one digit past INT32_MAX. The largest value stored is INT32_MAX * 10 +
  // 9, which still fits.
  std::array<int64_t, N> values{};
  std::array<bool, N> seen{};
  size_t field = 0;
  for (char c : text) {
    if (c == ',') {
      // Commas after the last used field end the scan, so for a point "1,2,x" the third field is
      // never looked at.
      if (++field >= N) break;
    } else if (c >= '0' && c <= '9') {
      // seen records a digit, not a field, so a field of only blanks, signs or letters counts as
      // empty. For example, " -12 , 7" gives 12 and 7.
      seen[field] = true;
      // Past the int range the field is refused below; stop growing there.
      if (values[field] <= INT32_MAX) values[field] = values[field] * 10 + (c - '0');
    }
  }
  std::array<int32_t, N> result{};
  for (size_t i = 0; i < N; ++i) {
    // Fields are checked in order, so the message names the first bad one. Values stop growing
    // past INT32_MAX, so DigitsOfField collects the digits again for the message, e.g. field 1
    // ('3000000000') for "3000000000,1".
    if (!seen[i] || values[i] > INT32_MAX) {
      const std::string quoted = "'" + std::string(text) + "'";
      if (!seen[i])
        throw EConvertError(quoted + " is not a valid " + what + ": field " + std::to_string(i + 1) + " is empty");
      throw EConvertError(quoted + " is not a valid " + what + ": field " + std::to_string(i + 1) + " ('" +
                          DigitsOfField(text, i) + "') is out of range");
    }
    result[i] = int32_t(values[i]);
  }
  return result;
}

// Re-throws a conversion error with the place it came from.
template <class F>
auto WithPlace(std::string_view section, std::string_view key, F&& parse) {
  try {
    return parse();
  } catch (const EConvertError& e) {
    // Only EConvertError is wrapped, giving a message such as "[FORMINFO] key: 'x' is not a valid
    // point: ...".
    throw EConvertError("[" + std::string(section) + "] " + std::string(key) + ": " + e.what());
  }
}

std::string JoinInts(std::initializer_list<int32_t> values) {
  std::string s;
  for (int32_t v : values) {
    if (!s.empty()) s += ',';
    s += std::to_string(v);
  }
  return s;
}

// Each table is in enum order, because a word's index is cast to the enum and back. A word
// inserted out of place would change the values read and written.
constexpr const char* kFontStyleWords[] = {"fsbold", "fsitalic", "fsunderline", "fsstrikeout"};
constexpr const char* kImageEffectWords[] = {"iebrightness", "iedarkness", "iegrayscale",
                                             "ienoise",      "iesplitblur", "ieinvert"};
constexpr const char* kMorphKindWords[] = {"mkdefault",   "mkgradient",   "mkleftgradient", "mkrightgradient",
                                           "mkleftslide", "mkrightslide", "mkpush"};

}  // namespace

TPoint StrToSkinPoint(std::string_view text) {
  auto v = ParseDigitFields<2>(text, "point");
  return {v[0], v[1]};
}

TRect StrToSkinRect(std::string_view text) {
  auto v = ParseDigitFields<4>(text, "rectangle");
  return {v[0], v[1], v[2], v[3]};
}

TFontStyles StrToFontStyles(std::string_view text) {
  TFontStyles styles;
  for (int i = 0; i < 4; ++i)
    if (text.find(kFontStyleWords[i]) != std::string_view::npos) styles.Include(TFontStyle(i));
  return styles;
}

TAlignment StrToAlignment(std::string_view text) {
  if (text == "tacenter") return taCenter;
  if (text == "taleftjustify") return taLeftJustify;
  return taRightJustify;
}

TvxStretchType StrToStretchType(std::string_view text) {
  if (text == "stfull") return vxstFull;
  if (text == "stvert") return vxstVert;
  return vxstHorz;
}

TvxImageEffect StrToImageEffect(std::string_view text) {
  for (int i = 0; i < 6; ++i)
    if (text == kImageEffectWords[i]) return TvxImageEffect(i);
  return vxieGrayScale;
}

TvxMorphKind StrToMorphKind(std::string_view text) {
  for (int i = 0; i < 7; ++i)
    if (text == kMorphKindWords[i]) return TvxMorphKind(i);
  return vxmkDefault;
}

std::string FontStylesToStr(TFontStyles styles) {
  std::string s;
  for (int i = 0; i < 4; ++i) {
    if (!styles.Contains(TFontStyle(i))) continue;
    if (!s.empty()) s += ',';
    s += kFontStyleWords[i];
  }
  return s;
}

std::string AlignmentToStr(TAlignment alignment) {
  switch (alignment) {
    case taCenter: return "tacenter";
    case taRightJustify: return "tarightjustify";
    default: return "taleftjustify";
  }
}

std::string StretchTypeToStr(TvxStretchType stretchType) {
  switch (stretchType) {
    case vxstHorz: return "sthorz";
    case vxstVert: return "stvert";
    default: return "stfull";
  }
}

std::string MorphKindToStr(TvxMorphKind morphKind) {
  const int i = int(morphKind);
  // An out-of-range value writes the first word, mkdefault, and never indexes past the table.
  return kMorphKindWords[(i >= 0 && i < 7) ? i : 0];
}

std::string ImageEffectToStr(TvxImageEffect effect) {
  const int i = int(effect);
  return kImageEffectWords[(i >= 0 && i < 6) ? i : 0];
}

TRect ReadRect(const TCustomIniFile& ini, std::string_view section, std::string_view key) {
  std::string_view text;
  // A missing key gives zeros without parsing. A present but empty value is parsed and throws for
  // an empty field 1.
  if (!ini.FindValue(section, key, text)) return TRect{0, 0, 0, 0};
  return WithPlace(section, key, [&] { return StrToSkinRect(text); });
}

TPoint ReadPoint(const TCustomIniFile& ini, std::string_view section, std::string_view key) {
  std::string_view text;
  if (!ini.FindValue(section, key, text)) return TPoint{0, 0};
  return WithPlace(section, key, [&] { return StrToSkinPoint(text); });
}

bool ReadBoolean(const TCustomIniFile& ini, std::string_view section, std::string_view key) {
  return ini.ReadInteger(section, key, 0) == 1;
}

TFontStyles ReadFontStyles(const TCustomIniFile& ini, std::string_view section, std::string_view key) {
  return StrToFontStyles(ini.ReadString(section, key, ""));
}

TAlignment ReadAlignment(const TCustomIniFile& ini, std::string_view section, std::string_view key) {
  return StrToAlignment(ini.ReadString(section, key, "tacenter"));
}

TvxStretchType ReadStretchType(const TCustomIniFile& ini, std::string_view section, std::string_view key) {
  return StrToStretchType(ini.ReadString(section, key, "stfull"));
}

TvxImageEffect ReadImageEffect(const TCustomIniFile& ini, std::string_view section, std::string_view key) {
  return StrToImageEffect(ini.ReadString(section, key, "iebrightness"));
}

TvxMorphKind ReadMorphKind(const TCustomIniFile& ini, std::string_view section, std::string_view key) {
  return StrToMorphKind(ini.ReadString(section, key, "mkdefault"));
}

void ReadStrings(const TCustomIniFile& ini, std::string_view section, std::string_view name, TStrings& list) {
  const std::string countKey = std::string(name) + "count";
  const int32_t count = ini.ReadInteger(section, countKey, 0);
  // Only the upper bound is checked. A negative count makes the loop below run zero times, so
  // nothing is added.
  if (count > kMaxSkinStringListCount)
    throw EReadError("[" + std::string(section) + "] " + countKey + "=" + std::to_string(count) +
                     " is out of range (at most " + std::to_string(kMaxSkinStringListCount) + " entries)");
  for (int32_t i = 0; i < count; ++i) list.Add(ini.ReadString(section, std::to_string(i), ""));
}

void WriteRect(TCustomIniFile& ini, std::string_view section, std::string_view key, const TRect& value) {
  // The order is Left, Top, Right, Bottom, the same field order StrToSkinRect assigns.
  ini.WriteString(section, key, JoinInts({value.Left, value.Top, value.Right, value.Bottom}));
}

void WritePoint(TCustomIniFile& ini, std::string_view section, std::string_view key, const TPoint& value) {
  ini.WriteString(section, key, JoinInts({value.X, value.Y}));
}

void WriteBoolean(TCustomIniFile& ini, std::string_view section, std::string_view key, bool value) {
  ini.WriteInteger(section, key, value ? 1 : 0);
}

void WriteFontStyles(TCustomIniFile& ini, std::string_view section, std::string_view key, TFontStyles value) {
  ini.WriteString(section, key, FontStylesToStr(value));
}

void WriteAlignment(TCustomIniFile& ini, std::string_view section, std::string_view key, TAlignment value) {
  ini.WriteString(section, key, AlignmentToStr(value));
}

void WriteStretchType(TCustomIniFile& ini, std::string_view section, std::string_view key, TvxStretchType value) {
  ini.WriteString(section, key, StretchTypeToStr(value));
}

void WriteMorphKind(TCustomIniFile& ini, std::string_view section, std::string_view key, TvxMorphKind value) {
  ini.WriteString(section, key, MorphKindToStr(value));
}

}  // namespace vx
