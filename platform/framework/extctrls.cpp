/*
 * Implements a window-system timer and several drawn controls. Every timer setter ends in
 * UpdateTimer, which drops any armed timer and arms a new one only when all conditions hold. The
 * splitter works in three steps: a left press finds the touching neighbour and records its size,
 * the size limit and the screen position; each move turns the distance travelled into a new size;
 * the release ends the drag and reports it. A TPicture passes on every change of its bitmap, and
 * the TImage that owns it invalidates itself and raises its own OnChange in turn.
 */
#include "platform/framework/extctrls.h"

#include <algorithm>

#include "platform/gfx/text.h"

namespace vx {

// ---- TTimer ---------------------------------------------------------------------------

TTimer::~TTimer() {
  // A zero id means no window-system timer is armed, so there is nothing to kill.
  if (id_) KillTimer(nullptr, id_);
}

void TTimer::UpdateTimer() {
  // The old timer is always killed first, so a changed interval or handler never leaves two timers
  // running. A new one is armed only when the timer is enabled, has a positive interval and a
  // handler, and is not in design mode.
  if (id_) KillTimer(nullptr, id_);
  id_ = 0;
  if (enabled_ && interval_ > 0 && onTimer_ && !HasState(csDesigning))
    id_ = SetTimer(nullptr, 0, interval_, [this](HWND, UINT, uintptr_t, DWORD) {
      TComponentCall call(this);  // OnTimer may free the timer
      Timer();
    });
}

// Trace: with enabled_ true, id_ 7 and TimerExists false, the early return is skipped and
// UpdateTimer arms a fresh timer. With id_ 0 (interval 0, or no handler), a repeated
// SetEnabled(true) returns, since UpdateTimer would arm nothing.
void TTimer::SetEnabled(bool v) {
  // Enabling an enabled timer arms it again when its window-system timer is
  // gone (the desktop it ran on was shut down and a new one started).
  if (v == enabled_ && (!v || id_ == 0 || TimerExists(nullptr, id_))) return;
  enabled_ = v;
  UpdateTimer();
}

void TTimer::SetInterval(UINT ms) {
  // Setting the same interval again returns early, so the running timer is not restarted and its
  // current period is kept.
  if (ms == interval_) return;
  interval_ = ms;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent e) {
  // Setting or clearing the handler arms or disarms the timer, because UpdateTimer requires a
  // handler.
  onTimer_ = std::move(e);
  UpdateTimer();
}

void TTimer::Timer() {
  // Copy: the handler may replace or clear the event.
  TNotifyEvent e = onTimer_;
  if (e) e(this);
}

// ---- TBevel -------------------------------------------------------------------------

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner) {
  controlStyle_ |= csReplicatable;
  width_ = 50;
  height_ = 50;
}

void TBevel::SetShape(TBevelShape s) {
  shape_ = s;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle s) {
  style_ = s;
  Invalidate();
}

void TBevel::Paint() {
  TCanvas& c = canvas_;
  // Lowered draws the shadow on the top and left and the highlight on the bottom and right; raised
  // swaps them.
  const TColor c1 = style_ == bsLowered ? clBtnShadow : clBtnHighlight;
  const TColor c2 = style_ == bsLowered ? clBtnHighlight : clBtnShadow;
  const int w = width_, h = height_;
  auto line = [&](TColor col, int x0, int y0, int x1, int y1) {
    c.Pen().SetColor(col);
    c.MoveTo(x0, y0);
    c.LineTo(x1, y1);
  };
  // Each line is drawn up to, not including, its end point.
  auto box = [&](TColor tl, TColor br, int l, int t, int r, int b) {
    // Worked for a 50 by 50 box: the left edge covers y 49 down to 1, the top covers x 0 to 49,
    // the right edge at x 49 covers y 1 to 49, and the bottom at y 49 covers x 1 to 48, so no
    // pixel is drawn twice.
    line(tl, l, b - 1, l, t);
    line(tl, l, t, r, t);
    line(br, r - 1, t + 1, r - 1, b);
    line(br, l + 1, b - 1, r - 1, b - 1);
  };
  switch (shape_) {
    case bsBox: box(c1, c2, 0, 0, w, h); break;
    case bsFrame:
      // Two boxes one pixel apart with swapped colours give a double edge. The outer box ends one
      // pixel short, so the inner box's bottom and right lines fall on the last row and column.
      box(c1, c2, 0, 0, w - 1, h - 1);
      box(c2, c1, 1, 1, w, h);
      break;
    case bsTopLine:
      // Each single-edge shape is two one-pixel lines side by side, with c1 drawn first from the
      // top or left.
      line(c1, 0, 0, w, 0);
      line(c2, 0, 1, w, 1);
      break;
    case bsBottomLine:
      line(c1, 0, h - 2, w, h - 2);
      line(c2, 0, h - 1, w, h - 1);
      break;
    case bsLeftLine:
      line(c1, 0, 0, 0, h);
      line(c2, 1, 0, 1, h);
      break;
    case bsRightLine:
      line(c1, w - 2, 0, w - 2, h);
      line(c2, w - 1, 0, w - 1, h);
      break;
    case bsSpacer: break;
  }
}

