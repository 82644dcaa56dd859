#include "examples/controls/gallery_form.h"

#include <vector>

#include "controls/skin_bevel.h"
#include "controls/skin_button.h"
#include "controls/skin_checkradio.h"
#include "controls/skin_combobox.h"
#include "controls/skin_label.h"
#include "controls/skin_listbox.h"
#include "controls/skin_menubutton.h"
#include "controls/skin_panel.h"
#include "controls/skin_scrollbar.h"
#include "controls/skin_speedbutton.h"
#include "controls/skin_splitter.h"
#include "controls/skin_statusbar.h"
#include "controls/skin_textlabel.h"
#include "controls/skin_toolbar.h"
#include "platform/framework/imglist.h"
#include "form/velmora.h"
#include "menus/popup_menu.h"
#include "platform/framework/menus.h"
#include "platform/core/streams.h"
#include "platform/framework/extctrls.h"
#include "skin/vxSkinData.h"
#include "skin/vxStoredSkin.h"
#include "skins/builtin_skins.h"

namespace vx::gallery {

namespace {
template <class T>
T* Place(TGalleryForm* form, TWinControl* parent, int x, int y, int w, int h, TvxSkinData* skin) {
  auto* c = new T(form);
  c->SetParent(parent);
  c->SetBounds(x, y, w, h);
  c->SetSkinData(skin);
  return c;
}
}  // namespace

TGalleryForm::TGalleryForm(TComponent* owner) : TForm(owner) {
  SetCaption("Skinned controls");
  SetBounds(20, 20, 980, 690);
  SetPosition(poDesigned);
  Font().SetName("Tahoma");
  Font().SetHeight(-11);

  Velmora = new TvxVelmora(this);
  SkinData = new TvxSkinData(this);
  Velmora->SetSkinData(SkinData);
  // The three built-in packages, chosen by SkinIndex.
  Skins = new TvxCompressedSkinList(this);
  for (const TvxBuiltinSkin& s : BuiltinSkins()) {
    TvxSkinListItem* item = Skins->Skins()->Add();
    item->SetDescription(s.Name);
    TMemoryStream bytes(std::vector<uint8_t>(s.Data, s.Data + s.Size));
    item->StoredSkin().LoadFromCompressedStream(bytes);
  }
  TvxSkinData* sd = SkinData;

  // ---- the skin choice ----
  auto* skinLabel = Place<TvxSkinStdLabel>(this, this, 12, 16, 40, 17, sd);
  skinLabel->SetCaption("Skin:");
  const char* names[3] = {"Silver", "Blue", "Black"};
  for (int i = 0; i < 3; ++i) {
    TvxSkinButton* b = Place<TvxSkinButton>(this, this, 60 + 80 * i, 10, 75, 25, sd);
    b->SetCaption(names[i]);
    b->SetGroupIndex(1);
    b->OnClick = [this, i](TObject*) { SelectSkin(i); };
    SkinButtons[i] = b;
  }
  Bevel = Place<TvxSkinBevel>(this, this, 10, 42, 680, 2, sd);
  Bevel->SetShape(bsTopLine);

  // ---- buttons ----
  OkButton = Place<TvxSkinButton>(this, this, 12, 56, 90, 25, sd);
  OkButton->SetCaption("&OK");
  OkButton->SetDefault(true);
  CancelButton = Place<TvxSkinButton>(this, this, 12, 88, 90, 25, sd);
  CancelButton->SetCaption("Cancel");
  CancelButton->SetCancel(true);
  DisabledButton = Place<TvxSkinButton>(this, this, 12, 120, 90, 25, sd);
  DisabledButton->SetCaption("Disabled");
  DisabledButton->SetEnabled(false);
  ToggleButton = Place<TvxSkinButton>(this, this, 12, 152, 90, 25, sd);
  ToggleButton->SetCaption("Toggle");
  ToggleButton->SetCheckedMode(true);
  ToggleButton->SetDown(true);
  RepeatButton = Place<TvxSkinButton>(this, this, 12, 184, 90, 25, sd);
  RepeatButton->SetCaption("Repeat +");
  RepeatButton->SetRepeatMode(true);
  RepeatCount = Place<TvxSkinLabel>(this, this, 110, 186, 60, 21, sd);
  RepeatCount->SetCaption("0");
  RepeatButton->OnClick = [this](TObject*) { RepeatCount->SetCaption(std::to_string(++repeats_)); };

  // ---- menu buttons ----
  Menu = new TvxSkinPopupMenu(this);
  for (const char* c : {"&New", "&Open...", "-", "&Save"}) {
    auto* it = new TMenuItem(this);
    it->SetCaption(c);
    Menu->Items()->Add(it);
  }
  MenuButton = Place<TvxSkinMenuButton>(this, this, 108, 56, 80, 25, nullptr);
  MenuButton->SetSkinDataName("toolbutton");
  MenuButton->SetCaption("File");
  MenuButton->SetSkinPopupMenu(Menu);
  MenuButton->SetSkinData(sd);
  TrackButton = Place<TvxSkinMenuButton>(this, this, 108, 88, 80, 25, nullptr);
  TrackButton->SetSkinDataName("toolbutton");
  TrackButton->SetCaption("Split");
  TrackButton->SetTrackButtonMode(true);
  TrackButton->SetSkinPopupMenu(Menu);
  TrackButton->SetSkinData(sd);

  // ---- check and radio boxes ----
  auto box = [&](int y, const char* caption) {
    auto* b = Place<TvxSkinCheckRadioBox>(this, this, 200, y, 150, 22, sd);
    b->SetCaption(caption);
    return b;
  };
  Unchecked = box(56, "Unchecked");
  Checked = box(80, "Checked");
  Checked->SetChecked(true);
  Grayed = box(104, "Grayed");
  Grayed->SetAllowGrayed(true);
  Grayed->SetState(cbGrayed);
  DisabledCheck = box(128, "Disabled");
  DisabledCheck->SetChecked(true);
  DisabledCheck->SetEnabled(false);
  SkinnedCheck = box(152, "Skinned look");
  SkinnedCheck->SetFlat(false);
  SkinnedCheck->SetChecked(true);
  RadioA = box(180, "Radio one");
  RadioA->SetRadio(true);
  RadioA->SetGroupIndex(1);
  RadioA->SetChecked(true);
  RadioB = box(204, "Radio two");
  RadioB->SetRadio(true);
  RadioB->SetGroupIndex(1);

  // ---- labels ----
  Label = Place<TvxSkinLabel>(this, this, 400, 56, 150, 21, sd);
  Label->SetCaption("Skinned label");
  ShadowLabel = Place<TvxSkinLabel>(this, this, 400, 84, 150, 24, sd);
  ShadowLabel->SetCaption("Shadowed text");
  ShadowLabel->SetTransparent(true);
  ShadowLabel->SetShadowEffect(true);
  ShadowLabel->SetShadowOffset(2);
  Status = Place<TvxSkinStatusPanel>(this, this, 400, 114, 150, 21, sd);
  Status->SetCaption("Status panel");
  StdLabel = Place<TvxSkinStdLabel>(this, this, 400, 144, 150, 17, sd);
  StdLabel->SetCaption("Standard label");
  Link = Place<TvxSkinLinkLabel>(this, this, 400, 168, 150, 17, sd);
  Link->SetCaption("Link to the project");
  Link->SetURL("https://example.org/vxskin");
  Glow = Place<TvxSkinVistaGlowLabel>(this, this, 392, 184, 150, 40, sd);
  Glow->SetCaption("Glowing label");

  // ---- scroll bars ----
  HBar = Place<TvxSkinScrollBar>(this, this, 12, 240, 300, 17, sd);
  HBar->SetRange(0, 100, 20, 30);
  VBar = Place<TvxSkinScrollBar>(this, this, 330, 240, 17, 200, sd);
  VBar->SetKind(sbVertical);
  VBar->SetBounds(330, 240, 17, 200);
  VBar->SetSkinData(sd);
  VBar->SetRange(0, 50, 0, 10);
  PairV = Place<TvxSkinScrollBar>(this, this, 623, 240, 17, 183, sd);
  PairV->SetKind(sbVertical);
  PairV->SetBounds(623, 240, 17, 183);
  PairV->SetSkinData(sd);
  PairV->SetRange(0, 99, 25, 50);
  PairH = Place<TvxSkinScrollBar>(this, this, 400, 423, 240, 17, sd);
  PairH->SetBoth(true);
  PairH->SetRange(0, 99, 50, 0);

  // ---- a splitter between two panels ----
  SplitBox = new TPanel(this);
  SplitBox->SetParent(this);
  SplitBox->SetBounds(12, 270, 300, 170);
  SplitBox->SetBevelOuter(bvLowered);
  LeftPane = new TPanel(this);
  LeftPane->SetParent(SplitBox);
  LeftPane->SetAlign(alLeft);
  LeftPane->SetWidth(110);
  LeftPane->SetCaption("Left");
  Splitter = new TvxSkinSplitter(this);
  Splitter->SetParent(SplitBox);
  Splitter->SetAlign(alLeft);
  Splitter->SetBounds(200, 0, 6, 100);
  Splitter->SetSkinData(sd);
  RightPane = new TPanel(this);
  RightPane->SetParent(SplitBox);
  RightPane->SetAlign(alClient);
  RightPane->SetCaption("Right");

  // ---- the tool bar ----
  Images = new TCustomImageList(this, 16, 16);
  const TColor shades[6] = {RGB(70, 120, 200), RGB(200, 80, 60), RGB(60, 160, 80),
                            RGB(220, 170, 40), RGB(140, 80, 170), RGB(60, 150, 170)};
  for (int i = 0; i < 6; ++i) {
    TBitmap b;
    b.SetSize(16, 16);
    TCanvas& c = b.Canvas();
    c.Brush().SetColor(RGB(255, 0, 255));
    c.FillRect({0, 0, 16, 16});
    c.Brush().SetColor(shades[i]);
    if (i % 2 == 0) {
      c.Ellipse(2, 2, 14, 14);
    } else {
      c.FillRect({3, 3, 13, 13});
    }
    Images->AddMasked(b, RGB(255, 0, 255));
  }
  ToolBar = Place<TvxSkinToolBar>(this, this, 710, 10, 250, 30, nullptr);
  ToolBar->SetCanScroll(true);
  ToolBar->SetImages(Images);
  const char* tips[10] = {"New", "Open", "Save", "Bold", "Italic", "Cut", "Copy", "Paste", "Undo", "Redo"};
  for (int i = 0; i < 10; ++i) {
    auto* b = Place<TvxSkinSpeedButton>(this, ToolBar, i * 25, 0, 25, 25, nullptr);
    b->SetImageIndex(i % 6);
    b->SetHint(tips[i]);
    b->SetShowCaption(false);
    if (i == 3) BoldButton = b;
    if (i == 4) ItalicButton = b;
  }
  BoldButton->SetGroupIndex(2);
  ItalicButton->SetGroupIndex(2);
  BoldButton->SetDown(true);
  MenuSpeedButton = Place<TvxSkinMenuSpeedButton>(this, ToolBar, 250, 0, 40, 25, nullptr);
  MenuSpeedButton->SetImageIndex(1);
  MenuSpeedButton->SetShowCaption(false);
  MenuSpeedButton->SetSkinPopupMenu(Menu);
  ToolBar->SetFlat(true);
  ToolBar->SetSkinData(sd);

  // ---- panels ----
  // The built-in "panel" has no caption picture: the caption panels are
  // drawn from the group box's section.
  CheckPanel = Place<TvxSkinPanel>(this, this, 710, 50, 250, 80, nullptr);
  CheckPanel->SetSkinDataName("groupbox");
  CheckPanel->SetSkinData(sd);
  CheckPanel->SetCaptionMode(true);
  CheckPanel->SetCheckedMode(true);
  CheckPanel->SetCaption("Check panel");
  PanelCheck = Place<TvxSkinCheckRadioBox>(this, CheckPanel, 10, 30, 200, 22, sd);
  PanelCheck->SetCaption("Enabled with the panel");
  CheckPanel->SetChecked(true);
  RollPanel = Place<TvxSkinPanel>(this, this, 710, 300, 250, 80, nullptr);
  RollPanel->SetSkinDataName("groupbox");
  RollPanel->SetSkinData(sd);
  RollPanel->SetCaptionMode(true);
  RollPanel->SetRollUpMode(true);
  RollPanel->SetCaption("Rolled up");
  RollPanel->SetRollUpState(true);
  GroupBox = Place<TvxSkinGroupBox>(this, this, 710, 140, 250, 90, sd);
  GroupBox->SetCaption("Group box");
  auto* r1 = Place<TvxSkinCheckRadioBox>(this, GroupBox, 14, 28, 100, 22, sd);
  r1->SetRadio(true);
  r1->SetCaption("First");
  r1->SetChecked(true);
  auto* r2 = Place<TvxSkinCheckRadioBox>(this, GroupBox, 14, 54, 100, 22, sd);
  r2->SetRadio(true);
  r2->SetCaption("Second");
  PaintPanel = Place<TvxSkinPaintPanel>(this, this, 710, 240, 250, 50, sd);
  PaintPanel->OnPanelPaint = [](TCanvas& c, const TRect& r) {
    // A level bar drawn over the panel.
    const TRect bar{r.Left + 8, r.Top + r.Height() / 2 - 5, r.Left + 8 + (r.Width() - 16) * 2 / 3, r.Top + r.Height() / 2 + 5};
    c.Brush().SetStyle(bsSolid);
    c.Brush().SetColor(RGB(90, 160, 90));
    c.FillRect(bar);
  };

  // ---- list and combo boxes ----
  List = Place<TvxSkinListBox>(this, this, 12, 455, 170, 170, sd);
  List->SetImages(Images);
  for (int i = 0; i < 24; ++i) List->Items().Add("List item " + std::to_string(i + 1));
  List->SetItemIndex(2);
  TabList = Place<TvxSkinListBox>(this, this, 195, 455, 200, 100, sd);
  {
    TStringList stops;
    stops.Add("70");
    stops.Add("130");
    TabList->SetTabWidths(stops);
  }
  for (const char* row : {"Name\tSize\tKind", "apple\t12\tfruit", "carrot\t7\troot", "basil\t1\therb"})
    TabList->Items().Add(row);
  TabList->SetRowCount(4);
  CaptionList = Place<TvxSkinListBox>(this, this, 710, 390, 250, 140, nullptr);
  CaptionList->SetSkinDataName("captionlistbox");
  CaptionList->SetSkinData(sd);
  CaptionList->SetCaptionMode(true);
  CaptionList->SetShowCaptionButtons(true);
  CaptionList->SetCaption("Caption list");
  for (const char* item : {"north", "east", "south", "west", "up", "down", "in", "out"})
    CaptionList->Items().Add(item);
  CaptionList->SetItemIndex(0);
  auto combo = [&](int y) {
    auto* c = Place<TvxSkinComboBox>(this, this, 410, y, 160, 20, sd);
    for (const char* item : {"apple", "banana", "berry", "cherry", "grape", "lemon", "mango", "orange", "pear", "plum"})
      c->Items().Add(item);
    return c;
  };
  FixedCombo = combo(455);
  FixedCombo->SetItemIndex(1);
  EditCombo = combo(485);
  EditCombo->SetStyle(bscbEditStyle);
  EditCombo->SetText("ber");
  ToolCombo = combo(515);
  ToolCombo->SetToolButtonStyle(true);
  ToolCombo->SetItemIndex(3);

  // ---- the status bar ----
  StatusBar = new TvxSkinStatusBar(this);
  StatusBar->SetParent(this);
  StatusBar->SetSizeGrip(true);
  StatusPanel1 = new TvxSkinStatusPanel(this);
  StatusPanel1->SetParent(StatusBar);
  StatusPanel1->SetAlign(alLeft);
  StatusPanel1->SetWidth(120);
  StatusPanel1->SetCaption("Ready");
  StatusPanel2 = new TvxSkinStatusPanel(this);
  StatusPanel2->SetParent(StatusBar);
  StatusPanel2->SetAlign(alClient);
  StatusPanel2->SetEllipsType(vxetEllips);
  StatusPanel2->SetCaption("Every control of the toolkit in the current skin");
  StatusBar->SetSkinData(sd);
  Velmora->SetStatusBar(StatusBar);

  SetActiveControl(OkButton);
}

void TGalleryForm::SelectSkin(int i) {
  if (i < 0 || i >= Skins->Skins()->Count()) return;
  if (!SkinData->SkinList()) SkinData->SetSkinList(Skins);
  SkinData->SetSkinIndex(i);
  if (SkinData->SkinIndex() == i && !SkinButtons[i]->Down()) SkinButtons[i]->SetDown(true);
}

}  // namespace vx::gallery
