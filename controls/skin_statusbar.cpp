// TvxSkinStatusBar: the grip area, its drawing and hit testing.
#include "controls/skin_statusbar.h"

#include <algorithm>

#include "platform/gfx/dc.h"
#include "raster/vx_bitmap.h"
#include "skin/vxSkinData.h"

namespace vx {

// The panel defaults for a status bar: the "statusbar" section, 21 pixels high, no border, drawn
// as one picture instead of by parts, and docked at the bottom of its parent.
TvxSkinStatusBar::TvxSkinStatusBar(TComponent* owner) : TvxSkinPanel(owner) {
  skinDataName_ = "statusbar";
  height_ = 21;
  SetBorderStyle(TvxSkinBorderStyle::bvNone);
  SetPaintByParts(false);
  SetAlign(alBottom);
}

void TvxSkinStatusBar::SetSizeGrip(bool v) {
  sizeGrip_ = v;
  Invalidate();
  Realign();
}

void TvxSkinStatusBar::SetGripVisible(bool v) {
  gripVisible_ = v;
  Invalidate();
  Realign();
}

void TvxSkinStatusBar::SetSkinData(TvxSkinData* value) {
  TvxSkinPanel::SetSkinData(value);
  if (HasState(csDestroying)) return;
  // The loop walks a copy of the child list, so changes to controls_ while the skin is passed on
  // do not disturb it.
  std::vector<TControl*> children(controls_.begin(), controls_.end());
  for (TControl* c : children) PassSkinData(c, value);
}

// Resolves the definition first, so a gripper rectangle from the current skin decides the width.
// Without one the grip is a square as wide as the panel's adjusted client area is high, clamped at
// 0. This calls the panel's AdjustClientRect and not this class's, which would call back here.
int TvxSkinStatusBar::GripWidth() {
  ResolveSkinDef();
  if (defIndex_ != -1 && !gripperrect.IsEmpty()) return gripperrect.Width();
  TRect r = ClientRect();
  TvxSkinPanel::AdjustClientRect(r);
  return std::max(0, r.Height());
}

void TvxSkinStatusBar::AdjustClientRect(TRect& r) {
  TvxSkinPanel::AdjustClientRect(r);
  if (GripShown()) r.Right -= GripWidth();
}

TRect TvxSkinStatusBar::GripRect() {
  if (!GripShown()) return {};
  TRect r = ClientRect();
  AdjustClientRect(r);
  if (defIndex_ != -1 && !gripperrect.IsEmpty())
    return {r.Right, r.Bottom - gripperrect.Height(), r.Right + gripperrect.Width(), r.Bottom};
  const int s = r.Height();
  return {r.Right, r.Bottom - s, r.Right + s, r.Bottom};
}

void TvxSkinStatusBar::DrawGrip(TvxBitmap& bmp) {
  const TRect g = GripRect();
  if (g.IsEmpty()) return;
  const TvxSkinData* sd = LoadedSkin();
  if (defIndex_ != -1 && !gripperrect.IsEmpty()) {
    TvxBitmap piece;
    PicturePiece(piece, geo_.SkinPicture, gripperrect);
    if (piece.Empty()) return;
    if (grippertransparent) piece.SetTransparentColor(grippertransparentcolor);
    piece.DrawTo(bmp, g.Left, g.Top);
    return;
  }
  const bool skinned = defIndex_ != -1 && sd;
  const TColor shadow = skinned ? sd->SkinColors.cbtnshadow : TColor(clBtnShadow);
  const TColor light = skinned ? sd->SkinColors.cbtnhighlight : TColor(clBtnHighlight);
  TCanvas& c = bmp.Canvas();
  c.Pen().SetStyle(psSolid);
  c.Pen().SetWidth(1);
  const int right = g.Right - 1, bottom = g.Bottom - 1;
  // Each pass draws a shadow diagonal from the bottom edge to the right edge and a highlight one
  // pixel further in, 3 pixels apart. For a grip 17 wide at Left 0, right is 16, so k runs 3, 6,
  // 9, 12 (12+2 ≤ 16) and stops at 15: four pairs.
  for (int k = 3; g.Left + k + 2 <= right; k += 3) {
    c.Pen().SetColor(shadow);
    c.MoveTo(g.Left + k, bottom);
    c.LineTo(right, g.Top + k);
    c.Pen().SetColor(light);
    c.MoveTo(g.Left + k + 1, bottom);
    c.LineTo(right, g.Top + k + 1);
  }
}

void TvxSkinStatusBar::DrawDefaultImage(TvxBitmap& bmp) {
  TvxSkinPanel::DrawDefaultImage(bmp);
  DrawGrip(bmp);
}

void TvxSkinStatusBar::DrawSkinImage(TvxBitmap& bmp) {
  TvxSkinPanel::DrawSkinImage(bmp);
  DrawGrip(bmp);
}

void TvxSkinStatusBar::WndProc(TMessage& m) {
  if (m.Msg == WM_NCHITTEST && HandleAllocated()) {
    TPoint p = LParamToPoint(m.LParam);
    ::vx::ScreenToClient(Handle(), &p);
    if (!ClientRect().Contains(p)) {
      TvxSkinPanel::WndProc(m);
      return;
    }
    // The grip sizes the form (the framework hands the press to the form).
    m.Result = GripShown() && !Designing() && GripRect().Contains(p) ? HTBOTTOMRIGHT : HTCLIENT;
    return;
  }
  TvxSkinPanel::WndProc(m);
}

}  // namespace vx