// ---- TSplitter -----------------------------------------------------------------------

TSplitter::TSplitter(TComponent* owner) : TGraphicControl(owner) {
  align_ = alLeft;
  width_ = 3;
  height_ = 100;
  // The style is replaced, not combined with the inherited one; csOpaque matches Paint filling the
  // whole client rectangle.
  controlStyle_ = csCaptureMouse | csClickEvents | csDoubleClicks | csOpaque;
  cursor_ = IDC_SIZEWE;
}

void TSplitter::SetMinSize(int v) { minSize_ = std::max(1, v); }

// Top and bottom splitters resize vertically, so they show the north-south cursor; left and right
// splitters show west-east.
void TSplitter::UpdateCursor() { cursor_ = Horizontal() ? IDC_SIZENS : IDC_SIZEWE; }

TControl* TSplitter::FindControl() {
  // Unaligned, client-filling or custom-aligned splitters have no side, so they resize nothing.
  if (!parent_ || align_ == alNone || align_ == alClient || align_ == alCustom) return nullptr;
  // The nearest visible control aligned to the same side whose edge touches
  // the splitter's edge on the inner side.
  for (int i = 0; i < parent_->ControlCount(); ++i) {
    TControl* c = parent_->Controls(i);
    // Children are scanned in the parent's order, so when two candidates touch the edge, the first
    // one listed wins.
    if (c == this || !c->Visible() || c->Align() != align_ || c->IsPopup()) continue;
    const TRect r = c->BoundsRect();
    switch (align_) {
      // Example: a left splitter at left_ 100 takes a left-aligned control whose bounds end at x
      // 100. A right splitter at left_ 300 and 3 wide takes one that starts at x 303.
      case alLeft: if (r.Right == left_) return c; break;
      case alRight: if (r.Left == left_ + width_) return c; break;
      case alTop: if (r.Bottom == top_) return c; break;
      case alBottom: if (r.Top == top_ + height_) return c; break;
      default: break;
    }
  }
  return nullptr;
}

int TSplitter::MaxNeighbourSize() {
  TControl* c = FindControl();
  // Without a neighbour or a parent there is no limit to compute, and 0 is returned.
  if (!c || !parent_) return 0;
  // The room between the splitter and the first control aligned to the
  // opposite side (or the client edge); MinSize of it stays free.
  const TRect client = parent_->ClientRect();
  int room = 0;
  switch (align_) {
    case alLeft: {
      int limit = client.Right;
      for (int i = 0; i < parent_->ControlCount(); ++i) {
        TControl* o = parent_->Controls(i);
        // Only right-aligned controls lying wholly beyond the splitter narrow the room; the
        // nearest one's left edge becomes the limit.
        if (o->Visible() && o->Align() == alRight && o->Left() >= left_ + width_) limit = std::min(limit, o->Left());
      }
      room = limit - (left_ + width_);
      break;
    }
    case alRight: {
      int limit = client.Left;
      for (int i = 0; i < parent_->ControlCount(); ++i) {
        TControl* o = parent_->Controls(i);
        if (o->Visible() && o->Align() == alLeft && o->Left() + o->Width() <= left_) limit = std::max(limit, o->Left() + o->Width());
      }
      room = left_ - limit;
      break;
    }
    case alTop: {
      int limit = client.Bottom;
      for (int i = 0; i < parent_->ControlCount(); ++i) {
        TControl* o = parent_->Controls(i);
        if (o->Visible() && o->Align() == alBottom && o->Top() >= top_ + height_) limit = std::min(limit, o->Top());
      }
      room = limit - (top_ + height_);
      break;
    }
    case alBottom: {
      int limit = client.Top;
      for (int i = 0; i < parent_->ControlCount(); ++i) {
        TControl* o = parent_->Controls(i);
        if (o->Visible() && o->Align() == alTop && o->Top() + o->Height() <= top_) limit = std::max(limit, o->Top() + o->Height());
      }
      room = top_ - limit;
      break;
    }
    default: break;
  }
  // Worked: the neighbour is 100 wide, the splitter sits at 100 and is 3 wide, the client's right
  // edge is 400, and nothing is aligned right. The room is 297, so the neighbour may grow by 297 -
  // 30, to 367. With no room left, the result is still at least MinSize.
  return std::max(minSize_, NeighbourSize(c) + std::max(0, room - minSize_));
}

