// TvxSkinScrollBar: values, layout, painting, mouse, repeat and keys.
#include "controls/skin_scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/dc.h"
#include "raster/skin_draw.h"
#include "raster/skin_image.h"
#include "raster/vx_bitmap.h"
#include "skin/vxSkinControlsButtons.h"
#include "skin/vxSkinData.h"

namespace vx {

namespace {
// a / b, 0 when b is 0.
double Ratio(double a, double b) { return b == 0 ? 0.0 : a / b; }
int Rint(double v) { return int(std::nearbyint(v)); }
}  // namespace

// Defaults to a 200 by 19 horizontal bar drawn from the "hscrollbar" section. The style makes the
// control opaque and lets it capture the mouse, and it drops click events and caption setting.
TvxSkinScrollBar::TvxSkinScrollBar(TComponent* owner) : TvxSkinCustomControl(owner) {
  width_ = 200;
  height_ = 19;
  defaultHeight_ = 19;
  skinDataName_ = "hscrollbar";
  controlStyle_ = (controlStyle_ | csOpaque | csCaptureMouse) & ~(csClickEvents | csSetCaption);
}

// ---- values ------------------------------------------------------------------------------

void TvxSkinScrollBar::SetPosition(int v) {
  // With a page, the highest position leaves the whole page inside the range. For Min 0, Max 100
  // and PageSize 10 the bound is 91, so 95 becomes 91. Without a page the bound is Max.
  const int upper = pageSize_ != 0 ? max_ - pageSize_ + 1 : max_;
  // Never below Min, also when the page leaves no room above it.
  const int p = std::max(min_, std::min(v, upper));
  if (p == position_) return;
  position_ = p;
  Invalidate();
  Fire(OnChange);
}

// Sets the fields directly, with no equality check and no OnChange. A negative page becomes 0
// before it takes part in the same clamp as SetPosition.
void TvxSkinScrollBar::SetRange(int min, int max, int pageSize, int position) {
  min_ = min;
  max_ = max;
  pageSize_ = std::max(0, pageSize);
  const int upper = pageSize_ != 0 ? max_ - pageSize_ + 1 : max_;
  position_ = std::max(min_, std::min(position, upper));
  Invalidate();
}

// Only raises the position to the new Min. The position is not checked against Max or the page
// here.
void TvxSkinScrollBar::SetMin(int v) {
  min_ = v;
  if (position_ < min_) position_ = min_;
  Invalidate();
}

// Lowers the position to the new upper bound, but never below Min.
void TvxSkinScrollBar::SetMax(int v) {
  max_ = v;
  // The same bound as the position clamp: Position - Min + PageSize may not
  // pass the range Max - Min + 1.
  const int upper = pageSize_ != 0 ? max_ - pageSize_ + 1 : max_;
  if (position_ > upper) position_ = std::max(min_, upper);
  Invalidate();
}

// Accepts the page only if it fits between Position and the end of the range; the sums are taken
// in 64 bits so that extreme bounds cannot overflow. For Min 0, Max 99 and Position 50 a page of
// 50 is taken and 51 is refused. The bar repaints in both cases.
void TvxSkinScrollBar::SetPageSize(int v) {
  if (v >= 0 && int64_t(max_) - min_ + 1 >= int64_t(v) + (position_ - min_)) pageSize_ = v;
  Invalidate();
}

void TvxSkinScrollBar::SetSmallChange(int v) {
  smallChange_ = v;
  Invalidate();
}

void TvxSkinScrollBar::SetLargeChange(int v) {
  largeChange_ = v;
  Invalidate();
}

void TvxSkinScrollBar::SetBothMarkerWidth(int v) {
  if (v < 0) return;
  bothMarkerWidth_ = v;
  Invalidate();
}

// TabStop follows CanFocused, so a bar that cannot focus is also skipped by tabbing.
void TvxSkinScrollBar::SetCanFocused(bool v) {
  canFocused_ = v;
  SetTabStop(v);
}

void TvxSkinScrollBar::SetKind(TScrollBarKind v) {
  if (v == kind_) return;
  kind_ = v;
  // The default section and default size follow the orientation; a section
  // named by the program stays.
  const bool vertical = v == sbVertical;
  // Switches only a section name that is the default of the old orientation; any other name is
  // kept.
  if (skinDataName_ == (vertical ? "hscrollbar" : "vscrollbar")) skinDataName_ = vertical ? "vscrollbar" : "hscrollbar";
  // Moves the nonzero default thickness to the new cross axis and clears it on the other axis.
  if (vertical) {
    defaultWidth_ = defaultHeight_ != 0 ? defaultHeight_ : defaultWidth_;
    defaultHeight_ = 0;
  } else {
    defaultHeight_ = defaultWidth_ != 0 ? defaultWidth_ : defaultHeight_;
    defaultWidth_ = 0;
  }
  // At design time, outside loading, swaps width and height when the shape does not match the new
  // orientation.
  if (Designing() && !HasState(csLoading)) {
    if ((vertical && width_ > height_) || (!vertical && height_ > width_)) SetBounds(left_, top_, height_, width_);
  }
  if (LoadedSkin()) ChangeSkinData();
  Invalidate();
}

// At run time the section becomes BothSkinDataName, and the previous name is saved so that turning
// Both off can restore it. At design time the section name is left unchanged.
void TvxSkinScrollBar::SetBoth(bool v) {
  if (v == both_) return;
  both_ = v;
  if (!Designing()) {
    if (v) {
      savedSkinDataName_ = skinDataName_;
      skinDataName_ = bothSkinDataName_;
    } else if (!savedSkinDataName_.empty()) {
      skinDataName_ = savedSkinDataName_;
    }
  }
  ResolveSkinDef();
  // -1 means no usable definition, so a repaint in the plain look is enough.
  if (defIndex_ == -1) {
    Invalidate();
  } else {
    ChangeSkinData();
  }
}

// Does nothing during destruction. The handler is called through a copy, so a handler that
// reassigns the event does not destroy the callable that is running.
void TvxSkinScrollBar::Fire(const TNotifyEvent& e) {
  if (!e || HasState(csDestroying)) return;
  TNotifyEvent copy = e;  // a handler may replace it
  copy(this);
}

// ---- definition and layout -----------------------------------------------------------------

void TvxSkinScrollBar::ResolveSkinDef() {
  // The base method sets defIndex_. A definition that is not a scroll-bar definition is dropped,
  // and the bar is then drawn plain.
  TvxSkinCustomControl::ResolveSkinDef();
  if (defIndex_ == -1) return;
  const auto* d = dynamic_cast<const TvxDataSkinScrollBarControl*>(Definition());
  if (!d) {
    SetDefIndex(-1);
    return;
  }
  // Copies the definition's values into this object, so no pointer into the skin is kept.
  static_cast<TvxScrollBarValues&>(*this) = *d;
  // An empty state rectangle is the one of the state before it.
  if (downupbuttonrect.IsEmpty()) downupbuttonrect = activeupbuttonrect;
  if (downdownbuttonrect.IsEmpty()) downdownbuttonrect = activedownbuttonrect;
  if (activethumbrect.IsEmpty()) activethumbrect = thumbrect;
  if (downthumbrect.IsEmpty()) downthumbrect = activethumbrect;
  if (activeglyphrect.IsEmpty()) activeglyphrect = glyphrect;
  if (downglyphrect.IsEmpty()) downglyphrect = activeglyphrect;
}

void TvxSkinScrollBar::ChangeSkinData() {
  TvxSkinCustomControl::ChangeSkinData();
  if (HasState(csDestroying)) return;
  LayoutParts();
}

// After the base fits the size, the parts are laid out again for the new size.
void TvxSkinScrollBar::FitSizeToSkin(int& w, int& h) {
  TvxSkinCustomControl::FitSizeToSkin(w, h);
  LayoutParts();
}

// Plain look: each button is 16 pixels long inside a one-pixel margin. A horizontal bar has the
// down button on the left and the up button on the right; a vertical bar has down at the top. With
// Both, the right end moves in by BothMarkerWidth: w 200 with a marker of 19 gives an up button at
// 164..180 and a track of 17..164.
void TvxSkinScrollBar::LayoutParts() {
  const int w = width_, h = height_;
  const bool skinned = defIndex_ != -1;
  TRect& up = parts_[kUpButton].R;
  TRect& down = parts_[kDownButton].R;
  if (!skinned) {
    if (Horizontal()) {
      const int wb = both_ ? w - bothMarkerWidth_ : w;
      down = {1, 1, 17, h - 1};
      up = {wb - 17, 1, wb - 1, h - 1};
      track_ = {17, 1, wb - 17, h - 1};
    } else {
      down = {1, 1, w - 1, 17};
      up = {1, h - 17, w - 1, h - 1};
      track_ = {1, 17, w - 1, h - 17};
    }
  } else {
    // The extra length of the control over the length of the skin picture. The track stretches by
    // this amount.
    const int grow = Horizontal() ? w - geo_.SkinWidth() : h - geo_.SkinHeight();
    // The buttons' rest looks are rectangles of the picture inside the bar's
    // image: their place on the bar is where they lie in it.
    track_ = trackarea;
    // Button rectangles are stored in picture coordinates. Subtracting the skinrect origin gives
    // their place on the bar.
    up = upbuttonrect.Offset(-geo_.skinrect.Left, -geo_.skinrect.Top);
    down = downbuttonrect.Offset(-geo_.skinrect.Left, -geo_.skinrect.Top);
    // A button in the fixed far part (from the corner point on) follows the
    // far edge; one starting right at the corner point belongs to it too.
    if (Horizontal()) {
      track_.Right += grow;
      if (geo_.righttoppoint.X <= up.Left) up = up.Offset(grow, 0);
      if (geo_.righttoppoint.X <= down.Left) down = down.Offset(grow, 0);
    } else {
      track_.Bottom += grow;
      if (geo_.leftbottompoint.Y <= up.Top) up = up.Offset(0, grow);
      if (geo_.leftbottompoint.Y <= down.Top) down = down.Offset(0, grow);
    }
  }

  const int trackStart = Horizontal() ? track_.Left : track_.Top;
  const int trackEnd = Horizontal() ? track_.Right : track_.Bottom;
  const int trackLen = trackEnd - trackStart;
  // The number of values, counting both ends: 0..100 gives 101.
  const double range = double(max_) - min_ + 1;
  int len;
  if (!skinned) {
    // The plain thumb is proportional to the page and at least 16 pixels long. A track of 166, a
    // page of 50 and a range of 101 give 166*50/101 = 82.2, which rounds to 82. Without a page the
    // thumb is 16.
    len = pageSize_ == 0 ? 16 : std::max(16, Rint(Ratio(double(trackLen) * pageSize_, range)));
  } else {
    const int thumbLen = Horizontal() ? thumbrect.Width() : thumbrect.Height();
    // The skinned minimum is thumbminsize, or the thumb picture's own length when that is 0.
    // Without a page, thumbminpagesize (if set) fixes the length.
    const int l0 = thumbminsize != 0 ? thumbminsize : thumbLen;
    if (pageSize_ != 0) {
      len = std::max(l0, Rint(Ratio(double(trackLen) * pageSize_, range)));
    } else {
      len = thumbminpagesize != 0 ? thumbminpagesize : l0;
    }
  }
  // The drawn thumb is 2*half long, so an odd length loses one pixel.
  const int half = len / 2;
  double f;
  if (pageSize_ == 0) {
    // Without a page the fraction runs over Min..Max: position 50 in 0..100 gives 0.5.
    f = Ratio(double(position_) - min_, double(max_) - min_);
  } else {
    const double den = double(max_) - min_ + 1 - pageSize_;
    // With a page the fraction runs over the positions that are left. When the page fills the
    // range, a horizontal thumb sits at the end and a vertical one at the start.
    f = den <= 0 ? (Horizontal() ? 1.0 : 0.0) : (double(position_) - min_) / den;
  }
  // The limits of the thumb centre. The offset is the thumb start's distance from the track start.
  // A track of 17..183 with a 16-pixel thumb gives 25..175, and at 0.5 an offset of 75, so the
  // thumb spans 92..108.
  thumbMinPos_ = trackStart + half;
  thumbMaxPos_ = trackEnd - half;
  thumbOffset_ = Rint(f * (thumbMaxPos_ - thumbMinPos_));

  TRect& thumb = parts_[kThumb].R;
  // A track shorter than the thumb shows no thumb and gives it no hit area.
  if (2 * half > trackLen || half <= 0) {
    thumb = {};
    return;
  }
  const int start = trackStart + thumbOffset_;
  const int crossStart = Horizontal() ? track_.Top : track_.Left;
  const int crossSize = Horizontal() ? track_.Height() : track_.Width();
  int cs = crossStart, ce = crossStart + crossSize;
  // A skinned thumb keeps its picture's thickness and is centred across the track.
  if (skinned) {
    const int thumbCross = Horizontal() ? thumbrect.Height() : thumbrect.Width();
    cs = crossStart + crossSize / 2 - thumbCross / 2;
    ce = cs + thumbCross;
  }
  thumb = Horizontal() ? TRect{start, cs, start + 2 * half, ce} : TRect{cs, start, ce, start + 2 * half};
}

// With a page, the centre limits are recomputed from the thumb as drawn and the drag's starting
// offset is added here. Without a page the caller has already added it. The fraction is clamped to
// 0..1: an offset of 105 over a span of 150 gives 0.7, which is position 70 in 0..100.
int TvxSkinScrollBar::PositionFromOffset(int offset) {
  double den;
  double num;
  if (pageSize_ != 0) {
    const TRect& t = parts_[kThumb].R;
    const int len = Horizontal() ? t.Width() : t.Height();
    const int trackStart = Horizontal() ? track_.Left : track_.Top;
    const int trackEnd = Horizontal() ? track_.Right : track_.Bottom;
    thumbMinPos_ = trackStart + len / 2;
    thumbMaxPos_ = trackEnd - len / 2;
    num = double(offset) + dragThumbOffset_;
  } else {
    num = offset;
  }
  den = double(thumbMaxPos_) - thumbMinPos_;
  const double fraction = den <= 0 ? 0.0 : std::clamp(num / den, 0.0, 1.0);
  if (pageSize_ != 0) return min_ + Rint((double(max_) - min_ - pageSize_ + 1) * fraction);
  return min_ + Rint((double(max_) - min_) * fraction);
}

// ---- painting ---------------------------------------------------------------------------

bool TvxSkinScrollBar::FocusedAndFocusable() { return canFocused_ && HandleAllocated() && Focused(); }

// Nothing is drawn at zero size. The definition, geometry and layout are refreshed first, so
// drawing uses the current size and values.
void TvxSkinScrollBar::Paint() {
  if (width_ <= 0 || height_ <= 0) return;
  ResolveSkinDef();
  RefreshGeometry();
  LayoutParts();
  TvxSkinCustomControl::Paint();
}

void TvxSkinScrollBar::DrawPlainPart(TCanvas& c, int part) {
  const TPart& p = parts_[part];
  if (p.R.IsEmpty()) return;
  // A button looks pressed only while it is held with the pointer over it. The thumb looks pressed
  // whenever it is held, and also while the bar has focus and can take focus.
  const bool pressed = (p.Down && p.MouseIn) || (part == kThumb && (p.Down || FocusedAndFocusable()));
  FillPlainPart(c, p.R, p.MouseIn, pressed);
  if (part == kUpButton) DrawArrowImage(c, p.R, clBlack, Horizontal() ? 2 : 4);
  if (part == kDownButton) DrawArrowImage(c, p.R, clBlack, Horizontal() ? 1 : 3);
}

void TvxSkinScrollBar::DrawDefaultImage(TvxBitmap& bmp) {
  TCanvas& c = bmp.Canvas();
  c.Brush().SetStyle(bsSolid);
  c.Brush().SetColor(clBtnFace);
  c.FillRect(bmp.BoundsRect());
  // A disabled bar shows the buttons but no thumb.
  if (enabled_) DrawPlainPart(c, kThumb);
  DrawPlainPart(c, kUpButton);
  DrawPlainPart(c, kDownButton);
}

void TvxSkinScrollBar::DrawSkinImage(TvxBitmap& bmp) {
  TvxSkinCustomControl::DrawSkinImage(bmp);  // the face with the buttons at rest
  const TvxBitmap* pic = geo_.SkinPicture;
  if (!pic) return;
  const TPart& up = parts_[kUpButton];
  // Buttons are drawn over the rest face only while hovered, using the down picture while held.
  if (up.MouseIn) StretchPictureRect(bmp, up.R, pic, up.Down ? downupbuttonrect : activeupbuttonrect);
  const TPart& down = parts_[kDownButton];
  if (down.MouseIn) StretchPictureRect(bmp, down.R, pic, down.Down ? downdownbuttonrect : activedownbuttonrect);

  const TPart& thumb = parts_[kThumb];
  if (!enabled_ || thumb.R.IsEmpty()) return;
  const bool pressed = thumb.Down || FocusedAndFocusable();
  const TRect src = pressed ? downthumbrect : thumb.MouseIn ? activethumbrect : thumbrect;
  const TRect glyph = pressed ? downglyphrect : thumb.MouseIn ? activeglyphrect : glyphrect;
  if (src.IsEmpty()) return;
  const int tw = thumb.R.Width(), th = thumb.R.Height();
  TvxBitmap t;
  // With a page, or with a fixed thumbminpagesize, the thumb picture is built to the thumb's
  // length using the definition's offsets and stretch effect. Otherwise the whole picture is
  // stretched to the thumb rectangle.
  if (pageSize_ != 0 || thumbminpagesize != 0) {
    if (Horizontal()) {
      CreateHSkinImage(thumboffset1, thumboffset2, t, thumbstretcheffect, tw, src, *pic);
    } else {
      CreateVSkinImage(thumboffset1, thumboffset2, t, thumbstretcheffect, th, src, *pic);
    }
  } else {
    t.SetSize(tw, th);
    StretchPictureRect(t, t.BoundsRect(), pic, src);
  }
  if (t.Empty()) return;
  const int glyphLen = Horizontal() ? glyph.Width() : glyph.Height();
  const int thumbLen = Horizontal() ? t.Width() : t.Height();
  // The glyph is centred on the thumb, and only when it is shorter than the thumb along the bar.
  if (!glyph.IsEmpty() && glyphLen < thumbLen) {
    TvxBitmap g;
    PicturePiece(g, pic, glyph);
    if (glyphtransparent) g.SetTransparentColor(glyphtransparentcolor);
    g.DrawTo(t, t.Width() / 2 - g.Width() / 2, t.Height() / 2 - g.Height() / 2);
  }
  if (thumbtransparent) t.SetTransparentColor(thumbtransparentcolor);
  t.DrawTo(bmp, thumb.R.Left, thumb.R.Top);
}

// ---- mouse -----------------------------------------------------------------------------

int TvxSkinScrollBar::PartAt(TPoint p) const {
  // The thumb is tested first, so it wins where it overlaps a button.
  for (int i : {kThumb, kUpButton, kDownButton})
    if (parts_[i].R.Contains(p)) return i;
  return -1;
}

void TvxSkinScrollBar::UpdateHot(TPoint p) {
  lastMousePos_ = p;
  int hot = PartAt(p);
  // While a part is held, only that part can become hot.
  if (pressedPart_ != -1 && hot != pressedPart_) hot = -1;
  if (hot == hotPart_) return;
  if (hotPart_ != -1) {
    TPart& old = parts_[hotPart_];
    old.MouseIn = false;
    // Off a held button the repeat pauses.
    if (hotPart_ != kThumb && old.Down) PauseTimer();
  }
  hotPart_ = hot;
  if (hot != -1) {
    TPart& now = parts_[hot];
    now.MouseIn = true;
    // Back on it, the repeat goes on at the fast rate.
    if (hot != kThumb && now.Down && timerMode_ != tmNone) {
      firstTick_ = false;
      StartTimer(kRepeatRate);
    }
  }
  Invalidate();
}

// A click handler replaces the default step. Up adds SmallChange and down subtracts it.
void TvxSkinScrollBar::ButtonStep(int part) {
  if (part == kUpButton) {
    if (OnUpButtonClick) {
      Fire(OnUpButtonClick);
    } else {
      SetPosition(position_ + smallChange_);
    }
  } else {
    if (OnDownButtonClick) {
      Fire(OnDownButtonClick);
    } else {
      SetPosition(position_ - smallChange_);
    }
  }
}

void TvxSkinScrollBar::StartTimer(UINT ms) {
  if (!HandleAllocated()) return;
  // Calling SetTimer again with the same id replaces the running timer, so the delay can switch to
  // the rate in place. Without a window handle no timer starts.
  SetTimer(Handle(), kTimerId, ms);
  timerOn_ = true;
}

// Keeps timerMode_, so UpdateHot can resume the repeat; StopTimer clears it.
void TvxSkinScrollBar::PauseTimer() {
  if (timerOn_ && HandleAllocated()) KillTimer(Handle(), kTimerId);
  timerOn_ = false;
}

void TvxSkinScrollBar::StopTimer() {
  PauseTimer();
  timerMode_ = tmNone;
}

void TvxSkinScrollBar::MouseDown(TMouseBtn button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    // After each step that can run a handler, the method returns if the control was freed.
    const TComponentCall call(this);
    const TPoint p{x, y};
    captured_ = true;
    // Re-laying out the parts makes the hit test use the current rectangles.
    ResolveSkinDef();
    RefreshGeometry();
    LayoutParts();
    timerMode_ = tmNone;
    firstTick_ = true;
    lastMousePos_ = p;
    const int part = PartAt(p);
    if (part == kUpButton || part == kDownButton) {
      pressedPart_ = part;
      parts_[part].Down = true;
      parts_[part].MouseIn = true;
      hotPart_ = part;
      Invalidate();
      // One step happens at once; repeating starts after the 500 ms delay.
      ButtonStep(part);
      if (!call.Alive()) return;
      timerMode_ = part == kUpButton ? tmUpButton : tmDownButton;
      StartTimer(kRepeatDelay);
    } else if (part == kThumb) {
      pressedPart_ = kThumb;
      parts_[kThumb].Down = true;
      dragStart_ = Along(p);
      // The drag keeps the pointer start and the thumb offset. MouseMove measures from these.
      dragThumbOffset_ = thumbOffset_;
      dragging_ = true;
      Invalidate();
    } else if (track_.Contains(p)) {
      const TRect& t = parts_[kThumb].R;
      // A click before the thumb pages back and a click after it pages forward, each followed by
      // its page event and the repeat.
      if (Horizontal() ? x < t.Left : y < t.Top) {
        SetPosition(position_ - largeChange_);
        if (!call.Alive()) return;
        timerMode_ = tmPageBack;
        StartTimer(kRepeatDelay);
        Fire(OnPageUp);
      } else {
        SetPosition(position_ + largeChange_);
        if (!call.Alive()) return;
        timerMode_ = tmPageForward;
        StartTimer(kRepeatDelay);
        Fire(OnPageDown);
      }
      if (!call.Alive()) return;
    }
  }
  TvxSkinCustomControl::MouseDown(button, shift, x, y);
}

