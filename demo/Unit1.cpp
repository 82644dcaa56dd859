/*
 * Builds the demo window entirely in code and wires its handlers. The constructor creates
 * components in a fixed order: first the skin list and the skin data that every skinned control
 * points at, then the hint, the system menu, the frame component and the status bar. After those
 * come the image lists, the ribbon and its three pages, the application menu and its four pages,
 * and the animations. FormCreate runs last, once the buttons it indexes exist. The handlers switch
 * built-in skins by index, load a skin package from a file, and play the menu and page animations.
 * Each animation is prepared in a "-ing" event and played in the event that follows it, with
 * PageAnimationSkipped carrying the page decision between the two.
 */
#include "demo/Unit1.h"

#include <cstring>
#include <exception>

#include "controls/skin_button.h"
#include "controls/skin_combobox.h"
#include "controls/skin_label.h"
#include "controls/skin_panel.h"
#include "controls/skin_speedbutton.h"
#include "controls/skin_statusbar.h"
#include "controls/skin_textlabel.h"
#include "controls/skin_toolbar.h"
#include "demo/pictures/demo_pictures.h"
#include "dialogs/skin_chooser.h"
#include "dialogs/vxDialogs.h"
#include "effects/zt_ani.h"
#include "form/velmora.h"
#include "menus/images_menu.h"
#include "menus/popup_menu.h"
#include "menus/skin_hint.h"
#include "office/office_combobox.h"
#include "office/office_gallery.h"
#include "office/office_gridview.h"
#include "platform/codecs/png_codec.h"
#include "platform/core/streams.h"
#include "platform/framework/application.h"
#include "platform/framework/menus.h"
#include "raster/png_imagelist.h"
#include "ribbon/app_menu.h"
#include "ribbon/app_menu_listbox.h"
#include "ribbon/ribbon.h"
#include "ribbon/ribbon_group.h"
#include "ribbon/ribbon_page.h"
#include "skin/vxResStrData.h"
#include "skin/vxSkinData.h"
#include "skin/vxStoredSkin.h"
#include "skins/builtin_skins.h"

using namespace vx;