void TSplitter::ResizeNeighbour(int size) {
  if (!control_) return;
  bool accept = true;
  // The handler sees the raw size and may change it; the clamp below still keeps its answer within
  // the limits.
  if (OnCanResize) OnCanResize(this, size, accept);
  if (!accept) return;
  // The upper bound is raised to MinSize when the limit is smaller, because std::clamp needs an
  // upper bound no lower than the lower one.
  size = std::clamp(size, minSize_, std::max(minSize_, maxSize_));
  // An unchanged size sets no bounds and leaves moved_ alone, so a press and release that change
  // nothing raise no OnMoved.
  if (size == NeighbourSize(control_)) return;
  const TRect r = control_->BoundsRect();
  switch (align_) {
    case alLeft: control_->SetBounds(r.Left, r.Top, size, r.Height()); break;
    // A right or bottom neighbour keeps its right or bottom edge, so its left or top edge moves
    // with the splitter.
    case alRight: control_->SetBounds(r.Right - size, r.Top, size, r.Height()); break;
    case alTop: control_->SetBounds(r.Left, r.Top, r.Width(), size); break;
    case alBottom: control_->SetBounds(r.Left, r.Bottom - size, r.Width(), size); break;
    default: return;
  }
  moved_ = true;
}

void TSplitter::MouseDown(TMouseBtn button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  if (button != mbLeft || HasState(csDestroying)) return;
  UpdateCursor();
  control_ = FindControl();
  if (!control_) return;
  // The neighbour may be freed during the drag; this notice lets Notification drop control_.
  FreeNotification(control_);
  // Screen coordinates stay fixed while the resize moves the splitter itself; its client
  // coordinates would not.
  const TPoint p = ClientToScreen({x, y});
  downPos_ = Horizontal() ? p.Y : p.X;
  startSize_ = NeighbourSize(control_);
  // The limit is computed once, at the press, and holds for the whole drag.
  maxSize_ = MaxNeighbourSize();
  dragging_ = true;
  moved_ = false;
}

void TSplitter::MouseMove(TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  if (!dragging_ || !control_ || HasState(csDestroying)) return;
  const TPoint p = ClientToScreen({x, y});
  const int delta = (Horizontal() ? p.Y : p.X) - downPos_;
  // Dragging towards the neighbour makes it smaller.
  const int size = (align_ == alLeft || align_ == alTop) ? startSize_ + delta : startSize_ - delta;
  ResizeNeighbour(size);
}

void TSplitter::MouseUp(TMouseBtn button, TShiftState shift, int x, int y) {
  // Taken before the state is cleared below; only a left-button release ends a drag.
  const bool wasDragging = dragging_ && button == mbLeft;
  if (button == mbLeft) {
    dragging_ = false;
    if (control_) RemoveFreeNotification(control_);
    control_ = nullptr;
  }
  TGraphicControl::MouseUp(button, shift, x, y);
  // The handler runs after control_ and dragging_ are reset, so it sees the splitter idle. A copy
  // is called because the handler may replace OnMoved.
  if (wasDragging && moved_ && !HasState(csDestroying) && OnMoved) {
    TNotifyEvent e = OnMoved;
    e(this);
  }
}

void TSplitter::WndProc(TMessage& m) {
  // Hit testing comes before every cursor query: the cursor follows the
  // alignment, which may have changed since.
  if (m.Msg == CM_HITTEST) UpdateCursor();
  // Losing the capture or a cancel-mode request ends the drag without OnMoved; the neighbour keeps
  // the size it has reached.
  if (m.Msg == WM_CAPTURECHANGED || m.Msg == CM_CANCELMODE) {
    dragging_ = false;
    if (control_) RemoveFreeNotification(control_);
    control_ = nullptr;
  }
  TGraphicControl::WndProc(m);
}

void TSplitter::Notification(TComponent* c, TOperation op) {
  TGraphicControl::Notification(c, op);
  // A neighbour freed in mid-drag stops the drag; later moves then find control_ null and do
  // nothing.
  if (op == opRemove && c == control_) {
    control_ = nullptr;
    dragging_ = false;
  }
}

void TSplitter::Paint() {
  canvas_.Brush().SetColor(color_);
  canvas_.Brush().SetStyle(bsSolid);
  canvas_.FillRect(ClientRect());
}

// ---- TPanel -------------------------------------------------------------------------

TPanel::TPanel(TComponent* owner) : TCustomControl(owner) {
  controlStyle_ = csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csOpaque | csDoubleClicks;
  width_ = 185;
  height_ = 41;
}

void TPanel::SetBevelOuter(TPanelBevel b) {
  bevelOuter_ = b;
  // The bevel takes one pixel on each side through AdjustClientRect, so the children must be
  // aligned again.
  Realign();
  Invalidate();
}

