/*
 * Builds the skin's object definitions from INI sections and writes them back, with one key table
 * per class that pairs each key name with a member and, for some keys, a default. Constructors
 * apply their table's defaults level by level. LoadFromFile reads the base table, then the class
 * table, then any fix-ups. SaveToFile erases the section and then calls the virtual WriteKeys
 * chain, which writes in the same order. After loading, InitAlphaImages builds bitmaps from the
 * skin's ActivePictures, and a keyword table picks which class to create for each [SKINOBJECTS]
 * type.
 */
#include "skin/vxSkinObjects.h"

#include "raster/vx_bitmap.h"
#include "skin/vxSkinContent.h"
#include "skin/vxSkinKeys.h"

namespace vx {

using skinkeys::Key;

namespace {

// ---- key tables, in file order ----

using Obj = TvxDataSkinObject;
// Keys shared by every class derived from TvxDataSkinObject, apart from the user object. Entries
// with a third value get it from ApplyDefaults in the constructor. The -1 index defaults are
// rejected by ValidPicture, because it accepts only indices of 0 or more.
const Key<Obj> kObjectKeys[] = {
    {"hint", &Obj::hint, ""},
    {"activepictureindex", &Obj::activepictureindex, -1},
    {"activemaskpictureindex", &Obj::activemaskpictureindex, -1},
    {"skinrectinapicture", &Obj::skinrectinapicture},
    {"skinrect", &Obj::skinrect},
    {"activeskinrect", &Obj::activeskinrect},
    {"inactiveskinrect", &Obj::inactiveskinrect},
    {"morphing", &Obj::morphing},
    {"morphkind", &Obj::morphkind},
    {"glowlayerpictureindex", &Obj::glowlayerpictureindex, -1},
    {"glowlayermaskpictureindex", &Obj::glowlayermaskpictureindex, -1},
    {"glowlayeroffsetx", &Obj::glowlayeroffsetx, 0},
    {"glowlayeroffsety", &Obj::glowlayeroffsety, 0},
    {"glowlayeralphablendvalue", &Obj::glowlayeralphablendvalue, 255},
};

// A user object reads "skinrect" alone, as a table of its own class.
using Usr = TvxDataUserObject;
// The base member pointer is cast to a pointer into the derived class, so the table's element type
// matches kUserObjectKeys. Its other base members keep the defaults from kObjectKeys, because the
// user object never reads or writes them.
const Key<Usr> kUserObjectKeys[] = {
    {"skinrect", static_cast<TRect Usr::*>(&Obj::skinrect)},
};

using Btn = TvxDataSkinButton;
// Read and written after kObjectKeys. The pressed state has no mask key of its own and borrows
// alphamaskactivepictureindex in InitAlphaImages.
const Key<Btn> kButtonKeys[] = {
    {"downrect", &Btn::downrect},
    {"disableskinrsect", &Btn::disableskinrsect},
    {"alphamaskpictureindex", &Btn::alphamaskpictureindex, -1},
    {"alphamaskactivepictureindex", &Btn::alphamaskactivepictureindex, -1},
    {"alphamaskinactivepictureindex", &Btn::alphamaskinactivepictureindex, -1},
};

using Std = TvxDataSkinStdButton;
// The empty default for restorehint is what lets FixRestoreHint fill it in after loading.
const Key<Std> kStdButtonKeys[] = {
    {"command", &Std::command},
    {"restorerect", &Std::restorerect},
    {"restoreactiverect", &Std::restoreactiverect},
    {"restoredownrect", &Std::restoredownrect},
    {"restoreinactiverect", &Std::restoreinactiverect},
    {"restorehint", &Std::restorehint, ""},
};

using Cap = TvxDataSkinCaption;
// Caption keys follow the base keys in both reading and writing. With no keys present the font is
// "Tahoma" at height 13.
const Key<Cap> kCaptionKeys[] = {
    {"textrect", &Cap::textrect},
    {"fontname", &Cap::fontname, "Tahoma"},
    {"fontheight", &Cap::fontheight, 13},
    {"fontstyle", &Cap::fontstyle},
    {"fontcolor", &Cap::fontcolor, 0},
    {"activefontcolor", &Cap::activefontcolor, 0},
    {"alignment", &Cap::alignment},
    {"light", &Cap::light},
    {"lightcolor", &Cap::lightcolor, 0},
    {"activelightcolor", &Cap::activelightcolor, 0},
    {"shadow", &Cap::shadow},
    {"shadowcolor", &Cap::shadowcolor, 0},
    {"activeshadowcolor", &Cap::activeshadowcolor, 0},
    {"framerect", &Cap::framerect},
    {"activeframerect", &Cap::activeframerect},
    {"frametextrect", &Cap::frametextrect},
    {"frameleftoffset", &Cap::frameleftoffset, 0},
    {"framerightoffset", &Cap::framerightoffset, 0},
    {"stretcheffect", &Cap::stretcheffect},
    {"animateskinrect", &Cap::animateskinrect},
    {"framecount", &Cap::framecount, 0},
    {"animateinterval", &Cap::animateinterval, 25},
    {"inactiveanimation", &Cap::inactiveanimation},
    {"fullframe", &Cap::fullframe},
    {"vistagloweffect", &Cap::vistagloweffect},
    {"vistaglowinactiveeffect", &Cap::vistaglowinactiveeffect},
    {"gloweffect", &Cap::gloweffect},
    {"glowinactiveeffect", &Cap::glowinactiveeffect},
    {"glowsize", &Cap::glowsize, 3},
    {"glowcolor", &Cap::glowcolor, 0},
    {"glowactivecolor", &Cap::glowactivecolor, 0},
    {"glowoffset", &Cap::glowoffset, 0},
    {"reflectioneffect", &Cap::reflectioneffect},
    {"reflactioncolor", &Cap::reflactioncolor, 0},
    {"reflactionactivecolor", &Cap::reflactionactivecolor, 0},
    {"reflectionoffset", &Cap::reflectionoffset, 0},
    {"dividerrect", &Cap::dividerrect},
    {"inactivedividerrect", &Cap::inactivedividerrect},
    {"dividertransparent", &Cap::dividertransparent},
    {"dividertransparentcolor", &Cap::dividertransparentcolor, 0},
    {"quickbuttonalphamaskpictureindex", &Cap::quickbuttonalphamaskpictureindex, -1},
};

using Ani = TvxDataSkinAnimate;
// With no keys present an animate object has one frame and a timerinterval of 50.
const Key<Ani> kAnimateKeys[] = {
    {"countframes", &Ani::countframes, 1},
    {"cycle", &Ani::cycle},
    {"buttonstyle", &Ani::buttonstyle},
    {"timerinterval", &Ani::timerinterval, 50},
    {"command", &Ani::command},
    {"downskinrect", &Ani::downskinrect},
    {"restorerect", &Ani::restorerect},
    {"restoreactiverect", &Ani::restoreactiverect},
    {"restoredownrect", &Ani::restoredownrect},
    {"restoreinactiverect", &Ani::restoreinactiverect},
    {"restorehint", &Ani::restorehint, ""},
};

using Mi = TvxDataSkinMenuItem;
// After reading, each active check, radio and arrow rect that is still empty takes its normal
// rect.
const Key<Mi> kMenuItemKeys[] = {
    {"itemleftoffset", &Mi::itemleftoffset, 0},
    {"itemrightoffset", &Mi::itemrightoffset, 0},
    {"dividerrect", &Mi::dividerrect},
    {"dividerleftoffset", &Mi::dividerleftoffset, 0},
    {"dividerrightoffset", &Mi::dividerrightoffset, 0},
    {"textrect", &Mi::textrect},
    {"imagerect", &Mi::imagerect},
    {"fontname", &Mi::fontname, "Tahoma"},
    {"fontheight", &Mi::fontheight, 13},
    {"fontstyle", &Mi::fontstyle},
    {"fontcolor", &Mi::fontcolor, 0},
    {"activefontcolor", &Mi::activefontcolor, 0},
    {"unenabledfontcolor", &Mi::unenabledfontcolor, 0},
    {"stretcheffect", &Mi::stretcheffect},
    {"inactivestretcheffect", &Mi::inactivestretcheffect},
    {"dividerstretcheffect", &Mi::dividerstretcheffect},
    {"animateskinrect", &Mi::animateskinrect},
    {"framecount", &Mi::framecount, 0},
    {"animateinterval", &Mi::animateinterval, 25},
    {"inactiveanimation", &Mi::inactiveanimation},
    {"useimagecolor", &Mi::useimagecolor},
    {"imagecolor", &Mi::imagecolor, 0},
    {"activeimagecolor", &Mi::activeimagecolor, 0},
    {"inactivetransparent", &Mi::inactivetransparent},
    {"checkimagerect", &Mi::checkimagerect},
    {"activecheckimagerect", &Mi::activecheckimagerect},
    {"radioimagerect", &Mi::radioimagerect},
    {"activeradioimagerect", &Mi::activeradioimagerect},
    {"arrowimagerect", &Mi::arrowimagerect},
    {"activearrowimagerect", &Mi::activearrowimagerect},
};

using Mmi = TvxDataSkinMainMenuItem;
// Read after the base keys, with no fix-ups afterwards.
const Key<Mmi> kMainMenuItemKeys[] = {
    {"itemleftoffset", &Mmi::itemleftoffset, 0},
    {"itemrightoffset", &Mmi::itemrightoffset, 0},
    {"downrect", &Mmi::downrect},
    {"textrect", &Mmi::textrect},
    {"fontname", &Mmi::fontname, "Tahoma"},
    {"fontheight", &Mmi::fontheight, 13},
    {"fontstyle", &Mmi::fontstyle},
    {"fontcolor", &Mmi::fontcolor, 0},
    {"activefontcolor", &Mmi::activefontcolor, 0},
    {"downfontcolor", &Mmi::downfontcolor, 0},
    {"unenabledfontColor", &Mmi::unenabledfontColor, 0},
    {"stretcheffect", &Mmi::stretcheffect},
    {"animateskinrect", &Mmi::animateskinrect},
    {"framecount", &Mmi::framecount, 0},
    {"animateinterval", &Mmi::animateinterval, 25},
    {"inactiveanimation", &Mmi::inactiveanimation},
};

using Pw = TvxDataSkinPopupWindow;
// This and the two tables below belong to single-section classes, which read no base keys.
const Key<Pw> kPopupWindowKeys[] = {
    {"windowpictureindex", &Pw::windowpictureindex, -1},
    {"maskpictureindex", &Pw::maskpictureindex, -1},
    {"lefttoppoint", &Pw::lefttoppoint},
    {"righttoppoint", &Pw::righttoppoint},
    {"leftbottompoint", &Pw::leftbottompoint},
    {"rightbottompoint", &Pw::rightbottompoint},
    {"itemsrect", &Pw::itemsrect},
    {"scrollmarkercolor", &Pw::scrollmarkercolor, 0},
    {"scrollmarkeractivecolor", &Pw::scrollmarkeractivecolor, 0},
    {"leftstretch", &Pw::leftstretch},
    {"rightstretch", &Pw::rightstretch},
    {"topstretch", &Pw::topstretch},
    {"bottomstretch", &Pw::bottomstretch},
    {"stretcheffect", &Pw::stretcheffect},
    {"stretchtype", &Pw::stretchtype},
};

using Hw = TvxDataSkinHintWindow;
const Key<Hw> kHintWindowKeys[] = {
    {"windowpictureindex", &Hw::windowpictureindex, -1},
    {"maskpictureindex", &Hw::maskpictureindex, -1},
    {"lefttoppoint", &Hw::lefttoppoint},
    {"righttoppoint", &Hw::righttoppoint},
    {"leftbottompoint", &Hw::leftbottompoint},
    {"rightbottompoint", &Hw::rightbottompoint},
    {"clientrect", &Hw::clientrect},
    {"fontname", &Hw::fontname, "Tahoma"},
    {"fontheight", &Hw::fontheight, 13},
    {"fontstyle", &Hw::fontstyle},
    {"fontcolor", &Hw::fontcolor, 0},
    {"leftstretch", &Hw::leftstretch},
    {"rightstretch", &Hw::rightstretch},
    {"topstretch", &Hw::topstretch},
    {"bottomstretch", &Hw::bottomstretch},
    {"stretcheffect", &Hw::stretcheffect},
    {"stretchtype", &Hw::stretchtype},
};

using Lf = TvxDataSkinLayerFrame;
const Key<Lf> kLayerFrameKeys[] = {
    {"pictureindex", &Lf::pictureindex, -1},
    {"maskpictureindex", &Lf::maskpictureindex, -1},
    {"inactivepictureindex", &Lf::inactivepictureindex, -1},
    {"inactivemaskpictureindex", &Lf::inactivemaskpictureindex, -1},
    {"lefttoppoint", &Lf::lefttoppoint},
    {"righttoppoint", &Lf::righttoppoint},
    {"leftbottompoint", &Lf::leftbottompoint},
    {"rightbottompoint", &Lf::rightbottompoint},
    {"clientrect", &Lf::clientrect},
    {"alphablendvalue", &Lf::alphablendvalue, 255},
    {"inactivealphablendvalue", &Lf::inactivealphablendvalue, 255},
    {"borderrect", &Lf::borderrect},
    {"hittestenable", &Lf::hittestenable},
    {"fullborder", &Lf::fullborder},
    {"hittestsize", &Lf::hittestsize, 0},
    {"captionrect", &Lf::captionrect},
    {"hittestlefttoppoint", &Lf::hittestlefttoppoint},
    {"hittestrighttoppoint", &Lf::hittestrighttoppoint},
    {"hittestleftbottompoint", &Lf::hittestleftbottompoint},
    {"hittestrightbottompoint", &Lf::hittestrightbottompoint},
    {"buttonsrect", &Lf::buttonsrect},
    {"sysmenubuttonrect", &Lf::sysmenubuttonrect},
    {"fullstretch", &Lf::fullstretch},
    {"rollupformheight", &Lf::rollupformheight, 0},
    {"buttonstopoffset", &Lf::buttonstopoffset, 0},
    {"sysbuttontopoffset", &Lf::sysbuttontopoffset, 0},
    {"blurmaskpictureindex", &Lf::blurmaskpictureindex, -1},
    {"intersectblurmaskrect", &Lf::intersectblurmaskrect},
    {"excludeblurmaskrect", &Lf::excludeblurmaskrect},
    {"leftoffset", &Lf::leftoffset, 0},
    {"topoffset", &Lf::topoffset, 0},
    {"widthoffset", &Lf::widthoffset, 0},
    {"heightoffset", &Lf::heightoffset, 0},
};

// "Restore" for a maximize, minimize or roll-up button whose hint names that
// action and that has no restore hint of its own.
void FixRestoreHint(std::string& restorehint, const std::string& hint, TvxSkinCommand command) {
  // A restore hint read from the file, even one that matches nothing, is kept as it is.
  if (!restorehint.empty()) return;
  // The comparisons are exact and case-sensitive, and both hint and command must agree. For
  // example, hint "Maximize" with cmMaximize becomes "Restore", while "Maximize" with cmMinimize,
  // or "maximize" with cmMaximize, is left empty.
  if ((hint == "Maximize" && command == cmMaximize) || (hint == "Minimize" && command == cmMinimize) ||
      ((hint == "RollUp" || hint == "Roll Up") && command == cmRollUp))
    restorehint = "Restore";
}

// Emptiness is whatever TRect::IsEmpty reports, and a rect that is not empty is never changed.
void UseIfEmpty(TRect& r, const TRect& fallback) {
  if (r.IsEmpty()) r = fallback;
}

// Rejects negative indices (including -1), indices at or past the end of ActivePictures, null
// slots and empty bitmaps, so callers can dereference the slot after a true result.
bool ValidPicture(const TvxSkinContent& skin, int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(skin.ActivePictures.size()) && skin.ActivePictures[index] &&
         !skin.ActivePictures[index]->Empty();
}

// Pixels of image outside keep (the part copied from the picture) become
// fully transparent.
void ClearOutside(TvxBitmap& image, const TRect& keep) {
  // Sets the whole pixel value to 0, colour and alpha together. This visits every pixel, so it
  // costs width times height for each image.
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (!keep.Contains(TPoint{x, y})) image.SetPixel(x, y, 0);
}

}  // namespace

// ---- TvxDataSkinObject ----

TvxDataSkinObject::TvxDataSkinObject(const std::string& sectionName) : SectionName(sectionName) {
  // Only the base defaults are set here. Each derived constructor then applies its own table after
  // this one has run.
  skinkeys::ApplyDefaults(*this, kObjectKeys);
}
TvxDataSkinObject::~TvxDataSkinObject() = default;

void TvxDataSkinObject::LoadFromFile(TCustomIniFile& iniFile) {
  // Keys missing from the section are left to skinkeys::ReadKeys; derived classes call this first
  // and then read their own tables.
  skinkeys::ReadKeys(*this, iniFile, SectionName, kObjectKeys);
}

void TvxDataSkinObject::SaveToFile(TCustomIniFile& iniFile) const {
  // Erasing first means the section holds only keys written now. WriteKeys is virtual, so a
  // derived object writes its whole chain here.
  skinkeys::EraseSection(iniFile, SectionName);
  WriteKeys(iniFile);
}

void TvxDataSkinObject::WriteKeys(TCustomIniFile& iniFile) const {
  skinkeys::WriteKeys(*this, iniFile, SectionName, kObjectKeys);
}

// The base level has no images to build.
void TvxDataSkinObject::InitAlphaImages(const TvxSkinContent&) {}

// ---- TvxDataUserObject ----

void TvxDataUserObject::LoadFromFile(TCustomIniFile& iniFile) {
  // Skips TvxDataSkinObject::LoadFromFile, so only skinrect is read and every other base member
  // keeps its default.
  skinkeys::ReadKeys(*this, iniFile, SectionName, kUserObjectKeys);
}

void TvxDataUserObject::WriteKeys(TCustomIniFile& iniFile) const {
  skinkeys::WriteKeys(*this, iniFile, SectionName, kUserObjectKeys);
}

// ---- TvxDataSkinButton ----

TvxDataSkinButton::TvxDataSkinButton(const std::string& sectionName) : TvxDataSkinObject(sectionName) {
  skinkeys::ApplyDefaults(*this, kButtonKeys);
}
TvxDataSkinButton::~TvxDataSkinButton() = default;

void TvxDataSkinButton::LoadFromFile(TCustomIniFile& iniFile) {
  // Reading the base first lets later fix-ups in derived classes see hint and the other base keys.
  TvxDataSkinObject::LoadFromFile(iniFile);
  skinkeys::ReadKeys(*this, iniFile, SectionName, kButtonKeys);
}

void TvxDataSkinButton::WriteKeys(TCustomIniFile& iniFile) const {
  TvxDataSkinObject::WriteKeys(iniFile);
  skinkeys::WriteKeys(*this, iniFile, SectionName, kButtonKeys);
}

bool TvxDataSkinButton::WantsAlphaImages(const TvxSkinContent& skin) {
  // Only the picture index is compared with -1 here; whether the picture exists is checked per
  // image in MakeAlphaImage.
  return skin.LayerFrame.pictureindex != -1 && skin.LayerFrame.fullborder;
}

std::unique_ptr<TvxBitmap> TvxDataSkinButton::MakeAlphaImage(const TvxSkinContent& skin, const TRect& rect,
                                                             int32_t maskIndex) const {
  // An empty state rect or an unusable active picture gives a null image for that state.
  if (rect.IsEmpty() || !ValidPicture(skin, activepictureindex)) return nullptr;
  const TvxBitmap& picture = *skin.ActivePictures[activepictureindex];
  // The image has the rect's size and is addressed from (0,0), not in picture coordinates.
  auto image = std::make_unique<TvxBitmap>(rect.Width(), rect.Height());
  // Copy the part of the rectangle that lies inside the picture; the rest stays
  // transparent black rather than reading outside the picture.
  const TRect src = IntersectRect(rect, picture.BoundsRect());
  // Example: rect (10,5)-(30,25) on a 20x20 picture gives src (10,5)-(20,20), so picture pixel
  // (10,5) lands at image (0,0). The OR sets the top byte of every copied pixel to 0xFF.
  for (int y = src.Top; y < src.Bottom; ++y)
    for (int x = src.Left; x < src.Right; ++x)
      image->SetPixel(x - rect.Left, y - rect.Top, picture.Pixel(x, y) | 0xFF000000u);
  // With no usable mask the copied part is fully opaque, so premultiplying would leave the colours
  // unchanged and is skipped.
  if (!ValidPicture(skin, maskIndex)) {
    image->FillAlpha(255);
    image->SetHasAlpha(true);
    // Offset moves src into image coordinates, so in the example above (10,5)-(20,20) becomes
    // (0,0)-(10,15).
    ClearOutside(*image, src.Offset(-rect.Left, -rect.Top));
    return image;
  }
  // The mask is the top-left part of the mask picture; where it does not reach,
  // alpha stays 0.
  image->FillAlpha(0);
  image->AlphaFromMask(*skin.ActivePictures[maskIndex]);
  // Premultiplying happens after the mask alpha is in place, because the colours must be scaled by
  // the final alpha.
  image->PreMultiply();
  image->SetHasAlpha(true);
  // Clearing runs after premultiplying, so pixels outside the picture end as zero whatever the
  // mask held.
  ClearOutside(*image, src.Offset(-rect.Left, -rect.Top));
  return image;
}

void TvxDataSkinButton::InitAlphaImages(const TvxSkinContent& skin) {
  // All four are reset before the check, so a reload on a skin without a full layered border
  // leaves nulls instead of images from the earlier skin.
  AlphaNormalImage.reset();
  AlphaActiveImage.reset();
  AlphaDownImage.reset();
  AlphaInactiveImage.reset();
  if (!WantsAlphaImages(skin)) return;
  AlphaNormalImage = MakeAlphaImage(skin, skinrect, alphamaskpictureindex);
  AlphaActiveImage = MakeAlphaImage(skin, activeskinrect, alphamaskactivepictureindex);
  // The pressed image uses the active mask, since the button keys have no mask index for the down
  // state.
  AlphaDownImage = MakeAlphaImage(skin, downrect, alphamaskactivepictureindex);
  AlphaInactiveImage = MakeAlphaImage(skin, inactiveskinrect, alphamaskinactivepictureindex);
}

// ---- TvxDataSkinStdButton ----

TvxDataSkinStdButton::TvxDataSkinStdButton(const std::string& sectionName) : TvxDataSkinButton(sectionName) {
  skinkeys::ApplyDefaults(*this, kStdButtonKeys);
}
TvxDataSkinStdButton::~TvxDataSkinStdButton() = default;

void TvxDataSkinStdButton::LoadFromFile(TCustomIniFile& iniFile) {
  TvxDataSkinButton::LoadFromFile(iniFile);
  skinkeys::ReadKeys(*this, iniFile, SectionName, kStdButtonKeys);
  // Runs last because it needs hint from the base keys and command and restorehint from this
  // class's keys.
  FixRestoreHint(restorehint, hint, command);
}

void TvxDataSkinStdButton::WriteKeys(TCustomIniFile& iniFile) const {
  TvxDataSkinButton::WriteKeys(iniFile);
  skinkeys::WriteKeys(*this, iniFile, SectionName, kStdButtonKeys);
}

void TvxDataSkinStdButton::InitAlphaImages(const TvxSkinContent& skin) {
  // The base call rebuilds the four state images; the restore images below follow the same rule
  // and use the same mask indices.
  TvxDataSkinButton::InitAlphaImages(skin);
  AlphaRestoreNormalImage.reset();
  AlphaRestoreActiveImage.reset();
  AlphaRestoreDownImage.reset();
  AlphaRestoreInactiveImage.reset();
  // The same condition as in the base, so restore images exist only when the state images could.
  if (!WantsAlphaImages(skin)) return;
  AlphaRestoreNormalImage = MakeAlphaImage(skin, restorerect, alphamaskpictureindex);
  AlphaRestoreActiveImage = MakeAlphaImage(skin, restoreactiverect, alphamaskactivepictureindex);
  AlphaRestoreDownImage = MakeAlphaImage(skin, restoredownrect, alphamaskactivepictureindex);
  AlphaRestoreInactiveImage = MakeAlphaImage(skin, restoreinactiverect, alphamaskinactivepictureindex);
}

// ---- TvxDataSkinCaption ----

TvxDataSkinCaption::TvxDataSkinCaption(const std::string& sectionName) : TvxDataSkinObject(sectionName) {
  skinkeys::ApplyDefaults(*this, kCaptionKeys);
}

void TvxDataSkinCaption::LoadFromFile(TCustomIniFile& iniFile) {
  TvxDataSkinObject::LoadFromFile(iniFile);
  skinkeys::ReadKeys(*this, iniFile, SectionName, kCaptionKeys);
}

void TvxDataSkinCaption::WriteKeys(TCustomIniFile& iniFile) const {
  TvxDataSkinObject::WriteKeys(iniFile);
  skinkeys::WriteKeys(*this, iniFile, SectionName, kCaptionKeys);
}

// ---- TvxDataSkinAnimate ----

TvxDataSkinAnimate::TvxDataSkinAnimate(const std::string& sectionName) : TvxDataSkinObject(sectionName) {
  skinkeys::ApplyDefaults(*this, kAnimateKeys);
}

void TvxDataSkinAnimate::LoadFromFile(TCustomIniFile& iniFile) {
  TvxDataSkinObject::LoadFromFile(iniFile);
  skinkeys::ReadKeys(*this, iniFile, SectionName, kAnimateKeys);
  // Cleared after reading, so a morphing key in the file has no effect on animate objects;
  // WriteKeys then writes false.
  morphing = false;
  // Placed after ReadKeys so it sees the command and restorehint just read from this section.
  FixRestoreHint(restorehint, hint, command);
}

void TvxDataSkinAnimate::WriteKeys(TCustomIniFile& iniFile) const {
  TvxDataSkinObject::WriteKeys(iniFile);
  skinkeys::WriteKeys(*this, iniFile, SectionName, kAnimateKeys);
}

// ---- TvxDataSkinMenuItem ----

TvxDataSkinMenuItem::TvxDataSkinMenuItem(const std::string& sectionName) : TvxDataSkinObject(sectionName) {
  skinkeys::ApplyDefaults(*this, kMenuItemKeys);
}

void TvxDataSkinMenuItem::LoadFromFile(TCustomIniFile& iniFile) {
  TvxDataSkinObject::LoadFromFile(iniFile);
  skinkeys::ReadKeys(*this, iniFile, SectionName, kMenuItemKeys);
  // Runs after both tables are read, so an active rect given in the file is kept and only a
  // missing or empty one takes the normal rect.
  UseIfEmpty(activecheckimagerect, checkimagerect);
  UseIfEmpty(activeradioimagerect, radioimagerect);
  UseIfEmpty(activearrowimagerect, arrowimagerect);
}

void TvxDataSkinMenuItem::WriteKeys(TCustomIniFile& iniFile) const {
  TvxDataSkinObject::WriteKeys(iniFile);
  skinkeys::WriteKeys(*this, iniFile, SectionName, kMenuItemKeys);
}

// ---- TvxDataSkinMainMenuItem ----

TvxDataSkinMainMenuItem::TvxDataSkinMainMenuItem(const std::string& sectionName) : TvxDataSkinObject(sectionName) {
  skinkeys::ApplyDefaults(*this, kMainMenuItemKeys);
}

void TvxDataSkinMainMenuItem::LoadFromFile(TCustomIniFile& iniFile) {
  TvxDataSkinObject::LoadFromFile(iniFile);
  skinkeys::ReadKeys(*this, iniFile, SectionName, kMainMenuItemKeys);
}

void TvxDataSkinMainMenuItem::WriteKeys(TCustomIniFile& iniFile) const {
  TvxDataSkinObject::WriteKeys(iniFile);
  skinkeys::WriteKeys(*this, iniFile, SectionName, kMainMenuItemKeys);
}

// ---- factory ----

namespace {

// One instance per class gives each entry of kObjectTypes a plain function pointer that returns
// the base type.
template <class T>
std::unique_ptr<TvxDataSkinObject> MakeObject(const std::string& name) {
  return std::make_unique<T>(name);
}

// Each entry of kObjectTypes pairs a keyword with a maker. CreateSkinObjectDefinition and
// SkinObjectTypeKeywords both walk that table, so adding an entry updates both.
struct ObjectType {
  const char* keyword;
  std::unique_ptr<TvxDataSkinObject> (*make)(const std::string& name);
};
// Tried in this order; the first exact match wins.
const ObjectType kObjectTypes[] = {
    {"button", &MakeObject<TvxDataSkinButton>},
    {"stdbutton", &MakeObject<TvxDataSkinStdButton>},
    {"mainmenubarbutton", &MakeObject<TvxDataSkinMainMenuBarButton>},
    {"caption", &MakeObject<TvxDataSkinCaption>},
    {"animate", &MakeObject<TvxDataSkinAnimate>},
    {"menuitem", &MakeObject<TvxDataSkinMenuItem>},
    {"mainmenubaritem", &MakeObject<TvxDataSkinMainMenuBarItem>},
    {"userobject", &MakeObject<TvxDataUserObject>},
};

}  // namespace

// Uses exact, case-sensitive string equality, so "button" never matches "stdbutton" or "Button".
// An unknown keyword returns null, which the caller must check.
std::unique_ptr<TvxDataSkinObject> CreateSkinObjectDefinition(const std::string& type, const std::string& name) {
  for (const ObjectType& t : kObjectTypes)
    if (type == t.keyword) return t.make(name);
  return nullptr;
}

// The result follows kObjectTypes order, which is also the order CreateSkinObjectDefinition tries
// them in.
std::vector<std::string> SkinObjectTypeKeywords() {
  std::vector<std::string> words;
  for (const ObjectType& t : kObjectTypes) words.emplace_back(t.keyword);
  return words;
}

// ---- single-section definitions ----

TvxDataSkinPopupWindow::TvxDataSkinPopupWindow() { skinkeys::ApplyDefaults(*this, kPopupWindowKeys); }
// Reads only kPopupWindowKeys from the fixed "POPUPWINDOW" section.
void TvxDataSkinPopupWindow::LoadFromFile(TCustomIniFile& iniFile) {
  skinkeys::ReadKeys(*this, iniFile, SectionName, kPopupWindowKeys);
}
void TvxDataSkinPopupWindow::SaveToFile(TCustomIniFile& iniFile) const {
  // The section is erased before writing, the same way SaveToFile works for object definitions.
  skinkeys::EraseSection(iniFile, SectionName);
  skinkeys::WriteKeys(*this, iniFile, SectionName, kPopupWindowKeys);
}

TvxDataSkinHintWindow::TvxDataSkinHintWindow() { skinkeys::ApplyDefaults(*this, kHintWindowKeys); }
// Reads only kHintWindowKeys from the fixed "HINTWINDOW" section.
void TvxDataSkinHintWindow::LoadFromFile(TCustomIniFile& iniFile) {
  skinkeys::ReadKeys(*this, iniFile, SectionName, kHintWindowKeys);
}
void TvxDataSkinHintWindow::SaveToFile(TCustomIniFile& iniFile) const {
  // Erases "HINTWINDOW" before writing, so the section holds only the table's keys.
  skinkeys::EraseSection(iniFile, SectionName);
  skinkeys::WriteKeys(*this, iniFile, SectionName, kHintWindowKeys);
}

// The moves are defaulted, which moves the two owned images along with the key members.
TvxDataSkinLayerFrame::TvxDataSkinLayerFrame() { skinkeys::ApplyDefaults(*this, kLayerFrameKeys); }
TvxDataSkinLayerFrame::~TvxDataSkinLayerFrame() = default;
TvxDataSkinLayerFrame::TvxDataSkinLayerFrame(TvxDataSkinLayerFrame&&) noexcept = default;
TvxDataSkinLayerFrame& TvxDataSkinLayerFrame::operator=(TvxDataSkinLayerFrame&&) noexcept = default;

void TvxDataSkinLayerFrame::LoadFromFile(TCustomIniFile& iniFile) {
  // Loading changes no images; InitAlphaImages must be called afterwards to rebuild them from the
  // new indices.
  skinkeys::ReadKeys(*this, iniFile, SectionName, kLayerFrameKeys);
}
void TvxDataSkinLayerFrame::SaveToFile(TCustomIniFile& iniFile) const {
  // Erases "LAYERFRAME" and then writes kLayerFrameKeys in table order.
  skinkeys::EraseSection(iniFile, SectionName);
  skinkeys::WriteKeys(*this, iniFile, SectionName, kLayerFrameKeys);
}

// The index members are untouched, so a later InitAlphaImages can build the images again.
void TvxDataSkinLayerFrame::ReleaseImages() {
  ActiveImage.reset();
  InactiveImage.reset();
}

namespace {
// The whole picture with alpha from the mask pixel at the same place
// (nearest (R + G + B) / 3), colours left unmultiplied. Where the mask does not
// reach, alpha is 0.
std::unique_ptr<TvxBitmap> MakeLayerImage(const TvxSkinContent& skin, int32_t pictureIndex, int32_t maskIndex) {
  // Both the picture and the mask must pass ValidPicture, or no image is made for that state.
  if (pictureIndex == -1 || maskIndex == -1 || !ValidPicture(skin, pictureIndex) || !ValidPicture(skin, maskIndex))
    return nullptr;
  const TvxBitmap& picture = *skin.ActivePictures[pictureIndex];
  const TvxBitmap& mask = *skin.ActivePictures[maskIndex];
  // Assign sizes the new image to the whole picture; no source rect is cut out here.
  auto image = std::make_unique<TvxBitmap>();
  image->Assign(picture);
  // Zero alpha first, so that after AlphaFromMask the parts the mask does not reach stay
  // transparent.
  image->FillAlpha(0);
  image->AlphaFromMask(mask);
  image->CheckAlpha();
  return image;
}
}  // namespace

void TvxDataSkinLayerFrame::InitAlphaImages(const TvxSkinContent& skin) {
  // Each call replaces both images, and a pair of indices that fails the checks leaves that image
  // null.
  ActiveImage = MakeLayerImage(skin, pictureindex, maskpictureindex);
  InactiveImage = MakeLayerImage(skin, inactivepictureindex, inactivemaskpictureindex);
}

}  // namespace vx
