// TvxSkinStatusBar: a bottom-aligned panel ("statusbar") for status panels,
// with a size grip at its right end that sizes the form. The form skinning
// component hides the grip while the form is maximized (IvxStatusBar).
#pragma once

#include <string>

#include "controls/skin_panel.h"
#include "form/status_bar.h"

namespace vx {

class TvxSkinStatusBar : public TvxSkinPanel, public IvxStatusBar {
 public:
  explicit TvxSkinStatusBar(TComponent* owner);
  std::string ClassName() const override { return "TvxSkinStatusBar"; }

  // The grip is drawn and sizes the form (HTBOTTOMRIGHT) while both are on.
  bool SizeGrip() const { return sizeGrip_; }
  void SetSizeGrip(bool v);
  bool GripVisible() const override { return gripVisible_; }
  void SetGripVisible(bool v) override;
  // The grip's rectangle in control coordinates (empty while it is not shown).
  TRect GripRect();

  // Passes the skin on to every skinned child.
  void SetSkinData(TvxSkinData* value) override;
  void AdjustClientRect(TRect& r) override;
  void WndProc(TMessage& msg) override;

 protected:
  void DrawDefaultImage(TvxBitmap& bmp) override;
  void DrawSkinImage(TvxBitmap& bmp) override;

 private:
  bool GripShown() const { return sizeGrip_ && gripVisible_; }
  // The width the grip takes from the client area.
  int GripWidth();
  void DrawGrip(TvxBitmap& bmp);

  bool sizeGrip_ = false;
  bool gripVisible_ = true;
};

}  // namespace vx