namespace demo {

namespace {

// An empty name leaves the item unnamed, as the three items of the small popup menu are; the
// caption "-" gives the separators of the system menu.
TMenuItem* NewItem(TComponent* owner, const std::string& name, const std::string& caption) {
  auto* item = new TMenuItem(owner);
  if (!name.empty()) item->SetName(name);
  item->SetCaption(caption);
  return item;
}

// A component named `name` on `parent` at (x, y, w, h).
template <class T>
T* Place(TComponent* owner, const std::string& name, TWinControl* parent, int x, int y, int w, int h) {
  auto* c = new T(owner);
  c->SetName(name);
  // The parent is set before the bounds, so x and y are positions inside parent.
  c->SetParent(parent);
  c->SetBounds(x, y, w, h);
  return c;
}

// An image list of the demo's pictures of list `list`, `size` pixels square.
TvxPngImageList* PictureList(TComponent* owner, const std::string& name, int list, int size) {
  // Each picture is decoded from its embedded bytes and appended in the order DemoPictures gives,
  // so that order is the image index the controls refer to (SetImageIndex(0) is the first picture
  // of the list).
  auto* images = new TvxPngImageList(owner, size, size);
  images->SetName(name);
  for (const TDemoPicture& picture : DemoPictures(list)) {
    TvxPngImage png;
    // LoadFromData takes a vector, so the static bytes are copied into one.
    png.LoadFromData(std::vector<uint8_t>(picture.Data, picture.Data + picture.Size));
    images->PngImages().Add()->SetPngImage(png);
  }
  return images;
}

// The program's icon, from its PNG pictures (straight alpha).
TIconSet ProgramIcon() {
  TIconSet icon;
  for (const TDemoPicture& picture : DemoIcon()) {
    TMemoryStream stream(std::vector<uint8_t>(picture.Data, picture.Data + picture.Size));
    // With BGRA byte order, each pixel read as a little-endian 32-bit value is 0xAARRGGBB, the
    // ARGB layout TIcon::FromAlpha is given.
    const TPngImage png = ReadPng(stream, TPngOrder::BGRA);
    // The size_t casts keep Width * Height from overflowing int; a 16 x 16 picture gives 256
    // values, and the memcpy below moves 256 * 4 = 1024 bytes.
    std::vector<uint32_t> argb(size_t(png.Width) * size_t(png.Height));
    std::memcpy(argb.data(), png.Pixels.data(), argb.size() * 4);
    icon.Add(TIcon::FromAlpha(png.Width, png.Height, argb.data()));
  }
  return icon;
}

}  // namespace

TForm1::TForm1(TComponent* owner) : TForm(owner) {
  SetCaption("Velmora VCL - Office 2010 Ribbon UI - Demo");
  // Only the position changes to (296, 208); the current width and height are passed back
  // unchanged, and the client size is set at the end of the constructor.
  SetBounds(296, 208, Width(), Height());
  SetColor(clBtnFace);
  Font().SetName("MS Sans Serif");
  Font().SetHeight(-11);
  // The form itself gets no border icons; the frame component gets system menu, minimize and
  // maximize further down.
  SetBorderIcons(0);
  SetIcon(ProgramIcon());

  // The skin list holds the three built-in packages inline, as the stored
  // window description does.
  vxCompressedSkinList1 = new TvxCompressedSkinList(this);
  vxCompressedSkinList1->SetName("vxCompressedSkinList1");
  // One list item per built-in skin; the item name comes from its index after Add, so the first is
  // vxSkin0. SkinIndex 0 and the style buttons (skins 0, 1, 2) index this list.
  for (const TvxBuiltinSkin& skin : BuiltinSkins()) {
    TvxSkinListItem* item = vxCompressedSkinList1->Skins()->Add();
    item->SetDescription(skin.Name);
    item->SetName("vxSkin" + std::to_string(item->Index()));
    TMemoryStream bytes(std::vector<uint8_t>(skin.Data, skin.Data + skin.Size));
    item->ReadSkin(bytes);
    item->SetCompressedFileName(std::string(skin.Name) + ".skn");
  }

  vxResourceStrData1 = new TvxResourceStrData(this);
  vxResourceStrData1->SetName("vxResourceStrData1");

  vxSkinData1 = new TvxSkinData(this);
  vxSkinData1->SetName("vxSkinData1");
  vxSkinData1->SetSkinnableForm(true);
  vxSkinData1->SetAnimationForAllWindows(true);
  vxSkinData1->SetEnableSkinEffects(true);
  vxSkinData1->SetShowButtonGlowFrames(true);
  vxSkinData1->SetShowCaptionButtonGlowFrames(true);
  vxSkinData1->SetShowLayeredBorders(true);
  vxSkinData1->SetAeroBlurEnabled(true);
  // Skinned tree and list views inside the skin dialogs use the "listbox" item section, the same
  // default the skinned views keep for their selected items.
  vxSkinData1->SetDlgTreeViewDrawSkin(true);
  vxSkinData1->SetDlgTreeViewItemSkinDataName("listbox");
  vxSkinData1->SetDlgListViewDrawSkin(true);
  vxSkinData1->SetDlgListViewItemSkinDataName("listbox");
  vxSkinData1->SetResourceStrData(vxResourceStrData1);
  vxSkinData1->SetSkinList(vxCompressedSkinList1);
  // The index is set after the skin list is attached, since it selects an entry of
  // vxCompressedSkinList1.
  vxSkinData1->SetSkinIndex(0);

  vxSkinHint1 = new TvxSkinHint(this);
  vxSkinHint1->SetName("vxSkinHint1");
  vxSkinHint1->SetSkinData(vxSkinData1);
  // Hints are split into lines at "@"; the first right-end ribbon button's hint shows as two lines
  // because of this.
  vxSkinHint1->SetLineSeparator("@");
  vxSkinHint1->SetAlphaBlend(false);
  vxSkinHint1->SetUseSkinFont(true);
  vxSkinHint1->SetActive(true);

  // The options the system menu offers after the window commands.
  vxSkinPopupMenu2 = new TvxSkinPopupMenu(this);
  vxSkinPopupMenu2->SetName("vxSkinPopupMenu2");
  vxSkinPopupMenu2->SetSkinData(vxSkinData1);
  // A disabled "-Options-" caption heads the added items; the "-" items N1 and N2 are separators
  // around "Select skin...", whose click handler is attached in CreateImageLists once the dialog
  // exists.
  Options1 = NewItem(this, "Options1", "-Options-");
  Options1->SetEnabled(false);
  Showicon1 = NewItem(this, "Showicon1", "Show icon");
  Showicon1->OnClick = [this](TObject* s) { Showicon1Click(s); };
  Showlayeredborders1 = NewItem(this, "Showlayeredborders1", "Show layered borders");
  Showlayeredborders1->SetChecked(true);
  Showlayeredborders1->OnClick = [this](TObject* s) { Showlayeredborders1Click(s); };
  AeroBlureffects1 = NewItem(this, "AeroBlureffects1", "AeroBlur effect");
  AeroBlureffects1->SetChecked(true);
  AeroBlureffects1->OnClick = [this](TObject* s) { AeroBlureffects1Click(s); };
  N1 = NewItem(this, "N1", "-");
  Selectskin2 = NewItem(this, "Selectskin2", "Select skin...");
  N2 = NewItem(this, "N2", "-");
  for (TMenuItem* item : {Options1, Showicon1, Showlayeredborders1, AeroBlureffects1, N1, Selectskin2, N2})
    vxSkinPopupMenu2->Items()->Add(item);

  vxVelmora1 = new TvxVelmora(this);
  vxVelmora1->SetName("vxVelmora1");
  vxVelmora1->SetBorderIcons(biSystemMenu | biMinimize | biMaximize);
  vxVelmora1->SetShowObjectHint(false);
  vxVelmora1->SetPositionInMonitor(vxpDesktopCenter);
  vxVelmora1->SetShowIcon(false);
  vxVelmora1->SetMagnetic(false);
  vxVelmora1->SetMagneticSize(5);
  vxVelmora1->SetAlphaBlend(false);
  vxVelmora1->SetAlphaBlendValue(200);
  vxVelmora1->SetWindowState(wsNormal);
  // Both caption fonts get the same face, height and bold style; only their colours then differ,
  // button text when active and button shadow when inactive.
  for (TFont* f : {&vxVelmora1->DefCaptionFont(), &vxVelmora1->DefInActiveCaptionFont()}) {
    f->SetName("Arial");
    f->SetHeight(14);
    f->SetStyle({fsBold});
  }
  vxVelmora1->DefCaptionFont().SetColor(clBtnText);
  vxVelmora1->DefInActiveCaptionFont().SetColor(clBtnShadow);
  vxVelmora1->SetMenusAlphaBlend(false);
  vxVelmora1->SetMenusAlphaBlendValue(200);
  vxVelmora1->SetDefMenuItemHeight(20);
  vxVelmora1->DefMenuItemFont().SetName("Arial");
  vxVelmora1->DefMenuItemFont().SetHeight(14);
  vxVelmora1->SetUseSkinFontInMenu(true);
  vxVelmora1->SetUseSkinFontInCaption(true);
  vxVelmora1->SetUseSkinSizeInMenu(true);
  vxVelmora1->SetMaxMenuItemsInWindow(0);
  vxVelmora1->SetSkinHint(vxSkinHint1);
  // The skinned popup holds the extra options, while SetUseDefaultSysMenu keeps the window
  // commands of the default system menu.
  vxVelmora1->SetSystemMenu(vxSkinPopupMenu2);
  vxVelmora1->SetUseDefaultSysMenu(true);
  vxVelmora1->SetMenusSkinData(vxSkinData1);
  vxVelmora1->SetSkinData(vxSkinData1);

  // Selectskin2Click uses this box to report a skin file that cannot be loaded; its buttons and
  // text use the "button" and "stdlabel" sections.
  vxSkinMessage1 = new TvxSkinMessage(this);
  vxSkinMessage1->SetName("vxSkinMessage1");
  vxSkinMessage1->SetSkinData(vxSkinData1);
  vxSkinMessage1->SetAlphaBlend(true);
  vxSkinMessage1->SetAlphaBlendValue(200);
  vxSkinMessage1->SetButtonSkinDataName("button");
  vxSkinMessage1->SetMessageLabelSkinDataName("stdlabel");

  vxSkinOpenDialog1 = new TvxSkinOpenDialog(this);
  vxSkinOpenDialog1->SetName("vxSkinOpenDialog1");
  vxSkinOpenDialog1->SetSkinData(vxSkinData1);
  vxSkinOpenDialog1->SetTitle("Open file");
  vxSkinOpenDialog1->SetFilter("All files|*.*");

  // The status bar with its two panels, at the bottom of the client area.
  vxSkinStatusBar1 = new TvxSkinStatusBar(this);
  vxSkinStatusBar1->SetName("vxSkinStatusBar1");
  vxSkinStatusBar1->SetParent(this);
  vxSkinStatusBar1->SetAlign(alBottom);
  vxSkinStatusBar1->SetHeight(21);
  vxSkinStatusBar1->SetSkinDataName("statusbar");
  vxSkinStatusBar1->SetSizeGrip(true);
  // The first panel is a fixed 120 pixels on the left, and the second takes what remains of the
  // bar, shortening its caption with an ellipsis when it does not fit.
  vxSkinStatusPanel1 = new TvxSkinStatusPanel(this);
  vxSkinStatusPanel1->SetName("vxSkinStatusPanel1");
  vxSkinStatusPanel1->SetParent(vxSkinStatusBar1);
  vxSkinStatusPanel1->SetAlign(alLeft);
  vxSkinStatusPanel1->SetWidth(120);
  vxSkinStatusPanel1->SetSkinDataName("statuspanel");
  vxSkinStatusPanel1->SetBorderStyle(TvxSkinBorderStyle::bvFrame);
  vxSkinStatusPanel1->SetCaption("vxSkinStatusPanel1");
  vxSkinStatusPanel2 = new TvxSkinStatusPanel(this);
  vxSkinStatusPanel2->SetName("vxSkinStatusPanel2");
  vxSkinStatusPanel2->SetParent(vxSkinStatusBar1);
  vxSkinStatusPanel2->SetAlign(alClient);
  vxSkinStatusPanel2->SetSkinDataName("statuspanel");
  vxSkinStatusPanel2->SetBorderStyle(TvxSkinBorderStyle::bvFrame);
  vxSkinStatusPanel2->SetEllipsType(vxetEllips);
  vxSkinStatusPanel2->SetCaption("Please, download more skins from our site!");
  // The skin data is given to the bar after both panels are parented to it.
  vxSkinStatusBar1->SetSkinData(vxSkinData1);
  vxVelmora1->SetStatusBar(vxSkinStatusBar1);

  // Image lists come first because the ribbon, the app menu and their pages take images from them.
  // CreateAppMenu follows CreateRibbon because it hands the menu to vxRibbon1.
  CreateImageLists();
  CreateRibbon();
  CreateAppMenu();
  CreateAnimations();

  // The client size is measured inside the frame, so it needs the window (as
  // reading a form's client size always does).
  HandleNeeded();
  SetClientWidth(617);
  SetClientHeight(443);
  // Called directly as the last step, after the ribbon buttons and quick buttons it indexes have
  // been added.
  FormCreate(this);
}

void TForm1::CreateImageLists() {
  // List numbers and pixel sizes: 1 (24) serves the application button; 2 (64) the images menu,
  // the Insert button and the first app-menu list; 3 (64) the gallery, toolbar and grid view; 4
  // (16) the small ribbon, quick and menu buttons; 5 (48) the skin buttons.
  vxPngImageList1 = PictureList(this, "vxPngImageList1", 1, 24);
  vxPngImageList2 = PictureList(this, "vxPngImageList2", 2, 64);
  vxPngImageList3 = PictureList(this, "vxPngImageList3", 3, 64);
  vxPngImageList4 = PictureList(this, "vxPngImageList4", 4, 16);
  vxPngImageList5 = PictureList(this, "vxPngImageList5", 5, 48);

  vxSkinPopupMenu1 = new TvxSkinPopupMenu(this);
  vxSkinPopupMenu1->SetName("vxSkinPopupMenu1");
  vxSkinPopupMenu1->SetSkinData(vxSkinData1);
  // These three unnamed items form the popup that FormCreate attaches to a quick button and a
  // ribbon button.
  for (const char* caption : {"Item1", "Item2", "Item3"}) vxSkinPopupMenu1->Items()->Add(NewItem(this, "", caption));

  vxSkinImagesMenu1 = new TvxSkinImagesMenu(this);
  vxSkinImagesMenu1->SetName("vxSkinImagesMenu1");
  vxSkinImagesMenu1->SetImages(vxPngImageList2);
  const char* hints[6] = {"Styles", "Lists", "Controls", "Charts", "Folders", "Pictures"};
  // Item i shows picture i of list 2, with one string as both caption and hint.
  for (int i = 0; i < 6; ++i) {
    TvxImagesMenuItem* item = vxSkinImagesMenu1->AddItem();
    item->SetImageIndex(i);
    item->SetCaption(hints[i]);
    item->SetHint(hints[i]);
  }
  // Three columns lay the six items out as two rows of three; item 0 starts selected and shown as
  // such.
  vxSkinImagesMenu1->SetColumnsCount(3);
  vxSkinImagesMenu1->SetItemIndex(0);
  vxSkinImagesMenu1->SetShowSelectedItem(true);
  vxSkinImagesMenu1->SetShowHints(true);
  vxSkinImagesMenu1->SetAlphaBlend(true);
  vxSkinImagesMenu1->SetAlphaBlendValue(230);
  vxSkinImagesMenu1->SetAlphaBlendAnimation(true);
  vxSkinImagesMenu1->SetSkinHint(vxSkinHint1);
  vxSkinImagesMenu1->SetSkinData(vxSkinData1);

  vxSelectSkinsFromFoldersDialog1 = new TvxSelectSkinsFromFoldersDialog(this);
  vxSelectSkinsFromFoldersDialog1->SetName("vxSelectSkinsFromFoldersDialog1");
  vxSelectSkinsFromFoldersDialog1->SetTitle("Select skin");
  vxSelectSkinsFromFoldersDialog1->SetSkinData(vxSkinData1);
  vxSelectSkinsFromFoldersDialog1->SetCtrlSkinData(vxSkinData1);
  vxSelectSkinsFromFoldersDialog1->DefaultFont().SetName("Arial");
  vxSelectSkinsFromFoldersDialog1->DefaultFont().SetHeight(14);
  vxSelectSkinsFromFoldersDialog1->SetAlphaBlend(false);
  vxSelectSkinsFromFoldersDialog1->SetAlphaBlendValue(200);
  // The system menu's "Select skin..." item opens the dialog created just above.
  Selectskin2->OnClick = [this](TObject* s) { Selectskin2Click(s); };
}

void TForm1::CreateRibbon() {
  vxRibbon1 = new TvxRibbon(this);
  vxRibbon1->SetName("vxRibbon1");
  vxRibbon1->SetParent(this);
  vxRibbon1->SetAlign(alTop);
  vxRibbon1->SetHeight(129);
  vxRibbon1->SetSkinDataName("officetab");
  vxRibbon1->Font().SetName("Tahoma");
  vxRibbon1->Font().SetHeight(13);
  vxRibbon1->SetAppButtonCaption("&File");
  vxRibbon1->SetAppButtonWidth(70);
  // The application button is 70 pixels wide and shows picture 0 of list 1 beside "&File"; the
  // ribbon's key handler opens the menu on F.
  vxRibbon1->SetAppButtonMargin(-1);
  vxRibbon1->SetAppButtonSpacing(1);
  vxRibbon1->SetAppButtonImageList(vxPngImageList1);
  vxRibbon1->SetAppButtonImageIndex(0);
  vxRibbon1->SetButtonsImageList(vxPngImageList4);
  const struct {
    int image;
    const char* hint;
  } buttons[] = {{0, "You can add any count of buttons!@Use TvxRibbon.Buttons property"}, {10, "Help"}};
  // Two right-end buttons with pictures 0 and 10 of list 4; FormCreate later gives the first one
  // the small popup menu.
  for (const auto& b : buttons) {
    TvxRibbonButtonItem* item = vxRibbon1->Buttons().Add();
    item->SetImageIndex(b.image);
    item->Hint = b.hint;
  }
  vxRibbon1->SetButtonsShowHint(true);
  vxRibbon1->SetSkinHint(vxSkinHint1);
  vxRibbon1->SetSkinData(vxSkinData1);

  // Each page gets a new tab bound to it and is sized to 615 x 100, keeping its position; the
  // groups below take their height from it.
  auto page = [this](const char* name, const char* caption) {
    auto* p = new TvxRibbonPage(this);
    p->SetName(name);
    p->SetCaption(caption);
    vxRibbon1->Tabs().Add()->SetPage(p);
    p->SetBounds(p->Left(), p->Top(), 615, 100);
    return p;
  };
  vxRibbonPage1 = page("vxRibbonPage1", "Style");
  vxRibbonPage1->SetCanScroll(true);
  vxRibbonPage1->SetScrollTimerInterval(50);
  vxRibbonPage2 = page("vxRibbonPage2", "Controls");
  vxRibbonPage2->SetHotScroll(true);
  vxRibbonPage2->SetScrollOffset(20);
  vxRibbonPage2->SetScrollTimerInterval(30);
  vxRibbonPage2->SetCanScroll(true);
  // The third page does not scroll itself; the toolbar that fills it has scrolling on instead.
  vxRibbonPage3 = page("vxRibbonPage3", "ToolBar in page");
  vxRibbonPage3->SetCanScroll(false);
  // The page contents are built only after all three pages exist; Group reads each page's height.
  CreateStylePage();
  CreateControlsPage();
  CreateToolBarPage();
  // Tab 0 ("Style") is shown first, matching the key handler's A.
  vxRibbon1->SetTabIndex(0);

  // Three quick buttons at the left end of the caption.
  vxVelmora1->SetQuickImageList(vxPngImageList4);
  vxVelmora1->SetQuickButtonsShowHint(true);
  vxVelmora1->SetQuickButtonsShowDivider(true);
  const struct {
    int image;
    const char* hint;
    bool enabled;
  } quick[] = {{1, "Hint1", true}, {0, "", false}, {2, "", true}};
  for (const auto& q : quick) {
    TvxQuickButtonItem* item = vxVelmora1->QuickButtons().Add();
    item->SetImageIndex(q.image);
    item->SetHint(q.hint);
    item->SetEnabled(q.enabled);
  }

  vxRibbon1->OnKeyPress = [this](TObject* s, char32_t& key) { vxRibbon1KeyPress(s, key); };
  vxRibbon1->OnChangingPage = [this](TObject* s) { vxRibbon1ChangingPage(s); };
  vxRibbon1->OnChangePage = [this](TObject* s) { vxRibbon1ChangePage(s); };
  vxVelmora1->SetSkinRibbon(vxRibbon1);
}

namespace {
TvxRibbonGroup* Group(TComponent* owner, const std::string& name, TvxRibbonPage* page, int width,
                      const std::string& caption, TvxSkinData* skin) {
  // A group fills the page's height and is aligned left, so groups line up left to right. Callers
  // set Left to the previous group's right edge to keep that order; group 2 starts at 0 + 230 =
  // 230.
  auto* g = Place<TvxRibbonGroup>(owner, name, page, 0, 0, width, page->Height());
  g->SetAlign(alLeft);
  g->SetSkinDataName("officegroup");
  g->SetCaption(caption);
  g->SetSkinData(skin);
  return g;
}
}  // namespace

void TForm1::CreateStylePage() {
  vxRibbonGroup1 = Group(this, "vxRibbonGroup1", vxRibbonPage1, 230, "Style", vxSkinData1);
  vxRibbonGroup1->SetShowDialogButton(true);
  vxRibbonGroup1->OnDialogButtonClick = [this](TObject* s) { vxRibbonGroup1DialogButtonClick(s); };
  // Holds the addresses of the three form fields so the loop can store each button it creates.
  TvxSkinButton** skinButtons[3] = {&vxSkinButton3, &vxSkinButton4, &vxSkinButton5};
  for (int i = 0; i < 3; ++i) {
    // The x positions are 8 + 72 * i: 8, 80 and 152, each button 65 pixels square with picture i
    // of list 5.
    auto* b = Place<TvxSkinButton>(this, "vxSkinButton" + std::to_string(3 + i), vxRibbonGroup1, 8 + 72 * i, 8, 65,
                                   65);
    b->SetSkinDataName("resizetoolbutton");
    b->SetTransparent(true);
    b->SetCanFocused(false);
    b->SetImageList(vxPngImageList5);
    b->SetImageIndex(i);
    // One group index with AllowAllUp off lets only one of the three stay down, as radio buttons;
    // button 3 starts down, matching SkinIndex 0.
    b->SetGroupIndex(1);
    b->SetAllowAllUp(false);
    b->SetSkinData(vxSkinData1);
    *skinButtons[i] = b;
  }
  vxSkinButton3->SetDown(true);
  // Buttons 3, 4 and 5 select built-in skins 0, 1 and 2.
  vxSkinButton3->OnClick = [this](TObject* s) { vxSkinButton3Click(s); };
  vxSkinButton4->OnClick = [this](TObject* s) { vxSkinButton4Click(s); };
  vxSkinButton5->OnClick = [this](TObject* s) { vxSkinButton5Click(s); };

  vxRibbonGroup2 = Group(this, "vxRibbonGroup2", vxRibbonPage1, 208, "vxRibbonGroup2", vxSkinData1);
  vxRibbonGroup2->SetLeft(vxRibbonGroup1->Left() + vxRibbonGroup1->Width());
  vxSkinButton1 = Place<TvxSkinButton>(this, "vxSkinButton1", vxRibbonGroup2, 8, 8, 193, 25);
  vxSkinButton1->SetCaption("Edit show menu animation...");
  // The two buttons open the designers of the show and hide animations of the app menu.
  vxSkinButton1->OnClick = [this](TObject* s) { vxSkinButton1Click(s); };
  vxSkinButton2 = Place<TvxSkinButton>(this, "vxSkinButton2", vxRibbonGroup2, 7, 48, 193, 25);
  vxSkinButton2->SetCaption("Edit hide menu animation...");
  vxSkinButton2->OnClick = [this](TObject* s) { vxSkinButton2Click(s); };
  for (TvxSkinButton* b : {vxSkinButton1, vxSkinButton2}) b->SetSkinData(vxSkinData1);
}

void TForm1::CreateControlsPage() {
  vxRibbonGroup3 = Group(this, "vxRibbonGroup3", vxRibbonPage2, 241, "TvxSkinOfficeGallery", vxSkinData1);
  vxSkinOfficeGallery1 = Place<TvxSkinOfficeGallery>(this, "vxSkinOfficeGallery1", vxRibbonGroup3, 0, 0, 10, 10);
  vxSkinOfficeGallery1->SetAlign(alClient);
  vxSkinOfficeGallery1->SetSkinDataName("listbox");
  vxSkinOfficeGallery1->SetImages(vxPngImageList3);
  const char* kinds[8] = {"Blank", "Letter", "Table", "Slides", "Report", "Calendar", "Contacts", "Notes"};
  // Eight items showing pictures 0 to 7 of list 3, each in a 70 x 70 cell with the picture above
  // the caption.
  for (int i = 0; i < 8; ++i) {
    TvxSkinOfficeGalleryItem* item = vxSkinOfficeGallery1->Items().Add();
    item->SetImageIndex(i);
    item->SetCaption(kinds[i]);
  }
  vxSkinOfficeGallery1->SetItemWidth(70);
  vxSkinOfficeGallery1->SetItemHeight(70);
  vxSkinOfficeGallery1->SetItemLayout(blGlyphTop);
  vxSkinOfficeGallery1->SetPopupMaxRowCount(3);
  vxSkinOfficeGallery1->SetItemIndex(0);
  vxSkinOfficeGallery1->SetSkinData(vxSkinData1);

  vxRibbonGroup4 = Group(this, "vxRibbonGroup4", vxRibbonPage2, 296, "vxRibbonGroup4", vxSkinData1);
  // Placed right after group 3: 0 + 241 = 241.
  vxRibbonGroup4->SetLeft(vxRibbonGroup3->Left() + vxRibbonGroup3->Width());
  vxRibbonGroup4->SetShowDialogButton(true);
  vxSkinOfficeComboBox1 = Place<TvxSkinOfficeComboBox>(this, "vxSkinOfficeComboBox1", vxRibbonGroup4, 16, 12, 113, 25);
  vxSkinOfficeComboBox1->SetSkinDataName("combobox");
  vxSkinOfficeComboBox1->SetToolButtonStyle(true);
  // The face shows the caption only: a title does not fit in its height.
  vxSkinOfficeComboBox1->SetShowItemTitle(false);
  vxSkinOfficeComboBox1->SetListBoxShowItemTitles(true);
  vxSkinOfficeComboBox1->SetImages(vxPngImageList4);
  const struct {
    const char* caption;
    const char* title;
    int image;
    bool header;
  } items[] = {{"Header #1", "", -1, true},      {"Item1", "Title1", 0, false}, {"Item2", "Title2", 1, false},
               {"Header #2", "", -1, true},      {"Item3", "Title3", 2, false}, {"Item4", "Title4", 3, false},
               {"Item5", "Title5", 4, false}};
  // Header rows have image -1 and no title. Item index 1 below is therefore "Item1", the first
  // selectable row after "Header #1".
  for (const auto& it : items) {
    TvxSkinOfficeItem* item = vxSkinOfficeComboBox1->Items().Add();
    item->SetCaption(it.caption);
    item->SetTitle(it.title);
    item->SetImageIndex(it.image);
    item->SetHeader(it.header);
  }
  vxSkinOfficeComboBox1->SetListBoxWidth(150);
  vxSkinOfficeComboBox1->SetListBoxItemHeight(50);
  vxSkinOfficeComboBox1->SetListBoxHeaderHeight(20);
  vxSkinOfficeComboBox1->SetAlphaBlend(true);
  vxSkinOfficeComboBox1->SetAlphaBlendValue(230);
  vxSkinOfficeComboBox1->SetAlphaBlendAnimation(true);
  // At most four rows show in the drop-down at a time.
  vxSkinOfficeComboBox1->SetDropDownCount(4);
  vxSkinOfficeComboBox1->SetItemIndex(1);
  vxSkinOfficeComboBox1->SetSkinData(vxSkinData1);

  vxSkinComboBox1 = Place<TvxSkinComboBox>(this, "vxSkinComboBox1", vxRibbonGroup4, 154, 12, 127, 25);
  vxSkinComboBox1->SetStyle(bscbFixedStyle);
  for (const char* text : {"item1", "item2", "item3", "item4", "item5"}) vxSkinComboBox1->Items().Add(text);
  vxSkinComboBox1->SetItemIndex(0);
  vxSkinComboBox1->SetSkinData(vxSkinData1);

  vxRibbonDivider3 = new TvxRibbonDivider(this);
  vxRibbonDivider3->SetName("vxRibbonDivider3");
  vxRibbonDivider3->SetParent(vxRibbonGroup4);
  // A horizontal line between the two combo boxes (top 12, height 25) and the label at 56.
  vxRibbonDivider3->SetBounds(55, 47, 162, 11);
  vxRibbonDivider3->SetDividerType(vxdtHorizontalLine);
  vxRibbonDivider3->SetSkinDataName("officegroupdivider");
  vxRibbonDivider3->SetSkinData(vxSkinData1);

  vxSkinLabel1 = Place<TvxSkinLabel>(this, "vxSkinLabel1", vxRibbonGroup4, 16, 56, 265, 21);
  vxSkinLabel1->SetSkinDataName("label");
  vxSkinLabel1->SetTransparent(true);
  vxSkinLabel1->SetAlignment(taCenter);
  vxSkinLabel1->SetCaption("You can  use all controls from Velmora VCL!");
  vxSkinLabel1->SetSkinData(vxSkinData1);
}

void TForm1::CreateToolBarPage() {
  // The toolbar fills page 3; the speed buttons take their pictures from list 3, so Blank, Letter
  // and Table show pictures 0, 1 and 2, the same as the gallery's first kinds.
  vxSkinToolBar1 = Place<TvxSkinToolBar>(this, "vxSkinToolBar1", vxRibbonPage3, 0, 0, 615, 100);
  vxSkinToolBar1->SetAlign(alClient);
  vxSkinToolBar1->SetSkinDataName("officetoolbar");
  vxSkinToolBar1->SetCanScroll(true);
  vxSkinToolBar1->SetHotScroll(true);
  vxSkinToolBar1->SetScrollTimerInterval(50);
  vxSkinToolBar1->SetImages(vxPngImageList3);
  vxSkinToolBar1->SetSkinData(vxSkinData1);
  // Parents the button to the toolbar and gives it an 89 x 86 face with the picture above the
  // caption.
  auto speed = [this](TvxSkinSpeedButton* b, int x, int glyph, const char* caption) {
    b->SetParent(vxSkinToolBar1);
    b->SetBounds(x, 0, 89, 86);
    b->SetSkinDataName("resizetoolbutton");
    b->SetImageIndex(glyph);
    b->SetCaption(caption);
    b->SetShowCaption(true);
    b->SetLayout(blGlyphTop);
    b->SetSkinData(vxSkinData1);
  };
  vxSkinSpeedButton1 = new TvxSkinSpeedButton(this);
  vxSkinSpeedButton1->SetName("vxSkinSpeedButton1");
  speed(vxSkinSpeedButton1, 8, 0, "Blank");
  vxSkinMenuSpeedButton1 = new TvxSkinMenuSpeedButton(this);
  vxSkinMenuSpeedButton1->SetName("vxSkinMenuSpeedButton1");
  // Glyph -1 because this button shows the selected picture of the images menu
  // (UseImagesMenuImage) from list 2; its track part at the bottom drops that menu.
  speed(vxSkinMenuSpeedButton1, 104, -1, "Insert");
  vxSkinMenuSpeedButton1->SetTrackPosition(vxtpBottom);
  vxSkinMenuSpeedButton1->SetTrackButtonMode(true);
  vxSkinMenuSpeedButton1->SetNewStyle(true);
  vxSkinMenuSpeedButton1->SetImageList(vxPngImageList2);
  vxSkinMenuSpeedButton1->SetSkinImagesMenu(vxSkinImagesMenu1);
  vxSkinMenuSpeedButton1->SetUseImagesMenuImage(true);
  vxSkinSpeedButton2 = new TvxSkinSpeedButton(this);
  vxSkinSpeedButton2->SetName("vxSkinSpeedButton2");
  speed(vxSkinSpeedButton2, 232, 1, "Letter");
  vxSkinSpeedButton3 = new TvxSkinSpeedButton(this);
  vxSkinSpeedButton3->SetName("vxSkinSpeedButton3");
  speed(vxSkinSpeedButton3, 328, 2, "Table");

  vxRibbonDivider2 = new TvxRibbonDivider(this);
  vxRibbonDivider2->SetName("vxRibbonDivider2");
  vxRibbonDivider2->SetParent(vxSkinToolBar1);
  // At x 200 the divider sits between Insert (104 to 193) and Letter (from 232).
  vxRibbonDivider2->SetBounds(200, 8, 25, 81);
  vxRibbonDivider2->SetSkinData(vxSkinData1);
}

void TForm1::CreateAppMenu() {
  vxAppMenu1 = new TvxAppMenu(this);
  vxAppMenu1->SetName("vxAppMenu1");
  vxAppMenu1->SetParent(this);
  vxAppMenu1->SetSkinDataName("appmenu");
  vxAppMenu1->SetItemWidth(150);
  vxAppMenu1->SetItemImageList(vxPngImageList4);
  vxAppMenu1->Font().SetName("Tahoma");
  vxAppMenu1->Font().SetHeight(13);
  vxAppMenu1->SetSkinData(vxSkinData1);
  vxRibbon1->SetAppMenu(vxAppMenu1);
  // The pages are made first, because the items below refer to them.
  CreateAppMenuPages();
  const struct {
    const char* caption;
    int image;
    TvxAppMenuPage* page;
    bool enabled;
  } items[] = {{"TvxAppMenuItem0", 1, nullptr, true}, {"Recent", -1, vxAppMenuPage4, true},
               {"New", -1, vxAppMenuPage3, true},      {"TvxAppMenuItem1", -1, vxAppMenuPage1, true},
               {"TvxAppMenuItem2", 2, nullptr, true},  {"TvxAppMenuItem6", 4, nullptr, true},
               {"About", -1, vxAppMenuPage2, true},    {"TvxAppMenuItem7", -1, nullptr, false},
               {"Exit", 9, nullptr, true}};
  // Nine items: those with a page show it, and those without are commands. The eighth is disabled,
  // and the ninth ("Exit") gets the close handler below.
  for (const auto& it : items) {
    TvxAppMenuItem* item = vxAppMenu1->Items().Add();
    item->SetCaption(it.caption);
    item->SetImageIndex(it.image);
    item->SetPage(it.page);
    item->SetEnabled(it.enabled);
  }
  // Index 8 is the ninth item, "Exit".
  vxAppMenu1->Items()[8].OnClick = [this](TObject* s) { vxAppMenu1Items5Click(s); };
  // The "Recent" page is the one open first.
  vxAppMenu1->SetActivePage(vxAppMenuPage4);
  // The four menu events pair up with the animations: ztAnimation1 is prepared while showing and
  // played once shown, and ztAnimation2 likewise for hiding.
  vxAppMenu1->OnShowingMenu = [this](TObject* s) { vxAppMenu1ShowingMenu(s); };
  vxAppMenu1->OnShowMenu = [this](TObject* s) { vxAppMenu1ShowMenu(s); };
  vxAppMenu1->OnHidingMenu = [this](TObject* s) { vxAppMenu1HidingMenu(s); };
  vxAppMenu1->OnHideMenu = [this](TObject* s) { vxAppMenu1HideMenu(s); };
}

namespace {
// The page's header: a label along its top.
void PageHeader(TComponent* owner, const std::string& name, TvxAppMenuPage* page, const std::string& caption,
                TvxSkinData* skin) {
  // The header is 33 pixels high; each page's list or grid is placed at y 33 and then fills the
  // rest.
  auto* header = Place<TvxSkinLabel>(owner, name, page, 0, 0, page->Width(), 33);
  header->SetAlign(alTop);
  header->SetSkinDataName("appmenuheader");
  header->SetCaption(caption);
  header->SetSkinData(skin);
}

TvxAppMenuPage* MenuPage(TComponent* owner, const std::string& name, TvxAppMenu* menu) {
  auto* page = new TvxAppMenuPage(owner);
  page->SetName(name);
  // The page is tied to the menu here, and the menu items created after it pick it by pointer.
  page->SetAppMenu(menu);
  return page;
}
}  // namespace

void TForm1::CreateAppMenuPages() {
  // 1: a list of six described items
  vxAppMenuPage1 = MenuPage(this, "vxAppMenuPage1", vxAppMenu1);
  vxAppMenuPage1->SetDefaultWidth(300);
  PageHeader(this, "vxSkinLabel2", vxAppMenuPage1, "Header ", vxSkinData1);
  vxAppMenuPageListBox1 = Place<TvxAppMenuPageListBox>(this, "vxAppMenuPageListBox1", vxAppMenuPage1, 0, 33, 300, 300);
  vxAppMenuPageListBox1->SetAlign(alClient);
  vxAppMenuPageListBox1->SetSkinDataName("menupagepanel");
  vxAppMenuPageListBox1->SetItemHeight(90);
  vxAppMenuPageListBox1->SetShowItemTitles(true);
  vxAppMenuPageListBox1->SetImages(vxPngImageList2);
  vxAppMenuPageListBox1->SetAppMenu(vxAppMenu1);
  const std::pair<const char*, const char*> described[] = {
      {"Title1", "This library includes Office2010 skins and Ribbon UI elemetns"},
      {"Title2", "Use special TvxAppMenuPageListBox control to work with list of items"},
      {"Title3", "You can put any controls to the page of menu"},
      {"Title4", "Item4"},
      {"", "Item5"},
      {"Title5", "Item6"}};
  // Items take pictures 0 to 5 of list 2 in order; the fifth has an empty title.
  int image = 0;
  for (const auto& [title, caption] : described) {
    TvxAppMenuPageItem* item = vxAppMenuPageListBox1->Items().Add();
    item->SetTitle(title);
    item->SetCaption(caption);
    item->SetImageIndex(image++);
  }
  vxAppMenuPageListBox1->SetSkinData(vxSkinData1);
  // Focus goes to the list when the page opens.
  vxAppMenuPage1->SetFirstActiveControl(vxAppMenuPageListBox1);

  // 2: About
  vxAppMenuPage2 = MenuPage(this, "vxAppMenuPage2", vxAppMenu1);
  vxAppMenuPage2->SetDefaultWidth(442);
  PageHeader(this, "vxSkinLabel3", vxAppMenuPage2, "About Velmora VCL", vxSkinData1);
  vxSkinPanel1 = Place<TvxSkinPanel>(this, "vxSkinPanel1", vxAppMenuPage2, 8, 40, 233, 169);
  vxSkinPanel1->SetSkinDataName("menupagepanel");
  vxSkinPanel1->SetSkinData(vxSkinData1);
  vxSkinVistaGlowLabel1 = new TvxSkinVistaGlowLabel(this);
  vxSkinVistaGlowLabel1->SetName("vxSkinVistaGlowLabel1");
  vxSkinVistaGlowLabel1->SetParent(vxSkinPanel1);
  vxSkinVistaGlowLabel1->SetAutoSize(false);
  vxSkinVistaGlowLabel1->SetBounds(10, 16, 213, 60);
  vxSkinVistaGlowLabel1->SetGlowColor(clWhite);
  vxSkinVistaGlowLabel1->SetAlignment(taCenter);
  vxSkinVistaGlowLabel1->SetWordWrap(true);
  vxSkinVistaGlowLabel1->Font().SetName("Tahoma");
  vxSkinVistaGlowLabel1->Font().SetHeight(18);
  vxSkinVistaGlowLabel1->Font().SetStyle({fsBold});
  vxSkinVistaGlowLabel1->SetCaption("Skins technology Velmora v. 9.X");
  vxSkinVistaGlowLabel1->SetSkinData(vxSkinData1);
  const struct {
    const char* label;
    const char* link;
    const char* url;
    int y;
  } links[] = {{"Home:", "velmora.example", "https://velmora.example/", 96},
               {"Support:", "support@velmora.example", "mailto:support@velmora.example", 124}};
  TvxSkinStdLabel** stds[2] = {&vxSkinStdLabel1, &vxSkinStdLabel2};
  TvxSkinLinkLabel** urls[2] = {&vxSkinLinkLabel1, &vxSkinLinkLabel2};
  // Each row pairs a right-aligned caption with a glowing link label, the row's y being 96 or 124.
  // The caption spans y + 3 to y + 21 at x 6 to 64, and the link y - 2 to y + 20 from x 66.
  for (int i = 0; i < 2; ++i) {
    auto* l = new TvxSkinStdLabel(this);
    l->SetName("vxSkinStdLabel" + std::to_string(i + 1));
    l->SetParent(vxSkinPanel1);
    l->SetSkinDataName("appmenustdlabel");
    l->SetAlignment(taRightJustify);
    l->SetAutoSize(false);
    l->SetBounds(6, links[i].y + 3, 58, 18);
    l->SetCaption(links[i].label);
    l->SetSkinData(vxSkinData1);
    *stds[i] = l;
    auto* u = new TvxSkinLinkLabel(this);
    u->SetName("vxSkinLinkLabel" + std::to_string(i + 1));
    u->SetParent(vxSkinPanel1);
    u->SetAutoSize(false);
    u->SetBounds(66, links[i].y - 2, 164, 22);
    u->SetGlowEffect(true);
    u->SetGlowSize(6);
    u->SetCaption(links[i].link);
    u->SetURL(links[i].url);
    u->SetSkinData(vxSkinData1);
    *urls[i] = u;
  }

  // 3: New
  vxAppMenuPage3 = MenuPage(this, "vxAppMenuPage3", vxAppMenu1);
  vxAppMenuPage3->SetDefaultWidth(442);
  PageHeader(this, "vxSkinLabel4", vxAppMenuPage3, "TvxSkinGridView", vxSkinData1);
  vxSkinOfficeGridView1 = Place<TvxSkinOfficeGridView>(this, "vxSkinOfficeGridView1", vxAppMenuPage3, 0, 33, 442, 300);
  vxSkinOfficeGridView1->SetAlign(alClient);
  vxSkinOfficeGridView1->SetUseInRibbonAppMenu(true);
  vxSkinOfficeGridView1->SetHeaderSkinDataName("menuheader");
  vxSkinOfficeGridView1->SetItemSkinDataName("listbox");
  vxSkinOfficeGridView1->SetImages(vxPngImageList3);
  vxSkinOfficeGridView1->SetItemWidth(100);
  vxSkinOfficeGridView1->SetItemHeight(100);
  vxSkinOfficeGridView1->SetItemLayout(blGlyphTop);
  vxSkinOfficeGridView1->SetHeaderHeight(20);
  vxSkinOfficeGridView1->SetHeaderLeftAlignment(true);
  vxSkinOfficeGridView1->SetMouseMoveChangeIndex(true);
  const std::pair<const char*, int> docs[] = {{"Document Group #1", -2}, {"Doc type 1", 0}, {"Doc type 2", 1},
                                              {"Doc type 3", 2},         {"Document Group #2", -2},
                                              {"Doc type 4", 3},         {"Doc type 5", 5}};
  // The marker -2 makes a group header; other entries give the picture index in list 3. Item index
  // 1 is then "Doc type 1", the first item after the first header.
  for (const auto& [caption, img] : docs) {
    TvxSkinOfficeGridViewItem* item = vxSkinOfficeGridView1->Items().Add();
    item->SetCaption(caption);
    if (img == -2) item->SetHeader(true);
    else item->SetImageIndex(img);
  }
  vxSkinOfficeGridView1->SetItemIndex(1);
  vxSkinOfficeGridView1->SetSkinData(vxSkinData1);
  // Clicking an item closes the app menu, and Tab moves focus from the grid to the menu.
  vxSkinOfficeGridView1->OnItemClick = [this](TObject* s) { vxSkinOfficeGridView1ItemClick(s); };
  vxSkinOfficeGridView1->OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) {
    vxSkinOfficeGridView1KeyDown(s, k, sh);
  };