void TvxSkinScrollBar::MouseMove(TShiftState shift, int x, int y) {
  const TPoint p{x, y};
  if (dragging_) {
    int d = Along(p) - dragStart_;
    // Without a page, the start offset is added here so that PositionFromOffset gets the absolute
    // offset. A start at x 100, a move to 130 and an offset of 75 give 105.
    if (pageSize_ == 0) d += dragThumbOffset_;
    SetPosition(PositionFromOffset(d));
    if (HasState(csDestroying)) return;
    lastMousePos_ = p;
  } else {
    UpdateHot(p);
  }
  TvxSkinCustomControl::MouseMove(shift, x, y);
}

void TvxSkinScrollBar::MouseUp(TMouseBtn button, TShiftState shift, int x, int y) {
  captured_ = false;
  // After every release nothing repeats.
  StopTimer();
  const int pressed = pressedPart_;
  if (pressed != -1) {
    TPart& p = parts_[pressed];
    p.Down = false;
    // A released part stays lit if the pointer is still on it.
    if (pressed != hotPart_) p.MouseIn = false;
    if (pressed == kThumb) dragging_ = false;
    Invalidate();
  }
  pressedPart_ = -1;
  // OnLastChange marks the end of a thumb drag, and only a left-button one.
  if (button == mbLeft && pressed == kThumb) {
    Fire(OnLastChange);
    if (HasState(csDestroying)) return;
  }
  TvxSkinCustomControl::MouseUp(button, shift, x, y);
}

