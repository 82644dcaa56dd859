// The four bases of the skinned controls. Each ties a control to a skin data
// component and to one [SKINCONTROLS] definition named by SkinDataName, and
// paints by building one bitmap of the control's size (from the definition,
// or a plain look without one) and copying it to the screen once.
//
//   TvxSkinControl               windowed: skin link, lookup, paint model
//   TvxSkinCustomControl         + nine-slice geometry, size snapping, window
//                                  region from the skin's mask, split painting
//   TvxGraphicSkinControl        windowless counterpart of TvxSkinControl
//   TvxGraphicSkinCustomControl  windowless counterpart of TvxSkinCustomControl
//
// The shared parts are the class templates TvxSkinControlCore (over a
// framework control class) and TvxSkinCustomCore (over one of the two plain
// bases); their members are instantiated for exactly those bases.
//
// DefIndex, the definition's index in the skin's control list, is looked up
// again at every paint, bounds change and skin change (a skin load frees every
// definition); -1 means the plain look. The pictures the geometry points to
// are forgotten whenever DefIndex becomes -1.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/actions.h"
#include "platform/framework/controls.h"
#include "platform/framework/imglist.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/region.h"
#include "controls/skin_link.h"
#include "raster/raster_types.h"
#include "skin/vxSkinAware.h"

namespace vx {

class TvxSkinData;
class TvxBitmap;
class TvxDataSkinControl;
class TvxDataSkinCustomControl;
struct TvxSkinContent;

// A container that keeps the controls it holds centred vertically in an area
// of its own (a tool bar with its control-adjusting option on).
class IvxControlAdjuster {
 public:
  virtual ~IvxControlAdjuster() = default;
  virtual bool AdjustControls() const = 0;
  // The area the controls are centred in (client coordinates).
  virtual TRect AdjustArea() = 0;
};

// The border of a plain label or panel plate. Scoped, so that its names do not
// clash with the framework panel's TPanelBevel (bvNone, bvLowered, bvRaised).
enum class TvxSkinBorderStyle { bvNone, bvLowered, bvRaised, bvFrame };

// ---- helpers shared by the controls ----

// The font given to a text taken from a skin: its name (Tahoma when empty),
// its height limited to a sane range, its style.
void SetSkinFont(TFont& font, const std::string& name, int height, TFontStyles style);
// The character set of texts: the skin's string table's when it has one,
// else the fallback font's.
int SkinCharset(const TvxSkinData* skin, const TFont& fallback);
// The picture at index i of the skin's active pictures, or null when i is out
// of range or the picture is empty.
const TvxBitmap* SkinPictureAt(const TvxSkinContent& skin, int i);
// Copies rectangle src of pic into dst at (x, y), 1:1 (parts outside the
// picture are left out). Nothing for a null picture or an empty rectangle.
void CopyPictureRect(TvxBitmap& dst, int x, int y, const TvxBitmap* pic, const TRect& src);
// Copies src of pic stretched (nearest) into the rectangle dest of dst.
void StretchPictureRect(TvxBitmap& dst, const TRect& dest, const TvxBitmap* pic, const TRect& src);
// A bitmap of src's size holding those pixels of pic (empty for nothing).
void PicturePiece(TvxBitmap& out, const TvxBitmap* pic, const TRect& src);
// Covers `area` of dc with the piece `piece` of pic, starting at the area's
// top-left corner: tiled, or with stretch stretched (vxstFull over the whole
// area, vxstHorz to the area's height and repeated across, vxstVert to its
// width and repeated down). Nothing outside the area is touched. Without a
// piece to repeat (a 0 x 0 piece, as a missing clientrect gives, one wholly
// off the picture, no picture) the area is filled with `plain` instead.
void PaintSkinPiece(HDC dc, const TRect& area, const TvxBitmap* pic, const TRect& piece, bool stretch,
                    TvxStretchType type, TColor plain = clBtnFace);

// A face at bmp's size from rectangle src of a definition's picture (a
// button's state): nine-sliced when the definition sizes both ways, else src
// stretched over the bitmap; what the picture leaves is button face. Gives
// the size the definition snaps to at the bitmap's size.
TSize DrawDefinitionFace(TvxBitmap& bmp, const TvxDataSkinCustomControl& d, const TvxSkinContent& skin,
                         const TRect& src);

// The plain look's colours of a hot or pressed part: a navy frame around a
// light (hot) or a darker (pressed) blue-grey fill.
inline constexpr TColor kPlainFrame = 0x800000;
inline constexpr TColor kPlainHotFill = 0x00D2BDB6;
inline constexpr TColor kPlainDownFill = 0x00B59385;
// Fills r with `fill` and frames it with `frame` (a solid brush).
void FillFramed(TCanvas& c, const TRect& r, TColor fill, TColor frame);
// A part of the plain look: the button face framed in the shadow colour, or
// hot or pressed, the colours above.
void FillPlainPart(TCanvas& c, const TRect& r, bool hot, bool pressed);
// The plain look of a button split into a main part and a menu part: while
// its menu is tracked the main part hot and the menu part pressed, else both
// pressed (down and hot) or both hot. False when it is none of these: the
// caller paints the idle parts.
bool FillPlainTrackParts(TCanvas& c, const TRect& main, const TRect& menuPart, bool tracking, bool down,
                         bool hot);

// The nine-slice geometry of a TvxDataSkinCustomControl definition, copied
// when it is resolved, and the same geometry moved to the control's size.
struct TvxSkinGeometry {
  TPoint lefttoppoint, righttoppoint, leftbottompoint, rightbottompoint;
  TRect skinrect, clientrect;
  bool leftstretch = false, topstretch = false, rightstretch = false, bottomstretch = false;
  bool stretcheffect = false;
  TvxStretchType stretchtype = vxstFull;
  // Pictures of the loaded skin (not owned); null when the index is -1, out
  // of range or the definition is gone.
  const TvxBitmap* SkinPicture = nullptr;
  const TvxBitmap* SkinMask = nullptr;
  // -1 no usable skin rectangle, 0 fixed size, 1 both ways, 2 horizontally
  // only, 3 vertically only.
  int SizingMode = -1;
  TPoint NewLTPoint, NewRTPoint, NewLBPoint, NewRBPoint;
  TRect NewClRect;