  // 4: Recent
  vxAppMenuPage4 = MenuPage(this, "vxAppMenuPage4", vxAppMenu1);
  vxAppMenuPage4->SetDefaultWidth(300);
  PageHeader(this, "vxSkinLabel5", vxAppMenuPage4, "Recent Documents", vxSkinData1);
  vxAppMenuPageListBox2 = Place<TvxAppMenuPageListBox>(this, "vxAppMenuPageListBox2", vxAppMenuPage4, 0, 33, 300, 300);
  vxAppMenuPageListBox2->SetAlign(alClient);
  vxAppMenuPageListBox2->SetItemHeight(30);
  vxAppMenuPageListBox2->SetImages(vxPngImageList4);
  vxAppMenuPageListBox2->SetAppMenu(vxAppMenu1);
  // Nine entries, Document1 to Document9, all with picture 0 of list 4.
  for (int i = 1; i <= 9; ++i) {
    TvxAppMenuPageItem* item = vxAppMenuPageListBox2->Items().Add();
    item->SetCaption("Document" + std::to_string(i));
    item->SetImageIndex(0);
  }
  vxAppMenuPageListBox2->SetSkinData(vxSkinData1);
  vxAppMenuPage4->SetFirstActiveControl(vxAppMenuPageListBox2);
}