void TPanel::AdjustClientRect(TRect& r) {
  // Worked: a client rectangle of 0,0,185,41 becomes 1,1,184,40 for the children.
  if (bevelOuter_ != bvNone) r = r.Inflate(-1, -1);
}

void TPanel::Paint() {
  TCanvas& c = canvas_;
  TRect r = ClientRect();
  c.Brush().SetColor(color_);
  c.FillRect(r);
  if (bevelOuter_ != bvNone) {
    const TColor tl = bevelOuter_ == bvRaised ? clBtnHighlight : clBtnShadow;
    const TColor br = bevelOuter_ == bvRaised ? clBtnShadow : clBtnHighlight;
    c.Pen().SetColor(tl);
    // One pen path draws the whole edge: left and top in the first colour, then right and bottom
    // in the other. Ending at x -1 makes the bottom line include x 0, since LineTo stops short of
    // its end point.
    c.MoveTo(0, r.Bottom - 1);
    c.LineTo(0, 0);
    c.LineTo(r.Right - 1, 0);
    c.Pen().SetColor(br);
    c.LineTo(r.Right - 1, r.Bottom - 1);
    c.LineTo(-1, r.Bottom - 1);
  }
  if (!text_.empty()) {
    // A clear brush keeps the filled colour behind the caption; the style is set back to solid for
    // later fills.
    c.Brush().SetStyle(bsClear);
    c.ApplyFont();
    DrawText(c.Handle(), text_, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    c.Brush().SetStyle(bsSolid);
  }
}

// ---- TPaintBox -----------------------------------------------------------------------

TPaintBox::TPaintBox(TComponent* owner) : TGraphicControl(owner) {
  controlStyle_ |= csReplicatable;
  width_ = 105;
  height_ = 105;
}

void TPaintBox::Paint() {
  // Copy: the handler may replace or clear the event.
  TNotifyEvent e = OnPaint;
  if (e) e(this);
}

// ---- TPicture / TImage ----------------------------------------------------------------

TPicture::TPicture() {
  // The bitmap reports changes as a TGraphic; the picture passes them on as its own OnChange, with
  // itself as the sender.
  bitmap_.OnChange = [this](TGraphic*) {
    if (OnChange) OnChange(this);
  };
}

void TPicture::Assign(const TBitmap* source) {
  // One notice for the whole change, not one per step of the copy.
  auto forward = std::move(bitmap_.OnChange);
  bitmap_.OnChange = nullptr;
  // If the copy throws, the forwarder is restored and the exception passes on with no OnChange; on
  // success, exactly one OnChange follows.
  try {
    // A null or empty source empties the bitmap by sizing it to 0 by 0.
    if (source && !source->Empty()) bitmap_.Assign(*source);
    else bitmap_.SetSize(0, 0);
  } catch (...) {
    bitmap_.OnChange = std::move(forward);
    throw;
  }
  bitmap_.OnChange = std::move(forward);
  if (OnChange) OnChange(this);
}

void TPicture::LoadFromFile(const std::string& fileName) {
  // Loaded into a spare bitmap first, so that a failed load leaves the picture as it was.
  TBitmap loaded;
  loaded.LoadFromFile(fileName);
  Assign(&loaded);
}

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
  width_ = 105;
  height_ = 105;
  // As a result, every picture change invalidates the image and raises its OnChange.
  picture_.OnChange = [this](TPicture*) { PictureChanged(); };
}

void TImage::SetStretch(bool v) {
  if (v == stretch_) return;
  stretch_ = v;
  Invalidate();
}

void TImage::SetCenter(bool v) {
  if (v == center_) return;
  center_ = v;
  Invalidate();
}

TRect TImage::DestRect() const {
  if (picture_.Empty()) return {};
  // Stretching fills the whole control, ignoring Center and the picture's own size.
  if (stretch_) return {0, 0, width_, height_};
  const int w = picture_.Width(), h = picture_.Height();
  if (!center_) return {0, 0, w, h};
  // Worked: a 105-wide image showing a 45-wide picture places it at x 30. A 206-wide picture gives
  // x -50, because the division rounds towards zero, so the picture overhangs both sides equally.
  const int x = (width_ - w) / 2, y = (height_ - h) / 2;
  return {x, y, x + w, y + h};
}

void TImage::PictureChanged() {
  // The image is invalidated before OnChange fires, so a repaint is already pending when the
  // handler runs.
  Invalidate();
  // Copy: the handler may replace or clear the event.
  TNotifyEvent e = OnChange;
  if (e) e(this);
}

void TImage::Paint() {
  if (picture_.Empty()) return;
  // StretchDraw serves all three layouts; given a rectangle of the picture's own size, it draws at
  // that size.
  canvas_.StretchDraw(DestRect(), picture_.Bitmap());
}

}  // namespace vx
