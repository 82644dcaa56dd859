// The key tables of the skin definitions. Every definition class lists its INI
// keys once, in file order, as (key name, member, default); the constructor,
// LoadFromFile and SaveToFile all walk that one table, so the spelling, order
// and default of a key cannot differ between reading, writing and construction.
// Internal to skin/: consumers use the definition classes themselves.
#pragma once

#include <cstdint>
#include <cstddef>
#include <type_traits>
#include <string>
#include <typeinfo>
#include <variant>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/inifiles.h"
#include "raster/raster_types.h"
#include "skin/vxSkinDefTypes.h"
#include "skin/vxSkinKeyInfo.h"

namespace vx {

namespace skinkeys {

// An empty INI file that records, instead of reading, the key tables that
// ReadKeys is asked to walk (and the lists that the list readers would read):
// handed to a definition's LoadFromFile, it yields the definition's keys, base
// classes first, with their kinds and defaults. Everything else reads the
// defaults of an empty file. This is how the key reference comes from the
// tables themselves (vxSkinKeyInfo.h).
class TKeyRecorder : public TMemIniFile {
 public:
  struct Table {
    std::string Section;
    std::string ClassName;
    std::vector<TvxSkinKeyInfo> Keys;
  };
  std::vector<Table> Tables;

  void Add(const std::string& section, const std::type_info& owner, std::vector<TvxSkinKeyInfo> keys);
};

// The recorder behind ini, or null for a real INI file.
inline TKeyRecorder* Recorder(TCustomIniFile& ini) { return dynamic_cast<TKeyRecorder*>(&ini); }

// Per-type primitives; each keeps the value encoding of its kind.
void Read(TCustomIniFile& ini, const std::string& section, const char* key, int32_t& v, int32_t def);
void Read(TCustomIniFile& ini, const std::string& section, const char* key, bool& v);
void Read(TCustomIniFile& ini, const std::string& section, const char* key, TRect& v);
void Read(TCustomIniFile& ini, const std::string& section, const char* key, TPoint& v);
void Read(TCustomIniFile& ini, const std::string& section, const char* key, std::string& v, const char* def);
void Read(TCustomIniFile& ini, const std::string& section, const char* key, TFontStyles& v);
void Read(TCustomIniFile& ini, const std::string& section, const char* key, TAlignment& v);
void Read(TCustomIniFile& ini, const std::string& section, const char* key, TvxStretchType& v);
void Read(TCustomIniFile& ini, const std::string& section, const char* key, TvxMorphKind& v);
void Read(TCustomIniFile& ini, const std::string& section, const char* key, TvxImageEffect& v);
void Read(TCustomIniFile& ini, const std::string& section, const char* key, TvxSkinCommand& v);

void Write(TCustomIniFile& ini, const std::string& section, const char* key, int32_t v);
void Write(TCustomIniFile& ini, const std::string& section, const char* key, bool v);
void Write(TCustomIniFile& ini, const std::string& section, const char* key, const TRect& v);
void Write(TCustomIniFile& ini, const std::string& section, const char* key, const TPoint& v);
void Write(TCustomIniFile& ini, const std::string& section, const char* key, const std::string& v);
void Write(TCustomIniFile& ini, const std::string& section, const char* key, TFontStyles v);
void Write(TCustomIniFile& ini, const std::string& section, const char* key, TAlignment v);
void Write(TCustomIniFile& ini, const std::string& section, const char* key, TvxStretchType v);
void Write(TCustomIniFile& ini, const std::string& section, const char* key, TvxMorphKind v);
void Write(TCustomIniFile& ini, const std::string& section, const char* key, TvxSkinCommand v);
// Image effects have no written form in a skin; a table holding one cannot be saved.
void Write(TCustomIniFile& ini, const std::string& section, const char* key, TvxImageEffect v);

// The value a missing key reads as, for the kinds whose default is fixed.
inline void SetDefault(bool& v) { v = false; }
inline void SetDefault(TRect& v) { v = TRect{}; }
inline void SetDefault(TPoint& v) { v = TPoint{}; }
inline void SetDefault(TFontStyles& v) { v = TFontStyles{}; }
inline void SetDefault(TAlignment& v) { v = taCenter; }
inline void SetDefault(TvxStretchType& v) { v = vxstFull; }
inline void SetDefault(TvxMorphKind& v) { v = vxmkDefault; }
inline void SetDefault(TvxImageEffect& v) { v = vxieBrightness; }
inline void SetDefault(TvxSkinCommand& v) { v = cmDefault; }

// Kinds and written forms of values, for the recorder.
TvxSkinKeyKind KindOf(const int32_t&, const std::string& section, const char* key);
inline TvxSkinKeyKind KindOf(const bool&, const std::string&, const char*) { return TvxSkinKeyKind::Boolean; }
inline TvxSkinKeyKind KindOf(const TRect&, const std::string&, const char*) { return TvxSkinKeyKind::Rect; }
inline TvxSkinKeyKind KindOf(const TPoint&, const std::string&, const char*) { return TvxSkinKeyKind::Point; }
inline TvxSkinKeyKind KindOf(const std::string&, const std::string&, const char*) { return TvxSkinKeyKind::String; }
inline TvxSkinKeyKind KindOf(const TFontStyles&, const std::string&, const char*) { return TvxSkinKeyKind::FontStyle; }
inline TvxSkinKeyKind KindOf(const TAlignment&, const std::string&, const char*) { return TvxSkinKeyKind::Alignment; }
inline TvxSkinKeyKind KindOf(const TvxStretchType&, const std::string&, const char*) {
  return TvxSkinKeyKind::StretchType;
}
inline TvxSkinKeyKind KindOf(const TvxMorphKind&, const std::string&, const char*) { return TvxSkinKeyKind::MorphKind; }
inline TvxSkinKeyKind KindOf(const TvxImageEffect&, const std::string&, const char*) {
  return TvxSkinKeyKind::ImageEffect;
}
inline TvxSkinKeyKind KindOf(const TvxSkinCommand&, const std::string&, const char*) { return TvxSkinKeyKind::Command; }
std::string ValueText(int32_t v, TvxSkinKeyKind kind);
std::string ValueText(bool v, TvxSkinKeyKind);
std::string ValueText(const TRect& v, TvxSkinKeyKind);
std::string ValueText(const TPoint& v, TvxSkinKeyKind);
inline std::string ValueText(const std::string& v, TvxSkinKeyKind) { return v; }
std::string ValueText(TFontStyles v, TvxSkinKeyKind);
std::string ValueText(TAlignment v, TvxSkinKeyKind);
std::string ValueText(TvxStretchType v, TvxSkinKeyKind);
std::string ValueText(TvxMorphKind v, TvxSkinKeyKind);
std::string ValueText(TvxImageEffect v, TvxSkinKeyKind);
std::string ValueText(TvxSkinCommand v, TvxSkinKeyKind);
// The command keywords in ordinal order; the last, "cmminimizetotray", is
// what any unknown text reads as.
const std::vector<std::string>& CommandWords();

// One key of class C: its name, the member that holds it and, for integers and
// strings, the value of a missing key.
template <class C>
struct Key {
  using Field = std::variant<int32_t C::*, bool C::*, TRect C::*, TPoint C::*, std::string C::*,
                             TFontStyles C::*, TAlignment C::*, TvxStretchType C::*, TvxMorphKind C::*,
                             TvxImageEffect C::*, TvxSkinCommand C::*>;
  const char* name;
  Field field;
  int32_t intDefault = 0;
  const char* strDefault = "";

