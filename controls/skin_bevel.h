// TvxSkinBevel: the framework bevel drawn in the two line colours of a
// "bevel" definition, with a divider mode.
#pragma once

#include <string>

#include "controls/skin_link.h"
#include "platform/framework/extctrls.h"
#include "skin/vxSkinAware.h"

namespace vx {

class TvxSkinData;

class TvxSkinBevel : public TBevel, public IvxSkinAware {
 public:
  explicit TvxSkinBevel(TComponent* owner);
  std::string ClassName() const override { return "TvxSkinBevel"; }

  // The skin data in effect: the control's own, or else its form's.
  TvxSkinData* SkinData() const override { return skinData_; }
  // Null: the control follows its form's skin data (see skin_link.h).
  void SetSkinData(TvxSkinData* value);
  bool FollowsFormSkin() const override { return !skinLink_.Own(); }
  void FormSkinDataChanged() override;
  void SetParent(TWinControl* parent) override;
  const std::string& SkinDataName() const { return skinDataName_; }
  void SetSkinDataName(const std::string& v) { skinDataName_ = v; }
  // Two lines through the middle instead of the shape.
  bool DividerMode() const { return dividerMode_; }
  void SetDividerMode(bool v);
  TColor LightColor() const { return lightColor_; }
  TColor DarkColor() const { return darkColor_; }
  int DefIndex() const { return defIndex_; }

  void BeforeChangeSkinData() override { defIndex_ = -1; }
  // Without a definition the system colours; a "bevel" definition's colours;
  // a definition of another kind leaves them.
  void ChangeSkinData() override;
  // Inside an adjusting container the bevel is centred vertically.
  void SetBounds(int left, int top, int width, int height) override;

 protected:
  void Paint() override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TvxSkinData* skinData_ = nullptr;
  TvxSkinLink skinLink_{*this, skinData_};
  std::string skinDataName_ = "bevel";
  bool dividerMode_ = false;
  TColor lightColor_ = clBtnHighlight;
  TColor darkColor_ = clBtnShadow;
  int defIndex_ = -1;
};

}  // namespace vx
