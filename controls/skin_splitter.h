// TvxSkinSplitter: the framework splitter with a bar drawn as a three-slice
// picture of a "splitter" definition and a gripper centred on it.
#pragma once

#include <string>

#include "controls/skin_link.h"
#include "platform/framework/extctrls.h"
#include "raster/raster_types.h"
#include "skin/vxSkinAware.h"

namespace vx {

class TvxSkinData;
class TvxBitmap;

class TvxSkinSplitter : public TSplitter, public IvxSkinAware {
 public:
  explicit TvxSkinSplitter(TComponent* owner);
  std::string ClassName() const override { return "TvxSkinSplitter"; }

  // The skin data in effect: the control's own, or else its form's.
  TvxSkinData* SkinData() const override { return skinData_; }
  // Stores the reference and applies the skin at once; null: the control
  // follows its form's skin data (see skin_link.h).
  void SetSkinData(TvxSkinData* value);
  bool FollowsFormSkin() const override { return !skinLink_.Own(); }
  void FormSkinDataChanged() override;
  void SetParent(TWinControl* parent) override;
  // "vsplitter" or "hsplitter" follow the alignment (top and bottom bars are
  // horizontal); any other name is kept as it is.
  const std::string& SkinDataName() const { return skinDataName_; }
  void SetSkinDataName(const std::string& v) { skinDataName_ = v; }
  // Nothing is painted; the splitter is not opaque.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  // Thickness without a definition and when transparent.
  int DefaultSize() const { return defaultSize_; }
  void SetDefaultSize(int v) { defaultSize_ = v; }
  int DefIndex() const { return defIndex_; }

  void BeforeChangeSkinData() override { defIndex_ = -1; }
  // Looks the definition up and sets the thickness: the definition's, or
  // DefaultSize without one or when transparent.
  void ChangeSkinData() override;
  void ResolveSkinDef();

 protected:
  void Paint() override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  bool HorizontalBar() const { return align_ == alTop || align_ == alBottom; }

  TvxSkinData* skinData_ = nullptr;
  TvxSkinLink skinLink_{*this, skinData_};
  std::string skinDataName_ = "vsplitter";
  bool transparent_ = false;
  int defaultSize_ = 10;
  int defIndex_ = -1;
  // Definition values.
  const TvxBitmap* picture_ = nullptr;
  TRect skinrect, gripperrect;
  TPoint lefttoppoint, righttoppoint, leftbottompoint;
  bool stretcheffect = false, grippertransparent = false;
  TColor grippertransparentcolor = 0;
};

}  // namespace vx
