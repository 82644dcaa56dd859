// The layered border of a skinned form: four per-pixel-alpha windows (left,
// top, right, bottom) cut from the skin's [LAYERFRAME] picture, laid around the
// form and following it. They are owned by the form's window, so they stay
// just above it in the z-order and rise and fall with it. Where the layer frame
// has an interactive band (its borderrect) and hit testing is on, they take the
// mouse and move and size the form; otherwise the mouse passes through them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/gfx/region.h"
#include "platform/win/wintypes.h"

namespace vx {

class TvxVelmora;
class TvxSkinData;
class TvxBitmap;
class TvxDataSkinLayerFrame;

// Hit codes on the layer windows.
enum TvxLayerHit : int {
  lhNone = 0,
  lhLeft = 1,
  lhTop = 2,
  lhRight = 3,
  lhBottom = 4,
  lhTopLeft = 5,
  lhTopRight = 6,
  lhBottomLeft = 7,
  lhBottomRight = 8,
  lhCaption = 9,
  lhObject = 10,
};
// The cursor shown for a hit code: the sizing arrows for the edges and corners,
// the default cursor for the others.
HCURSOR LayerHitCursor(int code);

// Kinds of the four windows, in the order they are kept.
enum TvxLayerKind : int { lkLeft = 0, lkTop = 1, lkRight = 2, lkBottom = 3 };

// Where the border lies for a form at (L, T) of W x H: the outer rectangle and
// the four strip rectangles (screen coordinates). A strip of no height or width
// is empty and its window stays hidden.
struct TvxLayerPlaces {
  TRect Outer;
  std::array<TRect, 4> Strips;  // by TvxLayerKind
};
// The strip sizes come from the picture (pw x ph) and its points; the bottom
// band is clipped to what the top band leaves, the sides take the rest, and no
// size goes below 0.
TvxLayerPlaces LayerPlaces(const TvxDataSkinLayerFrame& frame, TSize picture, const TRect& form,
                           std::optional<int> rolledUpHeight = std::nullopt);
// The blur region of one strip (strip coordinates); none when the frame has no
// blur mask or its rectangles give no area.
std::optional<TRegion> LayerBlurRegion(const TvxDataSkinLayerFrame& frame, const TvxBitmap* mask, TSize picture,
                                       int kind, TSize strip);

class TvxFormLayerBorder {
 public:
  explicit TvxFormLayerBorder(TvxVelmora& owner);
  ~TvxFormLayerBorder();
  TvxFormLayerBorder(const TvxFormLayerBorder&) = delete;
  TvxFormLayerBorder& operator=(const TvxFormLayerBorder&) = delete;

  // Takes the layer frame of the skin (none when the skin is empty or has no
  // layer picture), the alpha values, the interactive band and the blur mask.
  void LoadFromSkin(TvxSkinData* skinData);
  bool HasFrame() const { return frame_ != nullptr; }
  // The frame's full-border mode: the four windows are the form's whole
  // frame and the caption objects live on the top one.
  bool FullBorder() const;

  // Builds the strips for the form's place and shows the windows.
  void Show();
  // Destroys the windows and frees the strips.
  void Hide();
  // Rebuilds the strips for the form's current size and re-places the windows.
  void Update();
  // The same for the given form bounds.
  void Resize(int Left, int Top, int Height, int Width);
  // Moves the windows for a form at (Left, Top) without rebuilding.
  void Move(int Left, int Top);
  // ActiveAlpha and InactiveAlpha scaled by Value / 255; with Apply the
  // windows show the new alpha at once.
  void SetAlpha(int Value, bool Apply);
  void SetActive(bool Active, bool Reposition);
  // Shows the border at alpha 0 and raises it on the clock to the active alpha.
  void FadeIn();
  // Repaints the top window (full-border mode: the caption objects changed).
  void Refresh();
  // Full-border mode: lays the caption objects out on a top strip of width W
  // (strip coordinates) and paints them with per-pixel alpha into it. The
  // one place the top strip's caption objects are painted.
  void LayoutObjects(int W);
  void PaintObjects(TvxBitmap& strip);
  // The visible laid-out object under a top-strip point, or -1.
  int ObjectAt(TPoint local) const;
  int HoverIndex() const { return hoverIndex_; }
  int PressedIndex() const { return pressedIndex_; }

  bool Shown() const { return shown_; }
  bool BorderActive() const { return active_; }
  int ActiveAlpha() const { return activeAlpha_; }
  int InactiveAlpha() const { return inactiveAlpha_; }
  int CurrentAlpha() const { return active_ ? activeAlpha_ : inactiveAlpha_; }
  int LayerLeft() const { return layerLeft_; }
  int LayerTop() const { return layerTop_; }
  int LayerRight() const { return layerRight_; }
  int LayerBottom() const { return layerBottom_; }
  bool BlurAvailable() const { return blurAvailable_; }
  // The window of a kind (null while hidden) and its strip.
  HWND Window(int kind) const;
  const TvxBitmap* Strip(int kind) const { return strips_[kind].get(); }
  // The blur region a window was given (strip coordinates), if any.
  const std::optional<TRegion>& BlurRegion(int kind) const { return blur_[kind]; }
  // True while the layer windows drag the form's edges.
  bool Sizing() const { return sizing_; }

  // The hit code of a screen point on the window of `kind`.
  int HitCode(int kind, TPoint screen) const;

  // The layer window procedure hands its messages here.
  bool WindowMessage(int kind, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

 private:
  TRect FormBounds() const;
  bool SizingAllowed() const;
  bool TakesMouse() const;
  void BuildStrips(const TvxLayerPlaces& places);
  void CreateWindows();
  void PlaceWindows(const TvxLayerPlaces& places, bool show);
  void GiveStrip(int kind, int alpha);
  void DragStep(TPoint cursor);
  void SetHover(int index);
  bool ObjectMouse(UINT msg, TPoint local);

  TvxVelmora& owner_;
  const TvxDataSkinLayerFrame* frame_ = nullptr;
  const TvxBitmap* activeImage_ = nullptr;
  const TvxBitmap* inactiveImage_ = nullptr;
  const TvxBitmap* blurMask_ = nullptr;
  TSize picture_;
  int activeAlpha_ = 255, inactiveAlpha_ = 255;
  bool active_ = true;
  bool shown_ = false;
  bool blurAvailable_ = false;
  bool blurWanted_ = false;
  int layerLeft_ = 0, layerTop_ = 0, layerRight_ = 0, layerBottom_ = 0;
  std::array<HWND, 4> windows_{};
  std::array<std::unique_ptr<TvxBitmap>, 4> strips_;
  std::array<std::optional<TRegion>, 4> blur_;
  TvxLayerPlaces places_;
  // Dragging through the layer windows.
  int dragCode_ = lhNone;
  int lastCode_ = lhNone;
  bool dragging_ = false;
  bool sizing_ = false;
  TPoint dragCursor_;
  int fadeValue_ = 0;
  int hoverIndex_ = -1, pressedIndex_ = -1;
  bool hoverTimer_ = false;
};

}  // namespace vx
