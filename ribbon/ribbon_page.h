// The pages a ribbon shows in its page area. TvxRibbonCustomPage is the
// shared scrolling page (controls/scroll_page.h) scrolling sideways;
// TvxRibbonPage adds the tab caption and paints its background from its
// ribbon's skin.
#pragma once

#include <string>

#include "controls/scroll_page.h"
#include "platform/core/classes.h"
#include "platform/framework/controls.h"

namespace vx {

class TvxRibbon;
class TvxBitmap;
class TvxDataSkinButtonControl;
struct TvxSkinContent;

// The ribbon's scrolling page: sideways, scrolling from the start.
class TvxRibbonCustomPage : public TvxScrollPage {
 public:
  explicit TvxRibbonCustomPage(TComponent* owner);
  std::string ClassName() const override { return "TvxRibbonCustomPage"; }
};

class TvxRibbonPage : public TvxRibbonCustomPage {
 public:
  explicit TvxRibbonPage(TComponent* owner);
  std::string ClassName() const override { return "TvxRibbonPage"; }

  // The tab caption; a change repaints the ribbon.
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& value);
  // The ribbon showing the page (null once that ribbon is freed).
  TvxRibbon* Ribbon() const { return ribbon_.get(); }
  void SetRibbon(TvxRibbon* ribbon);

  // With a parent and a ribbon the page always takes the ribbon's page area.
  void SetBounds(int left, int top, int width, int height) override;
  // The background from the ribbon's skin: its background picture, else the
  // client piece of its skin rectangle, tiled or stretched from the page's
  // own origin; button face for a plain ribbon. Nothing without a ribbon or
  // with an empty page.
  void DrawBackground(HDC dc);
  // The piece of the ribbon's skin the background is made of and its picture
  // (the background picture whole, else the client piece of the skin
  // rectangle); empty without a skinned ribbon.
  TRect BackgroundPiece(const TvxBitmap*& pic) const;
  void WndProc(TMessage& m) override;

 protected:
  const TvxDataSkinButtonControl* ScrollButtonSkin(const TvxSkinContent*& skin) override;
  void ContentScrolled(int delta) override;

 private:
  std::string caption_;
  TWeakRef<TvxRibbon> ribbon_;
};

}  // namespace vx
