/*
 * Reads one skin's INI text into a TvxSkinContent. Tables of key, member and default entries feed
 * skinkeys::ReadKeys for the plain sections, while list sections are read as numbered entries
 * whose count is bounded by the section's key count. ReadNames fills MaskPictureName, which
 * ReadFormInfo needs to decide whether the mask area and hit-test points are adjusted;
 * ReadDefinitions then creates each listed object and control definition. When the ini file is a
 * key recorder, the list readers record their count key and return empty lists instead of reading.
 * ClearAll and ClearSkin reset a content for reuse.
 */
#include "skin/vxSkinContent.h"

#include <algorithm>
#include <utility>

#include "platform/core/inifiles.h"
#include "platform/core/strings.h"
#include "raster/vx_bitmap.h"
#include "skin/vxSkinControls.h"
#include "skin/vxSkinKeys.h"

namespace vx {

using skinkeys::Key;

namespace {

// The same table drives both LoadFromFile and SetSystemColors, so a colour added here gets both
// its key and its fallback.
const Key<TvxSkinColors> kSkinColorKeys[] = {
    {"cbtnface", &TvxSkinColors::cbtnface, clBtnFace},
    {"cbtntext", &TvxSkinColors::cbtntext, clBtnText},
    {"cwindow", &TvxSkinColors::cwindow, clWindow},
    {"cwindowtext", &TvxSkinColors::cwindowtext, clWindowText},
    {"chighlight", &TvxSkinColors::chighlight, clHighlight},
    {"chighlighttext", &TvxSkinColors::chighlighttext, clHighlightText},
    {"cbtnhighlight", &TvxSkinColors::cbtnhighlight, clBtnHighlight},
    {"cbtnshadow", &TvxSkinColors::cbtnshadow, clBtnShadow},
};

using Sc = TvxSkinContent;
const Key<Sc> kVersionKeys[] = {
    {"skinname", &Sc::SkinName, ""},
    {"skinauthor", &Sc::SkinAuthor, ""},
    {"authoremail", &Sc::AuthorEmail, ""},
    {"authorurl", &Sc::AuthorURL, ""},
    {"skincomments", &Sc::SkinComments, ""},
};
// [PICTURES] besides the list of active pictures.
const Key<Sc> kPictureKeys[] = {
    {"picture", &Sc::PictureName, ""},
    {"inactivepicture", &Sc::InactivePictureName, ""},
    {"mask", &Sc::MaskPictureName, ""},
};
// [FORMINFO] up to the hit-test points: read before the mask adjustment.
const Key<Sc> kFormInfoFirstKeys[] = {
    {"lefttoppoint", &Sc::lefttoppoint},
    {"righttoppoint", &Sc::righttoppoint},
    {"leftbottompoint", &Sc::leftbottompoint},
    {"rightbottompoint", &Sc::rightbottompoint},
    {"clientrect", &Sc::clientrect},
    {"bgpictureindex", &Sc::bgpictureindex, -1},
    {"mdibgpictureindex", &Sc::mdibgpictureindex, -1},
    {"leftstretch", &Sc::leftstretch},
    {"rightstretch", &Sc::rightstretch},
    {"topstretch", &Sc::topstretch},
    {"bottomstretch", &Sc::bottomstretch},
    {"stretcheffect", &Sc::stretcheffect},
    {"stretchtype", &Sc::stretchtype},
    {"mdibgstretcheffect", &Sc::mdibgstretcheffect},
    {"mdibgstretchtype", &Sc::mdibgstretchtype},
    {"maskrectarea", &Sc::maskrectarea},
    {"hittestlefttoppoint", &Sc::hittestlefttoppoint},
    {"hittestrighttoppoint", &Sc::hittestrighttoppoint},
    {"hittestleftbottompoint", &Sc::hittestleftbottompoint},
    {"hittestrightbottompoint", &Sc::hittestrightbottompoint},
};
// The rest of [FORMINFO], read after the mask adjustment.
const Key<Sc> kFormInfoLastKeys[] = {
    {"buttonsrect", &Sc::buttonsrect},
    {"captionrect", &Sc::captionrect},
    {"buttonsoffset", &Sc::buttonsoffset, 0},
    {"buttonsinleft", &Sc::buttonsinleft},
    {"mainmenupopupup", &Sc::mainmenupopupup},
    {"borderwidth", &Sc::borderwidth, 0},
    {"formminwidth", &Sc::formminwidth, 0},
    {"formminheight", &Sc::formminheight, 0},
    {"mditabstransparent", &Sc::mditabstransparent},
    {"mainmenubartransparent", &Sc::mainmenubartransparent},
    {"autorenderinginactiveimage", &Sc::autorenderinginactiveimage},
    {"inactiveeffect", &Sc::inactiveeffect},
};

// How many keys a section holds: the bound for every count read from it.
int SectionKeyCount(TCustomIniFile& ini, const std::string& section) {
  TStringList keys;
  ini.ReadSection(section, keys);
  return keys.Count();
}

int BoundedCount(TCustomIniFile& ini, const std::string& section, const std::string& countKey) {
  // A missing, zero or negative count gives no entries. A larger count is cut to the number of
  // keys in the section, count itself included. For example, count=50 with keys count, 0, 1 and 2
  // gives 4 entries, and entry 3 reads as empty text.
  const int32_t count = ini.ReadInteger(section, countKey, 0);
  if (count <= 0) return 0;
  return std::min<int>(count, SectionKeyCount(ini, section));
}

}  // namespace

void TvxSkinColors::LoadFromFile(TCustomIniFile& iniFile) {
  skinkeys::ReadKeys(*this, iniFile, SectionName, kSkinColorKeys);
}

void TvxSkinColors::SetSystemColors() { skinkeys::ApplyDefaults(*this, kSkinColorKeys); }

std::vector<std::pair<std::string, std::string>> ReadSkinEntries(TCustomIniFile& ini, const std::string& section) {
  std::vector<std::pair<std::string, std::string>> entries;
  // With a recorder, only the count key is noted and no entries are returned, so ReadDefinitions
  // creates no definitions.
  if (skinkeys::TKeyRecorder* recorder = skinkeys::Recorder(ini)) {
    recorder->Add(section, typeid(TvxSkinContent), {{"count", TvxSkinKeyKind::EntryList, "0"}});
    return entries;
  }
  const int count = BoundedCount(ini, section, "count");
  entries.reserve(size_t(count));
  for (int i = 0; i < count; ++i) {
    const std::string text = ini.ReadString(section, std::to_string(i), "");
    // The text is split at its first colon: "Bar:x:y" gives ("Bar", "x:y"), and text without a
    // colon gives two empty strings.
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
      entries.emplace_back();
    else
      entries.emplace_back(text.substr(0, colon), text.substr(colon + 1));
  }
  return entries;
}

void SwapSkinPictures(TvxSkinContent& a, TvxSkinContent& b) {
  // Only the owning pointers are exchanged; no pixels are copied.
  std::swap(a.Picture, b.Picture);
  std::swap(a.InactivePicture, b.InactivePicture);
  std::swap(a.MaskPicture, b.MaskPicture);
  std::swap(a.ActivePictures, b.ActivePictures);
}

std::vector<std::string> ReadSkinStringList(TCustomIniFile& ini, const std::string& section,
                                            const std::string& name) {
  std::vector<std::string> list;
  if (skinkeys::TKeyRecorder* recorder = skinkeys::Recorder(ini)) {
    recorder->Add(section, typeid(TvxSkinContent), {{name + "count", TvxSkinKeyKind::StringList, "0"}});
    return list;
  }
  const int count = BoundedCount(ini, section, name + "count");
  list.reserve(size_t(count));
  // Items are read from the keys "0", "1" and so on in the same section; a missing key gives an
  // empty string.
  for (int i = 0; i < count; ++i) list.push_back(ini.ReadString(section, std::to_string(i), ""));
  return list;
}

TvxSkinContent::TvxSkinContent()
    : Picture(std::make_unique<TvxBitmap>()),
      InactivePicture(std::make_unique<TvxBitmap>()),
      MaskPicture(std::make_unique<TvxBitmap>()) {}
TvxSkinContent::~TvxSkinContent() = default;
TvxSkinContent::TvxSkinContent(TvxSkinContent&&) noexcept = default;
TvxSkinContent& TvxSkinContent::operator=(TvxSkinContent&&) noexcept = default;

void TvxSkinContent::ClearAll() {
  ObjectList.clear();
  ControlList.clear();
  ActivePictures.clear();
  ActivePictureNames.clear();
  LayerFrame.pictureindex = -1;
  LayerFrame.inactivepictureindex = -1;
  LayerFrame.ReleaseImages();
  PopupWindow.windowpictureindex = -1;
  HintWindow.windowpictureindex = -1;
  // The colours go back to the system colours, which are also the fallbacks used for missing keys.
  SkinColors.SetSystemColors();
}

void TvxSkinContent::ClearSkin() {
  ClearAll();
  // The bitmaps are emptied, not freed, so the three pointers stay set.
  Picture->Clear();
  InactivePicture->Clear();
  MaskPicture->Clear();
  PictureName.clear();
  InactivePictureName.clear();
  MaskPictureName.clear();
}

void TvxSkinContent::ReadNames(TCustomIniFile& ini) {
  skinkeys::ReadKeys(*this, ini, "VERSION", kVersionKeys);
  skinkeys::ReadKeys(*this, ini, "PICTURES", kPictureKeys);
  ActivePictureNames = ReadSkinStringList(ini, "PICTURES", "activepictures");
}

void TvxSkinContent::ReadFormInfo(TCustomIniFile& ini) {
  const std::string section = "FORMINFO";
  skinkeys::ReadKeys(*this, ini, section, kFormInfoFirstKeys);
  // The mask area and hit-test points are adjusted only when the skin names a mask picture.
  if (!MaskPictureName.empty()) {
    // The mask cuts at least the client area; unset hit-test corners follow
    // the frame corners.
    if (maskrectarea.IsEmpty())
      maskrectarea = clientrect;
    else
      maskrectarea = {std::min(maskrectarea.Left, clientrect.Left), std::min(maskrectarea.Top, clientrect.Top),
                      std::max(maskrectarea.Right, clientrect.Right),
                      std::max(maskrectarea.Bottom, clientrect.Bottom)};
    auto follow = [](TPoint& hit, const TPoint& corner) {
      // A hit-test point with either coordinate 0 counts as unset: (0, 12) is replaced by the
      // frame corner.
      if (hit.X == 0 || hit.Y == 0) hit = corner;
    };
    follow(hittestlefttoppoint, lefttoppoint);
    follow(hittestrighttoppoint, righttoppoint);
    follow(hittestleftbottompoint, leftbottompoint);
    follow(hittestrightbottompoint, rightbottompoint);
  }
  skinkeys::ReadKeys(*this, ini, section, kFormInfoLastKeys);
  // Pull the corner points into the client rectangle, unless the frame is
  // degenerate (the right-bottom point shares X or Y with the left-top one).
  if (rightbottompoint.X != lefttoppoint.X && rightbottompoint.Y != lefttoppoint.Y) {
    lefttoppoint.X = std::max(lefttoppoint.X, clientrect.Left);
    leftbottompoint.X = std::max(leftbottompoint.X, clientrect.Left);
    lefttoppoint.Y = std::max(lefttoppoint.Y, clientrect.Top);
    righttoppoint.Y = std::max(righttoppoint.Y, clientrect.Top);
    righttoppoint.X = std::min(righttoppoint.X, clientrect.Right);
    rightbottompoint.X = std::min(rightbottompoint.X, clientrect.Right);
    leftbottompoint.Y = std::min(leftbottompoint.Y, clientrect.Bottom);
    rightbottompoint.Y = std::min(rightbottompoint.Y, clientrect.Bottom);
  }
}

void TvxSkinContent::ReadDefinitions(TCustomIniFile& ini) {
  PopupWindow.LoadFromFile(ini);
  LayerFrame.LoadFromFile(ini);
  // The layer frame is bound to this content right after its section is read, which is why the
  // pictures must already be loaded.
  LayerFrame.InitAlphaImages(*this);
  HintWindow.LoadFromFile(ini);
  SkinColors.LoadFromFile(ini);
  for (const auto& [name, type] : ReadSkinEntries(ini, "SKINOBJECTS")) {
    // An entry whose type keyword yields no definition is skipped; the rest keep the list's order.
    std::unique_ptr<TvxDataSkinObject> def = CreateSkinObjectDefinition(type, name);
    if (!def) continue;
    def->LoadFromFile(ini);
    // Only object definitions are bound to this content's pictures; control definitions are only
    // read.
    def->InitAlphaImages(*this);
    ObjectList.push_back(std::move(def));
  }
  for (const auto& [name, type] : ReadSkinEntries(ini, "SKINCONTROLS")) {
    std::unique_ptr<TvxDataSkinControl> def = CreateSkinControlDefinition(type, name);
    if (!def) continue;
    def->LoadFromFile(ini);
    ControlList.push_back(std::move(def));
  }
}

}  // namespace vx
