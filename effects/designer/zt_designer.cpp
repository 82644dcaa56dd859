/*
 * Builds and runs a modal editor form for one TztAnimation. The constructor lays out skinned
 * labels, lists, buttons and a preview box, wires their change events and paints two fixed preview
 * pictures. ShowDesigner creates the form, binds the animation, fills the effect list and loads
 * the animation's values with loading_ set, so the change handlers write nothing back during the
 * load. It then shows the form modally and frees it. After that, each list or picture change is
 * written to the animation at once. Execute plays the effect on the preview box, and the animation
 * is watched through free notification so a freed one is dropped.
 */
#include "effects/designer/zt_designer.h"

#include <string>

#include "controls/skin_button.h"
#include "controls/skin_combobox.h"
#include "controls/skin_panel.h"
#include "controls/skin_textlabel.h"
#include "effects/designer/open_picture_dialog.h"
#include "effects/zt_ani.h"
#include "effects/zt_bitmap.h"
#include "effects/zt_effect.h"
#include "form/velmora.h"
#include "platform/core/sysutils.h"
#include "platform/framework/extctrls.h"
#include "skin/vxSkinData.h"

namespace vx {

namespace {

// Creates a control owned by the form, sets its parent and bounds, and passes the skin only to
// types that have SetSkinData; the requires-expression is checked at compile time, so types
// without it still compile.
template <class T>
T* Place(TCustomForm* form, TWinControl* parent, int x, int y, int w, int h, TvxSkinData* skin) {
  auto* c = new T(form);
  c->SetParent(parent);
  c->SetBounds(x, y, w, h);
  if constexpr (requires { c->SetSkinData(skin); }) c->SetSkinData(skin);
  return c;
}

TvxSkinStdLabel* AddLabel(TCustomForm* form, TWinControl* parent, int x, int y, int w, int h, TvxSkinData* skin,
                          const char* caption) {
  auto* l = Place<TvxSkinStdLabel>(form, parent, x, y, w, h, skin);
  l->SetCaption(caption);
  return l;
}

TvxSkinComboBox* AddList(TCustomForm* form, TWinControl* parent, int x, int y, int w, int h, TvxSkinData* skin,
                         int tabOrder) {
  auto* c = Place<TvxSkinComboBox>(form, parent, x, y, w, h, skin);
  c->SetStyle(bscbFixedStyle);
  c->SetTabOrder(tabOrder);
  return c;
}

// The text of the selected entry; "" without a selection.
std::string SelectedText(TvxSkinComboBox* c) {
  const int i = c->ItemIndex();
  // The bounds check also covers an ItemIndex at or past Count, which yields "" just as -1 does.
  return i >= 0 && i < c->Items().Count() ? c->Items().Get(i) : std::string();
}

// Selects the entry equal to text (none when it is not there).
void SelectEntry(TvxSkinComboBox* c, const std::string& text) {
  const int i = c->Items().IndexOf(text);
  c->SetItemIndex(i);
  // IndexOf gives -1 for an absent value; setting -1 deselects, and the text is cleared so the
  // edit part shows no leftover value.
  if (i < 0) c->SetText("");
}

// The selected entry as a number; false without a selection.
bool SelectedNumber(TvxSkinComboBox* c, int& value) {
  const std::string s = SelectedText(c);
  // An empty or non-numeric entry fails TryStrToInt, so the caller leaves its setting unchanged.
  return !s.empty() && TryStrToInt(s, value);
}

// A picture of the preview box: a letter in bold blue or yellow Arial,
// centred within 10 pixels of a black outline.
std::unique_ptr<TztBitmap> MakePicture(TBitmap& bmp, TColor fill, TColor ink, const char* letter) {
  // The same scratch bitmap serves both pictures; each call refills its whole surface first, so
  // nothing of the earlier picture remains.
  const int w = TztSkinAnimationDesignerForm::kPreviewWidth, h = TztSkinAnimationDesignerForm::kPreviewHeight;
  TCanvas& c = bmp.Canvas();
  c.Brush().SetColor(fill);
  c.FillRect(TRect(0, 0, w, h));
  c.Pen().SetColor(clBlack);
  c.Pen().SetWidth(1);
  c.Rectangle(0, 0, w, h);
  c.Font().SetName("Arial");
  c.Font().SetHeight(100);
  c.Font().SetStyle({fsBold});
  c.Font().SetColor(ink);
  const TRect area(10, 10, w - 10, h - 10);
  const int tw = c.TextWidth(letter), th = c.TextHeight(letter);
  // Centring in the inset area, for example a letter 60 pixels wide: 10 + (145 - 60) / 2 = 52.
  c.TextOut(area.Left + (area.Width() - tw) / 2, area.Top + (area.Height() - th) / 2, letter);
  auto picture = std::make_unique<TztBitmap>(w, h);
  // The canvas surface is copied into a new TztBitmap with full alpha, so the returned picture
  // does not depend on bmp afterwards.
  picture->Assign(*bmp.Surface());
  picture->SetAlpha(255);
  return picture;
}

}  // namespace

TztSkinAnimationDesignerForm::TztSkinAnimationDesignerForm(TComponent* owner, TvxSkinData* SkinData)
    : TForm(owner) {
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetBounds(0, 0, 400, 350);
  SetCaption("Animation editor");

  Velmora = new TvxVelmora(this);
  Velmora->SetClientWidth(ClientWidth());
  Velmora->SetClientHeight(ClientHeight());
  Velmora->SetBorderIcons(0);
  Velmora->SetSkinData(SkinData);

  AnimationLabel = AddLabel(this, this, 8, 8, 49, 13, SkinData, "Animation:");
  EffectList = AddList(this, this, 8, 26, 375, 21, SkinData, 0);
  EffectList->SetDropDownCount(14);
  // Only the effect is written for this list; the other lists go through SettingChanged, which
  // writes every setting.
  EffectList->OnChange = [this](TObject*) { EffectChanged(); };

  PreviewGroup = Place<TvxSkinGroupBox>(this, this, 8, 58, 181, 225, SkinData);
  PreviewGroup->SetCaption("Preview:");
  PreviewGroup->SetTransparentMode(true);
  PreviewGroup->SetTabOrder(1);
  PreviewBox = Place<TPaintBox>(this, PreviewGroup, 8, 18, kPreviewWidth, kPreviewHeight, SkinData);
  PreviewBox->OnPaint = [this](TObject*) {
    // Picture A is drawn only when the canvas has a handle, so an idle preview shows picture A.
    if (HDC dc = PreviewBox->Canvas().Handle()) pictureA_->Draw(dc, 0, 0);
  };
  ExecuteButton = Place<TvxSkinButton>(this, PreviewGroup, 53, 180, 75, 25, SkinData);
  ExecuteButton->SetCaption("Execute");
  ExecuteButton->SetTabOrder(0);
  ExecuteButton->OnClick = [this](TObject*) { Preview(); };

  SettingsGroup = Place<TvxSkinGroupBox>(this, this, 194, 58, 189, 225, SkinData);
  SettingsGroup->SetCaption("Settings:");
  SettingsGroup->SetTransparentMode(true);
  SettingsGroup->SetTabOrder(2);
  TWinControl* s = SettingsGroup;
  AddLabel(this, s, 10, 18, 48, 13, SkinData, "Time (ms):");
  TimeList = AddList(this, s, 10, 34, 169, 22, SkinData, 1);
  // This gives 98 entries, from 150 to 5000 in steps of 50. A stored time such as 400, or one
  // outside this range, is loaded with no selection.
  for (int t = 150; t <= 5000; t += 50) TimeList->Items().Add(std::to_string(t));
  TimeList->SetItemIndex(TimeList->Items().IndexOf("650"));
  AddLabel(this, s, 10, 62, 45, 13, SkinData, "Rotation:");
  RotationList = AddList(this, s, 10, 78, 169, 21, SkinData, 0);
  // ApplySettings and LoadFromAnimation cast the entry index straight to TztRotation, so this
  // order must follow that enum.
  for (const char* r : {"Default", "Rotate 90", "Rotate 180", "Rotate 270"}) RotationList->Items().Add(r);
  AddLabel(this, s, 10, 106, 53, 13, SkinData, "Resolution:");
  ResolutionList = AddList(this, s, 10, 122, 83, 22, SkinData, 2);
  AddLabel(this, s, 106, 106, 51, 13, SkinData, "Tile Count:");
  TileCountList = AddList(this, s, 106, 122, 73, 22, SkinData, 3);
  // Both lists offer 1 to 20, but SetResolution clamps to 1..10. Picking 15 stores 10, and the
  // next load selects 10.
  for (int i = 1; i <= 20; ++i) {
    ResolutionList->Items().Add(std::to_string(i));
    TileCountList->Items().Add(std::to_string(i));
  }
  ResolutionList->SetItemIndex(0);
  TileCountList->SetItemIndex(0);
  AddLabel(this, s, 10, 152, 48, 13, SkinData, "Bitmap :");
  BrowseButton = Place<TvxSkinButton>(this, s, 10, 174, 65, 22, SkinData);
  BrowseButton->SetCaption("Browse...");
  BrowseButton->OnClick = [this](TObject*) { OpenPicture(); };
  BitmapImage = Place<TImage>(this, s, 77, 152, 100, 62, SkinData);
  BitmapImage->SetStretch(true);
  // Every settings list and the picture share one handler, which returns while loading and
  // otherwise applies all settings.
  for (TvxSkinComboBox* c : {TimeList, RotationList, ResolutionList, TileCountList})
    c->OnChange = [this](TObject*) { SettingChanged(); };
  BitmapImage->OnChange = [this](TObject*) { SettingChanged(); };

  CloseButton = Place<TvxSkinButton>(this, this, 159, 290, 75, 25, SkinData);
  CloseButton->SetCaption("Close");
  CloseButton->SetModalResult(mrOk);
  // Escape closes as Close does (every change is already kept).
  CloseButton->SetCancel(true);
  CloseButton->SetTabOrder(3);

  PictureDialog = new TvxSkinOpenPictureDialog(this);
  PictureDialog->SetFilter("*.bmp|*.bmp");
  PictureDialog->SetStretchPicture(true);
  PictureDialog->SetSkinData(SkinData);
  PictureDialog->SetCtrlSkinData(SkinData);
  PictureDialog->SetToolButtonsTransparent(true);

  // Builds the pictures before the preview box can paint, because its OnPaint dereferences
  // pictureA_.
  MakePictures();
}

TztSkinAnimationDesignerForm::~TztSkinAnimationDesignerForm() {
  // The pictures belong to the dialog; the animation keeps no copy of them.
  if (animation_) {
    animation_->SetBeforeImage(nullptr);
    animation_->SetAfterImage(nullptr);
    // Unregisters so the animation holds no notification link to a destroyed form.
    animation_->RemoveFreeNotification(this);
  }
}

void TztSkinAnimationDesignerForm::MakePictures() {
  TBitmap bmp(kPreviewWidth, kPreviewHeight);
  pictureA_ = MakePicture(bmp, clWhite, RGB(0, 0, 255), "A");
  pictureB_ = MakePicture(bmp, RGB(0, 0, 255), RGB(255, 255, 0), "B");
}

void TztSkinAnimationDesignerForm::SetAnimation(TztAnimation* a) {
  // Setting the same animation again returns early, so it is not registered for free notification
  // twice.
  if (a == animation_) return;
  if (animation_) animation_->RemoveFreeNotification(this);
  animation_ = a;
  if (a) a->FreeNotification(this);
}

void TztSkinAnimationDesignerForm::Notification(TComponent* component, TOperation operation) {
  TForm::Notification(component, operation);
  // Clearing the pointer turns every handler into a no-op, since each one checks animation_ first.
  if (operation == opRemove && component == animation_) animation_ = nullptr;
}

void TztSkinAnimationDesignerForm::FillEffectList() {
  EffectList->Items().BeginUpdate();
  EffectList->Items().Clear();
  // BeginUpdate and EndUpdate batch the refill, which consists of the random and bitmap names
  // followed by every registry entry.
  for (const std::string& name : EffectNames()) EffectList->Items().Add(name);
  EffectList->Items().EndUpdate();
}

void TztSkinAnimationDesignerForm::LoadFromAnimation() {
  if (!animation_) return;
  // Declared before loading_ is set, it resets the flag on every exit, exceptions included.
  // Selection changes made here fire OnChange, and the handlers return early while the flag is
  // set.
  struct LoadingScope {
    bool& flag;
    ~LoadingScope() { flag = false; }
  } scope{loading_};
  loading_ = true;
  std::string effect = animation_->Effect();
  if (EffectList->Items().IndexOf(effect) < 0 && effect != kRandomEffectName && effect != kBitmapEffectName) {
    // Another letter case or a name without its group prefix plays the entry
    // the registry finds for it: show that entry.
    if (const TztProcItem* item = FindEffectProc(effect)) effect = item->DisplayName;
  }
  SelectEntry(EffectList, effect);
  SelectEntry(TimeList, std::to_string(animation_->Time()));
  SelectEntry(ResolutionList, std::to_string(animation_->Resolution()));
  SelectEntry(TileCountList, std::to_string(animation_->TileCount()));
  RotationList->SetItemIndex(int(animation_->Rotation()));
  // This assignment can fire the image's OnChange, which loading_ keeps from writing back.
  BitmapImage->Picture().Assign(&animation_->Bitmap());
}

void TztSkinAnimationDesignerForm::EffectChanged() {
  if (loading_ || !animation_) return;
  const std::string effect = SelectedText(EffectList);
  if (!effect.empty()) animation_->SetEffect(effect);
}

void TztSkinAnimationDesignerForm::SettingChanged() {
  if (loading_) return;
  ApplySettings();
}

void TztSkinAnimationDesignerForm::ApplySettings() {
  if (!animation_) return;
  // A list without a selection (a value the list does not offer) keeps its setting.
  const std::string effect = SelectedText(EffectList);
  if (!effect.empty()) animation_->SetEffect(effect);
  int v = 0;
  if (SelectedNumber(TimeList, v)) animation_->SetTime(v);
  if (RotationList->ItemIndex() >= 0) animation_->SetRotation(TztRotation(RotationList->ItemIndex()));
  if (SelectedNumber(ResolutionList, v)) animation_->SetResolution(v);
  if (SelectedNumber(TileCountList, v)) animation_->SetTileCount(v);
  // The bitmap is always written, so an empty picture empties the animation's bitmap.
  animation_->SetBitmap(&BitmapImage->Picture().Bitmap());
}

void TztSkinAnimationDesignerForm::Preview() {
  if (!animation_) return;
  TComponentCall call(this);
  // ExecuteOn keeps messages flowing while it plays, so the button may be freed meanwhile; the
  // weak reference lets Enable re-enable it only if it still exists.
  TWeakRef<TvxSkinButton> button(ExecuteButton);
  struct Enable {
    TWeakRef<TvxSkinButton>& button;
    ~Enable() {
      if (TvxSkinButton* b = button.get()) b->SetEnabled(true);
    }
  } enable{button};
  ExecuteButton->SetEnabled(false);
  // Without a lock, ExecuteOn plays only when an after image is set, so both images are given for
  // each run.
  animation_->SetBeforeImage(pictureA_.get());
  animation_->SetAfterImage(pictureB_.get());
  animation_->ExecuteOn(PreviewBox->Canvas(), 0, 0);
}

void TztSkinAnimationDesignerForm::OpenPicture() {
  TComponentCall call(this);
  // Returns on cancel, or when call.Alive() reports false after the modal dialog.
  if (!PictureDialog->Execute() || !call.Alive()) return;
  // The picture's change applies the settings.
  BitmapImage->Picture().LoadFromFile(PictureDialog->FileName());
  BitmapImage->Invalidate();
}

// ---- TztAnimation::ShowDesigner ------------------------------------------------------------

void TztAnimation::ShowDesigner(TvxSkinData* SkinData) {
  // The form is owned by Application; the weak reference lets FreeDialog free it on every exit,
  // exceptions included, and only if it still exists.
  auto* dialog = new TztSkinAnimationDesignerForm(Application, SkinData);
  TWeakRef<TztSkinAnimationDesignerForm> alive(dialog);
  struct FreeDialog {
    TWeakRef<TztSkinAnimationDesignerForm>& dialog;
    ~FreeDialog() {
      if (TztSkinAnimationDesignerForm* d = dialog.get()) d->Free();
    }
  } freeDialog{alive};
  // This order is required: LoadFromAnimation returns when no animation is set, and SelectEntry
  // can only find an effect after the list has been filled.
  dialog->SetAnimation(this);
  dialog->SetCaption("Animation editor");
  dialog->FillEffectList();
  dialog->LoadFromAnimation();
  dialog->ShowModal();
}

}  // namespace vx
