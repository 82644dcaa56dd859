// The application object (message loop, filters, minimizing, hints) and the
// hint window.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/controls.h"
#include "platform/framework/icons.h"

namespace vx {

class TCustomForm;

// ---- hints -------------------------------------------------------------------------

struct THintInfo {
  TControl* HintControl = nullptr;
  TPoint HintPos;        // screen position of the hint window
  int HintMaxWidth = 300;
  TColor HintColor = clInfoBk;
  TRect CursorRect;      // the hint hides when the pointer leaves it (control coordinates)
  TPoint CursorPos;      // control coordinates
  int ReshowTimeout = 0;
  int HideTimeout = 0;
  std::string HintStr;
};

// The window that shows a hint. Replace it with Application->SetHintWindowClass.
class THintWindow : public TCustomControl {
 public:
  explicit THintWindow(TComponent* owner);
  std::string ClassName() const override { return "THintWindow"; }
  // The window rectangle (at 0, 0) a hint text needs.
  virtual TRect CalcHintRect(int maxWidth, const std::string& hint);
  // Shows the hint in rect (screen coordinates) without activating.
  virtual void ActivateHint(const TRect& rect, const std::string& hint);
  virtual void ReleaseHint();
  bool Showing() { return handle_ && IsWindowVisible(handle_); }

 protected:
  void CreateParams(TCreateParams& params) override;
  void Paint() override;
};

using THintWindowClass = std::function<THintWindow*(TComponent* owner)>;
using TShowHintEvent = std::function<void(std::string& hintStr, bool& canShow, THintInfo& info)>;
using TMessageEvent = std::function<void(MSG& msg, bool& handled)>;
// A message filter: returns true when it handled the message (it is then not dispatched).
using TMessageFilter = std::function<bool(MSG& msg)>;
using TMessageFilterId = uint64_t;
using TExceptionEvent = std::function<void(TObject* sender, const std::exception& e)>;

// ---- the application ---------------------------------------------------------------

class TApplication : public TComponent {
 public:
  explicit TApplication(TComponent* owner);
  ~TApplication() override;
  std::string ClassName() const override { return "TApplication"; }

  void Initialize() {}
  // Creates a form owned by the application; the first one becomes the main form.
  template <class T>
  T* CreateForm() {
    T* f = new T(this);
    if (!mainForm_) mainForm_ = f;
    return f;
  }
  TCustomForm* MainForm() const { return mainForm_; }
  void SetMainForm(TCustomForm* f) { mainForm_ = f; }
  std::string Title() const { return title_; }
  void SetTitle(const std::string& t) { title_ = t; }
  // The program's icon: forms without an icon of their own show it and hand
  // it to their windows. Setting it updates the windows of those forms.
  const TIconSet& Icon() const { return icon_; }
  void SetIcon(const TIconSet& icon);

