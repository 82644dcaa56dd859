// The skin data a skinned control draws from: its own (SetSkinData), or,
// without one, its form's, the skin data of the form skinning component
// (asked with VXM_GETSKINDATA, so that controls/ does not link form/). A
// control on a form skinned with SkinForm is thus skinned without a
// SetSkinData of its own, also when it joins the form after the skin.
#pragma once

#include <functional>

namespace vx {

class TComponent;
class TControl;
class TvxSkinData;
class IvxSkinAware;

// The skin data of the form control is on: that of the nearest form around it
// whose form skinning component has one, or null (no such form, or a form
// being destroyed on the way).
TvxSkinData* FormSkinData(TControl* control);

// Tells every skin-aware object in root's tree (root included) that follows
// its form's skin that the form's skin data may be another one now.
void FollowFormSkin(TControl* root);

// Keeps a control's pointer to the skin data in effect (a field of the
// control, which reads it directly) and the control's free notification of
// that skin data.
class TvxSkinLink {
 public:
  TvxSkinLink(TControl& control, TvxSkinData*& field) : control_(control), data_(field) {}
  TvxSkinLink(const TvxSkinLink&) = delete;
  TvxSkinLink& operator=(const TvxSkinLink&) = delete;

  // True while the skin data in effect is the control's own.
  bool Own() const { return own_; }
  // SetSkinData: value becomes the control's own; null makes it follow its
  // form. True when the skin data in effect changed.
  bool Set(TvxSkinData* value);
  // A follower takes up its form's skin data at a lookup (a paint, a bounds
  // change); true when it changed. The skin is applied at the next
  // TakeUpFormSkin.
  bool Follow();
  // What a follower does when its form's skin data may be another one: calls
  // beforeChange when it is another one, takes it up, and returns whether a
  // skin is to be applied (ChangeSkinData): a loaded one is in effect now or
  // was before, or one was taken up or dropped by a lookup since the last
  // call. False for an own one.
  bool TakeUpFormSkin(const std::function<void()>& beforeChange);
  // The whole of FormSkinDataChanged for a skinned control built on a plain
  // framework control (bevel, splitter, text label): nothing for an own skin
  // data or a control being destroyed; else takes the form's up and applies
  // it through aware, or repaints.
  void FollowForm(IvxSkinAware& aware);
  // The free notification of component: true when it was the skin data in
  // effect (the control then has none of its own and follows its form).
  bool Removed(const TComponent* component);

 private:
  bool Point(TvxSkinData* target);

  TControl& control_;
  TvxSkinData*& data_;
  bool own_ = false;
  bool unapplied_ = false;  // a lookup took another skin up, or dropped one
};

}  // namespace vx
