// TvxSkinHint: replaces the application's hint window with TvxSkinHintWindow,
// painted from the skin's [HINTWINDOW] section, and shows hints directly for
// skinned components (caption buttons, quick buttons). Hints may carry a bold
// title and an image, hold several lines split at a marker string, fade in
// and stay inside the work area.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/application.h"
#include "platform/framework/extctrls.h"
#include "platform/gfx/region.h"

namespace vx {

class TvxSkinData;
class TvxSkinHint;
class TvxDataSkinHintWindow;
class TImageList;

// What a skinned control offers for a rich hint (the skinned control bases
// implement it): a bold title and an image.
class IvxHintSource {
 public:
  virtual ~IvxHintSource() = default;
  virtual std::string HintTitle() const = 0;
  virtual int HintImageIndex() const = 0;
  virtual TImageList* HintImageList() const = 0;
};

// The text a hint window shows: every LineSeparator becomes a line feed
// followed by a carriage return. One pass; an empty separator means none.
std::string PrepareHintText(const std::string& text, const std::string& separator);

// A cursor's mask as its icon information gives it: monochrome rows of
// BytesPerRow bytes, the AND mask on top and, when Height is at least twice
// Width, the XOR image below it.
struct TvxCursorMask {
  int Width = 0;
  int Height = 0;
  int BytesPerRow = 0;
  std::vector<uint8_t> Bits;
  int HotSpotY = 0;
};
// How far below the hot spot the visible cursor ends: the lowest row of the
// AND mask with an opaque pixel (or, for an all-transparent AND mask over an
// XOR image, the lowest row of the XOR image with a set pixel) minus the hot
// spot's Y. The system cursor height without a mask or without such a row.
int CursorShapeHeightOf(const TvxCursorMask* mask);
// The same for the current cursor (the platform keeps no cursor images: the
// system cursor height).
int CursorShapeHeight();

class TvxSkinHintWindow : public THintWindow {
 public:
  explicit TvxSkinHintWindow(TComponent* owner);
  std::string ClassName() const override { return "TvxSkinHintWindow"; }

  // The size ActivateHint gives the hint (at 0, 0).
  TRect CalcHintRect(int maxWidth, const std::string& hint) override;
  // Shows the hint at rect's top-left (its own size), inside the work area.
  void ActivateHint(const TRect& rect, const std::string& hint) override;
  void ReleaseHint() override;

  // The component whose settings this showing used, or null.
  TvxSkinHint* HintComponent() const { return hint_.get(); }
  const TvxDataSkinHintWindow* Def() const { return def_; }
  TRect HintClientRect() const { return hintClientRect_; }
  TPoint NewLTPoint() const { return newLT_; }
  TPoint NewRTPoint() const { return newRT_; }
  TPoint NewLBPoint() const { return newLB_; }
  TPoint NewRBPoint() const { return newRB_; }
  bool RichLayout() const { return rich_; }
  bool Layered() const { return layered_; }
  int AppliedAlpha() const { return appliedAlpha_; }

 protected:
  void CreateParams(TCreateParams& params) override;
  void Paint() override;
  void WndProc(TMessage& msg) override;

 private:
  // Finds the settings, the definition, the font and the size for a text.
  TSize Prepare(const std::string& hint);

  TWeakRef<TvxSkinHint> hint_;
  const TvxDataSkinHintWindow* def_ = nullptr;
  const class TvxBitmap* picture_ = nullptr;
  const class TvxBitmap* mask_ = nullptr;
  TRect hintClientRect_;
  TPoint newLT_, newRT_, newLB_, newRB_;
  std::optional<TRegion> region_;
  bool layered_ = false;
  int appliedAlpha_ = -1;
  bool rich_ = false;
  TSize textSize_, titleSize_;
  std::string title_;
  TImageList* images_ = nullptr;
  int imageIndex_ = -1;
  TColor textColor_ = clInfoText;
};

class TvxSkinHint : public TComponent {
 public:
  explicit TvxSkinHint(TComponent* owner);
  ~TvxSkinHint() override;
  std::string ClassName() const override { return "TvxSkinHint"; }

  bool Active() const { return active_; }
  // On: every other active TvxSkinHint of the main form is switched off and
  // this one's handler serves the application's hints.
  void SetActive(bool v);
  TvxSkinData* SkinData() const { return skinData_; }
  void SetSkinData(TvxSkinData* v);
  const std::string& LineSeparator() const { return lineSeparator_; }
  void SetLineSeparator(const std::string& v) { lineSeparator_ = v; }
  bool AlphaBlend() const { return alphaBlend_; }
  void SetAlphaBlend(bool v) { alphaBlend_ = v; }
  uint8_t AlphaBlendValue() const { return alphaBlendValue_; }
  void SetAlphaBlendValue(uint8_t v) { alphaBlendValue_ = v; }
  bool AlphaBlendAnimation() const { return alphaBlendAnimation_; }
  void SetAlphaBlendAnimation(bool v) { alphaBlendAnimation_ = v; }
  TFont& DefaultFont() { return defaultFont_; }
  bool UseSkinFont() const { return useSkinFont_; }
  void SetUseSkinFont(bool v) { useSkinFont_ = v; }
  TShowHintEvent OnShowHint;

  // A direct hint: shown after the application's HintPause at the cursor,
  // hidden after its HintHidePause. A new one replaces a pending one.
  void ShowHintText(const std::string& text);
  void ShowHintNow();
  void HideHintNow();
  // The component's own hint window (direct hints).
  TvxSkinHintWindow* HintWindow() const { return window_; }
  bool HintTimerActive() const { return timer_ != nullptr; }

  // Title and image of the hint being shown (cleared whenever a direct hint
  // starts or a hint is hidden).
  const std::string& Title() const { return title_; }
  TImageList* ImageList() const { return imageList_; }
  int ImageIndex() const { return imageIndex_; }
  void SetTitle(const std::string& title, TImageList* images, int index);

  // The hint component whose settings the hint windows use: the first active
  // one owned by the application's main form.
  static TvxSkinHint* FindActive();

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  void InstallHandler();
  void ShowHintHandler(std::string& hintStr, bool& canShow, THintInfo& info);
  void FreeTimer();
  void ClearTitle();

  bool active_ = true;
  TvxSkinData* skinData_ = nullptr;
  std::string lineSeparator_ = "@";
  bool alphaBlend_ = false;
  uint8_t alphaBlendValue_ = 0;
  bool alphaBlendAnimation_ = false;
  TFont defaultFont_;
  bool useSkinFont_ = true;
  TvxSkinHintWindow* window_ = nullptr;
  TTimer* timer_ = nullptr;
  std::string text_;
  std::string title_;
  TImageList* imageList_ = nullptr;
  int imageIndex_ = -1;
};

}  // namespace vx
