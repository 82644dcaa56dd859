// TvxSkinUpDown: halves, pointer and painting.
#include "controls/skin_updown.h"

#include "raster/skin_draw.h"
#include "raster/vx_bitmap.h"
#include "skin/vxSkinControlsButtons.h"

namespace vx {

TvxSkinUpDown::TvxSkinUpDown(TComponent* owner) : TvxSkinCustomControl(owner) {
  width_ = 15;
  height_ = 30;
  skinDataName_ = "vupdown";
  tabStop_ = false;
  controlStyle_ = (controlStyle_ | csOpaque | csCaptureMouse) & ~(csClickEvents | csSetCaption);
}

void TvxSkinUpDown::SetKind(TScrollBarKind v) {
  if (v == kind_) return;
  kind_ = v;
  if (skinDataName_ == "vupdown" || skinDataName_ == "hupdown")
    skinDataName_ = v == sbVertical ? "vupdown" : "hupdown";
  Invalidate();
}

void TvxSkinUpDown::SetUseSkinSize(bool v) {
  if (v == useSkinSize_) return;
  useSkinSize_ = v;
  if (LoadedSkin()) ChangeSkinData();
}

void TvxSkinUpDown::ResolveSkinDef() {
  TvxSkinCustomControl::ResolveSkinDef();
  if (defIndex_ == -1) return;
  const auto* d = dynamic_cast<const TvxDataSkinUpDownControl*>(Definition());
  if (!d) {
    SetDefIndex(-1);  // another kind of definition: the plain look
    return;
  }
  rects_[kUpButton][0] = d->upbuttonrect;
  rects_[kUpButton][1] = d->activeupbuttonrect;
  rects_[kUpButton][2] = d->downupbuttonrect;
  rects_[kDownButton][0] = d->downbuttonrect;
  rects_[kDownButton][1] = d->activedownbuttonrect;
  rects_[kDownButton][2] = d->downdownbuttonrect;
}

void TvxSkinUpDown::FitSizeToSkin(int& w, int& h) {
  if (!useSkinSize_ || defIndex_ == -1) return;
  const TRect& up = rects_[kUpButton][0];
  if (up.IsEmpty()) return;
  if (kind_ == sbVertical) w = up.Width();
  else h = up.Height();
}

TRect TvxSkinUpDown::ButtonRect(int button) const {
  if (kind_ == sbVertical) {
    const int half = height_ / 2;
    return button == kUpButton ? TRect{0, 0, width_, half} : TRect{0, half, width_, height_};
  }
  const int half = width_ / 2;
  return button == kUpButton ? TRect{half, 0, width_, height_} : TRect{0, 0, half, height_};
}

int TvxSkinUpDown::ButtonAt(int x, int y) const {
  for (int b : {kUpButton, kDownButton}) {
    if (ButtonRect(b).Contains({x, y})) return b;
  }
  return -1;
}

void TvxSkinUpDown::SetHot(int button) {
  if (button == hot_) return;
  hot_ = button;
  Invalidate();
}

// ---- pointer ----------------------------------------------------------------------------

void TvxSkinUpDown::MouseDown(TMouseBtn button, TShiftState shift, int x, int y) {
  const TComponentCall call(this);
  TvxSkinCustomControl::MouseDown(button, shift, x, y);
  if (!call.Alive() || button != mbLeft || !enabled_) return;
  const int b = ButtonAt(x, y);
  if (b == -1) return;
  pressed_ = b;
  hot_ = b;
  Invalidate();
  TNotifyEvent e = b == kUpButton ? OnUpButtonClick : OnDownButtonClick;
  if (e) e(this);
}

void TvxSkinUpDown::MouseMove(TShiftState shift, int x, int y) {
  const TComponentCall call(this);
  TvxSkinCustomControl::MouseMove(shift, x, y);
  if (call.Alive()) SetHot(ButtonAt(x, y));
}

void TvxSkinUpDown::MouseUp(TMouseBtn button, TShiftState shift, int x, int y) {
  const TComponentCall call(this);
  TvxSkinCustomControl::MouseUp(button, shift, x, y);
  if (!call.Alive() || button != mbLeft) return;
  pressed_ = -1;
  Invalidate();
}

void TvxSkinUpDown::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CM_MOUSELEAVE:
      if (m.LParam == 0 || m.LParam == ToLParam<TControl>(this)) SetHot(-1);
      break;
    case WM_CAPTURECHANGED:
    case CM_ENABLEDCHANGED:
      if (m.Msg == CM_ENABLEDCHANGED || pressed_ != -1) {
        pressed_ = -1;
        if (!enabled_) hot_ = -1;
        Invalidate();
      }
      break;
    default: break;
  }
  TvxSkinCustomControl::WndProc(m);
}

// ---- painting ---------------------------------------------------------------------------

void TvxSkinUpDown::DrawDefaultImage(TvxBitmap& bmp) {
  TCanvas& c = bmp.Canvas();
  c.Brush().SetStyle(bsSolid);
  c.Brush().SetColor(clBtnFace);
  c.FillRect(bmp.BoundsRect());
  const bool vertical = kind_ == sbVertical;
  for (int b : {kUpButton, kDownButton}) {
    const TRect r = ButtonRect(b);
    const bool hot = enabled_ && hot_ == b;
    FillPlainPart(c, r, hot, hot && pressed_ == b);
    const int kind = b == kUpButton ? (vertical ? 3 : 2) : (vertical ? 4 : 1);
    DrawArrowImage(c, r, enabled_ ? clBlack : clGrayText, kind);
  }
}

void TvxSkinUpDown::DrawSkinImage(TvxBitmap& bmp) {
  const TvxBitmap* pic = SkinPicture();
  for (int b : {kUpButton, kDownButton}) {
    const TRect r = ButtonRect(b);
    int state = 0;
    if (enabled_ && hot_ == b) state = pressed_ == b ? 2 : 1;
    TRect src = rects_[b][state];
    if (src.IsEmpty()) src = rects_[b][0];
    if (pic && !src.IsEmpty()) {
      StretchPictureRect(bmp, r, pic, src);
    } else {
      FillPlainPart(bmp.Canvas(), r, state != 0, state == 2);
    }
  }
}

}  // namespace vx
