// The interface of everything on a form that draws from a skin data component
// and must follow its changes. The form skinning component walks its form's
// controls (and the form's other owned components) and calls these on every
// one whose SkinData() is the skin data that announced the change, and on
// every one that follows the form's skin when that one announces.
//
// An object without a skin data of its own follows its form's: the skin data
// of the form skinning component, which answers VXM_GETSKINDATA sent to the
// form. It takes that one up when it joins a form, when the component gets
// another skin data and at each lookup of its definition.
#pragma once

namespace vx {

class TvxSkinData;

class IvxSkinAware {
 public:
  virtual ~IvxSkinAware() = default;
  // The skin data the object draws from (null: none).
  virtual TvxSkinData* SkinData() const = 0;
  // A skin load starts: forget every definition index and picture reference.
  virtual void BeforeChangeSkinData() = 0;
  // The new skin is in place: look the definitions up again, fit and repaint.
  virtual void ChangeSkinData() = 0;
  // True while the object has no skin data of its own and draws from its
  // form's.
  virtual bool FollowsFormSkin() const { return false; }
  // The form's skin data may be another one now (the object joined a form,
  // or the form component got another skin data): a follower takes it up
  // and, when it is another one, applies it.
  virtual void FormSkinDataChanged() {}
};

}  // namespace vx
