// The skinned controls the form skinning component creates through the
// factory of form/form_controls.h: the panel over an inactive form's client
// area and the scroll bars of an MDI main form's area. The skinned controls
// register the factory when their first control is made.
#pragma once

#include <memory>

#include "controls/skin_panel.h"
#include "controls/skin_scrollbar.h"
#include "form/form_controls.h"

namespace vx {

// Shows the snapshot at (0, 0) and nothing else.
class TvxClientInActivePanel : public TvxSkinPaintPanel, public IvxClientInActivePanel {
 public:
  explicit TvxClientInActivePanel(TComponent* owner);
  ~TvxClientInActivePanel() override;
  std::string ClassName() const override { return "TvxClientInActivePanel"; }
  void SetSnapshot(std::unique_ptr<TvxBitmap> snapshot) override;
  const TvxBitmap* Snapshot() const override { return snapshot_.get(); }

 protected:
  void DrawDefaultImage(TvxBitmap& bmp) override;
  void DrawSkinImage(TvxBitmap& bmp) override;

 private:
  std::unique_ptr<TvxBitmap> snapshot_;
};

// A skinned scroll bar ("hscrollbar" / "vscrollbar", 17 pixels across) of an
// MDI main form's area.
class TvxMDIScrollBar : public TvxSkinScrollBar, public IvxMDIScrollBar {
 public:
  TvxMDIScrollBar(TComponent* owner, TScrollBarKind kind);
  std::string ClassName() const override { return "TvxMDIScrollBar"; }
  void SetScrollParams(int min, int max, int page, int position) override;
  void SetSteps(int line, int page) override;
  int ScrollPosition() const override { return Position(); }
  void SetOnScroll(std::function<void()> onScroll) override;
};

// Installs the factory that makes the two classes above (once).
void RegisterSkinFormControls();

}  // namespace vx
