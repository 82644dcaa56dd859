#include "examples/controls/gallery_form.h"

#include <vector>

#include "controls/skin_bevel.h"
#include "controls/skin_button.h"
#include "controls/skin_checkradio.h"
#include "controls/skin_label.h"
#include "controls/skin_menubutton.h"
#include "controls/skin_scrollbar.h"
#include "controls/skin_splitter.h"
#include "controls/skin_textlabel.h"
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
  SetBounds(40, 30, 720, 520);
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

  SetActiveControl(OkButton);
}

void TGalleryForm::SelectSkin(int i) {
  if (i < 0 || i >= Skins->Skins()->Count()) return;
  if (!SkinData->SkinList()) SkinData->SetSkinList(Skins);
  SkinData->SetSkinIndex(i);
  if (SkinData->SkinIndex() == i && !SkinButtons[i]->Down()) SkinButtons[i]->SetDown(true);
}

}  // namespace vx::gallery
