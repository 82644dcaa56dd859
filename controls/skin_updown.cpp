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
  // Only the two stock section names follow the kind, so a skinDataName_ set to any other name
  // stays as it is.
  if (skinDataName_ == "vupdown" || skinDataName_ == "hupdown")
    skinDataName_ = v == sbVertical ? "vupdown" : "hupdown";
  Invalidate();
}

void TvxSkinUpDown::SetUseSkinSize(bool v) {
  if (v == useSkinSize_) return;
  useSkinSize_ = v;
  // Reapplies the skin so that the new size rule takes effect at once; before a skin is loaded,
  // only the flag changes.
  if (LoadedSkin()) ChangeSkinData();
}

void TvxSkinUpDown::ResolveSkinDef() {
  TvxSkinCustomControl::ResolveSkinDef();
  // -1 means there is no definition, so rects_ keeps its old contents and the plain look is drawn.
  if (defIndex_ == -1) return;
  const auto* d = dynamic_cast<const TvxDataSkinUpDownControl*>(Definition());
  if (!d) {
    SetDefIndex(-1);  // another kind of definition: the plain look
    return;
  }
  // The second index is the state used by DrawSkinImage: 0 is normal, 1 is hot and 2 is down.
  rects_[kUpButton][0] = d->upbuttonrect;
  rects_[kUpButton][1] = d->activeupbuttonrect;
  rects_[kUpButton][2] = d->downupbuttonrect;
  rects_[kDownButton][0] = d->downbuttonrect;
  rects_[kDownButton][1] = d->activedownbuttonrect;
  rects_[kDownButton][2] = d->downdownbuttonrect;
}

void TvxSkinUpDown::FitSizeToSkin(int& w, int& h) {
  // Only the thickness snaps: a vertical control takes its width from the up button's normal
  // rectangle and keeps its height, while a horizontal one takes that rectangle's height and keeps
  // its width. An empty rectangle leaves the size alone.
  if (!useSkinSize_ || defIndex_ == -1) return;
  const TRect& up = rects_[kUpButton][0];
  if (up.IsEmpty()) return;
  if (kind_ == sbVertical) w = up.Width();
  else h = up.Height();
}

TRect TvxSkinUpDown::ButtonRect(int button) const {
  if (kind_ == sbVertical) {
    // For a height of 30, the up half is rows 0 to 15 and the down half is rows 15 to 30; for a
    // height of 31, the down half gets the extra row.
    const int half = height_ / 2;
    return button == kUpButton ? TRect{0, 0, width_, half} : TRect{0, half, width_, height_};
  }
  const int half = width_ / 2;
  // Horizontally the halves are swapped, so the down half is on the left: for a width of 15, down
  // is 0 to 7 and up is 7 to 15.
  return button == kUpButton ? TRect{half, 0, width_, height_} : TRect{0, 0, half, height_};
}

int TvxSkinUpDown::ButtonAt(int x, int y) const {
  for (int b : {kUpButton, kDownButton}) {
    if (ButtonRect(b).Contains({x, y})) return b;
  }
  // A point outside both halves gives -1, which the callers treat as no half.
  return -1;
}

void TvxSkinUpDown::SetHot(int button) {
  if (button == hot_) return;
  hot_ = button;
  Invalidate();
}

// ---- pointer ----------------------------------------------------------------------------

