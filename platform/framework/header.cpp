// THeaderControl.
#include "platform/framework/header.h"

#include <algorithm>
#include <stdexcept>

#include "platform/gfx/text.h"

namespace vx {

namespace {
// Pixels either side of a divider that grab it.
constexpr int kDividerGrip = 3;
// Pixels the pointer moves before a press becomes a drag of the section.
constexpr int kDragStart = 5;
}  // namespace

THeaderControl::THeaderControl(TComponent* owner) : TCustomControl(owner) {
  height_ = 20;
  width_ = 200;
  color_ = clBtnFace;
  controlStyle_ = csCaptureMouse | csClickEvents | csOpaque | csDoubleClicks;
}

// sections_ holds sections by index, while order_ lists those indices in display order. A new
// section goes at the end of both, with a negative width clamped to 0, and its index is returned.
int THeaderControl::AddSection(const std::string& text, int width, TAlignment alignment) {
  THeaderSection s;
  s.Text = text;
  s.Width = std::max(0, width);
  s.Alignment = alignment;
  sections_.push_back(s);
  order_.push_back(int(sections_.size()) - 1);
  Invalidate();
  return int(sections_.size()) - 1;
}

void THeaderControl::DeleteSection(int i) {
  if (i < 0 || i >= SectionCount()) throw std::out_of_range("THeaderControl::DeleteSection: no such section");
  // The press is cancelled first because the indices are about to shift.
  CancelPress();
  sections_.erase(sections_.begin() + i);
  // The index is removed from the display order, then higher indices are renumbered. Example:
  // order {2,0,1}, deleting 0 gives {2,1}, then {1,0}.
  order_.erase(std::find(order_.begin(), order_.end(), i));
  for (int& o : order_)
    if (o > i) --o;
  Invalidate();
}

void THeaderControl::ClearSections() {
  CancelPress();
  sections_.clear();
  order_.clear();
  Invalidate();
}

void THeaderControl::CancelPress() {
  pressed_ = -1;
  sizing_ = false;
  moved_ = false;
  dropPos_ = -1;
  // The release that follows is no click.
  controlState_ &= ~csClicked;
  if (MouseCapture()) SetMouseCapture(false);
}

void THeaderControl::SetSectionText(int i, const std::string& s) {
  sections_.at(size_t(i)).Text = s;
  Invalidate();
}

void THeaderControl::SetSectionWidth(int i, int w) {
  THeaderSection& s = sections_.at(size_t(i));
  // The width never drops below MinWidth or 0.
  s.Width = std::max({0, s.MinWidth, w});
  Invalidate();
}

void THeaderControl::SetSectionAlignment(int i, TAlignment a) {
  sections_.at(size_t(i)).Alignment = a;
  Invalidate();
}

void THeaderControl::SetSortMark(int i, int mark) {
  // At most one section keeps a sort mark. An out-of-range i just clears them all.
  for (auto& s : sections_) s.SortMark = 0;
  if (i >= 0 && i < SectionCount()) sections_[size_t(i)].SortMark = mark;
  Invalidate();
}

// from and to are display positions, not section indices, and OnSectionMoved receives those
// positions.
void THeaderControl::MoveSection(int from, int to) {
  const int n = SectionCount();
  if (from < 0 || from >= n || to < 0 || to >= n || from == to) return;
  const int s = order_[size_t(from)];
  order_.erase(order_.begin() + from);
  order_.insert(order_.begin() + to, s);
  Invalidate();
  if (OnSectionMoved) OnSectionMoved(this, from, to);
}

int THeaderControl::PositionOf(int section) const {
  auto it = std::find(order_.begin(), order_.end(), section);
  return it == order_.end() ? -1 : int(it - order_.begin());
}

int THeaderControl::TotalWidth() const {
  int w = 0;
  for (const auto& s : sections_) w += s.Width;
  return w;
}

// Widths are summed in display order, starting at -offset_, so the header scrolls with offset_.
TRect THeaderControl::SectionRect(int section) const {
  int x = -offset_;
  for (int s : order_) {
    if (s == section) return {x, 0, x + sections_[size_t(s)].Width, height_};
    x += sections_[size_t(s)].Width;
  }
  return {};
}

THeaderHit THeaderControl::HitTest(TPoint p) const {
  THeaderHit h;
  if (p.Y < 0 || p.Y >= height_) return h;
  int x = -offset_;
  // Dividers first, the rightmost that grabs (a zero-width section stays reachable).
  for (size_t k = 0; k < order_.size(); ++k) {
    x += sections_[size_t(order_[k])].Width;
    if (std::abs(p.X - x) <= kDividerGrip) {
      h.Section = order_[k];
      h.Divider = true;
    }
  }
  if (h.Divider) return h;
  x = -offset_;
  for (int s : order_) {
    const int w = sections_[size_t(s)].Width;
    if (p.X >= x && p.X < x + w) {
      h.Section = s;
      return h;
    }
    x += w;
  }
  return h;
}

void THeaderControl::SetOffset(int v) {
  if (v == offset_) return;
  offset_ = v;
  Invalidate();
}

void THeaderControl::DrawSection(TCanvas& c, int section, const TRect& r, bool pressed) {
  const THeaderSection& s = sections_[size_t(section)];
  c.Brush().SetColor(clBtnFace);
  c.FillRect(r);
  c.Pen().SetColor(pressed ? clBtnShadow : clBtnHighlight);
  c.MoveTo(r.Left, r.Bottom - 1);
  c.LineTo(r.Left, r.Top);
  c.LineTo(r.Right - 1, r.Top);
  c.Pen().SetColor(pressed ? clBtnHighlight : clBtnShadow);
  c.LineTo(r.Right - 1, r.Bottom - 1);
  c.LineTo(r.Left - 1, r.Bottom - 1);
  TRect tr{r.Left + 6, r.Top, r.Right - 6, r.Bottom};
  if (pressed) tr = tr.Offset(1, 1);
  // The sort triangle needs more than 12 pixels of text room and takes 12 of them away from the
  // text.
  if (s.SortMark != 0 && tr.Width() > 12) {
    // A small triangle at the right: pointing up ascending, down descending.
    const int cx = tr.Right - 4, cy = (r.Top + r.Bottom) / 2;
    c.Pen().SetColor(clBtnShadow);
    for (int k = 0; k < 4; ++k) {
      // A positive mark widens rows from cy-2 downward, putting the apex on top. A negative mark
      // widens rows from cy+1 upward.
      const int y = s.SortMark > 0 ? cy - 2 + k : cy + 1 - k;
      c.MoveTo(cx - k, y);
      c.LineTo(cx + k + 1, y);
    }
    tr.Right -= 12;
  }
  c.Brush().SetStyle(bsClear);
  c.ApplyFont();
  SetTextColor(c.Handle(), font_.Color());
  const uint32_t align = s.Alignment == taCenter ? DT_CENTER : s.Alignment == taRightJustify ? DT_RIGHT : DT_LEFT;
  DrawText(c.Handle(), s.Text, tr, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  c.Brush().SetStyle(bsSolid);
}

void THeaderControl::Paint() {
  TCanvas& c = canvas_;
  int right = -offset_;
  for (int s : order_) {
    const TRect r = SectionRect(s);
    right = r.Right;
    // Sections lying wholly outside the control are skipped, but right still tracks the last
    // section's edge for the fill below.
    if (r.Right <= 0 || r.Left >= width_) continue;
    DrawSection(c, s, r, s == pressed_ && !sizing_);
  }
  if (right < width_) {
    c.Brush().SetColor(clBtnFace);
    c.FillRect({std::max(0, right), 0, width_, height_});
  }
  if (dropPos_ >= 0 && moved_) {
    // The place the dragged section would go.
    const int s = order_[size_t(dropPos_)];
    const TRect r = SectionRect(s);
    // The 2-pixel drop bar goes at the target's right edge when moving to a later position, else
    // at its left edge.
    const int x = dropPos_ > PositionOf(pressed_) ? r.Right - 2 : r.Left;
    c.Brush().SetColor(clHighlight);
    c.FillRect({x, 0, x + 2, height_});
  }
}

void THeaderControl::MouseDown(TMouseBtn b, TShiftState s, int x, int y) {
  if (b == mbLeft) {
    const THeaderHit h = HitTest({x, y});
    pressed_ = h.Section;
    sizing_ = h.Divider;
    moved_ = false;
    downX_ = x;
    dropPos_ = -1;
    // startWidth_ anchors resizing, and on release it tells whether a resize happened.
    if (h.Section >= 0) startWidth_ = sections_[size_t(h.Section)].Width;
    Invalidate();
  }
  TCustomControl::MouseDown(b, s, x, y);
}

void THeaderControl::MouseMove(TShiftState s, int x, int y) {
  if (pressed_ >= 0 && (s & ssLeft)) {
    if (sizing_) {
      THeaderSection& sec = sections_[size_t(pressed_)];
      // The new width is the start width plus the pointer travel, clamped. Example: start 80,
      // press at x 100, now at 70 gives 50.
      const int w = std::max({0, sec.MinWidth, startWidth_ + x - downX_});
      if (w != sec.Width) {
        sec.Width = w;
        Invalidate();
        if (OnSectionTrack) OnSectionTrack(this, pressed_);
      }
    } else if (dragReorder_ && (moved_ || std::abs(x - downX_) >= kDragStart)) {
      moved_ = true;
      int pos = -1, left = -offset_;
      for (size_t k = 0; k < order_.size(); ++k) {
        const int w = sections_[size_t(order_[k])].Width;
        // The drop position is the first section whose right edge lies past x. Beyond the last
        // section it stays the last, and left of the first it becomes 0.
        if (x < left + w || k + 1 == order_.size()) {
          pos = int(k);
          break;
        }
        left += w;
      }
      if (x < -offset_) pos = 0;
      if (pos != dropPos_) {
        dropPos_ = pos;
        Invalidate();
      }
    }
  }
  TCustomControl::MouseMove(s, x, y);
}

void THeaderControl::MouseUp(TMouseBtn b, TShiftState s, int x, int y) {
  if (b == mbLeft && pressed_ >= 0) {
    const int section = pressed_;
    const bool sizing = sizing_, moved = moved_;
    const int drop = dropPos_;
    // The press state is cleared before any event fires, so handlers see an idle header.
    pressed_ = -1;
    sizing_ = false;
    moved_ = false;
    dropPos_ = -1;
    Invalidate();
    if (sizing) {
      // A resize is reported only if the width actually changed.
      if (sections_[size_t(section)].Width != startWidth_ && OnSectionResize) OnSectionResize(this, section);
    } else if (moved) {
      if (drop >= 0) MoveSection(PositionOf(section), drop);
    } else if (HitTest({x, y}).Section == section && OnSectionClick) {
      OnSectionClick(this, section);
    }
  }
  TCustomControl::MouseUp(b, s, x, y);
}

}  // namespace vx