void TForm1::CreateAnimations() {
  ztAnimationList1 = new TztAnimationList(this);
  ztAnimationList1->SetName("ztAnimationList1");
  const struct {
    TztAnimation** field;
    const char* name;
    const char* effect;
    TztRotation rotation;
  } anims[] = {{&ztAnimation1, "ztAnimation1", "[ FADE ] - SmoothDown", krNone},
               {&ztAnimation2, "ztAnimation2", "[ FADE ] - SmoothDown", krRotate180},
               {&ztAnimation3, "ztAnimation3", "[ FADE ] - SmoothDiagonal", krNone}};
  // Three animations of 150 each: 1 for showing the app menu, 2 (turned 180 degrees) for hiding
  // it, 3 for changing ribbon pages.
  for (const auto& a : anims) {
    TztAnimation* anim = ztAnimationList1->Add();
    anim->SetName(a.name);
    anim->SetEffect(a.effect);
    anim->SetRotation(a.rotation);
    anim->SetTime(150);
    *a.field = anim;
  }
}

// ---- the handlers ----

void TForm1::FormCreate(TObject*) {
  // Quick button 2 and the first right-end button of the ribbon open the
  // small popup menu.
  vxVelmora1->QuickButtons().Items(2)->SetPopupMenu(vxSkinPopupMenu1);
  // Quick button 2 is the third quick button, and Buttons()[0] is the first right-end ribbon
  // button.
  vxRibbon1->Buttons()[0].SetSkinPopupMenu(vxSkinPopupMenu1);
}