  // Shows the main form (unless ShowMainForm is off) and processes messages
  // until it closes (or Terminate, or nothing can arrive any more).
  void Run();
  // Run shows the main form (on by default); off: the program starts with it
  // hidden, e.g. in the notification area.
  bool ShowMainForm() const { return showMainForm_; }
  void SetShowMainForm(bool v) { showMainForm_ = v; }
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Lets the loops run again after Terminate (hosts that run more than one
  // session in a process, such as tests): clears the flag and takes out the
  // WM_QUIT still queued. Run clears the flag at its start (a queued WM_QUIT
  // still ends it at once).
  void ClearTerminated();
  // Processes every pending message; safe to call from inside a handler.
  void ProcessMessages();
  // Processes one message, or waits for one. False when nothing can ever
  // arrive (or the application ended).
  bool HandleMessage();

  // OnMessage sees every message of the application's loops first; then the
  // filters, newest first. Filters leave by identity, in any order, also from
  // inside a filter.
  TMessageEvent OnMessage;
  TMessageFilterId AddMessageFilter(TMessageFilter filter);
  // A filter that sees the messages alone while it is held: OnMessage and
  // every other filter, older or newer, are suspended. Exclusive filters nest:
  // the newest one holds the messages, and removing it (RemoveMessageFilter)
  // gives them back to the one before, or to everyone.
  TMessageFilterId AddExclusiveMessageFilter(TMessageFilter filter);
  bool RemoveMessageFilter(TMessageFilterId id);
  int MessageFilterCount() const { return int(filters_.size()); }

  // An exception that escapes while the application's pump processes a
  // message (a handler, a filter, OnMessage) is reported here and the loop
  // goes on. OnException gets it with the sender (the control of the
  // message's window, or the application); it may rethrow (`throw;`) to let
  // it leave the loops to their caller. Without OnException the message goes
  // to stderr as one line "Exception: <message>". Anything thrown that is not
  // a std::exception is reported as "Unknown exception". Call it from inside
  // a catch block.
  void HandleException(TObject* sender);
  TExceptionEvent OnException;

  // Minimizes every form (the main form is minimized, the others hidden) and
  // brings them back.
  void Minimize();
  void Restore();
  bool IsMinimized() const { return minimized_; }
  TNotifyEvent OnMinimize, OnRestore, OnActivate, OnDeactivate, OnHint;
  // Listeners told after OnMinimize / OnRestore (minimized: which of the
  // two), in the order they came. They leave by identity, also from inside
  // a notice (those added meanwhile hear from the next one on).
  using TStateListener = std::function<void(bool minimized)>;
  using TStateListenerId = uint64_t;
  TStateListenerId AddStateListener(TStateListener listener);
  bool RemoveStateListener(TStateListenerId id);

  // ---- hints ----
  bool ShowHint() const { return showHint_; }
  // Switching on (again) makes a new hint window of the current class.
  void SetShowHint(bool v);
  void SetHintWindowClass(THintWindowClass factory);
  int HintPause() const { return hintPause_; }
  void SetHintPause(int ms) { hintPause_ = ms; }
  // The pause before the next hint when the pointer moves on while a hint is
  // shown (50 ms by default).
  int HintShortPause() const { return hintShortPause_; }
  void SetHintShortPause(int ms) { hintShortPause_ = ms; }
  int HintHidePause() const { return hintHidePause_; }
  void SetHintHidePause(int ms) { hintHidePause_ = ms; }
  TColor HintColor() const { return hintColor_; }
  void SetHintColor(TColor c) { hintColor_ = c; }
  TShowHintEvent OnShowHint;
  const std::string& Hint() const { return hint_; }
  THintWindow* HintWindow() const { return hintWindow_; }
  // Shows the hint of the control under the pointer now.
  void ActivateHint(TPoint cursorPos);
  void CancelHint();
  void HideHint();

  // Called by the controls.
  void MouseControlChanged(TControl* from, TControl* to);
  void FormDestroyed(TCustomForm* f);

 protected:
  void Notification(TComponent* c, TOperation op) override;

 private:
  bool ProcessMessage(MSG& msg);
  // The pump of every loop: OnMessage, the filters, hint hiding, translation
  // and dispatch of one retrieved message (PumpOne), reporting exceptions.
  void Pump(MSG& msg);
  void PumpOne(MSG& msg);
  void StartHintTimer(int ms);
  void StopHintTimer();
  void StartHideTimer(int ms);
  void StopHideTimer();

  struct Filter {
    TMessageFilterId id;
    TMessageFilter fn;
    bool exclusive = false;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Filter>> filters_;
  TMessageFilterId nextFilterId_ = 1;
  void NotifyStateListeners(bool minimized);
  struct StateListener {
    TStateListenerId id;
    TStateListener fn;
  };
  std::vector<std::shared_ptr<StateListener>> stateListeners_;
  TStateListenerId nextStateListenerId_ = 1;
  bool showMainForm_ = true;
  TCustomForm* mainForm_ = nullptr;
  std::string title_;
  TIconSet icon_;
  bool terminated_ = false;
  bool minimized_ = false;
  std::vector<HWND> hiddenByMinimize_;
  bool showHint_ = true;
  THintWindowClass hintClass_;
  THintWindow* hintWindow_ = nullptr;
  TWeakRef<TControl> hintControl_;  // the control whose hint is pending or shown
  uintptr_t hintTimer_ = 0;
  uintptr_t hideTimer_ = 0;
  int hintPause_ = 500;
  int hintShortPause_ = 50;
  int hintHidePause_ = 2500;
  TColor hintColor_ = clInfoBk;
  std::string hint_;
};

// Holds an application message filter (an exclusive one if asked) while it
// lives; removes it (by its identity) when it goes, on every exit path.
class TMessageFilterGuard {
 public:
  explicit TMessageFilterGuard(TMessageFilter filter, bool exclusive = false);
  ~TMessageFilterGuard();
  TMessageFilterGuard(const TMessageFilterGuard&) = delete;
  TMessageFilterGuard& operator=(const TMessageFilterGuard&) = delete;
  TMessageFilterId Id() const { return id_; }
  // Removes the filter now.
  void Release();

 private:
  TMessageFilterId id_;
};

// The process-wide application object (created when the library is loaded).
extern TApplication* Application;

}  // namespace vx
