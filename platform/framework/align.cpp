// Alignment and anchors: where aligned children go and how anchored ones
// follow their parent's size.
#include <algorithm>

#include "platform/framework/controls_internal.h"

namespace vx {

// Records the distances from the control's right and bottom edges to those of the parent's client
// area, which AlignControls then keeps. For example, a control 20 wide at left 70 in a client 100
// wide gives anchorRight_ 10. With no parent, for a popup, or with an empty client rect, the rules
// are marked invalid.
void TControl::UpdateAnchorRules() {
  if (!parent_ || IsPopup()) {
    anchorValid_ = false;
    return;
  }
  TRect r = parent_->ClientRect();
  if (r.IsEmpty()) {
    anchorValid_ = false;
    return;
  }
  anchorRight_ = r.Width() - (left_ + width_);
  anchorBottom_ = r.Height() - (top_ + height_);
  anchorValid_ = true;
}

void TControl::RequestAlign() {
  // This is skipped while the parent is already aligning, so the SetBounds calls made by
  // AlignControls do not start another pass. A control with no alignment and the default left and
  // top anchors needs no pass at all.
  if (!parent_ || parent_->inAlign_ || IsPopup()) return;
  if (align_ == alNone && anchors_ == (akLeft | akTop)) return;
  parent_->AlignControl(this);
}

void TControl::SetAlign(TAlign a) {
  if (a == align_) return;
  TAlign old = align_;
  align_ = a;
  // The parent realigns whenever alNone is left or entered, so switching to alNone still lets the
  // remaining aligned controls close the gap.
  if ((old != alNone || a != alNone) && parent_) parent_->AlignControl(this);
}

void TControl::SetAnchors(TAnchors a) {
  anchors_ = a;
  UpdateAnchorRules();
}

// ---- alignment ----------------------------------------------------------------------

void TWinControl::DisableAlign() { ++alignLevel_; }

void TWinControl::EnableAlign() {
  if (alignLevel_ > 0) --alignLevel_;
  // Only the outermost EnableAlign runs a pass, and only if an AlignControl call was deferred in
  // the meantime.
  if (alignLevel_ == 0 && (controlState_ & csAlignmentNeeded)) Realign();
}

void TWinControl::AlignControl(TControl* control) {
  // Between DisableAlign and EnableAlign, a request is only remembered.
  if (alignLevel_ > 0) {
    controlState_ |= csAlignmentNeeded;
    return;
  }
  if (inAlign_) return;
  inAlign_ = true;
  controlState_ &= ~csAlignmentNeeded;
  TRect r = ClientRect();
  AdjustClientRect(r);
  AlignControls(control, r);
  inAlign_ = false;
  if (autoSize_) AdjustSize();
}

void TWinControl::AdjustClientRect(TRect&) {}

void TWinControl::AlignControls(TControl* control, TRect& rect) {
  TRect client = ClientRect();
  // Anchored controls keep their distances to the right and bottom edges.
  for (TControl* c : controls_) {
    if (c->align_ != alNone || !c->visible_ || c->IsPopup()) continue;
    // A control whose rules are not yet valid records its distances and is not moved in this pass.
    if (!c->anchorValid_) {
      c->UpdateAnchorRules();
      continue;
    }
    int l = c->left_, t = c->top_, w = c->width_, h = c->height_;
    if (c->anchors_ & akRight) {
      // A control anchored on both sides stretches, and one anchored on the right only moves. With
      // anchorRight_ 10 and a width of 20, a client grown to 200 wide puts the control at left
      // 170.
      if (c->anchors_ & akLeft) w = client.Width() - l - c->anchorRight_;
      else l = client.Width() - w - c->anchorRight_;
    }
    if (c->anchors_ & akBottom) {
      if (c->anchors_ & akTop) h = client.Height() - t - c->anchorBottom_;
      else t = client.Height() - h - c->anchorBottom_;
    }
    c->SetBounds(l, t, std::max(0, w), std::max(0, h));
  }
  // Each alignment takes what the earlier ones left of rect, in this order. Top and bottom bands
  // therefore span the full width, left and right ones only the height between those bands, and
  // alClient takes the remainder.
  for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) {
    std::vector<TControl*> list;
    for (TControl* c : controls_)
      if (c->align_ == a && c->visible_ && !c->IsPopup()) list.push_back(c);
    // Bottom and right controls sort by their negated far edge, so the one nearest that edge is
    // placed first.
    auto key = [a](TControl* c) {
      switch (a) {
        case alTop: return c->top_;
        case alBottom: return -(c->top_ + c->height_);
        case alLeft: return c->left_;
        case alRight: return -(c->left_ + c->width_);
        default: return 0;
      }
    };
    std::stable_sort(list.begin(), list.end(), [&](TControl* x, TControl* y) {
      int kx = key(x), ky = key(y);
      if (kx != ky) return kx < ky;
      // On equal keys, the control that asked for the pass goes first and so keeps its place in
      // the stack.
      return x == control && y != control;
    });
    for (TControl* c : list) {
      // The width and height are clamped at 0 when earlier bands overfill the rect.
      const int w = std::max(0, rect.Width()), h = std::max(0, rect.Height());
      switch (a) {
        case alTop:
          c->SetBounds(rect.Left, rect.Top, w, c->height_);
          rect.Top += c->height_;
          break;
        case alBottom:
          c->SetBounds(rect.Left, rect.Bottom - c->height_, w, c->height_);
          rect.Bottom -= c->height_;
          break;
        case alLeft:
          c->SetBounds(rect.Left, rect.Top, c->width_, h);
          rect.Left += c->width_;
          break;
        case alRight:
          c->SetBounds(rect.Right - c->width_, rect.Top, c->width_, h);
          rect.Right -= c->width_;
          break;
        case alClient:
          c->SetBounds(rect.Left, rect.Top, w, h);
          break;
        default:
          break;
      }
    }
  }
}

}  // namespace vx
