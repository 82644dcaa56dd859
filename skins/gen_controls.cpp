// The [SKINCONTROLS] of the built-in skins, one function per family of
// controls; DefineControls keeps their order in the INI text.
#include "skins/gen_generator.h"

#include <string>

namespace vx::skins::gen {

namespace {
// The type face of the text-bearing controls below. kDisabled is their disabled text colour, and
// kDark is the hot and pressed text colour of buttons and check boxes.
const std::string kFont = "Tahoma";
constexpr TColor kDisabled = Hex(0x9A9A9A), kDark = Hex(0x1E1E1E);
}  // namespace

// Sets a nine-slice layout: the corner points and client rectangle are relative to r, and l, t, rr
// and b are the widths of the fixed left, top, right and bottom bands, with every edge stretched.
// For a 40 x 30 tile with 3 on each side, the points are (3,3), (37,3), (3,27) and (37,27), and
// the client is {3, 3, 37, 27}.
void SetNine(TvxDataSkinCustomControl& d, int picture, const TRect& r, int l, int t, int rr, int b) {
  d.pictureindex = picture;
  d.skinrect = r;
  const int w = r.Right - r.Left, h = r.Bottom - r.Top;
  d.lefttoppoint = {l, t};
  d.righttoppoint = {w - rr, t};
  d.leftbottompoint = {l, h - b};
  d.rightbottompoint = {w - rr, h - b};
  d.clientrect = {l, t, w - rr, h - b};
  d.leftstretch = d.topstretch = d.rightstretch = d.bottomstretch = true;
  d.stretcheffect = true;
  d.stretchtype = vxstFull;
}
// Uses the same band width on all four sides; a width of 0 lets the whole tile stretch.
void SetNine(TvxDataSkinCustomControl& d, int picture, const TRect& r, int c) { SetNine(d, picture, r, c, c, c, c); }

// The list boxes name scroll-bar sections and the tabs an up-down section, and all of these are
// made in DefineBars, which runs earlier.
void Generator::DefineControls() {
  DefinePanels();
  DefineButtons();
  DefineCheckRadios();
  DefineGauges();
  DefineLabels();
  DefineBars();
  DefineEdits();
  DefineLists();
  DefineTabsAndGrids();
  DefineSingles();
}

void Generator::DefinePanels() {
  // Applies the common panel settings on the ribbon picture. The reference is returned so a caller
  // can override single fields, as statusbar does with its text colour.
  auto panel = [&](const std::string& name, const TRect& r, int corner) -> TvxDataSkinPanelControl& {
    auto& d = Control<TvxDataSkinPanelControl>("panel", name);
    SetNine(d, pRibbon, r, corner);
    d.fontname = kFont;
    d.fontheight = 13;
    d.fontcolor = p_.ControlText;
    d.alignment = taCenter;
    d.grippertransparentcolor = d.buttontransparentcolor = kKey;
    return d;
  };

  // toolpanel, bigtoolpanel and resizetoolpanel all use the same toolPanel_ tile.
  panel("toolpanel", toolPanel_, 2);
  panel("panel", panel_, 2);
  {
    auto& d = panel("groupbox", groupBox_, 6);
    // The top band is widened from 6 to 14 rows so that the caption sits in fixed, unstretched
    // corners, and the client starts below it.
    d.lefttoppoint = {6, 14};
    d.righttoppoint = {34, 14};
    d.clientrect = {6, 14, 34, 34};
    // Inside the top corners, so that it follows the width.
    d.captionrect = {6, 0, 34, 14};
    d.alignment = taLeftJustify;
    d.fontcolor = p_.GroupText;
  }
  panel("statusbar", statusBar_, 2).fontcolor = p_.CaptionText;
  panel("bigtoolpanel", toolPanel_, 2);
  panel("resizetoolpanel", toolPanel_, 2);
  {
    auto& d = panel("officegroup", officeGroup_, 4);
    // The bottom corners start at row 70, so the caption strip from 72 to 88 lies in the fixed
    // bottom band and does not stretch with the group's height.
    d.lefttoppoint = {4, 4};
    d.righttoppoint = {54, 4};
    d.leftbottompoint = {4, 70};
    d.rightbottompoint = {54, 70};
    // The client runs down into the caption strip, so that the dialog
    // launcher (placed at the client's bottom-right corner) sits in the strip.
    d.clientrect = {4, 4, 54, 87};
    d.captionrect = {4, 72, 54, 88};
    d.fontcolor = p_.GroupText;
    // These are the dialog launcher's rest, hot and pressed tiles, drawn transparent.
    d.buttonrect = groupLauncher_[0];
    d.buttonactiverect = groupLauncher_[1];
    d.buttondownrect = groupLauncher_[2];
    d.buttontransparent = true;
  }
  panel("officetoolbar", officeToolbar_, 3);
  panel("menupagepanel", menuPagePanel_, 2);
}

void Generator::DefineButtons() {
  // Applies the common button settings on the buttons picture: the five state tiles, dark text
  // when hot or pressed, morphing, and the menu marker tiles keyed on kKey.
  auto button = [&](const std::string& type, const std::string& name, const States& st, int corner)
      -> TvxDataSkinButtonControl& {
    auto& d = Control<TvxDataSkinButtonControl>(type, name);
    SetNine(d, pButtons, st.normal, corner);
    d.activeskinrect = st.hot;
    d.downskinrect = st.down;
    d.focusedskinrect = st.focused;
    d.disabledskinrect = st.disabled;
    d.fontname = kFont;
    d.fontheight = 13;
    d.fontcolor = p_.ControlText;
    d.activefontcolor = kDark;
    d.downfontcolor = kDark;
    d.disabledfontcolor = kDisabled;
    d.morphing = true;
    d.morphkind = vxmkDefault;
    d.menumarkerflatrect = markerFlat_;
    d.menumarkerrect = marker_;
    d.menumarkeractiverect = markerHot_;
    d.menumarkerdownrect = markerDown_;
    d.menumarkertransparentcolor = kKey;
    return d;
  };
  auto menuButton = [&](const std::string& name, const States& st) {
    // The cast throws std::bad_cast if the menubutton section is not a menu button control. The
    // track part is the right 13 pixels of the rest tile, so a tile of {0, 0, 40, 22} gives {27,
    // 0, 40, 22}.
    auto& d = dynamic_cast<TvxDataSkinMenuButtonControl&>(button("menubutton", name, st, 3));
    d.trackbuttonrect = {st.normal.Right - 13, st.normal.Top, st.normal.Right, st.normal.Bottom};
  };

  // Only the plain button shows a focus mark.
  button("button", "button", button_, 3).showfocus = true;
  button("button", "toolbutton", tool_, 3);
  button("button", "resizebutton", tool_, 3);
  button("button", "bigtoolbutton", bigTool_, 3);
  button("button", "resizetoolbutton", tool_, 3);
  button("button", "combobutton", comboBtn_, 3);
  button("button", "vtracktoolbutton", tool_, 3);
  button("button", "htracktoolbutton", tool_, 3);
  button("button", "officegroupbutton", groupBtn_, 3);
  // The application ("File") button wears its own coloured face.
  {
    // Uses corner 4 and bold text that stays white in every enabled state, with its own disabled
    // colour.
    auto& d = button("button", "officemenubutton", fileBtn_, 4);
    d.fontcolor = d.activefontcolor = d.downfontcolor = kWhite;
    d.disabledfontcolor = Hex(0xD8E4F4);
    d.fontstyle = TFontStyles{fsBold};
  }
  menuButton("toolmenubutton", tool_);
  menuButton("toolmenutrackbutton", tool_);
  menuButton("bigtoolmenubutton", bigTool_);
  menuButton("bigtoolmenutrackbutton", bigTool_);
  // Optional sections other parts look up.
  button("button", "officequickbutton", quick_, 3).fontcolor = p_.CaptionText;
  // The small image buttons at the right end of the tab row: the light hot
  // and pressed tiles of the tool buttons.
  button("button", "officeribbonbutton", tool_, 3);
  button("button", "menuitembutton", menuItemBtn_, 3);
  button("button", "editbutton", editBtn_, 2);
}

void Generator::DefineCheckRadios() {
  for (int radio = 0; radio < 2; ++radio) {
    // Pass 0 makes the checkbox from check_ and pass 1 the radiobox from radio_. Both share the
    // background, and their hot look is the same tile as the rest look.
    auto& d = Control<TvxDataSkinCheckRadioControl>("checkradio", radio ? "radiobox" : "checkbox");
    SetNine(d, pControls, checkBg_, 2);
    const TRect* im = radio ? radio_ : check_;
    d.activeskinrect = checkBg_;
    d.checkimagearea = {2, 3, 15, 16};
    d.textarea = {19, 0, 20, 20};
    // The eight image tiles are read in this order: unchecked, checked, hot unchecked, hot
    // checked, disabled unchecked, disabled checked, grayed, and hot grayed.
    d.uncheckimagerect = im[0];
    d.checkimagerect = im[1];
    d.activeuncheckimagerect = im[2];
    d.activecheckimagerect = im[3];
    d.unenableduncheckimagerect = im[4];
    d.unenabledcheckimagerect = im[5];
    d.grayedcheckimagerect = im[6];
    d.activegrayedcheckimagerect = im[7];
    d.fontname = kFont;
    d.fontheight = 13;
    d.fontcolor = p_.ControlText;
    d.activefontcolor = kDark;
    d.unenabledfontcolor = kDisabled;
    d.framefontcolor = p_.GroupText;
  }
}

void Generator::DefineGauges() {
  // The progress area is the frame inset by one pixel, so a 100 x 14 frame gives {1, 1, 99, 13}.
  // The bar stretches and is keyed on kKey.
  auto gauge = [&](const std::string& name, const TRect& frame, const TRect& progress, bool vertical) {
    auto& d = Control<TvxDataSkinGaugeControl>("gauge", name);
    SetNine(d, pControls, frame, 2);
    const int w = frame.Right - frame.Left, h = frame.Bottom - frame.Top;
    d.progressarea = {1, 1, w - 1, h - 1};
    d.progressrect = progress;
    d.beginoffset = d.endoffset = 1;
    d.vertical = vertical;
    d.progressstretch = true;
    d.fontname = kFont;
    d.fontheight = 13;
    d.fontcolor = p_.ControlText;
    d.progresstransparentcolor = kKey;
  };
  gauge("gauge", gauge_, gaugeProgress_, false);
  gauge("vgauge", vgauge_, vgaugeProgress_, true);
  gauge("statusgauge", statusGauge_, statusGaugeProgress_, false);
}

void Generator::DefineLabels() {
  // Labels are plain nine-slice tiles with one colour and optional bold text; the two menu headers
  // share one tile.
  auto label = [&](const std::string& name, int picture, const TRect& r, int corner, TColor color, bool bold) {
    auto& d = Control<TvxDataSkinLabelControl>("label", name);
    SetNine(d, picture, r, corner);
    d.fontname = kFont;
    d.fontheight = 13;
    d.fontcolor = color;
    if (bold) d.fontstyle = TFontStyles{fsBold};
  };
  label("label", pRibbon, label_, 2, p_.ControlText, false);
  label("statuspanel", pRibbon, statusPanel_, 3, p_.CaptionText, false);
  label("menuheader", pMenu, menuHeader_, 2, Hex(0x2B2B2B), true);
  label("appmenuheader", pMenu, menuHeader_, 2, Hex(0x2B2B2B), true);
  // The standard labels have no picture: stdlabel takes the palette's control text colour and
  // appmenustdlabel a fixed colour.
  for (const char* name : {"stdlabel", "appmenustdlabel"}) {
    auto& d = Control<TvxDataSkinStdLabelControl>("stdlabel", name);
    d.fontname = kFont;
    d.fontheight = 13;
    d.fontcolor = std::string(name) == "stdlabel" ? p_.ControlText : Hex(0x3B3B3B);
    d.activefontcolor = Hex(0xC04000);
  }
}

void Generator::DefineBars() {
  // The thumb travels in the area from 6 to 34 along the bar, and the hot skin is the same tile as
  // the rest skin. Here "trackbar" is the vertical section and "htrackbar" the horizontal one.
  auto trackbar = [&](const std::string& name, bool vertical) {
    auto& d = Control<TvxDataSkinTrackBarControl>("trackbar", name);
    SetNine(d, pControls, vertical ? trackV_ : track_, 4);
    d.activeskinrect = vertical ? trackV_ : track_;
    d.trackarea = vertical ? TRect{0, 6, 22, 34} : TRect{6, 0, 34, 22};
    d.buttonrect = vertical ? trackVThumb_ : trackThumb_;
    d.activebuttonrect = vertical ? trackVThumbHot_ : trackThumbHot_;
    d.vertical = vertical;
    d.buttontransparent = true;
    d.buttontransparentcolor = kKey;
  };
  trackbar("trackbar", true);
  trackbar("htrackbar", false);
  for (int h = 0; h < 2; ++h) {
    // Pass 0 gives vsplitter and pass 1 hsplitter. A band width of 0 lets the whole tile stretch,
    // and the gripper is drawn keyed on kKey.
    auto& d = Control<TvxDataSkinSplitterControl>("splitter", h ? "hsplitter" : "vsplitter");
    SetNine(d, pControls, h ? splitH_ : splitV_, 0);
    d.gripperrect = h ? gripH_ : gripV_;
    d.grippertransparent = true;
    d.grippertransparentcolor = kKey;
  }
  for (int h = 0; h < 2; ++h) {
    auto& d = Control<TvxDataSkinUpDownControl>("updown", h ? "hupdown" : "vupdown");
    d.pictureindex = pControls;
    // upDown_ holds four arrow sets, with the vertical pair first, each with rest, hot and pressed
    // tiles. The control's skin is its up button's rest tile.
    const int a = h ? 2 : 0;  // up (or left) and down (or right)
    d.skinrect = upDown_[a][0];
    d.upbuttonrect = upDown_[a][0];
    d.activeupbuttonrect = upDown_[a][1];
    d.downupbuttonrect = upDown_[a][2];
    d.downbuttonrect = upDown_[a + 1][0];
    d.activedownbuttonrect = upDown_[a + 1][1];
    d.downdownbuttonrect = upDown_[a + 1][2];
  }
  // The up button moves towards the end of the range (right or bottom), the
  // down button towards its start; their rest looks are parts of the bar's
  // image, where the layout finds them.
  auto scrollbar = [&](const std::string& name, bool vertical, bool both) {
    auto& d = Control<TvxDataSkinScrollBarControl>("scrollbar", name);
    // When both bars are shown, the horizontal bar keeps a further 17-pixel fixed band at its
    // right for the corner square (34 in all). Vertical bars fix 17 pixels at the top and bottom
    // for the buttons.
    const TRect& r = vertical ? sbV_ : both ? sbBoth_ : sbH_;
    const int corner = both ? 17 : 0;
    if (vertical) SetNine(d, pControls, r, 0, 17, 0, 17);
    else SetNine(d, pControls, r, 17, 0, 17 + corner, 0);
    // The layout is 64 pixels long, with buttons at 0–17 and 47–64 and the track between them. The
    // button rects are moved by r's origin, so a horizontal bar at (100, 40) gets its up button at
    // {147, 40, 164, 57}.
    d.trackarea = vertical ? TRect{0, 17, 17, 47} : TRect{17, 0, 47, 17};
    d.upbuttonrect = (vertical ? TRect{0, 47, 17, 64} : TRect{47, 0, 64, 17}).Offset(r.Left, r.Top);
    d.downbuttonrect = TRect{0, 0, 17, 17}.Offset(r.Left, r.Top);
    // The vertical bar's up button, which moves towards the bottom, uses the down arrows of set 1,
    // and its down button uses the up arrows of set 0. The horizontal bar uses the right (3) and
    // left (2) sets.
    const int up = vertical ? 1 : 3, down = vertical ? 0 : 2;  // arrow sets: up, down, left, right
    d.activeupbuttonrect = sbBtn_[up][1];
    d.downupbuttonrect = sbBtn_[up][2];
    d.activedownbuttonrect = sbBtn_[down][1];
    d.downdownbuttonrect = sbBtn_[down][2];
    const TRect* th = vertical ? sbThumbV_ : sbThumbH_;
    d.thumbrect = th[0];
    d.activethumbrect = th[1];
    d.downthumbrect = th[2];
    d.thumboffset1 = d.thumboffset2 = 3;
    d.thumbtransparent = true;
    d.thumbtransparentcolor = kKey;
    d.thumbstretcheffect = true;
    // The thumb keeps at least 12 pixels, stretches between 3-pixel ends, and is keyed on kKey, as
    // is the grip glyph drawn on it.
    d.thumbminsize = 12;
    d.thumbminpagesize = 8;
    const TRect* g = vertical ? sbGripV_ : sbGripH_;
    d.glyphrect = g[0];
    d.activeglyphrect = g[1];
    d.downglyphrect = g[2];
    d.glyphtransparent = true;
    d.glyphtransparentcolor = kKey;
  };
  scrollbar("hscrollbar", false, false);
  scrollbar("vscrollbar", true, false);
  scrollbar("bothhscrollbar", false, true);
}

void Generator::DefineEdits() {
  // Applies the common edit settings; the button tiles are in the order rest, hot, pressed,
  // disabled.
  auto edit = [&](const std::string& type, const std::string& name) -> TvxDataSkinEditControl& {
    auto& d = Control<TvxDataSkinEditControl>(type, name);
    SetNine(d, pControls, edit_, 2);
    d.activeskinrect = editHot_;
    d.fontname = kFont;
    d.fontheight = 13;
    d.fontcolor = Hex(0x1E1E1E);
    d.activefontcolor = Hex(0x000000);
    d.disabledfontcolor = kDisabled;
    d.buttonrect = editBtn4_[0];
    d.activebuttonrect = editBtn4_[1];
    d.downbuttonrect = editBtn4_[2];
    d.unenabledbuttonrect = editBtn4_[3];
    return d;
  };
  edit("edit", "edit");
  edit("edit", "buttonedit");
  edit("edit", "statusedit");
  edit("edit", "statusbuttonedit");
  {
    // The memo section comes from the same lambda and is cast to a memo control, which throws
    // std::bad_cast if it is not one. Its background is white both at rest and when hot.
    auto& d = dynamic_cast<TvxDataSkinMemoControl&>(edit("memo", "memo"));
    d.bgcolor = d.activebgcolor = kWhite;
  }
  for (const char* name : {"spinedit", "statusspinedit"}) {
    // Spin edits repeat the edit face but take two button columns, up from spinBtn_[0] and down
    // from spinBtn_[1], each with rest, hot and pressed tiles.
    auto& d = Control<TvxDataSkinSpinEditControl>("spinedit", name);
    SetNine(d, pControls, edit_, 2);
    d.activeskinrect = editHot_;
    d.fontname = kFont;
    d.fontheight = 13;
    d.fontcolor = Hex(0x1E1E1E);
    d.activefontcolor = Hex(0x000000);
    d.disabledfontcolor = kDisabled;
    d.upbuttonrect = spinBtn_[0][0];
    d.activeupbuttonrect = spinBtn_[0][1];
    d.downupbuttonrect = spinBtn_[0][2];
    d.downbuttonrect = spinBtn_[1][0];
    d.activedownbuttonrect = spinBtn_[1][1];
    d.downdownbuttonrect = spinBtn_[1][2];
  }
}

void Generator::DefineLists() {
  auto listbox = [&](const std::string& type, const std::string& name, bool caption) -> TvxDataSkinListBox& {
    auto& d = Control<TvxDataSkinListBox>(type, name);
    if (caption) {
      // The caption strip and its buttons sit in the top corners; the list
      // fills the face below the strip.
      SetNine(d, pControls, captionListBox_, 2, kListCaption, kListRight, 2);
      d.clientrect = {2, kListCaption, kListW - 2, kListH - 2};
      d.captionrect = {3, 1, kListW - kListRight, kListCaption - 1};
      // The pointer arrays let one loop fill the up, down and check buttons. Each rest tile comes
      // from ListCaptionButton, and the hot and pressed tiles come from captionListBtn_.
      TRect* normal[3] = {&d.upbuttonrect, &d.downbuttonrect, &d.checkbuttonrect};
      TRect* active[3] = {&d.activeupbuttonrect, &d.activedownbuttonrect, &d.activecheckbuttonrect};
      TRect* down[3] = {&d.downupbuttonrect, &d.downdownbuttonrect, &d.downcheckbuttonrect};
      for (int i = 0; i < 3; ++i) {
        *normal[i] = ListCaptionButton(i);
        *active[i] = captionListBtn_[i][0];
        *down[i] = captionListBtn_[i][1];
      }
    } else {
      SetNine(d, pControls, listBox_, 2);
    }
    d.itemrect = listItem_;
    d.activeitemrect = listItemActive_;
    d.focusitemrect = listItemFocus_;
    d.itemleftoffset = d.itemrightoffset = 2;
    d.itemtextrect = {4, 0, 36, 18};
    d.fontname = d.captionfontname = kFont;
    d.fontheight = d.captionfontheight = 13;
    d.fontcolor = Hex(0x1E1E1E);
    d.activefontcolor = d.focusfontcolor = Hex(0x000000);
    d.captionfontcolor = p_.GroupText;
    // These name the scroll-bar sections that DefineBars writes.
    d.vscrollbarname = "vscrollbar";
    d.hscrollbarname = "hscrollbar";
    d.bothhscrollbarname = "bothhscrollbar";
    d.showfocus = true;
    return d;
  };
  listbox("listbox", "listbox", false);
  listbox("listbox", "captionlistbox", true);
  for (const auto& [name, caption] : {std::pair{"checklistbox", false}, std::pair{"captionchecklistbox", true}}) {
    // The check list boxes reuse the list box setup under the checklistbox type. Only the first
    // two check tiles are used: 1 for checked and 0 for unchecked.
    auto& d = dynamic_cast<TvxDataSkinCheckListBox&>(listbox("checklistbox", name, caption));
    d.itemcheckrect = {2, 2, 15, 15};
    d.checkimagerect = check_[1];
    d.uncheckimagerect = check_[0];
  }
  for (const char* name : {"combobox", "captioncombobox", "statuscombobox"}) {
    auto& d = Control<TvxDataSkinComboBox>("combobox", name);
    // The right band of 17 keeps the drop-down button's part of the face fixed. buttonrect places
    // the button inside that face, while the hot, pressed and disabled looks are whole button
    // tiles from comboBtn4_.
    SetNine(d, pControls, comboFace_, 2, 2, 17, 2);
    d.activeskinrect = comboFaceHot_;
    d.itemrect = listItem_;
    d.activeitemrect = listItemActive_;
    d.focusitemrect = listItemFocus_;
    d.itemleftoffset = d.itemrightoffset = 2;
    d.itemtextrect = {4, 0, 36, 18};
    d.fontname = kFont;
    d.fontheight = 13;
    d.fontcolor = Hex(0x1E1E1E);
    d.activefontcolor = d.focusfontcolor = Hex(0x000000);
    // The drop-down list uses the listbox section made just above.
    d.listboxname = "listbox";
    // The button's place in the face; the state pictures are whole buttons.
    d.buttonrect = {23, 1, 38, 19};
    d.activebuttonrect = comboBtn4_[1];
    d.downbuttonrect = comboBtn4_[2];
    d.unenabledbuttonrect = comboBtn4_[3];
    d.itemstretcheffect = d.focusitemstretcheffect = true;
  }
}

void Generator::DefineTabsAndGrids() {
  // Tabs.
  for (const char* name : {"tab", "officetab"}) {
    // Both tab sections share one picture set, and only officetab uses the caption text colour at
    // rest. The close, divider and MDI buttons are all keyed on kKey.
    auto& d = Control<TvxDataSkinTabControl>("tab", name);
    d.pictureindex = pRibbon;
    d.skinrect = tabBody_;
    d.tabrect = tabNormal_;
    d.activetabrect = tabActive_;
    d.focustabrect = tabActive_;
    d.mouseintabrect = tabHot_;
    d.lefttoppoint = {3, 3};
    d.righttoppoint = {37, 3};
    d.leftbottompoint = {3, 37};
    d.rightbottompoint = {37, 37};
    d.clientrect = {3, 3, 37, 37};
    d.tableftoffset = d.tabrightoffset = 4;
    d.tabsbgrect = tabsBg_;
    d.tabstretcheffect = d.leftstretch = d.topstretch = d.rightstretch = d.bottomstretch = d.stretcheffect = true;
    d.fontname = kFont;
    d.fontheight = 13;
    d.fontcolor = std::string(name) == "officetab" ? p_.CaptionText : p_.ControlText;
    d.activefontcolor = d.focusfontcolor = d.mouseinfontcolor = Hex(0x1E1E1E);
    d.updown = "hupdown";
    d.focusoffsetx = d.focusoffsety = 2;
    d.closebuttonrect = tabClose_[0];
    d.closebuttonactiverect = tabClose_[1];
    d.closebuttondownrect = tabClose_[2];
    d.buttontransparent = true;
    d.buttontransparentcolor = kKey;
    d.dividerrect = tabDivider_;
    d.dividertransparent = true;
    d.dividertransparentcolor = kKey;
    // The tabMDI_ rows are close, restore and minimize, each with rest, hot and pressed tiles.
    d.mdicloserect = tabMDI_[0][0];
    d.mdicloseactiverect = tabMDI_[0][1];
    d.mdiclosedownrect = tabMDI_[0][2];
    d.mdirestorerect = tabMDI_[1][0];
    d.mdirestoreactiverect = tabMDI_[1][1];
    d.mdirestoredownrect = tabMDI_[1][2];
    d.mdiminrect = tabMDI_[2][0];
    d.mdiminactiverect = tabMDI_[2][1];
    d.mdimindownrect = tabMDI_[2][2];
    d.mdibuttonstransparent = true;
    d.mdibuttonstransparentcolor = kKey;
  }
  {
    // The grid has no frame tile, only fixed, selected and focused cell tiles that stretch between
    // 2-pixel ends, with text placed by {3, 0, 27, 20}.
    auto& d = Control<TvxDataSkinGridControl>("grid", "grid");
    d.pictureindex = pRibbon;
    d.fixedcellrect = gridFixed_;
    d.selectcellrect = gridSelect_;
    d.focuscellrect = gridFocus_;
    d.fixedcellleftoffset = d.fixedcellrightoffset = 2;
    d.cellleftoffset = d.cellrightoffset = 2;
    d.fixedcelltextrect = d.celltextrect = {3, 0, 27, 20};
    d.linescolor = Hex(0xD5D8DC);
    d.bgcolor = kWhite;
    d.fontname = d.fixedfontname = kFont;
    d.fontheight = d.fixedfontheight = 13;
    d.fontcolor = Hex(0x1E1E1E);
    d.selectfontcolor = d.focusfontcolor = Hex(0x000000);
    d.fixedfontcolor = p_.GroupText;
    d.cellstretcheffect = d.fixedcellstretcheffect = d.showfocus = true;
  }
  for (const char* name : {"bevel", "menupagedivider", "officegroupdivider"}) {
    auto& d = Control<TvxDataSkinBevel>("bevel", name);
    // Only menupagedivider uses its own dark colour; the other two use the generator's button
    // border.
    d.darkcolor = std::string(name) == "menupagedivider" ? Hex(0xE2E4E7) : ButtonBorder();
    d.lightcolor = kWhite;
  }
}

void Generator::DefineSingles() {
  {
    auto& d = Control<TvxDataSkinExPanelControl>("expanel", "expanel");
    // A fixed top band of 22 pixels holds the 20-pixel caption, so the caption does not stretch
    // with the panel's height.
    SetNine(d, pRibbon, expanel_, 3, 22, 3, 3);
    d.rollhskinrect = expanelRollH_;
    d.rollvskinrect = expanelRollV_;
    d.rollleftoffset = d.rollrightoffset = d.rolltopoffset = d.rollbottomoffset = 3;
    d.captionrect = {4, 0, 40, 20};
    d.rollhcaptionrect = {4, 0, 40, 20};
    d.rollvcaptionrect = {0, 20, 20, 56};
    // The exBtn_ rows are close, horizontal roll, horizontal restore, vertical roll and vertical
    // restore, each with rest, hot and pressed tiles.
    d.closebuttonrect = exBtn_[0][0];
    d.closebuttonactiverect = exBtn_[0][1];
    d.closebuttondownrect = exBtn_[0][2];
    d.hrollbuttonrect = exBtn_[1][0];
    d.hrollbuttonactiverect = exBtn_[1][1];
    d.hrollbuttondownrect = exBtn_[1][2];
    d.hrestorebuttonrect = exBtn_[2][0];
    d.hrestorebuttonactiverect = exBtn_[2][1];
    d.hrestorebuttondownrect = exBtn_[2][2];
    d.vrollbuttonrect = exBtn_[3][0];
    d.vrollbuttonactiverect = exBtn_[3][1];
    d.vrollbuttondownrect = exBtn_[3][2];
    d.vrestorebuttonrect = exBtn_[4][0];
    d.vrestorebuttonactiverect = exBtn_[4][1];
    d.vrestorebuttondownrect = exBtn_[4][2];
    d.fontname = kFont;
    d.fontheight = 13;
    d.fontstyle = TFontStyles{fsBold};
    d.fontcolor = p_.GroupText;
    d.buttonstransparent = true;
    d.buttonstransparentcolor = kKey;
  }
  {
    auto& d = Control<TvxDataSkinControlBar>("controlbar", "controlbar");
    // Items stretch between 3-pixel ends, and both items and grips are keyed on kKey.
    SetNine(d, pRibbon, controlBar_, 2);
    d.itemrect = controlBarItem_;
    d.hgriprect = controlBarHGrip_;
    d.vgriprect = controlBarVGrip_;
    d.gripoffset1 = d.gripoffset2 = 3;
    d.itemstretcheffect = true;
    d.itemoffset1 = d.itemoffset2 = 3;
    d.itemtransparentcolor = kKey;
    d.griptransparent = true;
    d.griptransparentcolor = kKey;
  }
  {
    auto& d = Control<TvxDataSkinMainMenuBar>("mainmenubar", "mainmenubar");
    d.pictureindex = pMenu;
    d.skinrect = barBg_;
    // The items area is the whole bar tile moved to the origin, so barBg_ at {0, 100, 200, 124}
    // gives {0, 0, 200, 24}. Items and caption buttons are referred to by section name.
    d.itemsrect = {0, 0, barBg_.Right - barBg_.Left, barBg_.Bottom - barBg_.Top};
    d.menubaritem = "mainmenubaritem";
    d.closebutton = "mainmenubarclose";
    d.minbutton = "mainmenubarmin";
    d.maxbutton = "mainmenubarmax";
    d.sysmenubutton = "mainmenubarsysmenu";
    d.trackmarkcolor = p_.CaptionText;
    d.trackmarkactivecolor = Hex(0x000000);
    d.stretcheffect = true;
  }
  {
    auto& d = Control<TvxDataSkinAppMenu>("appmenu", "appmenu");
    SetNine(d, pRibbon, appMenuBg_, 4);
    // The frame comes from the ribbon picture, and the stretched background comes from its own
    // picture.
    d.bgpictureindex = pAppMenuBg;
    d.bgstretcheffect = true;
    d.itemrect = appItem_;
    d.pageitemrect = appPageItem_;
    d.pageitemactiverect = appPageItemActive_;
    d.itemoffset1 = d.itemoffset2 = 3;
    d.pageitemoffset1 = d.pageitemoffset2 = 10;
    // The page frame starts 4 pixels right of the item column (the frame's
    // margin is 4), so the active page's row does not run into it.
    d.pageoffset = 8;
    d.fontname = kFont;
    d.fontheight = 13;
    d.fontpageheight = 16;
    // Rows at rest are written on the background, highlighted ones on their
    // boxes; the active page's box is the strongest, hence the darker text.
    d.fontcolor = d.fontpagecolor = p_.CaptionText;
    // Disabled rows use a colour two fifths of the way from the caption text colour to the menu's
    // bottom colour, which puts it nearer the background.
    d.disabledfontcolor = Mix(p_.CaptionText, AppMenuBottom(), 2, 5);
    d.activefontcolor = p_.ControlText;
    d.activefontpagecolor = Darker(p_.ControlText, 40);
    d.gripperrect = appGripper_;
    d.grippertransparentcolor = kKey;
    d.toplinerect = appTopLine_;
    d.toplineoffset1 = d.toplineoffset2 = 2;
  }
  {
    auto& d = Control<TvxDataSkinScrollBoxControl>("scrollbox", "scrollbox");
    SetNine(d, pRibbon, scrollBox_, 2);
  }
  {
    auto& d = Control<TvxDataSkinTreeView>("treeview", "treeview");
    d.fontname = kFont;
    d.fontheight = 13;
    d.fontcolor = Hex(0x1E1E1E);
    d.bgcolor = kWhite;
    d.pictureindex = pControls;
    d.expandimagerect = treeExpand_;
    d.noexpandimagerect = treeNoExpand_;
  }
  for (const auto& [type, name] : {std::pair{"listview", "listview"}, std::pair{"richedit", "richedit"}}) {
    // The section is requested as the base type, and the concrete type is picked by dynamic_cast;
    // a section of neither type is left unset.
    auto& d = Control<TvxDataSkinControl>(type, name);
    if (auto* lv = dynamic_cast<TvxDataSkinListView*>(&d)) {
      lv->fontname = kFont;
      lv->fontheight = 13;
      lv->fontcolor = Hex(0x1E1E1E);
      lv->bgcolor = kWhite;
    } else if (auto* re = dynamic_cast<TvxDataSkinRichEdit*>(&d)) {
      re->fontname = kFont;
      re->fontheight = 13;
      re->fontcolor = Hex(0x1E1E1E);
      re->bgcolor = kWhite;
    }
  }
  {
    auto& d = Control<TvxDataSkinSlider>("slider", "slider");
    // The slider is described by colours and by ruler and thumb tiles alone, with 2-pixel edges.
    d.pictureindex = pControls;
    d.bgcolor = p_.PageBottom;
    d.hrulerrect = sliderH_;
    d.hthumbrect = sliderHThumb_;
    d.vrulerrect = sliderV_;
    d.vthumbrect = sliderVThumb_;
    d.edgesize = 2;
    d.pointscolor = ButtonBorder();
  }
}

}  // namespace vx::skins::gen
