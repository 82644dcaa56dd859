/*
 * The splitter paints itself from a skin splitter definition: ResolveSkinDef follows the skin
 * link, picks the horizontal or vertical name by orientation and copies the definition's rects,
 * points and gripper settings. ChangeSkinData sets the bar's thickness from the skin rect, and
 * Paint builds a stretched strip with a centred gripper, falling back to TSplitter's own painting.
 */
#include "controls/describe_controls.h"
#include "controls/skin_splitter.h"

#include "controls/skin_control.h"
#include "platform/core/exceptions.h"
#include "raster/skin_image.h"
#include "raster/vx_bitmap.h"
#include "skin/vxSkinControlsButtons.h"
#include "skin/vxSkinData.h"

namespace vx {

TvxSkinSplitter::TvxSkinSplitter(TComponent* owner) : TSplitter(owner) { RegisterSkinControlDescribers(); }

void TvxSkinSplitter::SetSkinData(TvxSkinData* value) {
  skinLink_.Set(value);
  ChangeSkinData();
}

void TvxSkinSplitter::FormSkinDataChanged() { skinLink_.FollowForm(*this); }

void TvxSkinSplitter::SetParent(TWinControl* parent) {
  const TComponentCall call(this);
  TSplitter::SetParent(parent);
  // Only a splitter still alive and not being destroyed follows its form's skin data.
  if (call.Alive() && !HasState(csDestroying)) FormSkinDataChanged();
}

void TvxSkinSplitter::SetTransparent(bool v) {
  transparent_ = v;
  if (v) {
    controlStyle_ &= ~csOpaque;
  } else {
    controlStyle_ |= csOpaque;
  }
  Invalidate();
}

void TvxSkinSplitter::Notification(TComponent* component, TOperation operation) {
  TSplitter::Notification(component, operation);
  // Removing the linked skin data clears the definition and picture, so painting falls back.
  if (operation == opRemove && skinLink_.Removed(component)) {
    defIndex_ = -1;
    picture_ = nullptr;
  }
}

void TvxSkinSplitter::ResolveSkinDef() {
  skinLink_.Follow();
  defIndex_ = -1;
  picture_ = nullptr;
  // The default names follow the orientation of the bar.
  if (skinDataName_ == "vsplitter" || skinDataName_ == "hsplitter")
    skinDataName_ = HorizontalBar() ? "hsplitter" : "vsplitter";
  if (!skinData_ || skinData_->Empty) return;
  const int i = skinData_->GetControlIndex(skinDataName_);
  // An index outside the control list leaves the definition unset.
  if (i < 0 || i >= int(skinData_->ControlList.size())) return;
  const auto* d = dynamic_cast<const TvxDataSkinSplitterControl*>(skinData_->ControlList[size_t(i)].get());
  if (!d) return;
  defIndex_ = i;
  picture_ = SkinPictureAt(*skinData_, d->pictureindex);
  skinrect = d->skinrect;
  lefttoppoint = d->lefttoppoint;
  righttoppoint = d->righttoppoint;
  leftbottompoint = d->leftbottompoint;
  stretcheffect = d->stretcheffect;
  gripperrect = d->gripperrect;
  grippertransparent = d->grippertransparent;
  grippertransparentcolor = d->grippertransparentcolor;
}

void TvxSkinSplitter::ChangeSkinData() {
  ResolveSkinDef();
  // No definition or transparent keeps defaultSize_; otherwise a skin rect 6 high makes a
  // horizontal bar 6 high.
  const bool own = defIndex_ == -1 || transparent_;
  if (HorizontalBar()) {
    SetHeight(own ? defaultSize_ : skinrect.Height());
  } else {
    SetWidth(own ? defaultSize_ : skinrect.Width());
  }
  Invalidate();
}

void TvxSkinSplitter::Paint() {
  // A transparent splitter paints nothing.
  if (transparent_ || width_ <= 0 || height_ <= 0) return;
  ResolveSkinDef();
  // Splitters aligned none, client or custom always take TSplitter's painting.
  if (defIndex_ == -1 || !picture_ || align_ == alNone || align_ == alClient || align_ == alCustom ||
      skinrect.IsEmpty()) {
    TSplitter::Paint();
    return;
  }
  try {
    TvxBitmap bmp;
    if (HorizontalBar()) {
      CreateHSkinImage(lefttoppoint.X, skinrect.Width() - righttoppoint.X, bmp, stretcheffect, width_, skinrect,
                       *picture_);
    } else {
      CreateVSkinImage(lefttoppoint.Y, skinrect.Height() - leftbottompoint.Y, bmp, stretcheffect, height_, skinrect,
                       *picture_);
    }
    // An empty strip draws nothing.
    if (bmp.Empty()) return;
    if (!gripperrect.IsEmpty()) {
      TvxBitmap grip;
      PicturePiece(grip, picture_, gripperrect);
      if (grippertransparent) grip.SetTransparentColor(grippertransparentcolor);
      // The gripper is centred: on a 200 by 6 strip a 20 by 4 gripper lands at (90, 1).
      grip.DrawTo(bmp, bmp.Width() / 2 - grip.Width() / 2, bmp.Height() / 2 - grip.Height() / 2);
    }
    bmp.Draw(canvas_, 0, 0);
  } catch (const Exception&) {
  }
}

}  // namespace vx