void TvxSkinUpDown::MouseDown(TMouseBtn button, TShiftState shift, int x, int y) {
  // The base handler may run user code that frees the control, so members are touched only while
  // the call reports the control alive.
  const TComponentCall call(this);
  TvxSkinCustomControl::MouseDown(button, shift, x, y);
  if (!call.Alive() || button != mbLeft || !enabled_) return;
  const int b = ButtonAt(x, y);
  if (b == -1) return;
  pressed_ = b;
  // hot_ is set together with pressed_ so the press draws down even if no mouse move arrived
  // first.
  hot_ = b;
  Invalidate();
  // The event fires once on the press itself, not on release, and nothing here repeats it.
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
  // Any left release ends the press, wherever the pointer is.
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
      // Losing capture matters only during a press, while an enable change always clears the press
      // and, when the control is disabled, the hot half too.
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
    // A half looks pressed only while it is both hot and held, so dragging off the held half shows
    // it normal again.
    const bool hot = enabled_ && hot_ == b;
    FillPlainPart(c, r, hot, hot && pressed_ == b);
    const int kind = b == kUpButton ? (vertical ? 3 : 2) : (vertical ? 4 : 1);
    DrawArrowImage(c, r, enabled_ ? clBlack : clGrayText, kind);
  }
}

namespace {

// A button picture over r: along the stretched axis the piece keeps its size,
// centred, with its edge rows (or columns) at r's edges and the rows next to
// them stretched over the gaps, so that the border and the arrow keep their
// shape. A piece too small for that, or as large as r, is stretched whole.
void DrawButtonPiece(TvxBitmap& bmp, const TRect& r, const TvxBitmap* pic, const TRect& src, bool vertical) {
  const int sl = vertical ? src.Height() : src.Width();
  const int dl = vertical ? r.Height() : r.Width();
  // Example: a 10-pixel source into a 20-pixel destination gives bands of 1, 5, 8, 5 and 1 pixels.
  // The core keeps sl-2 = 8 pixels, and each gap repeats one source row.
  if (dl <= sl || sl < 4) {
    StretchPictureRect(bmp, r, pic, src);
    return;
  }
  // Bands of the destination and of the source, from the start to the end.
  const int d0 = vertical ? r.Top : r.Left, d1 = vertical ? r.Bottom : r.Right;
  const int s0 = vertical ? src.Top : src.Left, s1 = vertical ? src.Bottom : src.Right;
  const int core = d0 + (dl - sl) / 2;
  const int bands[5][4] = {
      {d0, d0 + 1, s0, s0 + 1},                    // the first edge
      {d0 + 1, core + 1, s0 + 1, s0 + 2},          // the gap before the core
      {core + 1, core + sl - 1, s0 + 1, s1 - 1},   // the core at its own size
      {core + sl - 1, d1 - 1, s1 - 2, s1 - 1},     // the gap after it
      {d1 - 1, d1, s1 - 1, s1},                    // the last edge
  };
  for (const auto& b : bands) {
    // A band can be empty, e.g. when dl-sl is 1 the first gap is (1)/2 = 0 pixels wide, so it is
    // skipped.
    if (b[1] <= b[0]) continue;
    const TRect d = vertical ? TRect{r.Left, b[0], r.Right, b[1]} : TRect{b[0], r.Top, b[1], r.Bottom};
    const TRect s = vertical ? TRect{src.Left, b[2], src.Right, b[3]} : TRect{b[2], src.Top, b[3], src.Bottom};
    StretchPictureRect(bmp, d, pic, s);
  }
}

}  // namespace

void TvxSkinUpDown::DrawSkinImage(TvxBitmap& bmp) {
  const TvxBitmap* pic = SkinPicture();
  for (int b : {kUpButton, kDownButton}) {
    const TRect r = ButtonRect(b);
    int state = 0;
    // State 2 needs the half to be both hot and pressed, and a disabled control always draws state
    // 0.
    if (enabled_ && hot_ == b) state = pressed_ == b ? 2 : 1;
    TRect src = rects_[b][state];
    // A missing hot or down rectangle falls back to the normal one.
    if (src.IsEmpty()) src = rects_[b][0];
    if (pic && !src.IsEmpty()) {
      DrawButtonPiece(bmp, r, pic, src, kind_ == sbVertical);
    } else {
      // With no picture or no rectangle, the half gets the plain face in the same hot and pressed
      // state.
      FillPlainPart(bmp.Canvas(), r, state != 0, state == 2);
    }
  }
}

}  // namespace vx
