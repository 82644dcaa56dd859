// TLabel.
#include "platform/core/sysutils.h"
#include "platform/framework/forms.h"
#include "platform/framework/stdctrls.h"
#include "platform/framework/stdctrls_internal.h"
#include "platform/gfx/text.h"

namespace vx {

using namespace detail;

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
  // The label fills its own background unless transparent and does not capture the mouse; it sizes
  // itself to its text by default.
  controlStyle_ |= csOpaque | csReplicatable;
  controlStyle_ &= ~csCaptureMouse;
  width_ = 65;
  height_ = 17;
  autoSize_ = true;
}

TLabel::~TLabel() {
  // The label has to unregister from the focus control it still refers to, or it would be notified
  // after it is gone.
  if (focusControl_) focusControl_->RemoveFreeNotification(this);
}

void TLabel::Notification(TComponent* c, TOperation op) {
  TGraphicControl::Notification(c, op);
  // A freed focus control is forgotten so the accelerator has no dangling target.
  if (op == opRemove && c == focusControl_) focusControl_ = nullptr;
}

void TLabel::SetAlignment(TAlignment a) {
  alignment_ = a;
  Invalidate();
}
void TLabel::SetLayout(TVerticalLayout l) {
  layout_ = l;
  Invalidate();
}
void TLabel::SetWordWrap(bool v) {
  wordWrap_ = v;
  AdjustSize();
  Invalidate();
}
void TLabel::SetTransparent(bool v) {
  transparent_ = v;
  // A transparent label leaves its background unpainted, so it cannot be marked opaque.
  if (v) controlStyle_ &= ~csOpaque;
  else controlStyle_ |= csOpaque;
  Invalidate();
}
void TLabel::SetShowAccelChar(bool v) {
  showAccelChar_ = v;
  AdjustSize();
  Invalidate();
}
void TLabel::SetFocusControl(TWinControl* c) {
  if (focusControl_) focusControl_->RemoveFreeNotification(this);
  focusControl_ = c;
  if (c) c->FreeNotification(this);
}

// Measuring and painting share these flags, so the auto size matches the drawn text.
uint32_t TLabel::DrawTextFlags() const {
  uint32_t f = DT_EXPANDTABS;
  if (wordWrap_) f |= DT_WORDBREAK;
  if (!showAccelChar_) f |= DT_NOPREFIX;
  if (alignment_ == taCenter) f |= DT_CENTER;
  else if (alignment_ == taRightJustify) f |= DT_RIGHT;
  return f;
}

bool TLabel::CanAutoSize(int& w, int& h) {
  MeasureDC dc(font_);
  // With word wrap the text is wrapped at the current width (at least 1); otherwise the width is
  // practically unbounded.
  TRect r{0, 0, wordWrap_ ? std::max(1, w) : 0x7FFF, 0};
  // Empty text is measured as a space, so an empty label keeps one line's height.
  std::string s = text_.empty() ? std::string(" ") : text_;
  DrawText(dc.get(), s, r, DrawTextFlags() | DT_CALCRECT);
  // The width is kept where the alignment fixes it (top, bottom, client) or where wrapping depends
  // on it, and the height where left, right or client alignment fixes it.
  if (!wordWrap_ && align_ != alTop && align_ != alBottom && align_ != alClient) w = r.Width();
  if (align_ != alLeft && align_ != alRight && align_ != alClient) h = r.Height();
  return true;
}

void TLabel::Paint() {
  TCanvas& c = canvas_;
  TRect r = ClientRect();
  if (!transparent_) {
    c.Brush().SetColor(color_);
    c.FillRect(r);
  }
  c.Brush().SetStyle(bsClear);
  c.ApplyFont();
  uint32_t flags = DrawTextFlags();
  // Center and bottom layouts move the top down by the spare height: text 16 high in a 40-high
  // label gives dy 24, so centered text starts 12 pixels down.
  if (layout_ != tlTop) {
    TRect calc = r;
    DrawText(c.Handle(), text_, calc, flags | DT_CALCRECT);
    int dy = r.Height() - calc.Height();
    r.Top += layout_ == tlCenter ? dy / 2 : dy;
  }
  // A disabled label draws a highlight copy offset by one pixel, then the text itself in the
  // shadow color over it.
  if (!enabled_) {
    SetTextColor(c.Handle(), clBtnHighlight);
    TRect sr = r.Offset(1, 1);
    DrawText(c.Handle(), text_, sr, flags);
    SetTextColor(c.Handle(), clBtnShadow);
  }
  DrawText(c.Handle(), text_, r, flags);
  c.Brush().SetStyle(bsSolid);
}

void TLabel::WndProc(TMessage& m) {
  if (m.Msg == CM_DIALOGCHAR) {
    // A matching accelerator moves focus to the focus control and marks the message handled; the
    // message is never passed to the base class either way.
    if (focusControl_ && enabled_ && showAccelChar_ && IsAccel(char32_t(m.WParam), text_) && focusControl_->CanFocus()) {
      focusControl_->SetFocus();
      m.Result = 1;
    }
    return;
  }
  TGraphicControl::WndProc(m);
}

}  // namespace vx
