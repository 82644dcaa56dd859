// Window classes and window creation.
#include <algorithm>

#include "platform/core/sysutils.h"
#include "platform/win/internal.h"

namespace vx {

namespace detail {

namespace {
std::map<std::string, std::shared_ptr<ClassRec>>& Classes() {
  static std::map<std::string, std::shared_ptr<ClassRec>> classes;
  return classes;
}
}  // namespace

std::shared_ptr<ClassRec> FindClass(const std::string& name) {
  auto& m = Classes();
  auto it = m.find(LowerCase(name));
  return it == m.end() ? nullptr : it->second;
}

}  // namespace detail

using namespace detail;

// ---- classes -----------------------------------------------------------------

bool RegisterClass(const WNDCLASS& cls) {
  // An empty class name is refused. Keys are lower-cased here and in FindClass, so lookups ignore
  // letter case and "Button" after "button" counts as a duplicate: the first registration stays
  // and false is returned.
  if (cls.lpszClassName.empty()) return false;
  auto& m = Classes();
  const std::string key = LowerCase(cls.lpszClassName);
  if (m.count(key)) return false;
  auto rec = std::make_shared<ClassRec>();
  rec->cls = cls;
  m[key] = rec;
  return true;
}

bool UnregisterClass(const std::string& name) {
  auto& m = Classes();
  auto it = m.find(LowerCase(name));
  // A class still counted by live windows cannot be removed (CreateWindowEx increments the count
  // per window). An unknown name also gives false.
  if (it == m.end() || it->second->windows > 0) return false;
  m.erase(it);
  return true;
}

bool GetClassInfo(const std::string& name, WNDCLASS* cls) {
  std::shared_ptr<ClassRec> rec = FindClass(name);
  if (!rec) return false;
  // cls may be null, which turns the call into a plain check that the class exists.
  if (cls) *cls = rec->cls;
  return true;
}

// ---- creation ----------------------------------------------------------------

namespace {

// NcCreateRefused is kept apart from Failed because the caller must finalize a refused window
// itself, without WM_DESTROY.
enum class TCreation { Done, Failed, NcCreateRefused };

// Sends the creation messages with the new window held; shows it as asked.
TCreation SendCreation(Wnd* w, CREATESTRUCT& cs) {
  const HWND h = w->self;
  const DWORD style = DWORD(cs.style);
  // While the guard lives, a DestroyWindow from any handler is deferred. Gone() after each send
  // reports whether this window, or an ancestor no handler was running for, has been doomed since.
  // If so, creation stops and returns Failed.
  DispatchGuard call(w);
  if (!(style & WS_CHILD)) {
    MINMAXINFO mmi = DefaultMinMax(w);
    Send(h, WM_GETMINMAXINFO, 0, ToLParam(&mmi));
    if (call.Gone()) return TCreation::Failed;
    // Only top-level windows that are sizable or are not popups are clamped to the
    // WM_GETMINMAXINFO tracking size. A fixed-size popup keeps the size it asked for.
    if ((style & WS_THICKFRAME) || !(style & WS_POPUP)) {
      const TSize s = ClampToTrackSize(mmi, w->rect.Width(), w->rect.Height());
      w->rect.Right = w->rect.Left + s.cx;
      w->rect.Bottom = w->rect.Top + s.cy;
      w->client = {0, 0, w->rect.Width(), w->rect.Height()};
    }
  }
  // A zero answer to WM_NCCREATE refuses creation before the window officially exists.
  if (!Send(h, WM_NCCREATE, 0, ToLParam(&cs))) return TCreation::NcCreateRefused;
  if (call.Gone()) return TCreation::Failed;
  TRect r = w->rect;
  Send(h, WM_NCCALCSIZE, FALSE, ToLParam(&r));
  if (call.Gone()) return TCreation::Failed;
  w->client = NormalizeClient(r, w->rect);
  // Past WM_NCCREATE the window counts as existing, so a -1 from WM_CREATE goes through the normal
  // DestroyWindow path.
  if (Send(h, WM_CREATE, 0, ToLParam(&cs)) == -1) {
    DestroyWindow(h);
    return TCreation::Failed;
  }
  if (call.Gone()) return TCreation::Failed;
  Send(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->client.Width(), w->client.Height()));
  if (call.Gone()) return TCreation::Failed;
  Send(h, WM_MOVE, 0, MAKELPARAM(w->rect.Left + w->client.Left, w->rect.Top + w->client.Top));
  if (call.Gone()) return TCreation::Failed;
  if (w->parent && !(w->exStyle & WS_EX_NOPARENTNOTIFY))
    Send(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, int32_t(w->id)), HandleToLParam(h));
  if (call.Gone()) return TCreation::Failed;
  // Show bits were stripped from the stored style, so visibility and size state are reached
  // through ShowWindow only after the creation messages. Maximize wins over minimize, which wins
  // over plain visible.
  if (style & WS_MAXIMIZE)
    ShowWindow(h, SW_SHOWMAXIMIZED);
  else if (style & WS_MINIMIZE)
    ShowWindow(h, SW_SHOWMINIMIZED);
  else if (style & WS_VISIBLE)
    ShowWindow(h, SW_SHOW);
  return call.Gone() ? TCreation::Failed : TCreation::Done;
}

}  // namespace

