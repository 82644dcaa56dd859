/*
 * Draws a framework bevel in two line colours taken from the skin definition named by
 * SkinDataName, falling back to the system highlight and shadow colours. ChangeSkinData looks the
 * definition up and caches its colours, and Paint draws only from that cache, so a skin change
 * reaches the screen through ChangeSkinData's repaint. With DividerMode the shape becomes a
 * two-tone band through the middle. With no skin data of its own the bevel follows its form's, and
 * it looks again whenever its parent changes.
 */
#include "controls/describe_controls.h"
#include "controls/skin_bevel.h"

#include "controls/skin_control.h"
#include "skin/vxSkinControlsButtons.h"
#include "skin/vxSkinData.h"

namespace vx {

TvxSkinBevel::TvxSkinBevel(TComponent* owner) : TBevel(owner) { RegisterSkinControlDescribers(); }

void TvxSkinBevel::SetSkinData(TvxSkinData* value) {
  skinLink_.Set(value);
  ChangeSkinData();
}

void TvxSkinBevel::FormSkinDataChanged() { skinLink_.FollowForm(*this); }

void TvxSkinBevel::SetParent(TWinControl* parent) {
  const TComponentCall call(this);
  TBevel::SetParent(parent);
  // Only if the control outlived the reparenting and is not being destroyed does it take up the
  // skin data of its new form.
  if (call.Alive() && !HasState(csDestroying)) FormSkinDataChanged();
}

void TvxSkinBevel::SetDividerMode(bool v) {
  dividerMode_ = v;
  Invalidate();
}

void TvxSkinBevel::Notification(TComponent* component, TOperation operation) {
  TBevel::Notification(component, operation);
  if (operation == opRemove && skinLink_.Removed(component)) {
    // The removed skin data leaves the cached colours as they were; only the definition index
    // goes.
    defIndex_ = -1;
  }
}

void TvxSkinBevel::ChangeSkinData() {
  // Index -1 (no skin data, or empty skin data) brings back the system colours.
  defIndex_ = skinData_ && !skinData_->Empty ? skinData_->GetControlIndex(skinDataName_) : -1;
  if (defIndex_ == -1) {
    lightColor_ = clBtnHighlight;
    darkColor_ = clBtnShadow;
  } else if (defIndex_ < int(skinData_->ControlList.size())) {
    if (const auto* d = dynamic_cast<const TvxDataSkinBevel*>(skinData_->ControlList[size_t(defIndex_)].get())) {
      lightColor_ = d->lightcolor;
      darkColor_ = d->darkcolor;
    }
  }
  Invalidate();
}

void TvxSkinBevel::SetBounds(int left, int top, int width, int height) {
  if (auto* adj = dynamic_cast<IvxControlAdjuster*>(parent_); adj && adj->AdjustControls()) {
    const TRect a = adj->AdjustArea();
    // Example: an area with Top 10 and Height 40 and a bevel 2 high give top = 10 + 20 - 1 = 29,
    // centring the bevel whatever top was asked for.
    top = a.Top + a.Height() / 2 - height / 2;
  }
  TBevel::SetBounds(left, top, width, height);
}

void TvxSkinBevel::Paint() {
  TCanvas& c = canvas_;
  const int w = width_, h = height_;
  if (HasState(csDesigning) && Shape() == bsSpacer) {
    // At design time a spacer is a dotted frame.
    c.Pen().SetStyle(psDot);
    c.Pen().SetColor(TColor(0xFFD8CE));
    c.Brush().SetStyle(bsClear);
    c.Rectangle(0, 0, w, h);
    c.Pen().SetStyle(psSolid);
    c.Brush().SetStyle(bsSolid);
    return;
  }
  // Lowered swaps the pair, so the dark colour draws the left and top edges.
  TColor color1 = Style() == bsLowered ? darkColor_ : lightColor_;
  TColor color2 = Style() == bsLowered ? lightColor_ : darkColor_;
  c.Pen().SetWidth(1);
  c.Pen().SetStyle(psSolid);
  // color1 draws the left and top edges and color2 the right and bottom; callers change these two
  // captured variables between calls.
  auto bevelRect = [&](const TRect& r) {
    c.Pen().SetColor(color1);
    const TPoint first[] = {{r.Left, r.Bottom}, {r.Left, r.Top}, {r.Right, r.Top}};
    c.Polyline(first);
    c.Pen().SetColor(color2);
    const TPoint second[] = {{r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}};
    c.Polyline(second);
  };
  auto line = [&](TColor col, int x1, int y1, int x2, int y2) {
    c.Pen().SetColor(col);
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
  };
  if (dividerMode_) {
    switch (Shape()) {
      case bsTopLine:
      // Example: with h = 10 the band is the rect from y 4 to y 5, light above and dark below for
      // a raised bevel.
      case bsBottomLine: bevelRect({2, h / 2 - 1, w - 2, h / 2}); break;
      case bsBox:
      case bsFrame:
      case bsLeftLine:
      case bsRightLine: bevelRect({w / 2 - 1, 2, w / 2, h - 2}); break;
      case bsSpacer: break;
    }
    return;
  }
  switch (Shape()) {
    case bsBox: bevelRect({0, 0, w - 1, h - 1}); break;
    case bsFrame: {
      // The inner rect is drawn with the colours swapped, then the outer rect, offset by one
      // pixel, entirely in the original first colour.
      const TColor first = color1;
      std::swap(color1, color2);
      bevelRect({1, 1, w - 1, h - 1});
      color1 = color2 = first;
      bevelRect({0, 0, w - 2, h - 2});
      break;
    }
    case bsTopLine:
      line(color1, 0, 0, w, 0);
      line(color2, 0, 1, w, 1);
      break;
    case bsBottomLine:
      // Bottom and right lines sit on the last two rows or columns, at h - 2 and h - 1 (or w - 2
      // and w - 1).
      line(color1, 0, h - 2, w, h - 2);
      line(color2, 0, h - 1, w, h - 1);
      break;
    case bsLeftLine:
      line(color1, 0, 0, 0, h);
      line(color2, 1, 0, 1, h);
      break;
    case bsRightLine:
      line(color1, w - 2, 0, w - 2, h);
      line(color2, w - 1, 0, w - 1, h);
      break;
    case bsSpacer: break;
  }
}

}  // namespace vx
