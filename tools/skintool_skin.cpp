/*
 * Reads a skin, either a folder's INI file or a compressed package, into a LoadedSkin whose Ini is
 * parsed from the content's own INI text. It also answers questions about that skin for the
 * validator. SectionPictureRects turns one object or control section into the rectangles it cuts
 * from its pictures, each tagged with the picture it lies in and whether it is drawn with the
 * transparent key colour. PictureSize measures those pictures. IsRelativeRectKey and
 * BuiltinControlSections are fixed tables: the first lists rectangle keys that SectionPictureRects
 * leaves out, the second pairs the built-in control sections with their type keywords.
 */
#include "tools/skintool_skin.h"

#include <algorithm>
#include <set>

#include "platform/core/color.h"
#include "platform/core/exceptions.h"
#include "platform/core/streams.h"
#include "platform/core/strings.h"
#include "platform/core/sysutils.h"
#include "skin/vxSkinValues.h"
#include "skin/vxStoredSkin.h"

namespace vx::skintool {

namespace {

// The transparent key colour: a "...transparentcolor" key holding exactly this value marks its
// part as drawn with the key left out.
constexpr TColor kKeyColor = RGB(127, 0, 127);

bool Contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

}  // namespace

std::unique_ptr<LoadedSkin> LoadAnySkin(const std::string& path) {
  // The reader is chosen by extension, compared without case: a .ini path is read as a folder,
  // anything else as a compressed package, and an empty package throws EReadError.
  auto skin = std::make_unique<LoadedSkin>();
  if (SameText(ExtractFileExt(path), ".ini")) {
    skin->Content = ReadSkinFolder(path);
  } else {
    TvxCompressedStoredSkin stored(nullptr);
    stored.LoadFromCompressedFile(path);
    if (stored.IsEmpty()) throw EReadError("'" + path + "' is not a skin package of a version this tool reads");
    skin->Content = stored.ReadContent();
  }
  // Ini is parsed from the same IniText that Content holds, so both views of the skin carry one
  // text.
  skin->Ini.SetText(skin->Content.IniText);
  return skin;
}

bool IsRelativeRectKey(const std::string& key) {
  // Keys are lower-cased before the lookup, so "ClientRect" counts too. SectionPictureRects leaves
  // every key in this set out of its picture rectangles.
  static const std::set<std::string> relative = {
      "clientrect",       "textrect",         "imagerect",        "captionrect",   "itemtextrect",
      "fixedcelltextrect", "celltextrect",    "itemsrect",        "frametextrect", "rollvcaptionrect",
      "rollhcaptionrect", "itemcheckrect",    "maskrectarea",     "buttonsrect",   "borderrect",
      "sysmenubuttonrect", "intersectblurmaskrect", "excludeblurmaskrect"};
  return relative.count(LowerCase(key)) != 0;
}

namespace {
// The type keyword of a [SKINCONTROLS] section ("i=section:type" entries).
std::string ControlTypeOf(const TCustomIniFile& ini, const std::string& section) {
  // Entries are scanned from 0 in order, and the first whose name matches exactly, letter case
  // included, wins. Entries without a colon are passed over. With no match, or no count key, the
  // type is empty.
  const int count = ini.ReadInteger("SKINCONTROLS", "count", 0);
  for (int i = 0; i < count; ++i) {
    const std::string e = ini.ReadString("SKINCONTROLS", std::to_string(i), "");
    const size_t colon = e.find(':');
    if (colon != std::string::npos && e.substr(0, colon) == section) return e.substr(colon + 1);
  }
  return {};
}
}  // namespace

std::vector<SkinRect> SectionPictureRects(const TCustomIniFile& ini, const std::string& section, bool isObject) {
  std::vector<SkinRect> rects;
  // A combo box's button rectangle is the button's place in its face.
  const std::string type = isObject ? std::string() : ControlTypeOf(ini, section);
  const bool comboBox = type == "combobox";
  // A list box's caption buttons are places in its face too, and their normal
  // pictures are the face's pixels there: at skinrect's origin in the picture.
  const bool listBox = type == "listbox" || type == "checklistbox";
  // Stays 0,0 when skinrect is missing or does not parse, so the caption buttons then keep their
  // own coordinates.
  TPoint faceOrigin{0, 0};
  if (listBox) {
    try {
      const TRect face = ReadRect(ini, section, "skinrect");
      faceOrigin = {face.Left, face.Top};
    } catch (const EConvertError&) {
    }
  }
  TStringList keys;
  ini.ReadSection(section, keys);
  // Stems of parts drawn with the transparent key: "thumb" from
  // "thumbtransparent=1" or from "thumbtransparentcolor" naming the key colour.
  std::vector<std::string> stems;
  for (int i = 0; i < keys.Count(); ++i) {
    const std::string k = LowerCase(keys[i]);
    std::string stem;
    // The length tests keep the stem non-empty: "thumbtransparentcolor" gives "thumb", while a key
    // named just "transparent" gives no stem.
    if (k.size() > 16 && k.ends_with("transparentcolor")) {
      if (ini.ReadInteger(section, k, 0) == int32_t(kKeyColor)) stem = k.substr(0, k.size() - 16);
    } else if (k.size() > 11 && k.ends_with("transparent")) {
      if (ReadBoolean(ini, section, k)) stem = k.substr(0, k.size() - 11);
    }
    if (stem.empty()) continue;
    // A plural stem is made singular so that "mdibuttonstransparent" yields "mdibutton". A
    // one-letter stem is left alone.
    if (stem.size() > 1 && stem.back() == 's') stem.pop_back();
    stems.push_back(stem);
  }
  // Objects measure their rectangles in activepictureindex, controls in pictureindex. Both read -1
  // when the key is unset.
  const int picture = isObject ? ini.ReadInteger(section, "activepictureindex", -1)
                               : ini.ReadInteger(section, "pictureindex", -1);
  const bool skinInFrame = isObject && !ReadBoolean(ini, section, "skinrectinapicture");
  for (int i = 0; i < keys.Count(); ++i) {
    const std::string k = LowerCase(keys[i]);
    // Only keys ending in rect or rsect are taken, minus those in IsRelativeRectKey's set.
    if (!(k.ends_with("rect") || k.ends_with("rsect")) || IsRelativeRectKey(k)) continue;
    if (comboBox && k == "buttonrect") continue;
    TRect r;
    try {
      r = ReadRect(ini, section, k);
    } catch (const EConvertError&) {
      continue;  // a value that does not parse places nothing (validate reports it)
    }
    // Empty or reversed rectangles, such as an unset 0,0,0,0, are not returned.
    if (r.Right - r.Left <= 0 || r.Bottom - r.Top <= 0) continue;
    if (listBox && (k == "upbuttonrect" || k == "downbuttonrect" || k == "checkbuttonrect"))
      r = r.Offset(faceOrigin.X, faceOrigin.Y);
    SkinRect sr{section, k, r, picture, false};
    // An object without skinrectinapicture has its skinrect measured in the frame picture instead
    // of its active picture.
    if (k == "skinrect" && skinInFrame) sr.Picture = kMainPicture;
    // Matching is by substring, so any key that contains a collected stem anywhere in its name is
    // marked transparent.
    for (const std::string& stem : stems)
      if (Contains(k, stem)) sr.Transparent = true;
    // Menu arrows are glyphs laid over the item's own background.
    if (Contains(k, "arrowimagerect")) sr.Transparent = true;
    // The caption's quick buttons lay their background over the caption with
    // the key colour left out (rounded corners).
    if (section == "officequickbutton") sr.Transparent = true;
    // One flag (mdibuttonstransparent) covers the MDI buttons' rectangles
    // (mdicloserect, mdirestoreactiverect, mdimindownrect...).
    if (k.starts_with("mdi") && std::find(stems.begin(), stems.end(), "mdibutton") != stems.end())
      sr.Transparent = true;
    rects.push_back(sr);
  }
  return rects;
}

bool PictureSize(const LoadedSkin& skin, int index, int& width, int& height) {
  const TBmpImage* p = nullptr;
  // kMainPicture selects the frame picture; any other value selects an active picture by position.
  // A missing slot or an empty image returns false and leaves width and height untouched.
  if (index == kMainPicture) p = &skin.Content.Picture;
  else if (index >= 0 && size_t(index) < skin.Content.ActivePictures.size()) p = &skin.Content.ActivePictures[index];
  if (p == nullptr || p->Empty()) return false;
  width = p->Width;
  height = p->Height;
  return true;
}

const std::vector<std::pair<std::string, std::string>>& BuiltinControlSections() {
  // Built once, on the first call, as (section name, expected type keyword) pairs in table order;
  // every call returns that same vector.
  static const std::vector<std::pair<std::string, std::string>> list = [] {
    std::vector<std::pair<std::string, std::string>> v;
    auto add = [&](const char* type, std::initializer_list<const char*> names) {
      for (const char* n : names) v.emplace_back(n, type);
    };
    add("panel", {"toolpanel", "panel", "groupbox", "statusbar", "bigtoolpanel", "resizetoolpanel", "officegroup",
                  "officetoolbar", "menupagepanel"});
    add("button", {"button", "toolbutton", "resizebutton", "bigtoolbutton", "resizetoolbutton", "combobutton",
                   "vtracktoolbutton", "htracktoolbutton", "officegroupbutton", "officemenubutton"});
    add("menubutton", {"toolmenubutton", "toolmenutrackbutton", "bigtoolmenubutton", "bigtoolmenutrackbutton"});
    add("checkradio", {"checkbox", "radiobox"});
    add("gauge", {"gauge", "vgauge", "statusgauge"});
    add("label", {"label", "statuspanel", "menuheader", "appmenuheader"});
    add("stdlabel", {"stdlabel", "appmenustdlabel"});
    add("trackbar", {"trackbar", "htrackbar"});
    add("splitter", {"vsplitter", "hsplitter"});
    add("updown", {"vupdown", "hupdown"});
    add("scrollbar", {"hscrollbar", "vscrollbar", "bothhscrollbar"});
    add("edit", {"edit", "buttonedit", "statusedit", "statusbuttonedit"});
    add("memo", {"memo"});
    add("spinedit", {"spinedit", "statusspinedit"});
    add("listbox", {"listbox", "captionlistbox"});
    add("checklistbox", {"checklistbox", "captionchecklistbox"});
    add("combobox", {"combobox", "captioncombobox", "statuscombobox"});
    add("tab", {"tab", "officetab"});
    add("grid", {"grid"});
    add("bevel", {"bevel", "menupagedivider", "officegroupdivider"});
    // Each of these sections is expected to be declared with a type keyword equal to its own name.
    for (const char* t : {"expanel", "controlbar", "mainmenubar", "appmenu", "scrollbox", "treeview", "listview",
                          "richedit", "slider"})
      v.emplace_back(t, t);
    return v;
  }();
  return list;
}

}  // namespace vx::skintool
