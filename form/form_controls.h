// The controls the form skinning component creates whose skinned classes live
// in a library above form/: the panel laid over the client area of an inactive
// form, and the two scroll bars of an MDI main form's area. That library
// registers a factory (the skinned controls register theirs when their first
// control is made); without one the component makes the plain panel of this
// file, and an MDI area gets no scroll bars.
#pragma once

#include <functional>
#include <memory>

#include "platform/framework/controls.h"

namespace vx {

class TvxBitmap;

// What the client of an inactive form shows (ClientInActiveEffect): a
// snapshot of it faded towards the form's background, or blurred.
enum TvxClientInActiveEffect { vxieSemiTransparent, vxieBlur };

// The panel over the client area of an inactive form: it shows a processed
// snapshot of that area instead of the controls.
class IvxClientInActivePanel {
 public:
  virtual ~IvxClientInActivePanel() = default;
  // The picture painted at (0, 0); null paints nothing.
  virtual void SetSnapshot(std::unique_ptr<TvxBitmap> snapshot) = 0;
  virtual const TvxBitmap* Snapshot() const = 0;

  // The panel (a TWinControl) becomes a child of control over its whole
  // client, showing the client as the form and its controls paint it (into
  // a bitmap, nothing is read from the screen), blurred (radius 3) or moved
  // 170/256 of the way towards the form's bare background. False, and
  // nothing shown, for a control that is hidden or has an empty client.
  bool ShowOver(TWinControl* control, TvxClientInActiveEffect effect);
  // Hides the panel and drops the snapshot.
  void HideAndClear();
};

// A scroll bar of an MDI main form's area.
class IvxMDIScrollBar {
 public:
  virtual ~IvxMDIScrollBar() = default;
  // Range min..max, page size, position (kept inside the range), without a
  // scroll notice; line and page steps.
  virtual void SetScrollParams(int min, int max, int page, int position) = 0;
  virtual void SetSteps(int line, int page) = 0;
  virtual int ScrollPosition() const = 0;
  // Runs after the position moved (by the user or the bar's own steps), not
  // after SetScrollParams.
  virtual void SetOnScroll(std::function<void()> onScroll) = 0;
};

enum class TvxFormControlKind { ClientInActivePanel, MDIHorzScrollBar, MDIVertScrollBar };

// Makes a control of the kind, owned by owner, implementing the kind's
// interface; null for a kind it does not make.
using TvxFormControlFactory = std::function<TWinControl*(TvxFormControlKind kind, TComponent* owner)>;

// Installs the factory (an empty one removes it); returns the one it replaces.
TvxFormControlFactory SetFormControlFactory(TvxFormControlFactory factory);

// A control of the kind owned by owner: the factory's when it makes one that
// implements the kind's interface (another is freed), else the plain panel,
// or null for a scroll bar.
TWinControl* CreateFormControl(TvxFormControlKind kind, TComponent* owner);

// The plain panel: the snapshot and nothing else.
class TvxPlainInActivePanel : public TCustomControl, public IvxClientInActivePanel {
 public:
  explicit TvxPlainInActivePanel(TComponent* owner);
  ~TvxPlainInActivePanel() override;
  std::string ClassName() const override { return "TvxPlainInActivePanel"; }
  void SetSnapshot(std::unique_ptr<TvxBitmap> snapshot) override;
  const TvxBitmap* Snapshot() const override { return snapshot_.get(); }

 protected:
  void Paint() override;

 private:
  std::unique_ptr<TvxBitmap> snapshot_;
};

}  // namespace vx