  int SkinWidth() const { return skinrect.Width(); }
  int SkinHeight() const { return skinrect.Height(); }
  void CopyFrom(const TvxDataSkinCustomControl& d, const TvxSkinContent& skin);
  // A definition of another class: fixed size, no pictures.
  void SetNotCustom();
  void ClearPictures() {
    SkinPicture = nullptr;
    SkinMask = nullptr;
  }
  // Snaps w x h to the definition and computes the New* values for it.
  void Fit(bool hasDefinition, int& w, int& h);
  // A rectangle of definition coordinates moved to the current size (w x h).
  TRect Map(const TRect& r, int w, int h) const;
  // The definition at bmp's size with the pixels of `source` of pic. With
  // byParts a resizable definition is left to the caller (split painting).
  void Draw(TvxBitmap& bmp, const TvxBitmap* pic, const TRect& source, bool byParts) const;

  friend bool operator==(const TvxSkinGeometry&, const TvxSkinGeometry&) = default;
};

// The last faces a geometry drew, kept for the next paints of a control that
// paints the same face often (a ribbon group scrolled back into view, a
// button): the pixels are copied instead of built again. A face holds while
// the skin's content (TvxSkinData::ContentSerial), the geometry, the picture,
// the source rectangle and the size stay the same, and is kept only when it
// writes every pixel of the bitmap (so what the bitmap held does not matter).
class TvxSkinFaceCache {
 public:
  TvxSkinFaceCache();
  ~TvxSkinFaceCache();
  TvxSkinFaceCache(const TvxSkinFaceCache&) = delete;
  TvxSkinFaceCache& operator=(const TvxSkinFaceCache&) = delete;

  // geo.Draw(bmp, pic, source, false), from a kept face when one holds.
  void Draw(const TvxSkinGeometry& geo, uint64_t skinSerial, TvxBitmap& bmp, const TvxBitmap* pic,
            const TRect& source);
  void Forget();
  // Whether Draw with these values copies a kept face, which writes every pixel.
  bool Covers(const TvxSkinGeometry& geo, uint64_t skinSerial, const TvxBitmap* pic, const TRect& source, int width,
              int height) const;

 private:
  struct Key {
    TvxSkinGeometry geo;
    uint64_t skinSerial = 0;
    const TvxBitmap* pic = nullptr;
    TRect source;
    int width = 0, height = 0;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct Face {
    Key key;
    std::unique_ptr<TvxBitmap> pixels;  // null: the face leaves some pixels as they were; drawn each time
  };
  // The newest first; two, so that a button fading between two looks keeps both.
  std::vector<Face> faces_;
};

// ---- the shared core ----

template <class Base>
class TvxSkinControlCore : public Base, public IvxSkinAware {
 public:
  explicit TvxSkinControlCore(TComponent* owner);
  ~TvxSkinControlCore() override;

