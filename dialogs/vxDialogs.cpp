/*
 * Implements the shared skin-data link of the dialog components and the skinned message box.
 * SetSkinData registers a free notification on the linked skin data, and Notification clears the
 * pointer when that component is removed, so SkinData never hands out a freed object. ShowMessage
 * builds its window, label and button in code on each call, sizes the window from the label's
 * wrapped height and runs it modally.
 */
#include "dialogs/vxDialogs.h"

#include <algorithm>
#include <memory>

#include "controls/skin_button.h"
#include "controls/skin_textlabel.h"
#include "form/velmora.h"
#include "platform/framework/application.h"
#include "skin/vxResStrData.h"
#include "skin/vxSkinData.h"

namespace vx {

// Unregisters so the skin data does not notify a dialog that no longer exists.
TvxSkinCommonDialog::~TvxSkinCommonDialog() {
  if (skinData_) skinData_->RemoveFreeNotification(this);
}

// The old link's notification is removed before the new one is added; null just clears the link.
void TvxSkinCommonDialog::SetSkinData(TvxSkinData* value) {
  if (skinData_) skinData_->RemoveFreeNotification(this);
  skinData_ = value;
  if (value) value->FreeNotification(this);
}

void TvxSkinCommonDialog::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == TOperation::opRemove && component == skinData_) skinData_ = nullptr;
}

// Layout example: the label is 380 - 2*16 = 348 wide; if it wraps to 40 pixels, the button's top
// is 16 + 40 + 16 = 72, its left (380 - 80) / 2 = 150, and the client height 72 + button height +
// 16.
int TvxSkinMessage::ShowMessage(const std::string& text, const std::string& caption) {
  const TComponentCall call(this);
  auto form = std::make_unique<TForm>(nullptr);
  TWeakRef<TForm> alive = form.get();
  form->SetPosition(poScreenCenter);
  form->SetBorderStyle(bsSingle);
  form->SetCaption(caption.empty() && Application ? Application->Title() : caption);
  auto* velmora = new TvxVelmora(form.get());
  velmora->SetBorderIcons(biSystemMenu);
  velmora->SetAlphaBlend(alphaBlend_);
  velmora->SetAlphaBlendValue(alphaBlendValue_);
  velmora->SetSkinData(SkinData());
  velmora->SetMenusSkinData(SkinData());

  constexpr int kWidth = 380, kMargin = 16, kButtonW = 80;
  auto* label = new TvxSkinStdLabel(form.get());
  label->SetParent(form.get());
  label->SetSkinDataName(messageLabelSkinDataName_);
  label->SetWordWrap(true);
  label->SetAutoSize(true);
  label->SetBounds(kMargin, kMargin, kWidth - 2 * kMargin, 16);
  label->SetCaption(text);
  label->SetSkinData(SkinData());

  auto* ok = new TvxSkinButton(form.get());
  ok->SetParent(form.get());
  ok->SetSkinDataName(buttonSkinDataName_);
  const TvxResourceStrData* strings = SkinData() ? SkinData()->ResourceStrData() : nullptr;
  const std::string okText = strings ? strings->GetResStr("MSG_BTN_OK") : std::string();
  ok->SetCaption(okText.empty() ? "OK" : okText);
  ok->SetCanFocused(true);
  ok->SetDefault(true);
  ok->SetCancel(true);
  ok->SetModalResult(mrOk);
  ok->SetSkinData(SkinData());
  // The floor of 16 keeps the button below the label when the text is empty or the label comes out
  // shorter.
  const int top = label->Top() + std::max(label->Height(), 16) + kMargin;
  ok->SetBounds((kWidth - kButtonW) / 2, top, kButtonW, ok->Height());
  form->SetClientWidth(kWidth);
  form->SetClientHeight(top + ok->Height() + kMargin);
  form->SetActiveControl(ok);
  const int result = form->ShowModal();
  // The form was freed during the modal run, so ownership is dropped to keep the unique_ptr from
  // deleting it a second time.
  if (!alive) form.release();  // freed while it ran
  return result == mrOk ? mrOk : mrCancel;
}

}  // namespace vx
