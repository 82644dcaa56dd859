// The application object: its message loop, filters and minimizing; the
// process-wide Application and Screen objects.
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <unordered_set>

#include "platform/framework/forms.h"
#include "platform/win/modal.h"

namespace vx {

TApplication* Application = nullptr;
TScreen* Screen = nullptr;

namespace {
// Creates both globals while this file's statics are initialized.
struct GlobalObjects {
  GlobalObjects() {
    Application = new TApplication(nullptr);
    Screen = new TScreen(nullptr);
  }
} g_globals;
}  // namespace

// ---- application ---------------------------------------------------------------------

// The application's pump is the one of every modal loop, so that filters,
// shortcuts and hints work the same in a modal form or a menu as in Run.
TApplication::TApplication(TComponent* owner) : TComponent(owner) {
  SetMessagePump([this](MSG& msg) { Pump(msg); });
  SetTerminatedQuery([this] { return terminated_; });
}

TApplication::~TApplication() {
  // Only the object that is the global Application clears the shared pump and query, since they
  // capture this.
  if (Application == this) {
    SetMessagePump(nullptr);
    SetTerminatedQuery(nullptr);
  }
  StopHintTimer();
  StopHideTimer();
}

void TApplication::SetIcon(const TIconSet& icon) {
  icon_ = icon;
  if (!Screen) return;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (TCustomForm* f = Screen->Forms(i); f->Icon().Empty()) f->UpdateWindowIcon();
}

void TApplication::Notification(TComponent* c, TOperation op) {
  TComponent::Notification(c, op);
  if (op == opRemove) {
    if (c == hintWindow_) hintWindow_ = nullptr;
    if (c == mainForm_) mainForm_ = nullptr;
  }
}

void TApplication::FormDestroyed(TCustomForm* f) {
  if (f == mainForm_) mainForm_ = nullptr;
  // A hint shown for the form or for a control in it is cancelled before they go.
  if (TControl* h = hintControl_.get(); h && (h == f || f->ContainsControl(h))) CancelHint();
}

bool TApplication::ProcessMessage(MSG& msg) {
  if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  // WM_QUIT is not dispatched. It only sets terminated_, and the true result still tells the
  // caller that a message was taken.
  if (msg.message == WM_QUIT) {
    terminated_ = true;
    return true;
  }
  Pump(msg);
  return true;
}

void TApplication::Pump(MSG& msg) {
  try {
    PumpOne(msg);
  } catch (...) {
    FreeDeviceContexts();
    TObject* sender = TWinControl::FindControl(msg.hwnd);
    HandleException(sender ? sender : this);
  }
}

void TApplication::PumpOne(MSG& msg) {
  bool handled = false;
  std::shared_ptr<Filter> exclusive;
  // Scanning from the back finds the most recently added exclusive filter, and that one wins.
  for (auto it = filters_.rbegin(); it != filters_.rend() && !exclusive; ++it)
    if ((*it)->exclusive) exclusive = *it;
  if (exclusive) {
    handled = exclusive->fn(msg);  // it alone; kept alive while it runs
  } else {
    // OnMessage runs only when there is no exclusive filter.
    if (OnMessage) OnMessage(msg, handled);
  }
  if (!handled && !exclusive) {
    // Iterating over a snapshot stays valid while filters are added or removed. Filters run newest
    // first, and the first one that handles the message stops the loop.
    auto snapshot = filters_;
    for (auto it = snapshot.rbegin(); it != snapshot.rend() && !handled; ++it) {
      if ((*it)->removed) continue;
      auto keep = *it;  // the filter may remove itself while it runs
      handled = keep->fn(msg);
    }
  }
  if (!handled) {
    // A key press or mouse click closes a hint that is showing.
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN || msg.message == WM_LBUTTONDOWN ||
        msg.message == WM_RBUTTONDOWN || msg.message == WM_NCLBUTTONDOWN)
      if (hintWindow_ && hintWindow_->Showing()) HideHint();
    // A key taken as a shortcut (or by the key path) gives no character.
    if (!IsKeyMsg(msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  FreeDeviceContexts();
}

void TApplication::HandleException(TObject* sender) {
  std::exception_ptr current = std::current_exception();
  if (!current) return;
  // Without OnException, the message goes to stderr. An exception not derived from std::exception
  // is reported as "Unknown exception".
  auto report = [&](const std::exception& e) {
    if (OnException) OnException(sender, e);
    else std::fprintf(stderr, "Exception: %s\n", e.what());
  };
  try {
    std::rethrow_exception(current);
  } catch (const std::exception& e) {
    report(e);
  } catch (...) {
    report(std::runtime_error("Unknown exception"));
  }
}

void TApplication::ProcessMessages() {
  MSG msg;
  std::unordered_set<uint64_t> timersSeen;
  while (ProcessMessage(msg)) {
    if (msg.message == WM_QUIT) break;
    if (msg.message == WM_TIMER) {
      // A timer fires at most once per call, so a fast timer cannot keep us here.
      uint64_t key = (uint64_t(reinterpret_cast<uintptr_t>(msg.hwnd)) << 20) ^ uint64_t(msg.wParam);
      if (!timersSeen.insert(key).second) break;
    }
  }
}

bool TApplication::HandleMessage() {
  MSG msg;
  // Returns true while the application is not terminated. When the queue is empty, it waits for
  // the next message unless already terminated.
  if (ProcessMessage(msg)) return !terminated_;
  if (terminated_) return false;
  return WaitMessage();
}

void TApplication::Run() {
  terminated_ = false;
  if (mainForm_ && showMainForm_) mainForm_->Show();
  TModalLoop loop;
  if (loop.Run() == kModalTerminated) terminated_ = true;
}

void TApplication::ClearTerminated() {
  terminated_ = false;
  MSG quit;
  // This also drops a WM_QUIT still queued from Terminate, so the next loop does not end at once.
  PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

void TApplication::Terminate() {
  // Repeated calls post only one WM_QUIT.
  if (terminated_) return;
  terminated_ = true;
  PostQuitMessage(0);
}

TMessageFilterId TApplication::AddMessageFilter(TMessageFilter filter) {
  auto f = std::make_shared<Filter>();
  f->id = nextFilterId_++;
  f->fn = std::move(filter);
  filters_.push_back(f);
  return f->id;
}

TMessageFilterId TApplication::AddExclusiveMessageFilter(TMessageFilter filter) {
  const TMessageFilterId id = AddMessageFilter(std::move(filter));
  // The new filter is the last one in filters_, so back() is that filter.
  filters_.back()->exclusive = true;
  return id;
}

bool TApplication::RemoveMessageFilter(TMessageFilterId id) {
  for (auto it = filters_.begin(); it != filters_.end(); ++it) {
    if ((*it)->id == id) {
      (*it)->removed = true;
      filters_.erase(it);
      return true;
    }
  }
  return false;
}

TMessageFilterGuard::TMessageFilterGuard(TMessageFilter filter, bool exclusive)
    : id_(exclusive ? Application->AddExclusiveMessageFilter(std::move(filter))
                    : Application->AddMessageFilter(std::move(filter))) {}

TMessageFilterGuard::~TMessageFilterGuard() { Release(); }

void TMessageFilterGuard::Release() {
  // An id of 0 marks the guard as released, so a second Release or the destructor does nothing.
  if (id_ && Application) Application->RemoveMessageFilter(id_);
  id_ = 0;
}

void TApplication::Minimize() {
  if (minimized_) return;
  minimized_ = true;
  CancelHint();
  hiddenByMinimize_.clear();
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* f = Screen->Forms(i);
    // Only top-level forms other than the main form, with handles and visible, are hidden. They
    // are remembered so that Restore shows those and no others.
    if (f == mainForm_ || f->Parent() || !f->HandleAllocated()) continue;
    HWND h = f->Handle();
    if (IsWindowVisible(h)) {
      ShowWindow(h, SW_HIDE);
      hiddenByMinimize_.push_back(h);
    }
  }
  if (mainForm_ && mainForm_->HandleAllocated()) DefWindowProc(mainForm_->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  if (OnMinimize) OnMinimize(this);
  NotifyStateListeners(true);
}

void TApplication::Restore() {
  if (!minimized_) return;
  minimized_ = false;
  if (mainForm_ && mainForm_->HandleAllocated()) DefWindowProc(mainForm_->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
  for (HWND h : hiddenByMinimize_)
    if (IsWindow(h)) ShowWindow(h, SW_SHOWNA);
  hiddenByMinimize_.clear();
  if (mainForm_ && mainForm_->HandleAllocated()) SetActiveWindow(mainForm_->Handle());
  if (OnRestore) OnRestore(this);
  NotifyStateListeners(false);
}

TApplication::TStateListenerId TApplication::AddStateListener(TStateListener listener) {
  auto l = std::make_shared<StateListener>();
  l->id = nextStateListenerId_++;
  l->fn = std::move(listener);
  stateListeners_.push_back(std::move(l));
  return stateListeners_.back()->id;
}

bool TApplication::RemoveStateListener(TStateListenerId id) {
  return std::erase_if(stateListeners_, [id](const auto& l) { return l->id == id; }) > 0;
}

void TApplication::NotifyStateListeners(bool minimized) {
  // A copy: listeners may leave or come while they are told.
  const auto listeners = stateListeners_;
  for (const auto& l : listeners) {
    // Only listeners that are still registered are called.
    const bool present = std::any_of(stateListeners_.begin(), stateListeners_.end(),
                                     [&](const auto& o) { return o == l; });
    if (present && l->fn) l->fn(minimized);
  }
}

}  // namespace vx
