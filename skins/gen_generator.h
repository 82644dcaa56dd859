// The skin generator's state: the palette, fixture mode, the pictures drawn
// so far and every rectangle the INI text refers to. One source file per part:
// gen_generator.cpp (box styles, the run), gen_draw_*.cpp (the pictures of one
// family each), gen_objects.cpp, gen_controls.cpp (the definitions) and
// gen_ini.cpp (the INI text).
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/exceptions.h"
#include "platform/core/inifiles.h"
#include "skin/vxSkinControls.h"
#include "skin/vxSkinObjects.h"
#include "skins/gen_atlas.h"
#include "skins/skin_gen.h"

namespace vx::skins::gen {

enum class State { Normal, Hot, Down, Focused, Disabled, Inactive };

struct BoxColors {
  TColor top, bottom, border, inner;
  bool hasBorder = true, hasInner = true;
};

class Generator {
 public:
  Generator(const TvxSkinPalette& p, bool fixture, TvxFixtureOptions options)
      : p_(p), fixture_(fixture), opt_(options) {}

  TvxGeneratedSkin Run();

 private:
  // The next flat fixture colour.
  TColor Piece() { return FixtureColor(piece_++); }

  // A nine-slice element with corner insets (l, t, r, b): in fixture mode every
  // slice is one flat colour, otherwise the box style.
  void Nine(Sheet& s, const TRect& r, int l, int t, int rr, int b, const std::function<void()>& draw);
  // A flat state tile: one fixture colour, or the drawing.
  void Tile(Sheet& s, const TRect& r, const std::function<void()>& draw);

  BoxColors ButtonColors(State st) const;
  TColor ButtonBorder() const { return Mix(p_.Border, p_.PageBottom, 1, 4); }
  TColor FlatColor() const { return Mix(p_.PageTop, p_.PageBottom, 1, 2); }

  // Gradient box with a one-pixel border, a one-pixel inner highlight and
  // corners rounded by `radius` (0 to 2) against `outside`.
  void DrawBox(Sheet& s, const TRect& r, const BoxColors& c, int radius, TColor outside);
  void DrawSysMenuGlyph(Sheet& s, const TRect& g);

  // One button-like state image of w x h at the next free place.
  TRect StateBox(Sheet& s, int w, int h, State st, bool flat, int corner, TColor outside);

  struct States {
    TRect normal, hot, down, focused, disabled;
  };
  States ButtonStates(Sheet& s, int w, int h, bool flat, int corner, TColor outside);

  // A glyph tile of w x h: background (kKey when transparent), the glyph centred.
  template <class DrawGlyph>
  TRect GlyphTile(Sheet& s, int w, int h, TColor bg, DrawGlyph glyph) {
    const TRect r = s.Alloc(w, h);
    Tile(s, r, [&] {
      s.Fill(r, bg);
      glyph(r);
    });
    return r;
  }

  // ---- the pictures ----
  void DrawFrame();
  void DrawCaptionButtons();
  void DrawButtons();
  void DrawMenus();
  void DrawPopup();
  void DrawHint();
  void DrawLayerFrame();
  void DrawRibbon();
  void DrawControls();
  void DrawAppMenuBackground();

  // The application menu's background runs from the frame's top colour to its
  // bottom one, so the item column reads like the caption band: captions in
  // the caption text colour on it in every palette.
  TColor AppMenuTop() const { return p_.FrameTop; }
  TColor AppMenuBottom() const { return p_.FrameBottom; }
  // Row heights of the application menu: command rows, page rows, the active page's row.
  static constexpr int kAppItemH = 28, kAppPageItemH = 34, kAppPageItemActiveH = 38;

  TColor CaptionColor(int y) const { return Mix(p_.FrameTop, p_.FrameBottom, std::min(y, kCaption - 1), kCaption - 1); }

  // ---- INI ----
  void WriteIni(TMemIniFile& ini);
  template <class T>
  T& Control(const std::string& type, const std::string& name) {
    std::unique_ptr<TvxDataSkinControl> d = CreateSkinControlDefinition(type, name);
    T* t = dynamic_cast<T*>(d.get());
    if (t == nullptr) throw Exception("skin generator: type " + type + " is not the class expected for " + name);
    controls_.emplace_back(type, std::move(d));
    return *t;
  }
  template <class T>
  T& Object(const std::string& type, const std::string& name) {
    std::unique_ptr<TvxDataSkinObject> d = CreateSkinObjectDefinition(type, name);
    T* t = dynamic_cast<T*>(d.get());
    if (t == nullptr) throw Exception("skin generator: type " + type + " is not the class expected for " + name);
    objects_.emplace_back(type, std::move(d));
    return *t;
  }
  void DefineObjects();
  // The control sections, family by family, in the order of [SKINCONTROLS].
  void DefineControls();
  void DefinePanels();
  void DefineButtons();
  void DefineCheckRadios();
  void DefineGauges();
  void DefineLabels();
  void DefineBars();  // track bars, splitters, up-downs, scroll bars
  void DefineEdits();
  void DefineLists();  // list boxes, check list boxes, combo boxes
  void DefineTabsAndGrids();  // tabs, grid, bevels
  void DefineSingles();  // the families of one section each