HWND CreateWindowEx(DWORD exStyle, const std::string& className, const std::string& windowName, DWORD style,
                    int x, int y, int width, int height, HWND parent, void* param) {
  Desktop& d = D();
  std::shared_ptr<ClassRec> cls = FindClass(className);
  // Bad arguments throw rather than return null; a null return means the window itself refused or
  // was destroyed.
  if (!cls) throw EWindowError("Window class not registered: \"" + className + "\"");
  Wnd* pw = parent ? WndOf(parent) : nullptr;
  if ((style & WS_CHILD) && !pw) throw EWindowError("A child window needs a valid parent window");
  // For a non-child, parent names the owner, which must still be a valid window.
  if (parent && !pw) throw EWindowError("The owner window is not a valid window");
  if (pw && pw->destroying) throw EWindowError("The parent window is being destroyed");

  Wnd* w = d.Alloc();
  const HWND h = w->self;
  w->cls = cls;
  w->cls->windows++;
  w->text = windowName;
  // The visible, maximized and minimized bits are left for SendCreation's ShowWindow to set.
  w->style = style & ~(WS_VISIBLE | WS_MAXIMIZE | WS_MINIMIZE);
  w->exStyle = exStyle;
  ClampPlacement(x, y, width, height);
  w->rect = Bounds(x, y, width, height);
  w->client = {0, 0, width, height};
  if (style & WS_CHILD) {
    w->parent = parent;
    // A new child is put at the front of its parent's children list.
    pw->children.insert(pw->children.begin(), h);
  } else {
    // Ownership always goes to the root of the given window, so passing a child as owner makes its
    // top-level window the owner.
    w->owner = pw ? Root(pw)->self : nullptr;
    InsertNewTopLevel(w);
  }

  CREATESTRUCT cs;
  cs.lpCreateParams = param;
  cs.hwndParent = parent;
  cs.x = x;
  cs.y = y;
  cs.cx = width;
  cs.cy = height;
  cs.style = style;
  cs.dwExStyle = exStyle;
  cs.name = windowName;
  cs.className = className;

  const TCreation result = SendCreation(w, cs);
  // The guard has let go: a destruction asked for during creation is done.
  if (result == TCreation::NcCreateRefused) {
    // Refused before it existed: no WM_DESTROY, only WM_NCDESTROY.
    if ((w = WndOf(h))) {
      MarkDestroying(w);
      FinalizeTree(h);
    }
    return nullptr;
  }
  // A window destroyed by deferred work after the creation messages yields nullptr even when every
  // message succeeded.
  return result == TCreation::Done && WndOf(h) ? h : nullptr;
}

}  // namespace vx