  template <class T>
  constexpr Key(const char* n, T C::* f) : name(n), field(f) {}
  // A member of a value struct that C derives from (TvxListBoxValues).
  template <class T, class B>
    requires(std::is_base_of_v<B, C> && !std::is_same_v<B, C>)
  constexpr Key(const char* n, T B::* f) : name(n), field(static_cast<T C::*>(f)) {}
  constexpr Key(const char* n, int32_t C::* f, int32_t def) : name(n), field(f), intDefault(def) {}
  constexpr Key(const char* n, std::string C::* f, const char* def) : name(n), field(f), strDefault(def) {}
};

template <class C, size_t N>
void ApplyDefaults(C& obj, const Key<C> (&keys)[N]) {
  for (const Key<C>& k : keys) {
    std::visit(
        [&](auto member) {
          auto& v = obj.*member;
          using T = std::remove_cvref_t<decltype(v)>;
          if constexpr (std::is_same_v<T, int32_t>) v = k.intDefault;
          else if constexpr (std::is_same_v<T, std::string>) v = k.strDefault;
          else SetDefault(v);
        },
        k.field);
  }
}

template <class C, size_t N>
void RecordKeys(TKeyRecorder& recorder, const std::string& section, const Key<C> (&keys)[N]) {
  std::vector<TvxSkinKeyInfo> infos;
  for (const Key<C>& k : keys) {
    std::visit(
        [&](auto member) {
          using T = std::remove_cvref_t<decltype(std::declval<C&>().*member)>;
          T v{};
          if constexpr (std::is_same_v<T, int32_t>) v = k.intDefault;
          else if constexpr (std::is_same_v<T, std::string>) v = k.strDefault;
          else SetDefault(v);
          const TvxSkinKeyKind kind = KindOf(v, section, k.name);
          infos.push_back({k.name, kind, ValueText(v, kind)});
        },
        k.field);
  }
  recorder.Add(section, typeid(C), std::move(infos));
}

// Reads the keys of the table into obj; a recorder records the table instead.
template <class C, size_t N>
void ReadKeys(C& obj, TCustomIniFile& ini, const std::string& section, const Key<C> (&keys)[N]) {
  if (TKeyRecorder* recorder = Recorder(ini)) {
    RecordKeys(*recorder, section, keys);
    return;
  }
  for (const Key<C>& k : keys) {
    std::visit(
        [&](auto member) {
          auto& v = obj.*member;
          using T = std::remove_cvref_t<decltype(v)>;
          if constexpr (std::is_same_v<T, int32_t>) Read(ini, section, k.name, v, k.intDefault);
          else if constexpr (std::is_same_v<T, std::string>) Read(ini, section, k.name, v, k.strDefault);
          else Read(ini, section, k.name, v);
        },
        k.field);
  }
}

template <class C, size_t N>
void WriteKeys(const C& obj, TCustomIniFile& ini, const std::string& section, const Key<C> (&keys)[N]) {
  for (const Key<C>& k : keys) {
    std::visit([&](auto member) { Write(ini, section, k.name, obj.*member); }, k.field);
  }
}

// Erases the section; SaveToFile calls it once, before the most basic class writes.
void EraseSection(TCustomIniFile& ini, const std::string& section);

}  // namespace skinkeys
}  // namespace vx