// The index is a position in vxCompressedSkinList1; the three style buttons use 0 to 2.
void TForm1::SelectBuiltinSkin(int index) { vxSkinData1->SetSkinIndex(index); }
void TForm1::vxSkinButton3Click(TObject*) { SelectBuiltinSkin(0); }
void TForm1::vxSkinButton4Click(TObject*) { SelectBuiltinSkin(1); }
void TForm1::vxSkinButton5Click(TObject*) { SelectBuiltinSkin(2); }

void TForm1::Selectskin2Click(TObject*) {
  TvxSelectSkinsFromFoldersDialog* dialog = vxSelectSkinsFromFoldersDialog1;
  // A cancelled dialog returns without change; the current skin name is passed in, and only ".skn"
  // files are offered.
  if (!dialog->Execute("", dialog->SkinName(), "skn")) return;
  // A file that is no package loads nothing and one that is damaged throws:
  // either way the skin in use stays, and so do the skin buttons.
  const uint64_t before = vxSkinData1->ContentSerial();
  std::string failure;
  try {
    vxSkinData1->LoadFromCompressedFile(dialog->FileName());
    // An unchanged content serial means the load read nothing, so the file is reported though
    // nothing was thrown.
    if (vxSkinData1->ContentSerial() == before) failure = "The file is not a skin package.";
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!failure.empty()) {
    // The message names the chosen skin and adds the reason, either the exception text or the
    // not-a-package line.
    vxSkinMessage1->ShowMessage("The skin \"" + dialog->SkinName() + "\" cannot be loaded.\n" + failure,
                                "Select skin");
    return;
  }
  // No built-in skin is in use now: every skin button is up, so each one
  // clicks and reloads its skin.
  for (TvxSkinButton* b : {vxSkinButton3, vxSkinButton4, vxSkinButton5}) b->SetDown(false);
}

