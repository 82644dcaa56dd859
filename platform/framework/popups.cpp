// Popups: translucency, the fade-in on the clock, the closing rules and the
// watch on the popup's form.
#include "platform/framework/popups.h"

#include <algorithm>

#include "platform/win/modal.h"

namespace vx {

// Only the WS_EX_LAYERED bit of the extended style is touched, and only when it has to change.
void SetPopupAlpha(HWND h, const TPopupAlpha& alpha) {
  if (!IsWindow(h)) return;
  const intptr_t ex = GetWindowLong(h, GWL_EXSTYLE);
  if (!alpha.Blend) {
    if (ex & WS_EX_LAYERED) SetWindowLong(h, GWL_EXSTYLE, ex & ~intptr_t(WS_EX_LAYERED));
    return;
  }
  if (!(ex & WS_EX_LAYERED)) SetWindowLong(h, GWL_EXSTYLE, ex | WS_EX_LAYERED);
  // A fading popup starts at alpha 0 so FadeInPopup can raise it. Otherwise Value is clamped, so
  // 300 becomes 255.
  SetLayeredWindowAttributes(h, 0, BYTE(alpha.Fades() ? 0 : std::clamp(alpha.Value, 0, 255)), LWA_ALPHA);
}

bool FadeInPopup(HWND h, int value, const TPopupFade& fade, const std::function<bool()>& goOn) {
  value = std::clamp(value, 0, 255);
  if (!IsWindow(h)) return false;
  // A Step of zero or below becomes 1, so each pass raises alpha and the loop ends.
  const int step = std::max(1, fade.Step);
  TModalLoopOptions o;
  o.Window = h;
  TModalLoop loop(o);
  // An int, so that the last step stops at the value instead of wrapping.
  int alpha = 0;
  while (alpha < value) {
    const int code = loop.RunFor(fade.Interval);
    // Any loop result other than the timeout stops the fade, as do a gone or hidden window or goOn
    // answering false.
    if (code != kModalTimeout || !IsWindow(h) || !IsWindowVisible(h) || (goOn && !goOn())) break;
    // The value 200 with step 30 gives 30, 60, …, 180, then min(210, 200) = 200.
    alpha = std::min(alpha + step, value);
    if (fade.Repaint) UpdateWindow(h);
    SetLayeredWindowAttributes(h, 0, BYTE(alpha), LWA_ALPHA);
  }
  if (alpha >= value) return true;
  // After an early stop, goOn is asked again, and a window that is still there gets the full value
  // at once.
  if (IsWindow(h) && (!goOn || goOn())) SetLayeredWindowAttributes(h, 0, BYTE(value), LWA_ALPHA);
  return false;
}

bool IsPopupClosingMessage(UINT msg) {
  switch (msg) {
    case WM_MOVE:
    case WM_SIZE:
    case WM_ACTIVATE:
    case WM_KILLFOCUS:
    case WM_CANCELMODE:
    case WM_MOUSEACTIVATE:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_PARENTNOTIFY:
      return true;
    default:
      return false;
  }
}

bool CancelModeCloses(const TControl* sender, const TControl* owner) {
  if (!sender) return true;
  // The walk goes up the Parent chain from the sender, so the owner or any control inside it keeps
  // the popup open.
  for (const TControl* c = sender; c; c = c->Parent())
    if (c == owner) return false;
  return true;
}

struct TPopupWatch::State {
  std::function<void()> close;
  bool on = true;
};

TPopupWatch::~TPopupWatch() { Stop(); }

bool TPopupWatch::Watching() const { return state_ && state_->on; }

void TPopupWatch::Start(HWND window, std::function<void()> close) {
  // Stopping first means one watch holds at most one hook.
  Stop();
  HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
  if (!root) return;
  auto state = std::make_shared<State>();
  state->close = std::move(close);
  // The hook holds the state, not the watch: a Close that frees the popup's
  // owner (and the watch with it) leaves the running hook valid.
  hook_ = AddWindowHook(root, [state](HWND, UINT msg, WPARAM wp, LPARAM lp, const TNextProc& next) -> LRESULT {
    // The form handles the message first; close runs only afterwards.
    const LRESULT r = next(msg, wp, lp);
    const bool deactivated = (msg == WM_ACTIVATE && LOWORD(wp) == WA_INACTIVE) || (msg == WM_NCACTIVATE && wp == 0);
    // Clearing on before calling close means the WM_NCACTIVATE that follows a WM_ACTIVATE
    // deactivation calls nothing again.
    if ((deactivated || msg == WM_CANCELMODE) && state->on) {
      state->on = false;
      const std::function<void()> close = state->close;
      if (close) close();
    }
    return r;
  });
  // If no hook could be added, state_ and root_ stay null and Watching answers false.
  if (!hook_) return;
  state_ = std::move(state);
  root_ = root;
}

void TPopupWatch::Stop() {
  // A hook still running, for example inside close, sees on cleared and calls nothing.
  if (state_) state_->on = false;
  // root_ is kept next to the hook id because removing the hook needs the window.
  if (hook_) RemoveWindowHook(root_, hook_);
  state_.reset();
  hook_ = 0;
  root_ = nullptr;
}

}  // namespace vx