  // The skin data in effect: the control's own, or else its form's.
  TvxSkinData* SkinData() const override { return skinData_; }
  // Makes value the control's own skin data; null: the control follows its
  // form's (see skin_link.h). A loaded skin in effect is applied at once
  // (ChangeSkinData); none is only stored (the next paint is plain).
  virtual void SetSkinData(TvxSkinData* value);
  bool FollowsFormSkin() const override { return !skinLink_.Own(); }
  void FormSkinDataChanged() override;
  // Joining a form: the followers in the control take up its skin.
  void SetParent(TWinControl* parent) override;
  const std::string& SkinDataName() const { return skinDataName_; }
  // Stores the name; the next paint or skin change looks it up.
  virtual void SetSkinDataName(const std::string& value) { skinDataName_ = value; }
  const std::string& HintTitle() const { return hintTitle_; }
  void SetHintTitle(const std::string& v) { hintTitle_ = v; }
  int HintImageIndex() const { return hintImageIndex_; }
  void SetHintImageIndex(int v) { hintImageIndex_ = v; }
  TImageList* HintImageList() const { return hintImageList_.get(); }
  void SetHintImageList(TImageList* v) { hintImageList_.Set(v); }
  // The linked action: its caption, enabled state, hint and visibility are
  // taken over, and the click executes it.
  TBasicAction* Action() const { return actionLink_.Action(); }
  void SetAction(TBasicAction* action) { actionLink_.SetAction(action); }

  int DefIndex() const { return defIndex_; }
  // The definition at DefIndex, or null.
  const TvxDataSkinControl* Definition() const;
  // The skin data while it holds a loaded skin, else null.
  TvxSkinData* LoadedSkin() const;

  void BeforeChangeSkinData() override;
  void ChangeSkinData() override;
  // Looks DefIndex up (a follower takes up its form's skin data first);
  // subclasses then copy their definition's values.
  virtual void ResolveSkinDef();

 protected:
  // The paint model: resolve, build a bitmap of the control's size with
  // DrawSkinImage or DrawDefaultImage, copy it at (0, 0).
  void Paint() override;
  // After ResolveSkinDef at a paint: bring size-dependent values up to date.
  virtual void RefreshGeometry() {}
  virtual void DrawDefaultImage(TvxBitmap&) {}
  virtual void DrawSkinImage(TvxBitmap&) {}
  // True when the image the next paint draws (after ResolveSkinDef and
  // RefreshGeometry) writes every pixel of the bitmap whatever it held: the
  // paint's bitmap is then not cleared first. A subclass that draws before the
  // inherited image, or leaves pixels out, answers for itself.
  virtual bool ImageCoversAll() { return false; }
  // Called whenever DefIndex becomes -1: drop every reference into the skin.
  virtual void ForgetSkin() {}
  // The linked action changed (or was set).
  virtual void ActionChange(TBasicAction* action);
  // The click of a control that fires its own clicks: OnClick when the linked
  // action has a handler of the control's own beside it, else the action,
  // else OnClick.
  void ClickOrAction();
  void Notification(TComponent* component, TOperation operation) override;
  bool Designing() const { return this->HasState(csDesigning); }
  void SetDefIndex(int i);

  TvxSkinData* skinData_ = nullptr;
  TvxSkinLink skinLink_{*this, skinData_};
  std::string skinDataName_;
  int defIndex_ = -1;
  std::string hintTitle_;
  int hintImageIndex_ = 0;
  TImageListRef hintImageList_{this};
  TBasicActionLink actionLink_{this};
};

// The windowed base.
class TvxSkinControl : public TvxSkinControlCore<TCustomControl> {
 public:
  explicit TvxSkinControl(TComponent* owner);
  std::string ClassName() const override { return "TvxSkinControl"; }
  // True while a WM_PAINT is being handled.
  bool InPaint() const { return inPaint_; }
  void WndProc(TMessage& msg) override;

 protected:
  // Reaction to VXM_PARENTBACKGROUNDCHANGED.
  virtual void RepaintIfTransparent() {}
  // Paints the control into dc as at a paint (an erase outside a paint).
  void PaintToDC(HDC dc);

 private:
  bool inPaint_ = false;
};

// The windowless base.
class TvxGraphicSkinControl : public TvxSkinControlCore<TGraphicControl> {
 public:
  explicit TvxGraphicSkinControl(TComponent* owner);
  std::string ClassName() const override { return "TvxGraphicSkinControl"; }
  void WndProc(TMessage& msg) override;
};

// The nine-slice level over either base.
template <class Base>
class TvxSkinCustomCore : public Base {
 public:
  explicit TvxSkinCustomCore(TComponent* owner);