// The style group's dialog button opens the same skin selection as the system menu.
void TForm1::vxRibbonGroup1DialogButtonClick(TObject* sender) { Selectskin2Click(sender); }

void TForm1::vxAppMenu1Items5Click(TObject*) { Close(); }

void TForm1::vxRibbon1KeyPress(TObject*, char32_t& key) {
  // Letters match either case: F opens the app menu unless it is already open, and A, B and C
  // select tabs 0, 1 and 2 (Style, Controls, ToolBar in page).
  switch (key) {
    case 'F':
    case 'f':
      if (!vxRibbon1->AppMenuVisible()) vxRibbon1->ShowAppMenu();
      break;
    case 'A':
    case 'a':
      vxRibbon1->SetTabIndex(0);
      break;
    case 'B':
    case 'b':
      vxRibbon1->SetTabIndex(1);
      break;
    case 'C':
    case 'c':
      vxRibbon1->SetTabIndex(2);
      break;
    default:
      break;
  }
}

namespace {
// Plays a prepared animation and always removes its lock window. Nothing is
// played once the program is ending: the window may go at any moment.
void Play(TztAnimation* animation) {
  struct TEnd {
    TztAnimation* a;
    // Runs on every way out of Play, whether Execute ran, was skipped or threw.
    ~TEnd() { a->EndAnimation(); }
  } end{animation};
  if (!Application->Terminated()) animation->Execute();
}
}  // namespace

