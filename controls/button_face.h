// The face that the windowed skin button (TvxSkinButton) and the windowless
// one (TvxSkinSpeedButton) share, as they share their press behaviour
// (button_press.h): one class template over the two nine-slice bases.
//
//   TvxButtonSkinValues  the values of a button definition both kinds draw from
//   TvxButtonFaceCore    the face properties (glyph strip, image list, images
//                        menu, layout, margin, spacing, skin size and font
//                        colour), the state picture at the button's size, the
//                        font and colour of a state, the picture and caption
//                        laid out in the caption area, the fade position, the
//                        frame animation's frames, and the pieces of the menu
//                        kinds' faces (state parts, the menu marker, the
//                        tracked menu part)
//
// What differs between the kinds (which caption shows, the parent tool bar's
// image lists of a speed button, the state table, the timers) stays with the
// kind, through the few virtual functions below.
#pragma once

#include <functional>
#include <string>

#include "controls/skin_control.h"
#include "platform/gfx/graphics.h"
#include "raster/morph_steps.h"
#include "raster/skin_draw.h"

namespace vx {

class TvxButtonDropMenu;
class TvxDataSkinButtonControl;
class TvxSkinImagesMenu;

// Called before the picture and caption are drawn; DrawDefault set false skips them.
using TvxButtonPaintEvent = std::function<void(TObject* sender, TCanvas& canvas, const TRect& r, bool down,
                                               bool mouseIn, bool& drawDefault)>;

// The values of a button definition that both skin button kinds
// (TvxSkinButton, TvxSkinSpeedButton) draw from, copied at each lookup.
struct TvxButtonSkinValues {
  std::string fontname;
  int fontheight = 13;
  TFontStyles fontstyle;
  TColor fontcolor = 0, activefontcolor = 0, downfontcolor = 0, disabledfontcolor = 0;
  TRect activeskinrect, downskinrect, disabledskinrect;
  bool morphing = false;
  TvxMorphKind morphkind = vxmkDefault;
  TRect animateskinrect;
  int framecount = 0;
  int animateinterval = 25;
  TRect menumarkerrect, menumarkeractiverect, menumarkerdownrect, menumarkerflatrect;
  TColor menumarkertransparentcolor = 0;

  // The values both kinds take alike: an empty hot or pressed rectangle (or
  // marker) is the one of the state before it; a disabled font colour equal
  // to the normal one is grey. menumarkerflatrect is left to the kind.
  void CopyButtonValues(const TvxDataSkinButtonControl& d);
  // Frame k (1-based) of the frame animation strip: frames side by side when
  // the strip is wider than the skin rectangle, else stacked. Empty out of range.
  TRect AnimationFrameRect(int k, int skinWidth) const;
};

template <class Base>
class TvxButtonFaceCore : public Base, protected TvxButtonSkinValues {
 public:
  // Steps of the fade from the normal (0) to the hot look (kMorphSteps).
  static constexpr int kMorphSteps = TvxMorphSteps::kSteps;

  explicit TvxButtonFaceCore(TComponent* owner);
  ~TvxButtonFaceCore() override;

