// TvxMorphSteps: the position of a state morph (drawn with MorphInto,
// effect_bmp.h) that every owner of one steps on its own timer.
#pragma once

namespace vx {

// The position of a state morph between the normal look (step 0) and the hot
// look (kSteps) of a button, check box, caption object or menu item. Each tick
// of its owner's morph timer moves it one step towards the side the owner's
// state asks for; a look between the two ends is drawn with MorphInto at
// Factor().
class TvxMorphSteps {
 public:
  static constexpr int kSteps = 5;

  int Step() const { return step_; }
  double Factor() const { return double(step_) / kSteps; }
  // Neither end: the look is a morph.
  bool Between() const { return step_ > 0 && step_ < kSteps; }
  bool AtHot() const { return step_ == kSteps; }
  // At the end of the side `hot` asks for: no tick has anything to do.
  bool Settled(bool hot) const { return step_ == (hot ? kSteps : 0); }
  // Jumps to one end.
  void Set(bool hot) { step_ = hot ? kSteps : 0; }
  // One step towards the side `hot` asks for; false when it was already there
  // (the owner stops its timer then).
  bool Tick(bool hot) {
    if (Settled(hot)) return false;
    step_ += hot ? 1 : -1;
    return true;
  }

 private:
  int step_ = 0;
};

}  // namespace vx
