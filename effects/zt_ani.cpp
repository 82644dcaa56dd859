/*
 * Holds the settings of a transition, with clamping setters and Assign, and runs a transition on a
 * live control. BeginAnimation captures or copies the before image and covers the area with a lock
 * window. Execute or ExecuteOn grabs the after image once the control has repainted, plays the
 * effect and fires OnStart and OnFinish around it. EndAnimation drops the images and the lock. The
 * control and lock are held through weak references, controlId_ marks that a lock is held, and
 * free notification ends the animation when the control goes. Animations also join and leave a
 * TztAnimationList, whose destructor frees its members.
 */
#include "effects/zt_ani.h"

#include <algorithm>

#include "effects/zt_bitmap.h"
#include "effects/zt_engine.h"
#include "effects/zt_freeze.h"
#include "effects/zt_grab.h"
#include "platform/framework/forms.h"

namespace vx {

// ---- TztAnimationRec ------------------------------------------------------------

TztAnimationRec::TztAnimationRec(TComponent* owner) : TComponent(owner) {}

void TztAnimationRec::SetTime(int v) {
  if (v == time_) return;
  // The early return compares the unclamped value. 10000, for example, is stored as 9000.
  time_ = std::clamp(v, 50, 9000);
}

void TztAnimationRec::SetResolution(int v) { resolution_ = std::clamp(v, 1, 10); }

void TztAnimationRec::SetTileCount(int v) { tileCount_ = std::clamp(v, 1, 20); }

void TztAnimationRec::SetRotation(TztRotation v) {
  // Any value outside krNone..krRotate270 becomes krNone.
  rotation_ = v >= krNone && v <= krRotate270 ? v : krNone;
}

void TztAnimationRec::SetBitmap(const TBitmap* v) {
  // Assigning its own bitmap is skipped; nullptr empties the bitmap by sizing it to 0 x 0.
  if (v == &bitmap_) return;
  if (v)
    bitmap_.Assign(*v);
  else
    bitmap_.SetSize(0, 0);
}

void TztAnimationRec::Assign(const TPersistent* source) {
  // A source that is not a TztAnimationRec goes to the base Assign; assigning from itself does
  // nothing.
  auto* rec = dynamic_cast<const TztAnimationRec*>(source);
  if (!rec) {
    TComponent::Assign(source);
    return;
  }
  if (rec == this) return;
  effect_ = rec->effect_;
  time_ = rec->time_;
  resolution_ = rec->resolution_;
  tileCount_ = rec->tileCount_;
  rotation_ = rec->rotation_;
  SetBitmap(&rec->bitmap_);
  enabled_ = rec->enabled_;
}

// ---- TztAnimation ---------------------------------------------------------------

namespace {

// Returns an independent opaque copy that ignores alpha blending, so the caller's image may change
// or be freed afterwards.
std::shared_ptr<TztBitmap> OpaqueCopy(const TztBitmap& image) {
  auto copy = std::make_shared<TztBitmap>(image);
  copy->SetAlpha(255);
  copy->SetAlphaBlend(false);
  return copy;
}

template <class T>
T* Live(const TWeakRef<T>& ref) {
  T* p = ref.get();
  // Returns the target only while the weak reference still holds it and it is not being destroyed.
  return p && !p->HasState(csDestroying) ? p : nullptr;
}

}  // namespace

TztAnimation::TztAnimation(TComponent* owner) : TztAnimationRec(owner) {}

TztAnimation::~TztAnimation() {
  // Releases any lock, then leaves the list, so neither keeps a pointer to this animation.
  EndAnimation();
  SetList(nullptr);
}

TWinControl* TztAnimation::Control() const { return Live(control_); }

TCanvas* TztAnimation::LockCanvas() const {
  TztLockControl* lock = Live(lock_);
  return lock ? &lock->Canvas() : nullptr;
}

bool TztAnimation::IsPrepared() const { return Control() && LockCanvas(); }

void TztAnimation::BeginAnimation(TControl* Control, const TRect& Rect, const TztBitmap* BeforeImage) {
  TComponentCall call(this);
  if (!Control || IsPrepared() || !call.Alive()) return;
  // A lock that went away on its own (its window freed) is cleared first.
  if (controlId_) EndAnimation();
  TRect rect = Rect;
  auto* target = dynamic_cast<TWinControl*>(Control);
  if (!target) {
    // A windowless control: the same area of its parent.
    TWinControl* parent = Control->Parent();
    if (!parent || !parent->HandleAllocated()) return;
    TRect parentWindow;
    GetWindowRect(parent->Handle(), &parentWindow);
    const TPoint at = Control->ClientToScreen({0, 0});
    // Converts to the parent's window coordinates. For example, a control at screen (120, 80) in a
    // parent whose window starts at (100, 50) shifts the rect by (20, 30).
    rect = rect.Offset(at.X - parentWindow.Left, at.Y - parentWindow.Top);
    target = parent;
  }
  const TRect area = IntersectRect(rect, TRect(0, 0, target->Width(), target->Height()));
  std::shared_ptr<TztBitmap> before = BeforeImage ? OpaqueCopy(*BeforeImage) : GrabControl(target, area);
  TztLockControl* lock = LockControl(target, area, before);
  // Already locked (by another animation), or nothing to lock: stay unprepared.
  if (!lock) return;
  control_ = target;
  controlId_ = target;
  // Registers for free notification, so Notification ends the animation when the control is freed.
  FreeNotification(target);
  lock_ = lock;
  area_ = area;
  before_ = std::move(before);
  // Everything is recorded before messages flow: a queued click that starts
  // another change finds this animation prepared and the control locked.
  Application->ProcessMessages();
}

void TztAnimation::BeginFormAnimation(TCustomForm* Form, const TRect& Rect, const TztBitmap* BeforeImage) {
  if (!Form || !Form->HandleAllocated()) return;
  TRect window;
  GetWindowRect(Form->Handle(), &window);
  const TPoint origin = Form->ClientOrigin();
  // Converts client coordinates to window coordinates. For example, an 8-pixel border and a
  // 31-pixel caption give an offset of (8, 31); the result is clipped to the client area.
  const TPoint offset{origin.X - window.Left, origin.Y - window.Top};
  const TRect client = Form->ClientRect().Offset(offset.X, offset.Y);
  BeginAnimation(Form, IntersectRect(Rect.Offset(offset.X, offset.Y), client), BeforeImage);
}

void TztAnimation::Execute() {
  TComponentCall call(this);
  if (TCanvas* canvas = LockCanvas(); canvas && Control()) ExecuteOn(*canvas, 0, 0);
}

void TztAnimation::ExecuteOn(TCanvas& Canvas, int X, int Y) {
  TComponentCall call(this);
  // playing_ rejects a nested call made from the messages that flow during a play.
  if (playing_ || !call.Alive()) return;
  // A control canvas goes with its control; any other canvas is the caller's.
  TWeakRef<TControl> canvasOwner;
  if (auto* cc = dynamic_cast<TControlCanvas*>(&Canvas)) canvasOwner = cc->Control();
  const bool tracked = canvasOwner.get() != nullptr;
  auto canvasAlive = [&] { return !tracked || Live(canvasOwner); };

  if (before_ && !before_->IsEmpty()) before_->SetAlpha(255);
  // Only a locked control with no after image yet is grabbed, after its pending paints have run.
  if (LockCanvas() && !after_) {
    // The changed control paints itself underneath the lock window.
    Application->ProcessMessages();
    if (!call.Alive() || !IsPrepared()) return;
    after_ = GrabControl(Control(), area_);
  }
  if (!after_ || after_->IsEmpty()) return;
  if (OnStart) {
    const TNotifyEvent onStart = OnStart;
    onStart(this);
    Application->ProcessMessages();
    if (!call.Alive()) return;
  }
  if (!canvasAlive()) return;
  // Local references keep both images alive even if EndAnimation resets the members during the
  // play.
  const std::shared_ptr<TztBitmap> after = after_, before = before_;
  {
    // Resets playing_ on every exit from the play, exceptions included.
    struct PlayingScope {
      bool& flag;
      ~PlayingScope() { flag = false; }
    } scope{playing_};
    playing_ = true;
    PlayAnimation(Canvas, X, Y, *this, after, before, Control());
  }
  if (!call.Alive()) return;
  if (canvasAlive()) {
    after->SetAlpha(255);
    after->SetAlphaBlend(false);
    // The final image is drawn opaque, so the canvas ends exactly on the after image.
    if (HDC dc = Canvas.Handle()) after->Draw(dc, X, Y);
    // A repaint of the lock window from now on shows the new image too.
    if (TztLockControl* lock = Live(lock_); lock && &lock->Canvas() == &Canvas) lock->SetImage(after, false);
  }
  if (OnFinish) {
    const TNotifyEvent onFinish = OnFinish;
    onFinish(this);
  }
}

void TztAnimation::EndAnimation() {
  // The weak references are read before they are reset. With no lock held (controlId_ null), the
  // method does nothing.
  TWinControl* control = control_.get();
  TztLockControl* lock = lock_.get();
  if (!controlId_) return;
  before_.reset();
  after_.reset();
  if (control) RemoveFreeNotification(control);
  control_.reset();
  lock_.reset();
  controlId_ = nullptr;
  // Unlock only the lock this animation made; a lock whose control or window
  // went is dropped (and its window freed) by the lock list itself.
  if (control && lock && LockWindowOf(control) == lock)
    UnlockControl(control, false);
  else
    UnlockControl(nullptr, false);
}

void TztAnimation::SetBeforeImage(const TztBitmap* Image) {
  before_ = Image ? OpaqueCopy(*Image) : nullptr;
}

void TztAnimation::SetAfterImage(const TztBitmap* Image) {
  after_ = Image ? OpaqueCopy(*Image) : nullptr;
}

void TztAnimation::Notification(TComponent* component, TOperation operation) {
  TztAnimationRec::Notification(component, operation);
  // The animated control is going: its lock goes too, and a play ends.
  if (operation == opRemove && component && component == controlId_) EndAnimation();
}

void TztAnimation::SetList(TztAnimationList* List) {
  if (List == list_) return;
  if (list_) {
    auto& items = list_->items_;
    // Removes every entry of this animation from the old list before appending it to the new one;
    // setting the same list does nothing.
    items.erase(std::remove(items.begin(), items.end(), this), items.end());
  }
  list_ = List;
  if (list_) list_->items_.push_back(this);
}

TComponent* TztAnimation::ParentComponent() const { return list_; }

void TztAnimation::SetParentComponent(TComponent* Parent) {
  if (auto* list = dynamic_cast<TztAnimationList*>(Parent)) SetList(list);
}

// ---- TztAnimationList -----------------------------------------------------------

TztAnimationList::~TztAnimationList() {
  while (!items_.empty()) {
    TztAnimation* a = items_.back();
    // The entry is popped and list_ cleared before Free, so the animation's destructor does not
    // search items_ again.
    items_.pop_back();
    a->list_ = nullptr;
    a->Free();
  }
}

int TztAnimationList::IndexOf(const TztAnimation* a) const {
  auto it = std::find(items_.begin(), items_.end(), a);
  return it == items_.end() ? -1 : int(it - items_.begin());
}

TztAnimation* TztAnimationList::Add() {
  // The animation is owned by the list's owner, not by the list; the list only records it.
  auto* a = new TztAnimation(Owner());
  a->SetList(this);
  return a;
}

}  // namespace vx
