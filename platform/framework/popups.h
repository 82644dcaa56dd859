// What every popup window of the toolkit (menus, images menus, hints,
// drop-down lists) shares: its translucency, the fade-in on the clock, and the
// rules by which it closes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/framework/controls.h"
#include "platform/win/window.h"

namespace vx {

// The translucency of a popup: opaque, a constant alpha Value, or faded in
// from clear up to Value.
struct TPopupAlpha {
  bool Blend = false;
  bool Animate = false;  // only with Blend
  int Value = 255;       // 0 to 255
  bool Fades() const { return Blend && Animate; }
};

// Before a popup shows: a blended one is made layered with alpha 0 when it is
// to fade in, else with its value; one that is not blended stops being
// layered (a window shown blended before shows opaque again).
void SetPopupAlpha(HWND h, const TPopupAlpha& alpha);

// The steps of a fade: Step alpha units every Interval ms of the clock.
struct TPopupFade {
  int Step = 1;
  uint32_t Interval = 6;
  // Paint pending updates of the window before each step.
  bool Repaint = false;
};

// Fades the shown, layered window h in from alpha 0 up to value, messages
// flowing meanwhile (a modal loop on h, so the wait always ends on the manual
// clock). It stops early when the window goes or hides, when goOn answers
// false, or when the loop ends for another reason; a window still there
// whose caller goes on then gets the full value at once. True when the fade
// ran to its end.
bool FadeInPopup(HWND h, int value, const TPopupFade& fade, const std::function<bool()>& goOn = nullptr);

// The messages of the form a popup belongs to that close the popup: moving,
// sizing, activation, focus loss, cancel mode, mouse activation, a press on
// the frame, a right or middle press, a child's notice of a press. A popup
// engine may add what reaches it alone (the menu engine: left presses on the
// form; a popup holding the mouse: the system keys).
bool IsPopupClosingMessage(UINT msg);

// The sender rule of a cancel-mode notice (CM_CANCELMODE, LParam the control
// that was clicked, null from a form-wide notice): it closes the popup of
// `owner` unless it comes from the owner or a control inside it (the popup
// itself keeps its owner as its framework parent).
bool CancelModeCloses(const TControl* sender, const TControl* owner);

// Watches the form a popup belongs to: once started, the root window of the
// given window being deactivated (WM_ACTIVATE inactive, WM_NCACTIVATE false)
// or getting WM_CANCELMODE calls close once, after the form has handled the
// message (a deactivation brings both messages). Stopping (also from close)
// or destroying the watch removes it; Start arms it again.
class TPopupWatch {
 public:
  TPopupWatch() = default;
  ~TPopupWatch();
  TPopupWatch(const TPopupWatch&) = delete;
  TPopupWatch& operator=(const TPopupWatch&) = delete;

  void Start(HWND window, std::function<void()> close);
  void Stop();
  // Armed: started, and close not called yet.
  bool Watching() const;
  // The root window watched, or null.
  HWND Watched() const { return root_; }

 private:
  struct State;
  std::shared_ptr<State> state_;
  HWND root_ = nullptr;
  THookId hook_ = 0;
};

}  // namespace vx