  // Used when no skin font applies (Tahoma, height 13).
  TFont& DefaultFont() { return defaultFont_; }
  void SetDefaultFont(const TFont& f) { defaultFont_.Assign(f); }
  int DefaultWidth() const { return defaultWidth_; }
  void SetDefaultWidth(int v);
  int DefaultHeight() const { return defaultHeight_; }
  void SetDefaultHeight(int v);
  bool UseSkinFont() const { return useSkinFont_; }
  void SetUseSkinFont(bool v);

  const TvxSkinGeometry& Geometry() const { return geo_; }
  int SizingMode() const { return geo_.SizingMode; }
  const TRect& NewClRect() const { return geo_.NewClRect; }
  const TvxBitmap* SkinPicture() const { return geo_.SkinPicture; }
  const TvxBitmap* SkinMask() const { return geo_.SkinMask; }

  void ResolveSkinDef() override;
  void ChangeSkinData() override;
  // Snaps the size to the definition (see TvxSkinGeometry::Fit) and, inside
  // an adjusting container, centres the control vertically.
  void SetBounds(int left, int top, int width, int height) override;
  virtual void FitSizeToSkin(int& w, int& h);
  // The definition at the bitmap's size, from `source` of pic.
  void DrawSkinPart(TvxBitmap& bmp, const TvxBitmap* pic, const TRect& source);
  // Keeps the faces DrawSkinPart draws (see TvxSkinFaceCache), for controls
  // painted again and again at one size.
  void SetKeepFaces(bool v);
  // Whether DrawSkinPart at the control's size would copy a kept face.
  bool SkinPartCovers(const TvxBitmap* pic, const TRect& source) const;
  TRect MapSkinRect(const TRect& r) const;

 protected:
  virtual void DefaultFontChanged() {}
  virtual void ApplySkinRegion() {}
  // After the inherited bounds change; `changed`: the size was snapped anew,
  // `resized`: the size is another one now.
  virtual void BoundsApplied(bool changed, bool resized);
  void RefreshGeometry() override;
  void ForgetSkin() override {
    geo_.ClearPictures();
    if (faces_) faces_->Forget();
  }
  void DrawDefaultImage(TvxBitmap& bmp) override;
  void DrawSkinImage(TvxBitmap& bmp) override;

  TvxSkinGeometry geo_;
  std::unique_ptr<TvxSkinFaceCache> faces_;
  TFont defaultFont_;
  int defaultWidth_ = 0;
  int defaultHeight_ = 0;
  bool useSkinFont_ = true;
};

// The windowed nine-slice base.
class TvxSkinCustomControl : public TvxSkinCustomCore<TvxSkinControl> {
 public:
  explicit TvxSkinCustomControl(TComponent* owner);
  ~TvxSkinCustomControl() override;
  std::string ClassName() const override { return "TvxSkinCustomControl"; }

  // Split painting of containers: the frame from four strips, the client
  // piece tiled or stretched straight onto the canvas.
  bool PaintByParts() const { return paintByParts_; }
  void SetPaintByParts(bool v) { paintByParts_ = v; }
  bool PaintClientArea() const { return paintClientArea_; }
  void SetPaintClientArea(bool v) { paintClientArea_ = v; }
  // The region applied to the window, if any.
  const std::optional<TRegion>& SkinRegion() const { return skinRegion_; }
  // Sends VXM_PARENTBACKGROUNDCHANGED to every child control.
  void NotifyChildrenBackground();

 protected:
  // A left press on a control that takes the focus by a click (canFocus)
  // and has not got it: focuses it first. False when the press is to be
  // dropped: the control is being destroyed or did not take the focus.
  bool FocusOnPress(bool canFocus);

  void Paint() override;
  void ApplySkinRegion() override;
  void BoundsApplied(bool changed, bool resized) override;
  void CreateHandle() override;

 private:
  void PaintClientPiece(TCanvas& canvas);

  std::optional<TRegion> skinRegion_;
  bool paintByParts_ = false;
  bool paintClientArea_ = true;
};

// The windowless nine-slice base.
class TvxGraphicSkinCustomControl : public TvxSkinCustomCore<TvxGraphicSkinControl> {
 public:
  explicit TvxGraphicSkinCustomControl(TComponent* owner);
  std::string ClassName() const override { return "TvxGraphicSkinCustomControl"; }
};

extern template class TvxSkinControlCore<TCustomControl>;
extern template class TvxSkinControlCore<TGraphicControl>;
extern template class TvxSkinCustomCore<TvxSkinControl>;
extern template class TvxSkinCustomCore<TvxGraphicSkinControl>;

}  // namespace vx
