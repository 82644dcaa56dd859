// Transition animations of live windows.
//
// TztAnimationRec holds the settings of a transition. TztAnimation animates a
// visible change of a control or form:
//
//   anim->BeginAnimation(control, area);   // captures the area, covers it with
//                                          // a lock window showing that image
//   ... change the control ...             // invisible under the lock window
//   anim->Execute();                       // captures the new image, plays the
//                                          // effect on the lock window
//   anim->EndAnimation();                  // removes the lock window (always call it)
//
// Execute blocks while the effect plays, but messages keep flowing (other
// animations, paints, input). TztAnimationList keeps a set of animations.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "effects/zt_effect.h"
#include "platform/core/classes.h"
#include "platform/core/geometry.h"
#include "platform/gfx/graphics.h"

namespace vx {

class TCanvas;
class TControl;
class TCustomForm;
class TWinControl;
class TvxSkinData;
class TztAnimationList;
class TztBitmap;
class TztLockControl;

class TztAnimationRec : public TComponent {
 public:
  explicit TztAnimationRec(TComponent* owner);
  std::string ClassName() const override { return "TztAnimationRec"; }

  // A display name of the registry (zt_effect.h), kRandomEffectName or
  // kBitmapEffectName; stored as given.
  const std::string& Effect() const { return effect_; }
  void SetEffect(const std::string& v) { effect_ = v; }
  // Milliseconds, 50..9000 (values outside are clamped).
  int Time() const { return time_; }
  void SetTime(int v);
  // 1..10 and 1..20 (values outside are clamped).
  int Resolution() const { return resolution_; }
  void SetResolution(int v);
  int TileCount() const { return tileCount_; }
  void SetTileCount(int v);
  TztRotation Rotation() const { return rotation_; }
  void SetRotation(TztRotation v);
  // The threshold picture of the bitmap animation; the setter copies (nullptr
  // empties it).
  const TBitmap& Bitmap() const { return bitmap_; }
  void SetBitmap(const TBitmap* v);
  // Stored only.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v) { enabled_ = v; }

  // The settings frame composition reads.
  TztEffectSettings Settings() const { return {resolution_, tileCount_, rotation_}; }

  // From another TztAnimationRec: all seven settings.
  void Assign(const TPersistent* source) override;
  using TPersistent::Assign;

 private:
  std::string effect_ = kRandomEffectName;
  int time_ = 400;
  int resolution_ = 1;
  int tileCount_ = 1;
  TztRotation rotation_ = krNone;
  TBitmap bitmap_;
  bool enabled_ = false;
};

class TztAnimation : public TztAnimationRec {
 public:
  explicit TztAnimation(TComponent* owner);
  ~TztAnimation() override;
  std::string ClassName() const override { return "TztAnimation"; }

  // Before the change: captures Rect (in Control's window coordinates) of
  // Control, or takes a copy of BeforeImage, and locks the area. A windowless
  // control animates the same area of its parent. Does nothing when Control is
  // null or the animation is prepared; a control that is locked already leaves
  // the animation unprepared.
  void BeginAnimation(TControl* Control, const TRect& Rect, const TztBitmap* BeforeImage = nullptr);
  // The same for a top-level form, with Rect in client coordinates.
  void BeginFormAnimation(TCustomForm* Form, const TRect& Rect, const TztBitmap* BeforeImage = nullptr);
  // A control is locked for this animation.
  bool IsPrepared() const;
  // After the change: plays on the lock window (nothing when not prepared).
  void Execute();
  // Removes the lock and frees both images (nothing when not locked).
  void EndAnimation();
  // Plays between the current images on Canvas at (X, Y); when a control is
  // locked and there is no after image yet, the control is captured first.
  // When the images are of different sizes, or the effect is unknown, no
  // frames play and the after image is drawn at once. OnStart and OnFinish
  // fire around the play.
  void ExecuteOn(TCanvas& Canvas, int X, int Y);
  // Store a copy of Image (alpha 255 everywhere); nullptr clears.
  void SetBeforeImage(const TztBitmap* Image);
  void SetAfterImage(const TztBitmap* Image);
  // Opens the animation designer (skinned with SkinData, or plain) modally;
  // every change in it is written to this animation at once. Defined in
  // vx_designer (effects/designer/zt_designer.h), which a program calling it
  // links.
  void ShowDesigner(TvxSkinData* SkinData);

  const TztBitmap* BeforeImage() const { return before_.get(); }
  const TztBitmap* AfterImage() const { return after_.get(); }
  // The animated windowed control and area (its window coordinates).
  TWinControl* Control() const;
  const TRect& Area() const { return area_; }
  // The lock window's canvas while prepared, or nullptr.
  TCanvas* LockCanvas() const;
  bool Playing() const { return playing_; }

  TNotifyEvent OnStart, OnFinish;

  // The list the animation belongs to (its parent component), or nullptr.
  TztAnimationList* List() const { return list_; }
  void SetList(TztAnimationList* List);
  TComponent* ParentComponent() const;
  // Moves the animation into Parent when that is a TztAnimationList.
  void SetParentComponent(TComponent* Parent);

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class TztAnimationList;

  TWeakRef<TWinControl> control_;
  const TWinControl* controlId_ = nullptr;  // set while locked; compared, never followed
  TWeakRef<TztLockControl> lock_;
  TRect area_;
  std::shared_ptr<TztBitmap> before_, after_;
  bool playing_ = false;
  TztAnimationList* list_ = nullptr;
};

// Keeps animations; destroying the list destroys them, destroying one removes
// it from its list.
class TztAnimationList : public TComponent {
 public:
  explicit TztAnimationList(TComponent* owner) : TComponent(owner) {}
  ~TztAnimationList() override;
  std::string ClassName() const override { return "TztAnimationList"; }
  int Count() const { return int(items_.size()); }
  TztAnimation* Animations(int i) const { return items_.at(size_t(i)); }
  int IndexOf(const TztAnimation* a) const;
  // Creates an animation owned by the list's owner and puts it in the list.
  TztAnimation* Add();

 private:
  friend class TztAnimation;
  std::vector<TztAnimation*> items_;
};

}  // namespace vx