  // ---- properties ----
  TImageList* ImageList() const { return imageList_.get(); }
  void SetImageList(TImageList* v);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int v);
  // The size snaps to the definition; off, the state pictures are stretched.
  bool UseSkinSize() const { return useSkinSize_; }
  void SetUseSkinSize(bool v);
  bool UseSkinFontColor() const { return useSkinFontColor_; }
  void SetUseSkinFontColor(bool v);
  TBitmap& Glyph() { return glyph_; }
  void SetGlyph(const TBitmap& b);
  // 1 to 4 equal cells: normal, disabled, pressed, hot.
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int v);
  // -1 centres the picture and caption; smaller values are refused.
  int Margin() const { return margin_; }
  void SetMargin(int v);
  int Spacing() const { return spacing_; }
  void SetSpacing(int v);
  TvxButtonLayout Layout() const { return layout_; }
  void SetLayout(TvxButtonLayout v);
  // An images menu whose selected item the button shows (its picture with
  // UseImagesMenuImage, its caption with UseImagesMenuCaption); the button
  // repaints when the selection changes.
  TvxSkinImagesMenu* SkinImagesMenu() const { return skinImagesMenu_; }
  virtual void SetSkinImagesMenu(TvxSkinImagesMenu* v);
  bool UseImagesMenuImage() const { return useImagesMenuImage_; }
  void SetUseImagesMenuImage(bool v);
  bool UseImagesMenuCaption() const { return useImagesMenuCaption_; }
  void SetUseImagesMenuCaption(bool v);

  TvxButtonPaintEvent OnPaint;

  // ---- state ----
  // The fade position in steps (0..kMorphSteps) and as a factor.
  int MorphStep() const { return morph_.Step(); }
  double MorphFactor() const { return morph_.Factor(); }
  int AnimFrame() const { return animFrame_; }
  // The frame of the animation `k` (1-based) of the current definition.
  TRect AnimationFrame(int k) const { return AnimationFrameRect(k, this->geo_.skinrect.Width()); }

  // Draws the button for one state into bmp.
  virtual void DrawButtonFace(TvxBitmap& bmp, const TRect& source, bool active, bool down) = 0;
  void FitSizeToSkin(int& w, int& h) override;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

  // The caption the face shows (ShownCaption of a speed button).
  virtual std::string FaceCaption() const { return this->text_; }
  // Whether the caption shows at all (an images menu's caption then too).
  virtual bool FaceCaptionShown() const { return true; }
  // The image list of a button without a glyph that comes before its own
  // (the parent tool bar's), with whether its picture is drawn as enabled;
  // null for none.
  virtual TImageList* OuterImages(bool /*active*/, bool /*down*/, bool& /*enabledLook*/) const { return nullptr; }

  // The button definition (DefIndex -1 for another class, then null), its
  // values copied; a free-sized button has no window region; a running frame
  // animation (animRunning) shows its frame in place of the hot look
  // (forwards) or of the normal look (backwards).
  const TvxDataSkinButtonControl* ResolveButtonDef(bool animRunning);
  // The state picture `source` at bmp's size: nine-sliced, or stretched for
  // a free-sized button; returns the caption area.
  TRect DrawFaceBackground(TvxBitmap& bmp, const TRect& source);
  // The skin font of a skinned face in the colour of the state; returns the colour.
  TColor SetFaceFont(TFont& f, bool active, bool down);
  // OnPaint, then the picture and caption in area: the images menu's
  // selection, the outer image list, the own image list, else the glyph cell
  // of the state.
  void DrawContent(TCanvas& c, const TRect& area, bool active, bool down, TColor textColor);
  // SetFaceFont, the focus frame where the kind shows one, DrawContent;
  // returns the text colour.
  TColor DrawFaceText(TvxBitmap& bmp, const TRect& area, bool active, bool down);
  virtual bool ShowsFocusFrame() { return false; }
  // The picture and caption of the plain look, in the default font.
  void DrawPlainContent(TCanvas& c, const TRect& area, bool hot, bool down);
  // The normal and the hot face morphed at the fade position into bmp.
  void DrawMorphedFace(TvxBitmap& bmp);
  // One frame of the frame animation; false once it has run out.
  bool AnimStep();

  // ---- pieces of the menu kinds' faces ----
  // The state picture src nine-sliced over dst of bmp.
  void DrawStatePart(TvxBitmap& bmp, const TRect& dst, const TRect& src);
  // The marker picture of a state (the flat one for a flat button at rest).
  TRect MenuMarkerRect(bool pressed, bool active, bool flatIdle) const;
  // The marker picture src centred in zone; without one (no definition, no
  // marker, nothing at src) the small down arrow in arrowColor.
  void DrawMenuMarker(TCanvas& c, const TRect& zone, const TRect& src, TColor arrowColor);
  // A tool face with a menu part: the main part and the menu part each in
  // its state (TvxButtonDropMenu::DrawToolParts), picture and caption beside
  // the menu part, the marker in it.
  void DrawToolFace(TvxBitmap& bmp, const TvxButtonDropMenu& menu, const TRect& main, const TRect& zone, bool active,
                    bool down);
  // While the menu of a track part is shown: the face is drawn hot and the
  // track part pressed over it.
  bool TrackedLook(const TvxButtonDropMenu& menu) const;
  // The pressed track part at `place` (in the button) over a drawn face.
  void DrawPressedTrackPart(TvxBitmap& bmp, const TvxButtonDropMenu& menu, const TRect& place);

  TvxMorphSteps morph_;
  int animFrame_ = 0;
  bool animForward_ = true;
  bool useSkinSize_ = true;
  bool useSkinFontColor_ = true;

 private:
  TImageListRef imageList_{this};
  int imageIndex_ = -1;
  TBitmap glyph_;
  int numGlyphs_ = 1;
  int margin_ = -1;
  int spacing_ = 1;
  TvxButtonLayout layout_ = blGlyphLeft;
  TvxSkinImagesMenu* skinImagesMenu_ = nullptr;
  bool useImagesMenuImage_ = false;
  bool useImagesMenuCaption_ = false;
};

extern template class TvxButtonFaceCore<TvxSkinCustomControl>;
extern template class TvxButtonFaceCore<TvxGraphicSkinCustomControl>;

}  // namespace vx