  // The caption list box's face: a caption strip of kListCaption rows over
  // the list, the up, down and check buttons at rest at its right end.
  static constexpr int kListW = 100, kListH = 60, kListCaption = 22, kListBtn = 16, kListRight = 52;
  // Button i (0 up, 1 down, 2 check) within the face, from the right end.
  static TRect ListCaptionButton(int i) {
    const int right = kListW - 2 - i * kListBtn;
    return {right - kListBtn, 3, right, 3 + kListBtn};
  }
  static constexpr int kW = 240, kH = 140, kCaption = 30, kBorder = 4;
  static constexpr int kDividerH = 20;
  static constexpr int kCapBtnW = 26, kCapBtnH = 20;
  // Last column of the stretched caption band of the built-in skins: just
  // left of the caption buttons.
  static constexpr int kCaptionRightX = kW - kBorder - 4 * kCapBtnW - 1;
  // The built-in skins' caption object starts at kCaptionObjectX; their
  // system-menu button, laid out at the caption rectangle's left edge
  // (kSysMenuX), reaches up to it, so that the layout leaves the caption
  // text where it is.
  static constexpr int kCaptionObjectX = kCaptionRightX - 102;
  static constexpr int kSysMenuX = 8, kSysMenuW = kCaptionObjectX - kSysMenuX;
  enum Pic { pCaptionButtons, pButtons, pMenu, pPopup, pPopupMask, pHint, pHintMask, pLayer, pLayerAlpha, pLayerBlur,
             pRibbon, pControls, pAppMenuBg, pButtonAlpha, pCount };

  TvxSkinPalette p_;
  bool fixture_;
  TvxFixtureOptions opt_;
  int piece_ = 0;

  TvxGeneratedSkin out_;
  TBmpImage active_[pCount];
  std::vector<uint8_t> frameMask_;

  // Rectangles remembered between drawing and the INI.
  struct CapRow {
    TRect normal, hot, down, inactive;
  };
  CapRow capClose_, capMax_, capRestore_, capMin_, capRollUp_, capRollDown_, capTray_, capSys_;
  TRect capDivider_, capDividerInactive_;  // the quick buttons' divider (built-in skins)
  CapRow barClose_, barMin_, barMax_, barRestore_, barSys_;
  TRect sysIconInFrame_;
  States button_, tool_, bigTool_, comboBtn_, groupBtn_, appItemBtn_, quick_, fileBtn_, menuItemBtn_, editBtn_;
  TRect markerFlat_, marker_, markerHot_, markerDown_;
  // menu picture
  TRect menuItem_, menuItemHot_, menuDivider_, menuCheck_, menuCheckHot_, menuRadio_, menuRadioHot_, menuArrow_,
      menuArrowHot_, barBg_, barItem_, barItemHot_, barItemDown_, menuHeader_;
  // popup and hint
  TSize popupSize_, hintSize_, layerSize_;
  // ribbon picture
  TRect panel_, toolPanel_, groupBox_, statusBar_, officeGroup_, officeToolbar_, menuPagePanel_, tabNormal_, tabActive_,
      tabHot_, tabBody_, tabsBg_, tabClose_[3], tabMDI_[3][3], groupLauncher_[3], tabDivider_, statusPanel_, label_, appMenuBg_, appItem_, appPageItem_,
      appPageItemActive_, appGripper_, appTopLine_, expanel_, expanelRollH_, expanelRollV_, exBtn_[5][3],
      controlBar_, controlBarItem_, controlBarHGrip_, controlBarVGrip_, scrollBox_, gridFixed_, gridSelect_,
      gridFocus_;
  // controls picture
  TRect check_[8], radio_[8], checkBg_, gauge_, gaugeProgress_, vgauge_, vgaugeProgress_, statusGauge_,
      statusGaugeProgress_, track_, trackV_, trackThumb_, trackThumbHot_, trackVThumb_, trackVThumbHot_, splitV_,
      splitH_, gripV_, gripH_, upDown_[4][3], sbH_, sbV_, sbBoth_, sbBtn_[4][3], sbThumbH_[3], sbThumbV_[3], sbGripH_[3],
      sbGripV_[3], edit_, editHot_, editBtn4_[4], comboBtn4_[4], comboFace_, comboFaceHot_, listBox_, captionListBox_, captionListBtn_[3][2], listItem_, listItemActive_,
      listItemFocus_, spinBtn_[2][3], sliderH_, sliderHThumb_, sliderV_, sliderVThumb_, treeExpand_,
      treeNoExpand_;

  std::vector<std::pair<std::string, std::unique_ptr<TvxDataSkinControl>>> controls_;
  std::vector<std::pair<std::string, std::unique_ptr<TvxDataSkinObject>>> objects_;
};

// Nine-slice geometry of a control section: picture, rectangle, corner insets
// (left, top, right, bottom or one for all), stretched borders and client.
void SetNine(TvxDataSkinCustomControl& d, int picture, const TRect& r, int l, int t, int rr, int b);
void SetNine(TvxDataSkinCustomControl& d, int picture, const TRect& r, int c);

}  // namespace vx::skins::gen