void TForm1::vxAppMenu1ShowingMenu(TObject*) {
  // Prepares the show animation over the client area before the menu appears; vxAppMenu1ShowMenu
  // then plays it.
  if (Application->Terminated()) return;
  ztAnimation1->BeginFormAnimation(this, ClientRect());
}

void TForm1::vxAppMenu1ShowMenu(TObject*) { Play(ztAnimation1); }

void TForm1::vxAppMenu1HidingMenu(TObject*) {
  if (Application->Terminated()) return;
  ztAnimation2->BeginFormAnimation(this, ClientRect());
}

void TForm1::vxAppMenu1HideMenu(TObject*) {
  Play(ztAnimation2);
  // Once the menu is gone, focus returns to the ribbon when it can take it and the program is not
  // ending.
  if (!Application->Terminated() && vxRibbon1->CanFocus()) vxRibbon1->SetFocus();
}

void TForm1::vxRibbon1ChangingPage(TObject*) {
  // An animation still prepared from an earlier change is not begun again. The flag tells
  // vxRibbon1ChangePage to play nothing; otherwise the whole ribbon is captured before the page
  // changes.
  if (ztAnimation3->IsPrepared()) {
    PageAnimationSkipped = true;
  } else {
    ztAnimation3->BeginAnimation(vxRibbon1, Rect(0, 0, vxRibbon1->Width(), vxRibbon1->Height()));
    PageAnimationSkipped = false;
  }
}

