/*
 * Keeps one process-wide factory for the form's skinned controls and builds controls through it,
 * with the plain inactive-client panel as a fallback. CreateFormControl accepts the factory's
 * control only when a dynamic_cast shows it implements the interface for the requested kind; any
 * other control is deleted. ShowOver hides the panel, makes it a child covering the control's
 * client area, and prints that client into a bitmap. It then blurs the bitmap or blends the bare
 * background over it, hands it to SetSnapshot, and shows the panel on top. HideAndClear hides the
 * panel and drops its picture.
 */
#include "form/form_controls.h"

#include <utility>

#include "platform/win/window.h"
#include "raster/vx_bitmap.h"

namespace vx {

namespace {

// A function-local static, so the factory exists before its first use and is shared by every
// caller.
TvxFormControlFactory& Factory() {
  static TvxFormControlFactory factory;
  return factory;
}

bool Implements(TvxFormControlKind kind, TWinControl* c) {
  // Both MDI scroll-bar kinds are checked against the same IvxMDIScrollBar interface.
  if (kind == TvxFormControlKind::ClientInActivePanel) return dynamic_cast<IvxClientInActivePanel*>(c) != nullptr;
  return dynamic_cast<IvxMDIScrollBar*>(c) != nullptr;
}

}  // namespace

TvxFormControlFactory SetFormControlFactory(TvxFormControlFactory factory) {
  return std::exchange(Factory(), std::move(factory));
}

TWinControl* CreateFormControl(TvxFormControlKind kind, TComponent* owner) {
  if (const TvxFormControlFactory& factory = Factory()) {
    TWinControl* c = factory(kind, owner);
    if (c && Implements(kind, c)) return c;
    // A control of the wrong type is freed here, so the caller never receives one that fails the
    // cast. A null control makes this delete a no-op.
    delete c;
  }
  if (kind == TvxFormControlKind::ClientInActivePanel) return new TvxPlainInActivePanel(owner);
  return nullptr;
}

bool IvxClientInActivePanel::ShowOver(TWinControl* control, TvxClientInActiveEffect effect) {
  // The interface has no window of its own, so ShowOver only works on an object that is also a
  // TWinControl. Otherwise it returns false before touching anything.
  auto* self = dynamic_cast<TWinControl*>(this);
  if (self == nullptr || control == nullptr || !control->HandleAllocated()) return false;
  const HWND h = control->Handle();
  TRect client;
  if (!IsWindowVisible(h) || !GetClientAreaInWindow(h, &client) || client.IsEmpty()) return false;
  const int w = client.Width(), ht = client.Height();
  self->SetVisible(false);
  self->SetParent(control);
  self->SetBounds(0, 0, w, ht);
  // The client as its owner paints it: the background, the form's own
  // painting and its child windows, printed into the bitmap with the
  // client's top-left at (0, 0).
  auto snapshot = std::make_unique<TvxBitmap>(w, ht);
  HDC dc = snapshot->DC();
  const int saved = SaveDC(dc);
  OffsetViewportOrgEx(dc, -client.Left, -client.Top);
  PrintWindow(h, dc, PRF_CLIENT | PRF_CHILDREN | PRF_ERASEBKGND);
  RestoreDC(dc, saved);
  if (effect == vxieBlur) {
    snapshot->StackBlur(3);
  } else {
    TvxBitmap background(w, ht);
    // The control erases into a second bitmap. That bitmap is then given alpha 170 and drawn over
    // the snapshot, which pulls the snapshot towards the background.
    SendMessage(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(background.DC()), 0);
    background.SetHasAlpha(true);
    background.FillAlpha(170);
    background.DrawTo(*snapshot, 0, 0);
  }
  // The finished picture is made fully opaque, so the panel hides the controls beneath it
  // completely.
  snapshot->FillAlpha(255);
  SetSnapshot(std::move(snapshot));
  self->BringToFront();
  self->SetVisible(true);
  return true;
}

void IvxClientInActivePanel::HideAndClear() {
  if (auto* self = dynamic_cast<TWinControl*>(this)) self->SetVisible(false);
  SetSnapshot(nullptr);
}

// Starts hidden and is shown only by ShowOver.
TvxPlainInActivePanel::TvxPlainInActivePanel(TComponent* owner) : TCustomControl(owner) { SetVisible(false); }

TvxPlainInActivePanel::~TvxPlainInActivePanel() = default;

void TvxPlainInActivePanel::SetSnapshot(std::unique_ptr<TvxBitmap> snapshot) {
  snapshot_ = std::move(snapshot);
  Invalidate();
}

void TvxPlainInActivePanel::Paint() {
  if (snapshot_) snapshot_->Draw(Canvas(), 0, 0);
}

}  // namespace vx
