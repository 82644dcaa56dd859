// The key reference taken from the definition classes' tables: it names
// exactly the keys that the classes read and write back, with kinds that
// read and write the way the reference says, and the defaults of the tables.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/inifiles.h"
#include "platform/core/strings.h"
#include "skin/vxSkinControls.h"
#include "skin/vxSkinKeyInfo.h"
#include "skin/vxSkinObjects.h"

namespace vx {
namespace {

// A value of each kind that differs from every default.
std::string Sample(TvxSkinKeyKind kind) {
  // Kinds without a case here, such as StringList, EntryList and ImageEffect, fall to the empty
  // string. A key of such a kind is therefore probed with an empty value, and its class must write
  // that empty value back.
  switch (kind) {
    case TvxSkinKeyKind::Integer: return "7";
    case TvxSkinKeyKind::PictureIndex: return "3";
    case TvxSkinKeyKind::Colour: return "255";
    case TvxSkinKeyKind::Boolean: return "1";
    case TvxSkinKeyKind::Point: return "1,2";
    case TvxSkinKeyKind::Rect: return "1,2,3,4";
    case TvxSkinKeyKind::String: return "text";
    case TvxSkinKeyKind::FontStyle: return "fsbold,fsunderline";
    case TvxSkinKeyKind::Alignment: return "taleftjustify";
    case TvxSkinKeyKind::StretchType: return "stvert";
    case TvxSkinKeyKind::MorphKind: return "mkpush";
    case TvxSkinKeyKind::Command: return "cmrollup";
    default: return "";
  }
}

// Writes every recorded key of the type into section "probe" of an in-memory INI with its sample
// value. It then loads the definition from that INI and saves it into a fresh one. The saved
// section must list exactly the recorded names, in the same order, and each value must equal what
// was written, unless fixedUps gives the value the class is expected to put in its place. Def only
// needs LoadFromFile and SaveToFile over TMemIniFile.
template <class Def>
void ExpectRoundTrip(const TvxSkinTypeInfo& type, Def& def, const std::map<std::string, std::string>& fixedUps) {
  // One test loops over every type, so each failure is tagged with the keyword of the type that
  // caused it.
  SCOPED_TRACE(type.Keyword);
  TMemIniFile in;
  // Names are collected group by group, in table order, which is the order the saved section is
  // compared against below.
  std::vector<std::string> names;
  for (const TvxSkinKeyGroup& g : type.Groups)
    for (const TvxSkinKeyInfo& k : g.Keys) {
      in.WriteString("probe", k.Name, Sample(k.Kind));
      names.push_back(k.Name);
    }
  // The caller creates the definition with "probe" as its section name, so it reads the section
  // written above and saves under the same name.
  def.LoadFromFile(in);
  TMemIniFile out;
  def.SaveToFile(out);
  TStringList written;
  out.ReadSection("probe", written);
  // ASSERT rather than EXPECT, because the loop below indexes written by every position in names.
  ASSERT_EQ(size_t(written.Count()), names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    // The i-th written key must be the i-th recorded key, so a table whose group or key order
    // differs from the order SaveToFile writes fails here.
    EXPECT_EQ(written[int(i)], names[i]);
    const auto fixed = fixedUps.find(names[i]);
    // "?" as the fallback keeps a key missing from the output apart from one written back with an
    // empty value.
    EXPECT_EQ(out.ReadString("probe", names[i], "?"), fixed != fixedUps.end() ? fixed->second
                                                                            : in.ReadString("probe", names[i], ""))
        << names[i];
  }
}

// Every object and control type listed in the key tables is round-tripped through its own
// definition class, with the values a class is known to overwrite after reading given in fixUps.
TEST(SkinKeyInfo, EveryTypeReadsAndWritesBackExactlyItsRecordedKeys) {
  // What a class changes after reading, whatever the section says.
  const std::map<std::string, std::map<std::string, std::string>> fixUps = {
      {"animate", {{"morphing", "0"}}},
      {"updown",
       {{"lefttoppoint", "0,0"}, {"righttoppoint", "0,0"}, {"leftbottompoint", "0,0"}, {"rightbottompoint", "0,0"},
        {"clientrect", "0,0,0,0"}}},
  };
  // Returns a copy of the overrides for a keyword, or an empty map, so every value of such a type
  // must come back exactly as written. For "animate", whatever sample "morphing" got, the saved
  // value must be "0".
  auto fixed = [&](const std::string& type) {
    const auto it = fixUps.find(type);
    return it == fixUps.end() ? std::map<std::string, std::string>{} : it->second;
  };
  // The two counts pin the table sizes. A type added to or dropped from either table without
  // updating 8 or 29 fails here.
  const std::vector<TvxSkinTypeInfo> objects = SkinObjectTypes(), controls = SkinControlTypes();
  EXPECT_EQ(objects.size(), 8u);
  EXPECT_EQ(controls.size(), 29u);
  for (const TvxSkinTypeInfo& t : objects) {
    // A null result means the factory does not know a keyword the table lists; ASSERT ends the
    // test there rather than dereferencing it.
    auto def = CreateSkinObjectDefinition(t.Keyword, "probe");
    ASSERT_TRUE(def);
    ExpectRoundTrip(t, *def, fixed(t.Keyword));
  }
  for (const TvxSkinTypeInfo& t : controls) {
    auto def = CreateSkinControlDefinition(t.Keyword, "probe");
    ASSERT_TRUE(def);
    ExpectRoundTrip(t, *def, fixed(t.Keyword));
  }
}

// A linear search with exact, case-sensitive comparison; the pointer returned points into keys and
// is null when no key has that name.
const TvxSkinKeyInfo* FindKey(const std::vector<TvxSkinKeyInfo>& keys, const std::string& name) {
  for (const TvxSkinKeyInfo& k : keys)
    if (k.Name == name) return &k;
  return nullptr;
}

// Checks the fixed sections and their order, key counts of two sections, the kinds and defaults of
// chosen keys, and how types record their class levels.
TEST(SkinKeyInfo, SectionsClassesKindsAndDefaults) {
  const std::vector<TvxSkinSectionInfo> fixed = SkinFixedSections();
  std::vector<std::string> names;
  for (const auto& s : fixed) names.push_back(s.Name);
  // The fixed sections are compared as an ordered list, so a reordering of the table fails as much
  // as a missing section.
  EXPECT_EQ(names, (std::vector<std::string>{"VERSION", "PICTURES", "FORMINFO", "POPUPWINDOW", "LAYERFRAME",
                                             "HINTWINDOW", "SKINCOLORS", "SKINOBJECTS", "SKINCONTROLS"}));
  std::map<std::string, std::vector<TvxSkinKeyInfo>> sections;
  // A section name appearing twice would keep only the last keys; the list above has each name
  // once.
  for (const auto& s : fixed) sections[s.Name] = s.Keys;
  EXPECT_EQ(sections["FORMINFO"].size(), 32u);
  EXPECT_EQ(sections["LAYERFRAME"].size(), 33u);

  std::map<std::string, TvxSkinTypeInfo> types;
  // The "object " and "control " prefixes keep an object type and a control type with the same
  // keyword apart in one map.
  for (const auto& t : SkinObjectTypes()) types["object " + t.Keyword] = t;
  for (const auto& t : SkinControlTypes()) types["control " + t.Keyword] = t;
  // Flattens a type's groups in order. For an unknown name, types[type] inserts an empty entry, so
  // the result is empty and the ASSERT in the loop below fails for that case.
  auto typeKeys = [&](const std::string& type) {
    std::vector<TvxSkinKeyInfo> keys;
    for (const auto& g : types[type].Groups) keys.insert(keys.end(), g.Keys.begin(), g.Keys.end());
    return keys;
  };

  // Each case holds its own copy of the key vector, so the pointer FindKey returns stays valid
  // while the case is checked.
  struct Case {
    std::vector<TvxSkinKeyInfo> keys;
    const char* key;
    TvxSkinKeyKind kind;
    const char* def;
  };
  const Case cases[] = {
      {sections["PICTURES"], "activepicturescount", TvxSkinKeyKind::StringList, "0"},
      {sections["FORMINFO"], "inactiveeffect", TvxSkinKeyKind::ImageEffect, "iebrightness"},
      {sections["FORMINFO"], "bgpictureindex", TvxSkinKeyKind::PictureIndex, "-1"},
      {sections["FORMINFO"], "stretchtype", TvxSkinKeyKind::StretchType, "stfull"},
      {sections["SKINCOLORS"], "cbtnface", TvxSkinKeyKind::Colour, "clBtnFace"},
      {sections["SKINCOLORS"], "chighlighttext", TvxSkinKeyKind::Colour, "clHighlightText"},
      {sections["SKINCONTROLS"], "count", TvxSkinKeyKind::EntryList, "0"},
      {typeKeys("object stdbutton"), "command", TvxSkinKeyKind::Command, "cmdefault"},
      {typeKeys("object caption"), "alignment", TvxSkinKeyKind::Alignment, "tacenter"},
      {typeKeys("object caption"), "fontstyle", TvxSkinKeyKind::FontStyle, ""},
      {typeKeys("object caption"), "reflactioncolor", TvxSkinKeyKind::Colour, "0"},
      {typeKeys("object mainmenubaritem"), "unenabledfontColor", TvxSkinKeyKind::Colour, "0"},
      {typeKeys("control stdlabel"), "activefontcolor", TvxSkinKeyKind::Colour, "16711680"},
      {typeKeys("control listbox"), "vscrollbarname", TvxSkinKeyKind::String, "vscrollbar"},
      {typeKeys("control appmenu"), "itemoffset1", TvxSkinKeyKind::Integer, "3"},
      {typeKeys("control button"), "morphkind", TvxSkinKeyKind::MorphKind, "mkdefault"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Names are matched exactly, so "unenabledfontColor" must be recorded with that capital C.
    const TvxSkinKeyInfo* k = FindKey(c.keys, c.key);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Kind, c.kind);
    EXPECT_EQ(k->Default, c.def);
  }

  // Classes and their levels: a user object reads "skinrect" alone; a memo
  // reads the control, nine-slice and edit keys before its own.
  EXPECT_EQ(types["object userobject"].ClassName, "TvxDataUserObject");
  // ASSERT first, because the next line indexes Groups[0].
  ASSERT_EQ(types["object userobject"].Groups.size(), 1u);
  EXPECT_EQ(types["object userobject"].Groups[0].Keys.size(), 1u);
  std::vector<std::string> levels;
  // Group class names run from the most basic level to the type's own class; the memo expects four
  // levels.
  for (const auto& g : types["control memo"].Groups) levels.push_back(g.ClassName);
  EXPECT_EQ(levels, (std::vector<std::string>{"TvxDataSkinControl", "TvxDataSkinCustomControl",
                                              "TvxDataSkinEditControl", "TvxDataSkinMemoControl"}));
  EXPECT_EQ(types["object mainmenubarbutton"].ClassName, "TvxDataSkinMainMenuBarButton");
  // The type's ClassName and the class of its last key group differ here, so ClassName is recorded
  // apart from the groups.
  EXPECT_EQ(types["object mainmenubarbutton"].Groups.back().ClassName, "TvxDataSkinStdButton");

  // Keyword lists come back in table order; only the last Command keyword and the full Alignment
  // list are pinned.
  EXPECT_EQ(SkinKeywords(TvxSkinKeyKind::Command).back(), "cmminimizetotray");
  EXPECT_EQ(SkinKeywords(TvxSkinKeyKind::Alignment),
            (std::vector<std::string>{"taleftjustify", "tarightjustify", "tacenter"}));
}

}  // namespace
}  // namespace vx