void TvxSkinScrollBar::Tick() {
  // The first tick only ends the delay and switches to the faster rate; it does not step.
  if (firstTick_) {
    // The delay is over.
    firstTick_ = false;
    StartTimer(kRepeatRate);
    return;
  }
  switch (timerMode_) {
    case tmDownButton: ButtonStep(kDownButton); break;
    case tmUpButton: ButtonStep(kUpButton); break;
    case tmPageBack:
    case tmPageForward: {
      // Fresh layout and hover make the check below use the thumb's current place.
      LayoutParts();
      UpdateHot(lastMousePos_);
      const TRect& t = parts_[kThumb].R;
      const TPoint& p = lastMousePos_;
      const bool back = timerMode_ == tmPageBack;
      // Paging stops once the thumb reaches the pointer: back needs the pointer before the thumb,
      // and forward needs it at or past the thumb's end.
      const bool goOn = back ? (Horizontal() ? p.X < t.Left : p.Y < t.Top)
                             : (Horizontal() ? p.X >= t.Right : p.Y >= t.Bottom);
      if (!goOn) {
        StopTimer();
        break;
      }
      SetPosition(position_ + (back ? -largeChange_ : largeChange_));
      if (HasState(csDestroying)) return;
      LayoutParts();  // the thumb moved
      Fire(back ? OnPageUp : OnPageDown);
      break;
    }
    default: StopTimer(); break;
  }
}

