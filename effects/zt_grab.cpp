/*
 * Captures a windowed control by having it paint into a bitmap's device context through messages.
 * GrabControl sizes the bitmap to the clipped rectangle and publishes its DC for GrabDC during the
 * capture. It then calls GrabInto, which clips, lets the grabber chosen for the control paint, and
 * recurses into each visible windowed child with that child's own origin and clip. The grabber
 * list always starts with the default entry; registering and removing never touch it, and
 * FindGrabberClass falls back to it.
 */
#include "effects/zt_grab.h"

#include <vector>

#include "effects/zt_bitmap.h"
#include "platform/core/sysutils.h"
#include "platform/framework/forms.h"
#include "platform/gfx/region.h"
#include "skin/vxMessages.h"

namespace vx {

namespace {

// The DC of the running capture. It is restored on exit, so a nested capture sees its own DC and
// the outer one gets its DC back afterwards.
HDC g_grabDC = nullptr;

std::vector<TztGrabberClass>& Grabbers() {
  // The default entry matches every TWinControl. Because the search runs from the end, any later
  // entry that matches wins.
  static std::vector<TztGrabberClass> list = {TztGrabberClass{
      "TztWControlGrabber", [](const TControl* c) { return dynamic_cast<const TWinControl*>(c) != nullptr; },
      "TWinControl;TCustomControl", [] { return std::unique_ptr<TztGrabber>(new TztWControlGrabber()); }}};
  return list;
}

// Splits names at ';' and compares each lowercased piece with lowerName, which the caller has
// already lowercased. An empty name matches an empty piece, e.g. an empty names string.
bool ListsName(const std::string& names, const std::string& lowerName) {
  size_t start = 0;
  while (start <= names.size()) {
    size_t end = names.find(';', start);
    if (end == std::string::npos) end = names.size();
    if (LowerCase(names.substr(start, end - start)) == lowerName) return true;
    start = end + 1;
  }
  return false;
}

// Where the client area lies in the window.
TPoint ClientOffset(HWND h) {
  TRect wr;
  TPoint origin{0, 0};
  if (!GetWindowRect(h, &wr) || !ClientToScreen(h, &origin)) return {0, 0};
  return {origin.X - wr.Left, origin.Y - wr.Top};
}

bool IsForm(const TControl* c) { return dynamic_cast<const TCustomForm*>(c) != nullptr; }

}  // namespace

// Any handler can destroy the window, so IsWindow is checked after each message before the next
// one is sent. The viewport is moved to the client origin and clipped to the client area because
// WM_ERASEBKGND and WM_PAINT paint in client coordinates.
void TztWControlGrabber::Paint(TWinControl* Control, HDC dc) {
  const HWND h = Control->Handle();
  const WPARAM wp = reinterpret_cast<WPARAM>(dc);
  const bool skinnedFrame = SendMessage(h, VXM_PAINTFRAMETODC, wp, 0) == kPaintFrameToDCAnswer;
  if (!IsWindow(h)) return;
  if (!skinnedFrame) SendMessage(h, WM_PRINT, wp, PRF_NONCLIENT);
  if (!IsWindow(h)) return;
  const TPoint o = ClientOffset(h);
  TRect client;
  GetClientRect(h, &client);
  OffsetViewportOrgEx(dc, o.X, o.Y);
  IntersectClipRect(dc, 0, 0, client.Width(), client.Height());
  SendMessage(h, WM_ERASEBKGND, wp, 0);
  if (!IsWindow(h)) return;
  SendMessage(h, WM_PAINT, wp, 0);
  if (skinnedFrame && !IsForm(Control) && IsWindow(h)) SendMessage(h, VXM_PAINTAFTERCLIENT, wp, 0);
}

// The search starts after the default entry, so the default is never replaced. A same-named entry
// is erased and the new one appended, which gives it the highest priority.
void RegisterGrabber(TztGrabberClass Class) {
  auto& list = Grabbers();
  for (auto it = list.begin() + 1; it != list.end(); ++it)
    if (it->Name == Class.Name) {
      list.erase(it);
      break;
    }
  list.push_back(std::move(Class));
}

bool UnregisterGrabber(const std::string& Name) {
  auto& list = Grabbers();
  for (auto it = list.begin() + 1; it != list.end(); ++it)
    if (it->Name == Name) {
      list.erase(it);
      return true;
    }
  return false;
}

// A null Control gives an empty name, and its HandlesClass tests fail on the null pointer.
const TztGrabberClass& FindGrabberClass(const TControl* Control) {
  const auto& list = Grabbers();
  const std::string name = Control ? LowerCase(Control->ClassName()) : std::string();
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if ((it->HandlesClass && it->HandlesClass(Control)) || ListsName(it->ClassNames, name)) return *it;
  return list.front();
}

// R is clipped to the control's size. A hidden control draws nothing unless it is a form. The clip
// region is R moved to device coordinates, and the nested save undoes the grabber's viewport
// change before the children are painted.
void GrabInto(HDC dc, int DX, int DY, TRect R, TWinControl* C) {
  if (!dc || !C) return;
  R = IntersectRect(R, TRect(0, 0, C->Width(), C->Height()));
  if (R.IsEmpty() || (!IsForm(C) && !C->Visible()) || !C->HandleAllocated()) return;
  TWeakRef<TWinControl> alive(C);
  const HWND h = C->Handle();
  const int saved = SaveDC(dc);
  const TRegion clip(R.Offset(DX, DY));
  SelectClipRgn(dc, &clip);
  {
    const int painting = SaveDC(dc);
    OffsetViewportOrgEx(dc, DX, DY);
    const TztGrabberClass& cls = FindGrabberClass(C);
    std::unique_ptr<TztGrabber> grabber = cls.Create ? cls.Create() : nullptr;
    if (grabber) grabber->Paint(C, dc);
    RestoreDC(dc, painting);
  }
  // The grabber's messages may have freed the control, so children are visited only while it and
  // its window still exist.
  if (alive && IsWindow(h)) {
    // Windowed children, back to front, each within the part of R it covers.
    const TPoint o = ClientOffset(h);
    const TRect client = C->ClientRect().Offset(o.X, o.Y);
    // Children are collected as weak references first, so a child destroyed while an earlier
    // sibling paints is skipped. Popup children are left out.
    std::vector<TWeakRef<TWinControl>> children;
    for (int i = 0; i < C->ControlCount(); ++i)
      if (auto* w = dynamic_cast<TWinControl*>(C->Controls(i)); w && !w->IsPopup()) children.emplace_back(w);
    for (const TWeakRef<TWinControl>& ref : children) {
      TWinControl* child = ref.get();
      if (!child || !child->Visible() || !child->HandleAllocated()) continue;
      // A child's position in window coordinates is its Left/Top plus the client offset. E.g.
      // offset (8,31) and a child at (10,20) give (18,51). Its part b is then moved into the
      // child's own coordinates.
      const int left = child->Left() + o.X, top = child->Top() + o.Y;
      TRect b = IntersectRect(IntersectRect(child->BoundsRect().Offset(o.X, o.Y), R), client);
      if (b.IsEmpty()) continue;
      GrabInto(dc, DX + left, DY + top, b.Offset(-left, -top), child);
    }
  }
  RestoreDC(dc, saved);
}

// Always returns a bitmap, which is empty when nothing can be captured. The origin shift puts r's
// top-left at the bitmap's (0,0), and Publish restores the previous DC on every exit.
std::unique_ptr<TztBitmap> GrabControl(TWinControl* Control, const TRect& Rect) {
  auto image = std::make_unique<TztBitmap>();
  if (!Control || !Control->HandleAllocated()) return image;
  const TRect r = IntersectRect(Rect, TRect(0, 0, Control->Width(), Control->Height()));
  if (r.IsEmpty()) return image;
  image->SetSize(r.Width(), r.Height());
  struct Publish {
    HDC previous;
    explicit Publish(HDC dc) : previous(g_grabDC) { g_grabDC = dc; }
    ~Publish() { g_grabDC = previous; }
  } publish(image->DC());
  GrabInto(image->DC(), -r.Left, -r.Top, r, Control);
  image->SetAlpha(255);
  return image;
}

HDC GrabDC() { return g_grabDC; }

}  // namespace vx