void TForm1::vxRibbon1ChangePage(TObject*) {
  // Returns with the flag still set; the next ChangingPage sets it again either way.
  if (PageAnimationSkipped) return;
  Play(ztAnimation3);
  PageAnimationSkipped = false;
}

// Choosing a document in the grid closes the app menu.
void TForm1::vxSkinOfficeGridView1ItemClick(TObject*) { vxRibbon1->HideAppMenu(nullptr); }

void TForm1::vxSkinOfficeGridView1KeyDown(TObject*, WORD& key, TShiftState) {
  if (key == VK_TAB && vxAppMenu1->Visible()) vxAppMenu1->SetFocus();
}

// Each designer edits one menu animation against the form's skin data.
void TForm1::vxSkinButton1Click(TObject*) { ztAnimation1->ShowDesigner(vxSkinData1); }
void TForm1::vxSkinButton2Click(TObject*) { ztAnimation2->ShowDesigner(vxSkinData1); }

void TForm1::Showicon1Click(TObject*) {
  // The check mark is flipped first and its new state applied. The option starts off, so the first
  // click shows the icon.
  Showicon1->SetChecked(!Showicon1->Checked());
  vxVelmora1->SetShowIcon(Showicon1->Checked());
}

void TForm1::Showlayeredborders1Click(TObject*) {
  // Starts checked and on (both set in the constructor), so the first click turns layered borders
  // off.
  Showlayeredborders1->SetChecked(!Showlayeredborders1->Checked());
  vxSkinData1->SetShowLayeredBorders(Showlayeredborders1->Checked());
}

void TForm1::AeroBlureffects1Click(TObject*) {
  // Starts checked with blur on, so the first click turns it off, and each later click flips both
  // together.
  AeroBlureffects1->SetChecked(!AeroBlureffects1->Checked());
  vxSkinData1->SetAeroBlurEnabled(AeroBlureffects1->Checked());
}

}  // namespace demo
