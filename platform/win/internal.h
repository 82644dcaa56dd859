// Private state of the window system, shared by its source files and the
// backends. Not for use by the layers above.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gfx/dc.h"
#include "platform/gfx/region.h"
#include "platform/gfx/surface.h"
#include "platform/win/compositor.h"
#include "platform/win/display.h"
#include "platform/win/window.h"

namespace vx::detail {

struct ClassRec {
  WNDCLASS cls;
  int windows = 0;
};

struct HookRec {
  THookId id = 0;
  THookProc proc;
  bool removed = false;
};

// One scroll bar's values (see SetScrollInfo).
struct ScrollBarData {
  int32_t nMin = 0;
  int32_t nMax = 0;
  UINT nPage = 0;
  int32_t nPos = 0;
  int32_t nTrackPos = 0;
};

struct Wnd {
  HWND self = nullptr;
  std::shared_ptr<ClassRec> cls;
  std::string text;
  DWORD style = 0;
  DWORD exStyle = 0;
  intptr_t id = 0;
  intptr_t userData = 0;
  HWND parent = nullptr;  // children only
  HWND owner = nullptr;   // top-level only
  std::vector<HWND> children;  // z-order, top first
  TRect rect;                  // in the parent's client coordinates (screen for top-level)
  TRect client;                // client area in window coordinates
  TRect normalRect;            // bounds to restore from minimized / maximized
  bool hasNormalRect = false;
  std::vector<std::shared_ptr<HookRec>> hooks;  // bottom first; the last is called first

  // Holds of this window or of a descendant on the stack (DispatchGuard):
  // while there are any, destruction is deferred.
  int depth = 0;
  // Of them, handlers running (dispatches of messages).
  int handlers = 0;
  bool destroyPending = false;
  bool destroying = false;
  std::vector<std::function<void()>> afterDispatch;

  // Painting, in client coordinates.
  TRegion update;
  bool erasePending = false;
  bool ncPending = false;
  bool internalPaint = false;
  int paintDCs = 0;

  std::optional<TRegion> region;  // window coordinates
  ScrollBarData scrollBars[3];    // SB_HORZ, SB_VERT, SB_CTL

  // Top-level windows: retained surface and layering.
  TSurfacePtr surface;
  bool layeredAttr = false;  // SetLayeredWindowAttributes was called
  BYTE layeredAlpha = 255;
  TColor layeredKey = clNone;
  DWORD layeredFlags = 0;
  bool perPixel = false;  // content from UpdateLayeredWindow
  BYTE perPixelAlpha = 255;
  bool redrawOff = false;  // WM_SETREDRAW FALSE
  std::optional<TRegion> blurBehind;  // window coordinates (SetWindowBlurBehind)

  // Top-level windows on a backend that presents windows one by one: the
  // area of the surface (window coordinates) changed since it was presented,
  // what the window is to a window manager, and its icon.
  TRegion hostDamage;
  TWindowKind kind = TWindowKind::kAuto;
  TSurfacePtr icon;

  // WM_PRINT redirection: while set, GetWindowDC / GetDC / BeginPaint of this
  // window draw into this DC (window-coordinate origin at printOrigin).
  HDC printDC = nullptr;
  TPoint printOrigin;
};

struct Timer {
  HWND hwnd = nullptr;
  uintptr_t id = 0;
  uint32_t elapse = 1;
  int64_t due = 0;  // microseconds
  TIMERPROC proc;
};

// A mouse or keyboard message made from input, waiting to be retrieved; a key
// press carries the character it types.
struct InputMsg {
  MSG msg;
  char32_t ch = 0;
};

struct RawInput {
  enum Kind { Move, Button, Wheel, Key, Wait } kind = Move;
  TPoint pt;
  TMouseButton button = TMouseButton::Left;
  bool down = false;
  int delta = 0;
  bool horizontal = false;
  UINT vk = 0;
  char32_t ch = 0;
  uint32_t ms = 0;
  // Mouse input the host reported in the host window of this top-level
  // window; leave: the pointer is over no window of the program.
  HWND host = nullptr;
  bool leave = false;
};

class Desktop {
 public:
  Desktop(int width, int height, std::vector<TMonitorSpec> monitors, int taskbarHeight);
  ~Desktop();

