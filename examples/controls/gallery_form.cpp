/*
 * Builds a demonstration form that shows the skinned controls in different states, placed at fixed
 * coordinates by Place. Three grouped buttons switch among the built-in skins at indexes 0 to 2
 * through SelectSkin, which reskins the form with SkinForm and records the index. Two other
 * buttons open secondary forms, which are created on first use, kept, and given the same skin
 * index each time they are shown. The constructor selects skin 0 last, so every control exists
 * before the first skin is applied.
 */
#include "gallery_form.h"

#include "office_form.h"
#include "views_form.h"

#include <string>

#include <vxskin/controls/skin_bevel.h>
#include <vxskin/controls/skin_button.h>
#include <vxskin/controls/skin_checkradio.h>
#include <vxskin/controls/skin_combobox.h>
#include <vxskin/controls/skin_label.h>
#include <vxskin/controls/skin_listbox.h>
#include <vxskin/controls/skin_menubutton.h>
#include <vxskin/controls/skin_panel.h>
#include <vxskin/controls/skin_scrollbar.h>
#include <vxskin/controls/skin_speedbutton.h>
#include <vxskin/controls/skin_splitter.h>
#include <vxskin/controls/skin_statusbar.h>
#include <vxskin/controls/skin_textlabel.h>
#include <vxskin/controls/skin_toolbar.h>
#include <vxskin/form/skin_form.h>
#include <vxskin/form/velmora.h>
#include <vxskin/menus/popup_menu.h>
#include <vxskin/platform/framework/extctrls.h>
#include <vxskin/platform/framework/imglist.h>
#include <vxskin/platform/framework/menus.h>
#include <vxskin/skins/builtin_skins.h>

