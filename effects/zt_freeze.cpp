/*
 * Keeps a process-wide list of locked controls, each paired with a lock window that paints a fixed
 * image over part of the control. LockControl lays a child TztLockControl over a parented control,
 * or a topmost TztLockPopup over a top-level one, which a hook on that window keeps in place.
 * UnlockControl removes the entry, optionally shows the control underneath, and frees the lock
 * window. Every lookup first prunes entries whose control or lock window is gone or being
 * destroyed. Entries are matched by the control's address, which is never dereferenced.
 */
#include "effects/zt_freeze.h"

#include <algorithm>
#include <vector>

#include "effects/zt_bitmap.h"
#include "platform/framework/forms.h"
#include "platform/gfx/region.h"

namespace vx {

// ---- lock windows --------------------------------------------------------------

TztLockControl::TztLockControl(TComponent* owner) : TCustomControl(owner) {
  // The control is opaque and WM_ERASEBKGND is swallowed below, so nothing is drawn under the
  // image before it is painted.
  controlStyle_ |= csOpaque;
  parentColor_ = false;
  parentFont_ = false;
}

// With Repaint the whole client area is invalidated without erasing and painted at once by
// UpdateWindow. Without a window the image is only stored and appears at the first paint.
void TztLockControl::SetImage(std::shared_ptr<const TztBitmap> Image, bool Repaint) {
  image_ = std::move(Image);
  if (Repaint && HandleAllocated()) {
    InvalidateRect(handle_, nullptr, false);
    UpdateWindow(handle_);
  }
}

// Drawn unscaled at the origin: the window cuts off a larger image, and a smaller one leaves the
// rest unpainted.
void TztLockControl::Paint() {
  if (image_ && !image_->IsEmpty()) image_->Draw(canvas_.Handle(), 0, 0);
}

void TztLockControl::WndProc(TMessage& m) {
  // A nonzero result reports the background as erased, so it is never erased.
  if (m.Msg == WM_ERASEBKGND) {
    m.Result = 1;
    return;
  }
  TCustomControl::WndProc(m);
}

// Starts hidden; LockControl shows it only after its bounds and region are set.
TztLockPopup::TztLockPopup(TComponent* owner) : TztLockControl(owner) { visible_ = false; }

void TztLockPopup::CreateParams(TCreateParams& p) {
  TztLockControl::CreateParams(p);
  p.WinClassName = "TztLockPopup";
  // Becomes an unparented top-level popup without minimize or maximize boxes. The tool-window
  // style keeps it off the taskbar, and it is never activated.
  p.Style = (p.Style & ~DWORD(WS_CHILD | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) | WS_POPUP;
  p.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
  p.WndParent = nullptr;
}

void TztLockPopup::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_NCPAINT:
      m.Result = 0;
      return;
    // Clicks on the popup do not activate it, so the locked window keeps the focus.
    case WM_MOUSEACTIVATE:
      m.Result = MA_NOACTIVATE;
      return;
    default:
      TztLockControl::WndProc(m);
  }
}

// ---- the lock list -------------------------------------------------------------

namespace {

// Offset, Hooked and Hook are set only for popup locks; a child lock carries no hook.
struct TFreezeItem {
  const TWinControl* Id = nullptr;  // identity only: compared, never followed
  TWeakRef<TWinControl> Control;
  TWeakRef<TztLockControl> Lock;
  TPoint Offset;         // popup: lock position minus the window position
  HWND Hooked = nullptr;  // popup: the window carrying the hook
  THookId Hook = 0;
};

std::vector<TFreezeItem>& Items() {
  static std::vector<TFreezeItem> items;
  return items;
}

bool Gone(const TFreezeItem& item) {
  return !item.Control || item.Control->HasState(csDestroying) || !item.Lock ||
         item.Lock->HasState(csDestroying);
}

// The hook goes first, then the lock window is freed if it still exists. The entry must already be
// out of the list.
void Release(TFreezeItem& item) {
  if (item.Hook) RemoveWindowHook(item.Hooked, item.Hook);
  item.Hook = 0;
  if (TztLockControl* lock = item.Lock.get()) lock->Free();
}

// Drops the entries whose control or lock window went.
void Prune() {
  auto& items = Items();
  for (size_t i = 0; i < items.size();) {
    if (!Gone(items[i])) {
      ++i;
      continue;
    }
    // The entry is copied and erased before Release, so the list never holds an entry whose window
    // is being freed.
    TFreezeItem item = items[i];
    items.erase(items.begin() + std::ptrdiff_t(i));
    Release(item);
    i = 0;  // freeing a window may have changed the list
  }
}

// Pruning first means a returned entry is live. The pointer stays valid only until the list next
// changes.
TFreezeItem* Find(const TWinControl* control) {
  Prune();
  for (TFreezeItem& item : Items())
    if (item.Id == control) return &item;
  return nullptr;
}

// A control without a parent, or a popup control, gets a popup lock.
bool IsTopLevel(TWinControl* c) { return !c->Parent() || c->IsPopup(); }

}  // namespace