  // Sets the screen size; a default monitor (none was given) follows it.
  void SetScreen(int width, int height);

  // Window table.
  Wnd* Lookup(HWND h) const;
  Wnd* Alloc();
  void Free(Wnd* w);
  std::vector<Wnd*> AllWindows() const;

  TSize screen;
  std::vector<TMonitorSpec> monitors;
  int taskbarHeight = 40;
  bool defaultMonitor = true;

  std::map<std::string, std::shared_ptr<ClassRec>> classes;  // lower-case names
  std::vector<HWND> topLevel;  // z-order, top first

  HWND active = nullptr;
  HWND focus = nullptr;
  HWND capture = nullptr;
  HWND hover = nullptr;  // window under the pointer, for enter / leave
  bool hoverClient = false;
  TPoint cursor;
  HCURSOR cursorShape = IDC_ARROW;

  std::deque<MSG> posted;
  std::deque<InputMsg> inputMsgs;
  std::deque<RawInput> raw;
  bool quit = false;
  int quitCode = 0;
  bool quitRetrieved = false;
  DWORD msgTime = 0;
  TPoint msgPos;

  std::vector<Timer> timers;
  THookId nextHookId = 1;

  uint8_t keys[256] = {};
  bool altTap = false;         // Alt went down and nothing else happened since
  bool altTapPending = false;  // the Alt release that follows such a tap
  bool f10Pending = false;
  // Last button press, for double clicks.
  struct LastDown {
    HWND hwnd = nullptr;
    UINT msg = 0;
    int hit = 0;
    DWORD time = 0;
    TPoint pt;
    bool valid = false;
  } lastDown;
  // The key press with a character that was retrieved last, for
  // TranslateMessage. Retrieving any other keyboard message forgets it, so a
  // press dispatched untranslated never lends its character to a later one.
  struct PendingChar {
    MSG key;
    char32_t ch = 0;
  } pendingChar;

  UINT doubleClickTime = 500;
  int pendingDestroys = 0;

  // DCs handed out by GetDC / BeginPaint, with their window.
  std::unordered_map<HDC, std::pair<HWND, std::unique_ptr<TDeviceContext>>> dcs;

  TCompositor compositor;
  TWaitHook waitHook;

  // The notification area (notify_icon.cpp), in the order of adding.
  struct NotifyIconRec {
    HWND hwnd = nullptr;
    UINT id = 0;
    UINT callback = 0;
    TSurfacePtr icon;
    // Set anew from notifyIconStamp by every add or modify that carries a
    // picture: a picture edited in place, or one at a reused address, is
    // still seen as new.
    uint64_t iconStamp = 0;
    std::string tip;
  };
  std::vector<NotifyIconRec> notifyIcons;
  uint64_t notifyIconStamp = 0;
  // The last left press on an icon, for double clicks.
  struct NotifyDown {
    HWND hwnd = nullptr;
    UINT id = 0;
    DWORD time = 0;
    bool valid = false;
  } notifyDown;
  // The virtual screen's task bar (taskbar.cpp): what it shows now.
  TSurfacePtr taskBar;
  TRect taskBarRect;
  std::string taskBarKey;
  TPoint taskBarPressed{-1, -1};

 private:
  std::vector<std::unique_ptr<Wnd>> slots_;
  std::vector<uint32_t> gens_;
  std::vector<uint32_t> free_;
};

// The current desktop (created on first use).
Desktop& D();
bool HasDesktop();
// Makes `next` the current desktop (nullptr: none), deleting the previous one.
void InstallDesktop(Desktop* next);
// The window of a handle; nullptr for a null or stale handle.
inline Wnd* WndOf(HWND h) { return D().Lookup(h); }

// SetWindowPos flags of the window system's own: in WM_WINDOWPOSCHANGED, the
// client area kept its size / its position (DefWindowProc then sends no WM_SIZE /
// WM_MOVE). Callers' values of these bits are dropped.
constexpr UINT SWP_NOCLIENTSIZE = 0x0800;
constexpr UINT SWP_NOCLIENTMOVE = 0x1000;

// Window classes (names compare without case); nullptr when not registered.
std::shared_ptr<ClassRec> FindClass(const std::string& name);

// Dispatch (dispatch.cpp).
//
// The one liveness rule of the window system: whatever sends a window messages
// holds it with a DispatchGuard for as long as it works with it: each dispatch
// (Deliver), and each call that sends its window messages (SetWindowPos,
// ShowWindow, SetFocus, CreateWindowEx, ...). While held, the window and its
// ancestors count as in dispatch: DestroyWindow of any of them is deferred
// until the outermost holder lets go, so the Wnd stays valid. After each
// message the call asks Gone() and stops working with the window when it
// would have been destroyed but for the guard; the destruction then happens
// when the call returns.
class DispatchGuard {
 public:
  // handler: the guard of a dispatch (a handler of the window runs inside it).
  explicit DispatchGuard(Wnd* w, bool handler = false);
  ~DispatchGuard();
  DispatchGuard(const DispatchGuard&) = delete;
  DispatchGuard& operator=(const DispatchGuard&) = delete;
  // True when, since the guard was taken, the destruction of the window or of
  // an ancestor was asked for that, without the guards of calls, would have
  // been done already: of those that no handler was running for. A window
  // already on its way out, or inside a handler of its own, is not Gone.
  bool Gone() const;

