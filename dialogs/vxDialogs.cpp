#include "dialogs/vxDialogs.h"

#include "skin/vxSkinData.h"

namespace vx {

TvxSkinCommonDialog::~TvxSkinCommonDialog() {
  if (skinData_) skinData_->RemoveFreeNotification(this);
}

void TvxSkinCommonDialog::SetSkinData(TvxSkinData* value) {
  if (skinData_) skinData_->RemoveFreeNotification(this);
  skinData_ = value;
  if (value) value->FreeNotification(this);
}

void TvxSkinCommonDialog::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == TOperation::opRemove && component == skinData_) skinData_ = nullptr;
}

}  // namespace vx