// A second lock on the same control is refused. The handle is forced into existence because the
// popup path needs the window's screen rectangle and the hook needs the handle.
TztLockControl* LockControl(TWinControl* Control, const TRect& Rect, std::shared_ptr<const TztBitmap> Image) {
  if (!Control || Rect.IsEmpty() || Find(Control)) return nullptr;
  Control->HandleNeeded();
  if (!Control->HandleAllocated()) return nullptr;
  const HWND h = Control->Handle();
  TFreezeItem item;
  item.Id = Control;
  item.Control = Control;
  if (!IsTopLevel(Control)) {
    auto* lock = new TztLockControl(Application);
    lock->SetImage(std::move(Image), false);
    lock->SetVisible(false);
    // Rect is in the control's coordinates, and adding the control's position gives parent client
    // coordinates. E.g. a control at (50,30) with Rect (10,5,110,45) gives a lock at (60,35) sized
    // 100x40.
    lock->SetBounds(Rect.Left + Control->Left(), Rect.Top + Control->Top(), Rect.Width(), Rect.Height());
    // Kept hidden while it is sized and parented, then shown and raised above the control among
    // the parent's children.
    lock->SetParent(Control->Parent());
    lock->SetVisible(true);
    lock->BringToFront();
    item.Lock = lock;
    Items().push_back(item);
    if (lock->HandleAllocated()) UpdateWindow(lock->Handle());
    return lock;
  }
  // The popup goes at the window's screen position plus Rect's offset. E.g. a window at (200,100)
  // with Rect starting at (8,30) puts the popup at (208,130).
  TRect wr;
  GetWindowRect(h, &wr);
  auto* lock = new TztLockPopup(Application);
  lock->SetImage(std::move(Image), false);
  lock->SetBounds(wr.Left + Rect.Left, wr.Top + Rect.Top, Rect.Width(), Rect.Height());
  // Reading Handle creates the popup window, which must exist before its region is set.
  const HWND ph = lock->Handle();
  // The window's region is in window coordinates; the popup's starts at Rect.
  TRegion rgn;
  // A zero result means the window has no region, and the popup then stays rectangular.
  if (GetWindowRgn(h, rgn) != 0) SetWindowRgn(ph, rgn.Intersect(Rect).Offset(-Rect.Left, -Rect.Top), false);
  lock->Show();
  // Topmost without activation, so it stays above the window while the window keeps the focus.
  SetWindowPos(ph, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  item.Lock = lock;
  item.Offset = {Rect.Left, Rect.Top};
  item.Hooked = h;
  const TWeakRef<TztLockControl> lockRef(lock);
  const TPoint offset = item.Offset;
  // The window's own handling runs first. Then the popup follows WM_MOVE by the stored offset and
  // hides when the window is hidden (WM_SHOWWINDOW with wParam 0). Only a weak reference is held,
  // so nothing happens once the lock window is gone.
  item.Hook = AddWindowHook(h, [lockRef, offset](HWND hwnd, UINT m, WPARAM wp, LPARAM lp, const TNextProc& next) {
    const LRESULT r = next(m, wp, lp);
    TztLockControl* l = lockRef.get();
    if (!l || l->HasState(csDestroying) || !l->HandleAllocated()) return r;
    if (m == WM_MOVE && l->Visible()) {
      TRect now;
      if (GetWindowRect(hwnd, &now)) l->SetBounds(now.Left + offset.X, now.Top + offset.Y, l->Width(), l->Height());
    } else if (m == WM_SHOWWINDOW && !wp && l->Visible()) {
      l->Hide();
    }
    return r;
  });
  Items().push_back(item);
  UpdateWindow(ph);
  return lock;
}

// A null control only prunes. The control is shown and updated while the lock still covers it, and
// only then is the lock freed.
void UnlockControl(TWinControl* Control, bool Show) {
  if (!Control) {
    Prune();
    return;
  }
  TFreezeItem* found = Find(Control);
  if (!found) return;
  TFreezeItem item = *found;
  auto& items = Items();
  items.erase(items.begin() + (found - items.data()));
  const bool topLevel = IsTopLevel(Control);
  if (Show) {
    Control->Show();
    if (Control->HandleAllocated())
      SetWindowPos(Control->Handle(), topLevel ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Control->Update();
  }
  Release(item);
  // Checked again through the weak reference, since showing the control and freeing the lock may
  // have destroyed it.
  if (Show && topLevel && item.Control && item.Control->HandleAllocated()) {
    auto* form = dynamic_cast<TCustomForm*>(item.Control.get());
    if (form && form->FormStyle() != fsStayOnTop)
      SetWindowPos(form->Handle(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

// Like every query here, this prunes gone entries as a side effect.
bool IsControlLocked(const TWinControl* Control) { return Control && Find(Control); }

TztLockControl* LockWindowOf(const TWinControl* Control) {
  const TFreezeItem* item = Control ? Find(Control) : nullptr;
  return item ? item->Lock.get() : nullptr;
}

int LockedControlCount() {
  Prune();
  return int(Items().size());
}

}  // namespace vx