 private:
  HWND h_;
  int exceptions_;
  bool handler_;
  int freeLevels_ = 0;     // the window and ancestors without running handlers when the guard was taken
  int doomedAtStart_ = 0;  // how many of them were to be destroyed then
};
LRESULT Deliver(Wnd* w, UINT msg, WPARAM wp, LPARAM lp);
inline LRESULT Send(HWND h, UINT msg, WPARAM wp = 0, LPARAM lp = 0) { return SendMessage(h, msg, wp, lp); }
void DestroyNow(Wnd* w);
// Marks w and its descendants as being destroyed.
void MarkDestroying(Wnd* w);
// Sends WM_NCDESTROY (children first) and frees the windows of the tree.
void FinalizeTree(HWND h);

// Hierarchy (properties.cpp).
Wnd* Root(Wnd* w);
bool IsTopLevel(const Wnd* w);
bool VisibleChain(const Wnd* w);
bool IsDescendantOrSelf(const Wnd* ancestor, const Wnd* w);
// h lies in an MDI child that is not its client's active one (a click there
// asks WM_MOUSEACTIVATE also inside an active window).
bool InInactiveMDIChild(HWND h);
inline void EraseFrom(std::vector<HWND>& v, HWND h) { v.erase(std::remove(v.begin(), v.end(), h), v.end()); }

// Z-order (zorder.cpp).
// Owned windows (directly or through other owned windows), in z-order, top first.
std::vector<HWND> OwnedChain(const Desktop& d, HWND owner);
// A new top-level window goes to the top of its band.
void InsertNewTopLevel(Wnd* w);
// Places a top-level window at the top of its band, its owned windows right above it.
void RaiseTopLevel(Wnd* w);
// SetWindowPos' insert-after for w (a child or a top-level window).
void ApplyZOrder(Wnd* w, HWND after);

// Activation (activation.cpp).
bool CanActivate(const Wnd* w);
void Activate(HWND h, bool byClick);
void ActivateOther(Wnd* leaving);

// Placement (placement.cpp).
// Window rectangle of w in screen coordinates; origin of its client area on screen.
TRect ScreenRect(const Wnd* w);
TPoint ClientOrigin(const Wnd* w);
// Where w can show on screen: its window rectangle within the client area of
// every ancestor (a child's pixels never reach beyond them).
TRect VisibleBounds(const Wnd* w);
// Window rectangle of w relative to its root's window origin.
TRect RectInRoot(const Wnd* w);
// Positions and sizes within the window system's limits (kMaxWindowExtent,
// kMaxWindowPosition), so that a window's right and bottom edges can always be computed.
void ClampPlacement(int& x, int& y, int& width, int& height);
// The client rectangle WM_NCCALCSIZE gave (parent coordinates) in window
// coordinates, never inverted.
TRect NormalizeClient(TRect c, const TRect& windowRect);

// Metrics (metrics.cpp).
// The MINMAXINFO sent with WM_GETMINMAXINFO before the window's procedure sees
// it: maximized to the work area of the window's monitor (to the parent's
// client area for a child), tracking sizes from the system metrics.
MINMAXINFO DefaultMinMax(const Wnd* w);
// A window size clamped to the tracking sizes of mmi (the minimum wins).
TSize ClampToTrackSize(const MINMAXINFO& mmi, int cx, int cy);

// Painting (paint.cpp).
void MarkDamage(const TRect& screenRect);
void MarkWindowDamage(Wnd* w);
void EnsureSurface(Wnd* root);
bool HasPaintWork(const Wnd* w);
HWND FindPaintWindow(HWND filter);
void InvalidateClient(Wnd* w, const TRegion* rgn, bool erase, bool children);
void SendNcPaint(Wnd* w);
void DropDCsOf(HWND h);
// Visible part of w in its root's window coordinates (clipped by ancestors, their
// regions, siblings above and own region); client only = the client area.
// With a limit (root coordinates) only that part is looked at: the result is
// the visible region intersected with it.
TRegion VisibleRgnInRoot(const Wnd* w, bool clientOnly, bool excludeChildren, const TRegion* limit = nullptr);
// VisibleRgnInRoot(c, false, false) of every child c of w (in w->children
// order; empty for a stale handle) in one pass, given visibleClient =
// VisibleRgnInRoot(w, true, false): a child's cover in w's client area within
// visibleClient, less the covers of the visible children above it. covers
// (optional) receives the covers of the visible children (root coordinates).
std::vector<TRegion> ChildrenVisibleRgnInRoot(const Wnd* w, const TRegion& visibleClient,
                                              std::vector<TRegion>* covers = nullptr);
// The top-level window and the deepest child under a screen point.
HWND HitWindow(TPoint screen, const std::vector<HWND>* skip);
// DefWindowProc of WM_PRINT and WM_PRINTCLIENT.
LRESULT DefPrint(HWND h, UINT msg, WPARAM wp, LPARAM lp);
// Marks an area of a top-level window's surface (window coordinates) as
// changed: presentation damage of the window, and screen damage when visible.
void MarkSurfaceDamage(Wnd* root, const TRect& windowRect);
// Moves the pixels of dst (coordinates of s) from dst - (dx, dy), in place.
void MoveSurfacePixels(TSurface& s, const TRegion& dst, int dx, int dy);
// A top-level window that scrolled the pixels of dst (window coordinates)
// within its surface: when it is opaque, unshaped and nothing lies over the
// pixels' way, the framebuffer moves the same pixels (compositor.cpp), so
// that the move costs no recomposition, and true. False: nothing done.
bool MoveScreenPixels(Wnd* root, const TRegion& dst, int dx, int dy);
// After changes that must show at once even while no messages are pumped
// (layered alpha, per-pixel updates, show, hide, move): the display backend's
// flush.
void NotifyScreenChanged();

// The display backend (display.cpp); nullptr when none is installed.
TDisplayBackend* Backend();
// Whether the backend presents windows one by one, so that per-window damage is kept.
bool TracksWindowDamage();
// How the window's content is shown (its layering), for the compositor and
// DescribeTopLevelWindow.
TWindowLayer WindowLayer(const Wnd* w);
// Drops the notification icons of a window that goes (notify_icon.cpp).
void DropNotifyIconsOf(HWND h);
// The virtual screen's task bar (taskbar.cpp): brings its picture up to date
// (damaging the screen where it changed) and gives it with its rectangle;
// null when the screen has no task-bar strip.
const TSurfacePtr& UpdateTaskBar(TRect& rect);
// Mouse input that no window took: true when the task bar took it.
bool TaskBarMouse(const RawInput& e, TPoint pt);

// The backend of a top-level window's notifications: nullptr when there is no
// backend or w is a child.
inline TDisplayBackend* BackendFor(const Wnd* w) { return w && !w->parent ? Backend() : nullptr; }

// Input (input.cpp).
bool ConvertNextInput();

// Timers (timers.cpp).
void KillTimersOf(HWND h);
bool TakeDueTimer(MSG* msg, HWND filter, bool remove);
// A timer is due now, whatever the limit of SetTimerCutoff.
bool AnyTimerDue();
// Timers due after `cutoff` (microseconds; -1: no limit) are not taken; returns
// the previous limit.
int64_t SetTimerCutoff(int64_t cutoff);

// The move / size loop (movesize.cpp).
void MoveSizeLoop(HWND h, UINT cmd, TPoint start);

}  // namespace vx::detail