// ---- keys and messages ------------------------------------------------------------------------

void TvxSkinScrollBar::KeyDown(WORD& key, TShiftState shift) {
  TvxSkinCustomControl::KeyDown(key, shift);
  // Keys act only on a bar that can take focus. Left and up decrease the position; right and down
  // increase it.
  if (!canFocused_ || HasState(csDestroying)) return;
  switch (key) {
    case VK_LEFT:
    case VK_UP: SetPosition(position_ - smallChange_); break;
    case VK_RIGHT:
    case VK_DOWN: SetPosition(position_ + smallChange_); break;
    default: break;
  }
}

bool TvxSkinScrollBar::DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) {
  if (TvxSkinCustomControl::DoMouseWheel(shift, delta, mousePos)) return true;
  if (!FocusedAndFocusable()) return false;
  // The base handler goes first. A delta of zero or below increases the position, and a positive
  // delta decreases it.
  SetPosition(delta <= 0 ? position_ + smallChange_ : position_ - smallChange_);
  return true;
}

void TvxSkinScrollBar::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // The press is dropped when FocusOnPress returns false.
      if (!FocusOnPress(canFocused_)) return;
      break;
    case WM_TIMER:
      if (m.WParam == kTimerId) {
        // The default handling first, then the step.
        TvxSkinCustomControl::WndProc(m);
        // timerOn_ filters out ticks that arrive after PauseTimer or StopTimer.
        if (!HasState(csDestroying) && timerOn_) Tick();
        return;
      }
      break;
    case CM_MOUSELEAVE:
      // Reacts to a leave with LParam 0 or this control. Hover clears only when nothing is held,
      // and held forward paging stops.
      if (m.LParam == 0 || m.LParam == ToLParam<TControl>(this)) {
        if (hotPart_ != -1 && pressedPart_ == -1 && !dragging_) {
          parts_[hotPart_].MouseIn = false;
          hotPart_ = -1;
          Invalidate();
        }
        if (captured_ && timerMode_ == tmPageForward) StopTimer();
      }
      break;
    case CM_WANTSPECIALKEY:
      // Result 1 claims the arrow keys while the bar can take focus.
      if (canFocused_ && (m.WParam == VK_LEFT || m.WParam == VK_RIGHT || m.WParam == VK_UP || m.WParam == VK_DOWN)) {
        m.Result = 1;
        return;
      }
      break;
    // The thumb's pressed look depends on focus and on Enabled, so these messages repaint.
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case CM_ENABLEDCHANGED:
      TvxSkinCustomControl::WndProc(m);
      Invalidate();
      return;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      // The framework gives the capture back before MouseUp: that is no cancel.
      struct Flag {
        bool& f;
        // Resets releasing_ whenever the block exits, exceptions included.
        ~Flag() { f = false; }
      } flag{releasing_};
      releasing_ = true;
      TvxSkinCustomControl::WndProc(m);
      return;
    }
    case WM_CAPTURECHANGED:
    case CM_CANCELMODE:
      // The press is over without a release here.
      if (captured_ && !releasing_) {
        captured_ = false;
        StopTimer();
        if (pressedPart_ != -1) parts_[pressedPart_].Down = false;
        pressedPart_ = -1;
        dragging_ = false;
        Invalidate();
      }
      break;
    case WM_ERASEBKGND:
      // Paints the whole bar into the erase DC unless a paint is already running. Result 1 marks
      // the background as erased.
      if (!InPaint()) PaintToDC(reinterpret_cast<HDC>(m.WParam));
      m.Result = 1;
      return;
    default: break;
  }
  TvxSkinCustomControl::WndProc(m);
}

}  // namespace vx
