// The [SKINOBJECTS] of the built-in skins: caption, caption buttons, menu
// item, main menu bar item and bar buttons.
#include "skins/gen_generator.h"

namespace vx::skins::gen {

// Registers every skin object by calling Object<T>(section, name), which hands back a definition
// that the code fills in place: the caption, six caption buttons, the menu item, the main menu bar
// item and four bar buttons. The fixture path (fixture_) and the built-in path share most of the
// code and differ only in the branches below.
void Generator::DefineObjects() {
  // Inactive captions draw their text in a blend of the caption text colour and the frame's bottom
  // colour, made by Mix with the arguments 1 and 2; active captions use the plain caption text
  // colour.
  const TColor inactiveText = Mix(p_.CaptionText, p_.FrameBottom, 1, 2);
  {
    auto& c = Object<TvxDataSkinCaption>("caption", "caption");
    if (fixture_) {
      // In the fixture, the caption covers picture columns 30 to 128, so its text rectangle is 128
      // - 30 = 98 pixels wide, starting at the object's own left edge.
      c.skinrect = {30, 0, 128, kCaption};
      c.textrect = {0, 0, 98, kCaption};
    } else {
      // From the left corner zone to the right one: the text area (picture
      // columns 30 to 128) follows the width of the window.
      c.skinrect = {kCaptionObjectX, 0, kCaptionRightX + 1, kCaption};
      // Unlike the fixture's rectangle, this text rectangle is given in the object's own
      // coordinates and starts one pixel in.
      c.textrect = {1, 0, 99, kCaption};
    }
    c.fontname = "Tahoma";
    c.fontheight = 13;
    c.fontcolor = inactiveText;
    c.activefontcolor = p_.CaptionText;
    c.alignment = taCenter;
    c.framecount = 0;
    c.quickbuttonalphamaskpictureindex = -1;
    // Only the built-in skins draw a divider between the quick buttons, cut from the
    // caption-buttons picture; kKey pixels in it are treated as transparent.
    if (!fixture_) {
      // The quick buttons' divider comes from the caption buttons' picture.
      c.activepictureindex = pCaptionButtons;
      c.dividerrect = capDivider_;
      c.inactivedividerrect = capDividerInactive_;
      c.dividertransparent = true;
      c.dividertransparentcolor = kKey;
    }
  }
  // One helper serves all six caption buttons. It returns the definition so that a caller can
  // still change it afterwards, as the system-menu button does. A null restore row leaves the
  // restore rectangles unset, so only the maximize, minimize and roll-up buttons get a second
  // face.
  auto capButton = [&](const char* name, TvxSkinCommand cmd, const char* hint, const CapRow& row,
                       const CapRow* restore) -> TvxDataSkinStdButton& {
    auto& b = Object<TvxDataSkinStdButton>("stdbutton", name);
    b.hint = hint;
    b.command = cmd;
    b.activepictureindex = pCaptionButtons;
    b.skinrectinapicture = true;
    b.skinrect = row.normal;
    b.activeskinrect = row.hot;
    b.downrect = row.down;
    b.inactiveskinrect = row.inactive;
    // The disabled face reuses the inactive row's rectangle; there is no separate disabled row.
    b.disableskinrsect = row.inactive;
    b.morphing = true;
    b.morphkind = vxmkDefault;
    if (restore != nullptr) {
      b.restorerect = restore->normal;
      b.restoreactiverect = restore->hot;
      b.restoredownrect = restore->down;
      b.restoreinactiverect = restore->inactive;
      b.restorehint = "Restore";
    }
    // Only fixture skins with a full border give the buttons an alpha mask, and the same picture
    // serves all three states.
    if (fixture_ && opt_.FullBorder) {
      b.alphamaskpictureindex = b.alphamaskactivepictureindex = b.alphamaskinactivepictureindex = pButtonAlpha;
    }
    return b;
  };
  capButton("closebutton", cmClose, "Close", capClose_, nullptr);
  capButton("maxbutton", cmMaximize, "Maximize", capMax_, &capRestore_);
  capButton("minbutton", cmMinimize, "Minimize", capMin_, &capRestore_);
  capButton("rollupbutton", cmRollUp, "Roll Up", capRollUp_, &capRollDown_);
  capButton("traybutton", cmMinimizeToTray, "Minimize to tray", capTray_, nullptr);
  {
    // The helper's return value is kept here so the fixture path can point this one button
    // somewhere else.
    auto& b = capButton("sysmenubutton", cmSysMenu, "System menu", capSys_, nullptr);
    if (fixture_) {
      // Once this is false, skinrect is no longer looked up in pCaptionButtons; it takes the
      // glyph's place in the frame picture instead.
      b.skinrectinapicture = false;  // the glyph is part of the frame picture
      b.skinrect = sysIconInFrame_;
    }
  }
  {
    auto& m = Object<TvxDataSkinMenuItem>("menuitem", "menuitem");
    m.activepictureindex = pMenu;
    m.skinrectinapicture = true;
    m.skinrect = menuItem_;
    m.activeskinrect = menuItemHot_;
    // The left 28 pixels hold the 16 x 16 image slot (imagerect, columns 5 to 21), and the text
    // begins at column 32. Dividers start 2 pixels further right than items, at 30.
    m.itemleftoffset = 28;
    m.itemrightoffset = 5;  // the hot box's rounded right end stays unstretched
    m.dividerrect = menuDivider_;
    m.dividerleftoffset = 30;
    m.dividerrightoffset = 2;
    m.textrect = {32, 0, 56, 22};
    m.imagerect = {5, 3, 21, 19};
    m.fontname = "Tahoma";
    m.fontheight = 13;
    m.fontcolor = Hex(0x3B3B3B);
    m.activefontcolor = Hex(0x000000);
    m.unenabledfontcolor = Hex(0xA0A0A0);
    m.stretcheffect = m.inactivestretcheffect = m.dividerstretcheffect = true;
    m.checkimagerect = menuCheck_;
    m.activecheckimagerect = menuCheckHot_;
    m.radioimagerect = menuRadio_;
    m.activeradioimagerect = menuRadioHot_;
    m.arrowimagerect = menuArrow_;
    m.activearrowimagerect = menuArrowHot_;
  }
  {
    auto& m = Object<TvxDataSkinMainMenuBarItem>("mainmenubaritem", "mainmenubaritem");
    m.activepictureindex = pMenu;
    m.skinrectinapicture = true;
    m.skinrect = barItem_;
    m.activeskinrect = barItemHot_;
    m.downrect = barItemDown_;
    // A 3-pixel cap on each side is kept unstretched, and the text rectangle sits between the
    // caps.
    m.itemleftoffset = m.itemrightoffset = 3;
    m.textrect = {3, 0, 27, 22};
    m.fontname = "Tahoma";
    m.fontheight = 13;
    m.fontcolor = p_.CaptionText;
    m.activefontcolor = m.downfontcolor = Hex(0x202020);
    m.unenabledfontColor = Hex(0xA0A0A0);
    m.stretcheffect = true;
  }
  // Works like capButton, but for the menu bar. It sets no disabled face, no morphing and no alpha
  // mask, and it returns nothing.
  auto barButton = [&](const char* name, TvxSkinCommand cmd, const char* hint, const CapRow& row,
                       const CapRow* restore) {
    auto& b = Object<TvxDataSkinMainMenuBarButton>("mainmenubarbutton", name);
    b.hint = hint;
    b.command = cmd;
    b.activepictureindex = pCaptionButtons;
    b.skinrectinapicture = true;
    b.skinrect = row.normal;
    b.activeskinrect = row.hot;
    b.downrect = row.down;
    b.inactiveskinrect = row.inactive;
    if (restore != nullptr) {
      b.restorerect = restore->normal;
      b.restoreactiverect = restore->hot;
      b.restoredownrect = restore->down;
      b.restoreinactiverect = restore->inactive;
      b.restorehint = "Restore";
    }
  };
  barButton("mainmenubarclose", cmClose, "Close", barClose_, nullptr);
  // Minimize and maximize share one restore row, so a restored bar button looks the same whichever
  // of the two it replaced.
  barButton("mainmenubarmin", cmMinimize, "Minimize", barMin_, &barRestore_);
  barButton("mainmenubarmax", cmMaximize, "Maximize", barMax_, &barRestore_);
  barButton("mainmenubarsysmenu", cmSysMenu, "System menu", barSys_, nullptr);
}

}  // namespace vx::skins::gen
