// Focus and tab order of windowed controls.
#include <algorithm>

#include "platform/framework/controls_internal.h"
#include "platform/framework/forms.h"

namespace vx {

// ---- focus and tab order ------------------------------------------------------------

void TWinControl::SetTabStop(bool v) {
  // An unchanged value returns here, so neither the window style nor the CM_TABSTOPCHANGED
  // notification is touched.
  if (tabStop_ == v) return;
  tabStop_ = v;
  // Without a window handle only the field changes; with one, the WS_TABSTOP bit of the live style
  // is set or cleared to match.
  if (handle_) {
    DWORD s = DWORD(GetWindowLong(handle_, GWL_STYLE));
    SetWindowLong(handle_, GWL_STYLE, v ? (s | WS_TABSTOP) : (s & ~DWORD(WS_TABSTOP)));
  }
  Perform(CM_TABSTOPCHANGED);
}

// The tab order is this control's position in its parent's tabList_, or -1 when there is no parent
// or the control is not in that list.
int TWinControl::TabOrder() const {
  if (!parent_) return -1;
  auto& l = parent_->tabList_;
  auto it = std::find(l.begin(), l.end(), this);
  return it == l.end() ? -1 : int(it - l.begin());
}

// The control is erased before v is clamped, so the clamp runs against the shortened list: with 4
// entries and v = 9 the list drops to 3 and v becomes 3, which puts the control last, while a
// negative v puts it first.
void TWinControl::SetTabOrder(int v) {
  if (!parent_) return;
  auto& l = parent_->tabList_;
  auto it = std::find(l.begin(), l.end(), this);
  if (it == l.end()) return;
  l.erase(it);
  v = std::clamp(v, 0, int(l.size()));
  l.insert(l.begin() + v, this);
}

// Walks depth first in pre-order, each control followed by its own descendants, and appends to
// list without clearing it.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) {
  for (TWinControl* c : tabList_) {
    list.push_back(c);
    c->GetTabOrderList(list);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* cur, bool goForward, bool checkTabStop, bool checkParent) {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  const int n = int(list.size());
  auto found = std::find(list.begin(), list.end(), cur);
  // When cur is not in the list, the start is placed so that the first step wraps to index 0 going
  // forward, or to n - 1 going backward. The loop then checks every entry once, and the start
  // entry, which may be cur itself, comes last.
  int start = found == list.end() ? (goForward ? n - 1 : 0) : int(found - list.begin());
  int i = start;
  do {
    if (goForward) {
      if (++i == n) i = 0;
    } else {
      if (i == 0) i = n;
      --i;
    }
    TWinControl* c = list[size_t(i)];
    // checkParent limits the match to direct children of this control.
    if (c->CanFocus() && (!checkTabStop || c->tabStop_) && (!checkParent || c->parent_ == this)) return c;
  } while (i != start);
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* cur, bool goForward, bool checkTabStop) {
  // Parent checking is the inverse of tab-stop checking, so a search that ignores tab stops stays
  // among this control's direct children.
  if (TWinControl* c = FindNextControl(cur, goForward, checkTabStop, !checkTabStop)) c->SetFocus();
}

bool TWinControl::CanFocus() {
  if (IsPopup()) return false;  // never activated, so never focused
  TCustomForm* f = GetParentForm(this);
  if (!f) return false;
  // Each control from this one up to, but not including, the form must be visible and enabled; of
  // the form, only Enabled() is checked.
  for (TControl* c = this; c && c != f; c = c->parent_)
    if (!c->visible_ || !c->enabled_) return false;
  return f->Enabled();
}

bool TWinControl::Focused() { return handle_ && GetFocus() == handle_; }

// A control on a form is focused through the form's FocusControl, and the form itself through
// SetFocusToForm. Only a control with no parent form sets window focus directly.
void TWinControl::SetFocus() {
  TCustomForm* f = GetParentForm(this);
  if (f && f != this) {
    f->FocusControl(this);
    return;
  }
  if (f == this) {
    f->SetFocusToForm();
    return;
  }
  if (Handle()) ::vx::SetFocus(handle_);
}

}  // namespace vx