namespace vx::gallery {

namespace {
// The controls take no skin data of their own: they draw from the form's,
// which SkinForm gives it.
template <class T>
T* Place(TGalleryForm* form, TWinControl* parent, int x, int y, int w, int h) {
  // The form owns every control, whatever parent it is placed in, so the form frees it; x and y
  // are in the parent's client coordinates.
  auto* c = new T(form);
  c->SetParent(parent);
  c->SetBounds(x, y, w, h);
  return c;
}
}  // namespace

TGalleryForm::TGalleryForm(TComponent* owner) : TForm(owner) {
  SetCaption("Skinned controls");
  SetBounds(20, 20, 980, 690);
  // poDesigned keeps the position given by SetBounds.
  SetPosition(poDesigned);
  Font().SetName("Tahoma");
  // A negative height gives the character height in pixels rather than the cell height.
  Font().SetHeight(-11);

  // ---- the skin choice ----
  auto* skinLabel = Place<TvxSkinStdLabel>(this, this, 12, 16, 40, 17);
  skinLabel->SetCaption("Skin:");
  // The captions are labels only: the skin a button selects is BuiltinSkins()[i], whatever that
  // skin is named.
  const char* names[3] = {"Silver", "Blue", "Black"};
  for (int i = 0; i < 3; ++i) {
    TvxSkinButton* b = Place<TvxSkinButton>(this, this, 60 + 80 * i, 10, 75, 25);
    b->SetCaption(names[i]);
    // Shares group 1 with the other skin buttons; SelectSkin sets the chosen one down and clears
    // none itself.
    b->SetGroupIndex(1);
    // i is captured by value, so each button selects its own index.
    b->OnClick = [this, i](TObject*) { SelectSkin(i); };
    SkinButtons[i] = b;
  }
  OfficeButton = Place<TvxSkinButton>(this, this, 310, 10, 130, 25);
  OfficeButton->SetCaption("Office controls...");
  OfficeButton->OnClick = [this](TObject*) { ShowOfficeControls(); };
  ViewsButton = Place<TvxSkinButton>(this, this, 450, 10, 100, 25);
  ViewsButton->SetCaption("Views...");
  ViewsButton->OnClick = [this](TObject*) { ShowViews(); };
  Bevel = Place<TvxSkinBevel>(this, this, 10, 42, 680, 2);
  Bevel->SetShape(bsTopLine);

  // ---- buttons ----
  OkButton = Place<TvxSkinButton>(this, this, 12, 56, 90, 25);
  OkButton->SetCaption("&OK");
  OkButton->SetDefault(true);
  CancelButton = Place<TvxSkinButton>(this, this, 12, 88, 90, 25);
  CancelButton->SetCaption("Cancel");
  CancelButton->SetCancel(true);
  DisabledButton = Place<TvxSkinButton>(this, this, 12, 120, 90, 25);
  DisabledButton->SetCaption("Disabled");
  DisabledButton->SetEnabled(false);
  ToggleButton = Place<TvxSkinButton>(this, this, 12, 152, 90, 25);
  ToggleButton->SetCaption("Toggle");
  ToggleButton->SetCheckedMode(true);
  ToggleButton->SetDown(true);
  RepeatButton = Place<TvxSkinButton>(this, this, 12, 184, 90, 25);
  RepeatButton->SetCaption("Repeat +");
  RepeatButton->SetRepeatMode(true);
  RepeatCount = Place<TvxSkinLabel>(this, this, 110, 186, 60, 21);
  RepeatCount->SetCaption("0");
  // The label shows the number of OnClick calls so far, kept in repeats_.
  RepeatButton->OnClick = [this](TObject*) { RepeatCount->SetCaption(std::to_string(++repeats_)); };

  // ---- menu buttons ----
  Menu = new TvxSkinPopupMenu(this);
  // The "-" entry is a separator.
  for (const char* c : {"&New", "&Open...", "-", "&Save"}) {
    auto* it = new TMenuItem(this);
    it->SetCaption(c);
    Menu->Items()->Add(it);
  }
  MenuButton = Place<TvxSkinMenuButton>(this, this, 108, 56, 80, 25);
  MenuButton->SetSkinDataName("toolbutton");
  MenuButton->SetCaption("File");
  MenuButton->SetSkinPopupMenu(Menu);
  TrackButton = Place<TvxSkinMenuButton>(this, this, 108, 88, 80, 25);
  TrackButton->SetSkinDataName("toolbutton");
  TrackButton->SetCaption("Split");
  TrackButton->SetTrackButtonMode(true);
  TrackButton->SetSkinPopupMenu(Menu);

  // ---- check and radio boxes ----
  auto box = [&](int y, const char* caption) {
    auto* b = Place<TvxSkinCheckRadioBox>(this, this, 200, y, 150, 22);
    b->SetCaption(caption);
    return b;
  };
  Unchecked = box(56, "Unchecked");
  Checked = box(80, "Checked");
  Checked->SetChecked(true);
  Grayed = box(104, "Grayed");
  // The grayed state is set only after AllowGrayed is on.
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
  Label = Place<TvxSkinLabel>(this, this, 400, 56, 150, 21);
  Label->SetCaption("Skinned label");
  ShadowLabel = Place<TvxSkinLabel>(this, this, 400, 84, 150, 24);
  ShadowLabel->SetCaption("Shadowed text");
  ShadowLabel->SetTransparent(true);
  ShadowLabel->SetShadowEffect(true);
  ShadowLabel->SetShadowOffset(2);
  Status = Place<TvxSkinStatusPanel>(this, this, 400, 114, 150, 21);
  Status->SetCaption("Status panel");
  StdLabel = Place<TvxSkinStdLabel>(this, this, 400, 144, 150, 17);
  StdLabel->SetCaption("Standard label");
  Link = Place<TvxSkinLinkLabel>(this, this, 400, 168, 150, 17);
  Link->SetCaption("Link to the project");
  Link->SetURL("https://example.org/vxskin");
  Glow = Place<TvxSkinVistaGlowLabel>(this, this, 392, 184, 150, 40);
  Glow->SetCaption("Glowing label");

  // ---- scroll bars ----
  HBar = Place<TvxSkinScrollBar>(this, this, 12, 240, 300, 17);
  HBar->SetRange(0, 100, 20, 30);
  VBar = Place<TvxSkinScrollBar>(this, this, 330, 240, 17, 200);
  VBar->SetKind(sbVertical);
  // The bounds are set again after the kind changes, with the same values Place gave.
  VBar->SetBounds(330, 240, 17, 200);
  VBar->SetRange(0, 50, 0, 10);
  PairV = Place<TvxSkinScrollBar>(this, this, 623, 240, 17, 183);
  PairV->SetKind(sbVertical);
  PairV->SetBounds(623, 240, 17, 183);
  PairV->SetRange(0, 99, 25, 50);
  PairH = Place<TvxSkinScrollBar>(this, this, 400, 423, 240, 17);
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
  // Its Left of 200 lies right of the left pane, so among the left-aligned controls it is placed
  // after that pane.
  Splitter->SetBounds(200, 0, 6, 100);
  RightPane = new TPanel(this);
  RightPane->SetParent(SplitBox);
  RightPane->SetAlign(alClient);
  RightPane->SetCaption("Right");

  // ---- the tool bar ----
  Images = new TCustomImageList(this, 16, 16);
  // Each image is filled with magenta, which AddMasked then masks out; even indexes get a circle
  // and odd ones a square, in six colors.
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
  ToolBar = Place<TvxSkinToolBar>(this, this, 710, 10, 250, 30);
  ToolBar->SetCanScroll(true);
  ToolBar->SetImages(Images);
  const char* tips[10] = {"New", "Open", "Save", "Bold", "Italic", "Cut", "Copy", "Paste", "Undo", "Redo"};
  // Ten buttons cycle through the six images (i % 6), so buttons 6 to 9 reuse images 0 to 3.
  // Buttons 3 and 4 are kept for grouping.
  for (int i = 0; i < 10; ++i) {
    auto* b = Place<TvxSkinSpeedButton>(this, ToolBar, i * 25, 0, 25, 25);
    b->SetImageIndex(i % 6);
    b->SetHint(tips[i]);
    b->SetShowCaption(false);
    if (i == 3) BoldButton = b;
    if (i == 4) ItalicButton = b;
  }
  // Bold and italic form group 2, with bold down at the start.
  BoldButton->SetGroupIndex(2);
  ItalicButton->SetGroupIndex(2);
  BoldButton->SetDown(true);
  // Placed at x 250, just after the ten buttons that fill 0 to 249; the bar itself is 250 wide and
  // set to scroll.
  MenuSpeedButton = Place<TvxSkinMenuSpeedButton>(this, ToolBar, 250, 0, 40, 25);
  MenuSpeedButton->SetImageIndex(1);
  MenuSpeedButton->SetShowCaption(false);
  MenuSpeedButton->SetSkinPopupMenu(Menu);
  ToolBar->SetFlat(true);

  // ---- panels ----
  // The built-in "panel" has no caption picture: the caption panels are
  // drawn from the group box's section.
  CheckPanel = Place<TvxSkinPanel>(this, this, 710, 50, 250, 80);
  CheckPanel->SetSkinDataName("groupbox");
  CheckPanel->SetCaptionMode(true);
  CheckPanel->SetCheckedMode(true);
  CheckPanel->SetCaption("Check panel");
  PanelCheck = Place<TvxSkinCheckRadioBox>(this, CheckPanel, 10, 30, 200, 22);
  PanelCheck->SetCaption("Enabled with the panel");
  // The panel is checked only after its child box exists.
  CheckPanel->SetChecked(true);
  RollPanel = Place<TvxSkinPanel>(this, this, 710, 300, 250, 80);
  RollPanel->SetSkinDataName("groupbox");
  RollPanel->SetCaptionMode(true);
  RollPanel->SetRollUpMode(true);
  RollPanel->SetCaption("Rolled up");
  RollPanel->SetRollUpState(true);
  GroupBox = Place<TvxSkinGroupBox>(this, this, 710, 140, 250, 90);
  GroupBox->SetCaption("Group box");
  auto* r1 = Place<TvxSkinCheckRadioBox>(this, GroupBox, 14, 28, 100, 22);
  r1->SetRadio(true);
  r1->SetCaption("First");
  r1->SetChecked(true);
  auto* r2 = Place<TvxSkinCheckRadioBox>(this, GroupBox, 14, 54, 100, 22);
  r2->SetRadio(true);
  r2->SetCaption("Second");
  PaintPanel = Place<TvxSkinPaintPanel>(this, this, 710, 240, 250, 50);
  PaintPanel->OnPanelPaint = [](TCanvas& c, const TRect& r) {
    // A level bar drawn over the panel.
    const TRect bar{r.Left + 8, r.Top + r.Height() / 2 - 5, r.Left + 8 + (r.Width() - 16) * 2 / 3, r.Top + r.Height() / 2 + 5};
    c.Brush().SetStyle(bsSolid);
    c.Brush().SetColor(RGB(90, 160, 90));
    c.FillRect(bar);
  };

  // ---- list and combo boxes ----
  List = Place<TvxSkinListBox>(this, this, 12, 455, 170, 170);
  List->SetImages(Images);
  for (int i = 0; i < 24; ++i) List->Items().Add("List item " + std::to_string(i + 1));
  List->SetItemIndex(2);
  TabList = Place<TvxSkinListBox>(this, this, 195, 455, 200, 100);
  {
    // Tab stops at 70 and 130 line up the tab-separated columns, and the first row is the header.
    TStringList stops;
    stops.Add("70");
    stops.Add("130");
    TabList->SetTabWidths(stops);
  }
  for (const char* row : {"Name\tSize\tKind", "apple\t12\tfruit", "carrot\t7\troot", "basil\t1\therb"})
    TabList->Items().Add(row);
  TabList->SetRowCount(4);
  CaptionList = Place<TvxSkinListBox>(this, this, 710, 390, 250, 140);
  CaptionList->SetSkinDataName("captionlistbox");
  CaptionList->SetCaptionMode(true);
  CaptionList->SetShowCaptionButtons(true);
  CaptionList->SetCaption("Caption list");
  for (const char* item : {"north", "east", "south", "west", "up", "down", "in", "out"})
    CaptionList->Items().Add(item);
  CaptionList->SetItemIndex(0);
  // Each combo gets the same ten fruits; the edit-style one starts with the partial text "ber".
  auto combo = [&](int y) {
    auto* c = Place<TvxSkinComboBox>(this, this, 410, y, 160, 20);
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

  // The OK button has the focus when the form opens.
  SetActiveControl(OkButton);
  // The form, every control on it, the status bar and the hints in the first
  // built-in skin.
  SelectSkin(0);
}

// Indexes outside BuiltinSkins are ignored. The result of SkinForm and its skin data are stored,
// and skinIndex_ later gives the secondary forms the same skin. The button is set down only if it
// is not down already.
void TGalleryForm::SelectSkin(int i) {
  const auto skins = BuiltinSkins();
  if (i < 0 || i >= int(skins.size())) return;
  Velmora = SkinForm(*this, BuiltinSkin(skins[size_t(i)].Name));
  SkinData = Velmora->SkinData();
  skinIndex_ = i;
  if (!SkinButtons[i]->Down()) SkinButtons[i]->SetDown(true);
}

// OfficeForm must only ever hold a TOfficeForm, since it is cast without a check. The form is
// created once with this form as owner, then reused, and its skin is synchronized each time before
// it is shown.
void TGalleryForm::ShowOfficeControls() {
  auto* office = static_cast<TOfficeForm*>(OfficeForm);
  if (!office) {
    office = new TOfficeForm(this);
    OfficeForm = office;
  }
  office->SelectSkin(skinIndex_);
  office->Show();
  office->BringToFront();
}

// Same pattern as ShowOfficeControls, for ViewsForm.
void TGalleryForm::ShowViews() {
  auto* views = static_cast<TViewsForm*>(ViewsForm);
  if (!views) {
    views = new TViewsForm(this);
    ViewsForm = views;
  }
  views->SelectSkin(skinIndex_);
  views->Show();
  views->BringToFront();
}

}  // namespace vx::gallery
