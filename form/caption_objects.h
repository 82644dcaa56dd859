// Caption objects of the form skinning component: the active parts of a
// skinned window frame (caption buttons with a command, plain and animated
// buttons, the caption text object and user objects), their layout in a frame
// of any size, painting in every state, mouse tracking, commands, hints, glow
// frames and the morph and animation timers. The list lives in the form
// component (TvxVelmora) and is reached through TvxVelmora::Objects().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/classes.h"
#include "platform/core/color.h"
#include "platform/core/geometry.h"
#include "platform/framework/controls.h"
#include "raster/morph_steps.h"
#include "skin/vxSkinDefTypes.h"

namespace vx {

class TvxVelmora;
class TvxCaptionObjects;
class TvxActiveSkinObject;
class TvxBitmap;
class TvxSkinData;
class TMenuItem;
class TTimer;
class TvxDataSkinObject;
class TvxDataSkinButton;
class TvxDataSkinStdButton;
class TvxDataSkinCaption;
class TvxDataSkinAnimate;
class TvxQuickButtonItem;
class TFont;

// A call into the caption objects (the list's operations, an object's events,
// commands, menus and repaints): the rule by which the component and its
// objects stay valid while user code runs. It holds a call of the form
// component (see TComponentCall), so a handler that frees the component only
// marks it; and objects taken out of the list meanwhile (a handler that
// re-applies the skin) are freed when the last call into the objects returns.
// After each call-out the caller asks Gone() and stops when it is true.
class TvxObjectCall {
 public:
  explicit TvxObjectCall(TvxCaptionObjects& list);
  ~TvxObjectCall();
  TvxObjectCall(const TvxObjectCall&) = delete;
  TvxObjectCall& operator=(const TvxObjectCall&) = delete;
  // The component was asked to be freed: do nothing more.
  bool Gone() const { return !call_.Alive(); }
  // ... or Obj has been taken out of the list.
  bool Gone(const TvxActiveSkinObject* obj) const;

 private:
  TComponentCall call_;
  TvxCaptionObjects& list_;
};

// The base of every caption object. Fields named like definition keys are
// copied from the definition when the object is created.
class TvxActiveSkinObject {
 public:
  // Def may be null (the default buttons of the unskinned frame have none).
  TvxActiveSkinObject(TvxCaptionObjects& list, const std::string& idName,
                      const TvxDataSkinObject* def);
  virtual ~TvxActiveSkinObject();
  TvxActiveSkinObject(const TvxActiveSkinObject&) = delete;
  TvxActiveSkinObject& operator=(const TvxActiveSkinObject&) = delete;

  const std::string& IDName() const { return idName_; }
  TvxCaptionObjects& Objects() const { return list_; }
  TvxVelmora& Form() const;

  std::string hint;
  TRect skinrect, activeskinrect, inactiveskinrect;
  TRect ObjectRect;
  bool skinrectinapicture = false;
  int activepictureindex = -1;       // -1 when the definition's index is not a picture
  int activemaskpictureindex = -1;
  bool morphing = false;
  TvxMorphKind morphkind = vxmkDefault;
  int glowlayerpictureindex = -1, glowlayermaskpictureindex = -1;
  int glowlayeroffsetx = 0, glowlayeroffsety = 0, glowlayeralphablendvalue = 0;
  bool MouseInside = false;
  bool Highlighted = false;
  TvxMorphSteps Morph;  // between the normal and the highlighted image
  bool Enabled = true;
  bool Visible = true;

  // (X, Y) relative to ObjectRect. False outside the mask picture.
  virtual bool InObject(int x, int y) const;
  virtual void ShowGlow();
  virtual void HideGlow();
  virtual bool NeedsMorphStep() const;
  // IntoFrame: false while the frame painter composes the frame strips, true
  // for direct repaints into the window.
  virtual void Paint(TCanvas& c, bool intoFrame);
  // Paints onto the 32-bit top window of a full layered border; nothing here.
  virtual void PaintAlpha(TCanvas& c, TvxBitmap& target);
  virtual void DblClick();
  virtual void MouseDown(int x, int y, TMouseBtn button);
  virtual void MouseUp(int x, int y, TMouseBtn button);
  virtual void MouseMove(int x, int y);
  virtual void MouseEnter();
  virtual void MouseLeave();
  virtual bool IsCaption() const { return false; }

  // Morphing is on, the skin is loaded, skin effects are enabled and no full
  // layered border draws the buttons.
  bool Morphs() const;
  // Starts the morph timer when the object morphs, else repaints it.
  void StartMorphOrRepaint();
  // Morph one step towards Highlighted, then a repaint.
  void MorphStep();

 protected:
  TvxSkinData* Skin() const;  // null when there is no loaded skin
  const TvxBitmap* ActivePicture() const;
  const TvxBitmap* MaskPicture() const;
  const TvxBitmap* FramePicture() const;
  const TvxBitmap* PictureAt(int index) const;
  // The picture the normal image (skinrect) comes from.
  const TvxBitmap* NormalPicture() const;
  // Copies Src of Pic 1:1 to ObjectRect.TopLeft; nothing without a picture.
  void DrawPicRect(TCanvas& c, const TvxBitmap* pic, const TRect& src) const;
  // Blends the normal image (NormalSrc of NormalPic) and the highlighted image
  // (ActiveSrc of the active picture) at the Morph position and draws the result.
  void DrawMorph(TCanvas& c, const TvxBitmap* normalPic, const TRect& normalSrc,
                 const TRect& activeSrc) const;
  bool InTransition() const;
  void PaintBase(TCanvas& c, bool intoFrame);
  // Event helpers (each holds its own call): false when the object is gone
  // afterwards (see TvxObjectCall); the caller must then return at once.
  bool FireEnter();
  bool FireLeave();
  bool FireDown(int x, int y, TMouseBtn button);
  bool FireUp(int x, int y, TMouseBtn button);
  bool Repaint();
  // The hover state of the base enter and leave, with the highlighted image
  // morphed in or out (or repainted); false when the object is gone afterwards.
  bool SetHover(bool inside);
  // Objects with a menu item use the second glow layer manager.
  virtual bool HasMenuItem() const { return false; }

 private:
  friend class TvxCaptionObjects;
  friend class TvxObjectCall;
  TvxCaptionObjects& list_;
  std::string idName_;
  bool retired_ = false;  // taken out of the list
};

// Painted only by the form's OnPaintEvent.
class TvxUserObject : public TvxActiveSkinObject {
 public:
  using TvxActiveSkinObject::TvxActiveSkinObject;
  void Paint(TCanvas& c, bool intoFrame) override;
};

// A button; may carry a menu item whose sub-items open on a press.
class TvxSkinButtonObject : public TvxActiveSkinObject {
 public:
  TvxSkinButtonObject(TvxCaptionObjects& list, const std::string& idName,
                      const TvxDataSkinButton* def);

  bool Pressed = false;
  bool PopupUp = false;
  TRect downrect, disableskinrsect;
  TMenuItem* MenuItem = nullptr;  // not owned

  bool NeedsMorphStep() const override;
  void Paint(TCanvas& c, bool intoFrame) override;
  void MouseDown(int x, int y, TMouseBtn button) override;
  void MouseUp(int x, int y, TMouseBtn button) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void SetPressed(bool value);
  virtual void OpenObjectMenu();

 protected:
  void PaintButton(TCanvas& c, bool intoFrame);
  bool HasMenuItem() const override { return MenuItem != nullptr; }
};

// A caption button with a window command and restore-state images.
class TvxSkinStdButtonObject : public TvxSkinButtonObject {
 public:
  // Def null: a default button of the unskinned frame.
  TvxSkinStdButtonObject(TvxCaptionObjects& list, const std::string& idName,
                         const TvxDataSkinStdButton* def, TvxSkinCommand cmd);
  ~TvxSkinStdButtonObject() override;

  TvxSkinCommand command = cmDefault;
  TRect restorerect, restoreactiverect, restoredownrect, restoreinactiverect;
  std::string normalhint, restorehint;
  // Copies of the definition's premultiplied state images (may be null).
  std::unique_ptr<TvxBitmap> AlphaNormalImage, AlphaActiveImage, AlphaDownImage,
      AlphaInactiveImage, AlphaRestoreNormalImage, AlphaRestoreActiveImage,
      AlphaRestoreDownImage, AlphaRestoreInactiveImage;
  bool HasDefinition() const { return hasDef_; }

  // Maximize while maximized, minimize while a non-main form is minimized,
  // roll-up while rolled up.
  bool InRestoreState() const;
  // A system-menu button that draws the form's icon.
  bool ShowsIcon() const;

  bool InObject(int x, int y) const override;
  void Paint(TCanvas& c, bool intoFrame) override;
  void PaintAlpha(TCanvas& c, TvxBitmap& target) override;
  void DblClick() override;
  void MouseDown(int x, int y, TMouseBtn button) override;
  void MouseUp(int x, int y, TMouseBtn button) override;
  void MouseEnter() override;
  void ExecuteCommand();

 private:
  void PaintDefault(TCanvas& c);
  bool hasDef_ = false;
};

// A button whose images are a horizontal strip of frames.
class TvxSkinAnimateObject : public TvxActiveSkinObject {
 public:
  TvxSkinAnimateObject(TvxCaptionObjects& list, const std::string& idName,
                       const TvxDataSkinAnimate* def);

  int countframes = 1;
  bool cycle = false;
  bool buttonstyle = false;
  int timerinterval = 25;
  TvxSkinCommand command = cmDefault;
  TRect downskinrect;
  TRect restorerect, restoreactiverect, restoredownrect, restoreinactiverect;
  std::string normalhint, restorehint;
  int FrameIndex = 1;
  int StepClock = 25;
  bool Forward = true;
  bool Pressed = false;
  bool MenuOpen = false;
  TMenuItem* MenuItem = nullptr;  // not owned

  // countframes of zero or less: the object has nothing to animate.
  bool Animates() const { return countframes > 0; }
  bool InRestoreState() const;
  // One 25 ms tick of the animation timer; true while it still needs ticks.
  bool AnimationStep();
  bool NeedsMorphStep() const override { return false; }
  void Paint(TCanvas& c, bool intoFrame) override;
  void DblClick() override;
  void MouseDown(int x, int y, TMouseBtn button) override;
  void MouseUp(int x, int y, TMouseBtn button) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void ExecuteCommand();
  void OpenObjectMenu();
  // The skin menu the object opened closed: play back to the first frame.
  void MenuClosed();

 protected:
  bool HasMenuItem() const override { return MenuItem != nullptr; }

 private:
  // Enter and leave: unless a menu is open, play forward or back (a held
  // button with a pressed image only repaints). False when freed meanwhile.
  bool PlayTowards(bool forward);
};

// The caption: text, caption picture, caption frame and caption animation.
class TvxSkinCaptionObject : public TvxActiveSkinObject {
 public:
  TvxSkinCaptionObject(TvxCaptionObjects& list, const std::string& idName,
                       const TvxDataSkinCaption* def);

  TRect textrect;
  std::string fontname;
  int fontheight = 0;
  TFontStyles fontstyle;
  TColor fontcolor = 0, activefontcolor = 0;
  TAlignment alignment = taLeftJustify;
  bool light = false;
  TColor lightcolor = 0, activelightcolor = 0;
  bool shadow = false;
  TColor shadowcolor = 0, activeshadowcolor = 0;
  TRect framerect, activeframerect, frametextrect;
  int frameleftoffset = 0, framerightoffset = 0;
  bool fullframe = false;
  bool stretcheffect = false;
  TRect animateskinrect;
  int framecount = 0;
  int animateinterval = 0;
  bool inactiveanimation = false;
  bool vistagloweffect = false, vistaglowinactiveeffect = false;
  bool gloweffect = false, glowinactiveeffect = false;
  int glowsize = 0;
  TColor glowcolor = 0, glowactivecolor = 0;
  int glowoffset = 0;
  bool reflectioneffect = false;
  TColor reflactioncolor = 0, reflactionactivecolor = 0;
  int reflectionoffset = 0;
  TRect dividerrect, inactivedividerrect;
  bool dividertransparent = false;
  TColor dividertransparentcolor = 0;
  int quickbuttonalphamaskpictureindex = -1;

  int FadeFrame = 0;
  int FadeClock = 0;
  int QuickHotIndex = -1, QuickPrevHotIndex = -1, QuickDownIndex = -1, QuickMenuIndex = -1;

  // animateskinrect set, framecount above zero and skin effects enabled.
  bool Animated() const;
  // One 25 ms tick of the caption animation; true while it still needs ticks.
  bool AnimationStep();
  // The text area inside the object (relative to the caption picture).
  TRect TextArea() const;

  bool IsCaption() const override { return true; }
  void Paint(TCanvas& c, bool intoFrame) override;
  // The caption on a 32-bit premultiplied surface (a layered caption):
  // divider, quick buttons and text keep the surface's alpha around them.
  void PaintAlpha(TCanvas& c, TvxBitmap& target) override;
  void MouseDown(int x, int y, TMouseBtn button) override;
  void MouseUp(int x, int y, TMouseBtn button) override;
  void MouseMove(int x, int y) override;
  void MouseLeave() override;

  // ---- quick buttons (the form's QuickButtons, caption_quick.cpp) ----
  // There are items and a QuickImageList.
  bool QuickButtonsShown() const;
  // The divider picture of the current state (dividerrect or inactivedividerrect).
  TRect QuickDivider() const;
  // Sets every item's ItemRect for a caption at `at` (the frame's row, or
  // with layered the row of a layered caption); returns the right end of the
  // row painted (at.Left when no item shows) and the divider's place.
  int LayoutQuickButtons(const TRect& at, bool layered, TPoint* dividerAt);
  // The right end of the row in the frame (or with layered on a layered
  // caption): where the caption starts to move the window.
  int QuickRowRight(bool layered = false) const;
  // The divider and the buttons in the frame; PaintQuickButtonsAt draws them
  // on a canvas holding the caption at origin (ItemRect stays in frame coordinates).
  void PaintQuickButtons(TCanvas& c);
  void PaintQuickButtonsAt(TCanvas& c, TPoint origin);
  // The buttons composed into target (a premultiplied surface with the
  // caption at ObjectRect), keeping its alpha where they are clear; the
  // parts outside target are left out.
  void PaintQuickButtonsAlpha(TCanvas& c, TvxBitmap& target);
  // X, Y on the surface the row was last laid out on.
  void TrackQuickButtons(int x, int y);
  void RepaintQuickButtons();
  void ShowQuickButtonMenu(TvxQuickButtonItem& item);
  // The menu of QuickMenuIndex closed: its button comes up.
  void QuickMenuClosed();
  // The form went inactive: no button is hot or down.
  void ClearQuickStates();
  // The layered border went inactive: the hot button and a held one are
  // neither hot nor down any more.
  void ClearHotQuickButton();
  void ResetQuickIndexes();
  // A left press on a button is held (its release decides the click).
  bool HoldsQuickPress() const { return QuickDownIndex >= 0; }

 private:
  int QuickRow(const TRect& at, bool layered, TPoint* dividerAt, bool store) const;
  void SetupCaptionFont(TFont& font, bool a) const;
  std::string CaptionText() const;
  void HideQuickHint();
  // Caption image of the object's size from Src of the active picture.
  void BuildCaptionImage(TvxBitmap& out, const TRect& src) const;
  // Draws the caption text at origin (X0, Y0) for active state A.
  void DrawCaptionText(TCanvas& c, int x0, int y0, bool a);
};

// The object list and the list-wide operations of the form component.
class TvxCaptionObjects {
 public:
  explicit TvxCaptionObjects(TvxVelmora& form);
  ~TvxCaptionObjects();
  TvxCaptionObjects(const TvxCaptionObjects&) = delete;
  TvxCaptionObjects& operator=(const TvxCaptionObjects&) = delete;

  TvxVelmora& Form() const { return form_; }

  int Count() const { return static_cast<int>(objects_.size()); }
  TvxActiveSkinObject* Object(int i) const;
  bool Empty() const { return objects_.empty(); }
  // The first object named IDName, or null.
  TvxActiveSkinObject* FindObject(const std::string& idName) const;
  int IndexOf(const TvxActiveSkinObject* obj) const;

  // Takes all objects out of the list and resets the indexes. They are freed
  // now, or when the last call into the objects returns (TvxObjectCall).
  void Clear();
  void CreateSkinObjects();
  void CreateDefaultObjects();
  void ApplyBorderIcons();
  void LocalizeObjectHints();

  // Skin mode layout: anchoring to the four frame corners, then the
  // automatic button layout.
  void ArrangeObjects();
  // Default mode layout of the six default buttons for the frame's current
  // size; returns the caption rectangle left between them.
  TRect LayoutDefaultObjects();
  // The position of R (picture coordinates) in the current frame.
  TRect AnchorRect(const TRect& r) const;

  void RepaintObject(TvxActiveSkinObject* obj);

  int HotIndex() const { return hotIndex_; }
  int PrevHotIndex() const { return prevHotIndex_; }
  int PressedIndex() const { return pressedIndex_; }
  void ResetIndexes();
  void ResetHover();

  void TrackMouse(int x, int y, bool track);
  // Second stage of the form window procedure for the non-client mouse
  // messages and the button-up messages that arrive while an object holds the
  // capture. True when an object took the message (a caption button was
  // pressed or released, or the system menu opened), so a caller may leave out
  // the default handling. Presses on HTCAPTION answer false: moving and the
  // caption double-click belong to the window behaviour.
  bool RouteMouse(TMessage& m);
  void SetActiveState(bool animate);
  // The quick buttons joined, left or moved: the captions forget their indexes.
  void ResetQuickIndexes();
  // Skin menus opened from an object closed.
  void MenuClosed();

  void StartMouseTracking();
  void StopMouseTracking();
  bool MouseTrackingActive() const;
  void StartMorphTimer();
  bool MorphTimerActive() const;
  void StartAnimationTimer();
  bool AnimationTimerActive() const;
  void StopTimers();

  // One tick of each timer (what the timers run every interval).
  void MouseTrackingTick();
  // One tracking step for the pointer at screen point p, as the timer's tick.
  void TrackScreenPoint(TPoint p);
  void MorphTick();
  void AnimationTick();

  // Hint shown for the hot object (empty when none).
  const std::string& ShownHint() const { return shownHint_; }

  // Opens the sub-items of Item below ScreenRect and runs the chosen item.
  // The skin menu engine plugs in here; without it a plain popup opens.
  std::function<void(TMenuItem* item, const TRect& screenRect)> OnPopupMenuItems;
  void PopupMenuItems(TMenuItem* item, const TRect& screenRect);
  // Draws the form's icon at the small-icon size at (X, Y).
  void DrawFormIcon(TCanvas& c, int x, int y);

  // Press the hot object / release the pressed object (mouse routing);
  // true when a button (not the caption) took the press or release.
  bool PressObject(int x, int y, TMouseBtn button);
  bool ReleaseObject(int x, int y, TMouseBtn button);

 private:
  friend class TvxActiveSkinObject;
  friend class TvxObjectCall;
  void ValidateIndexes();
  void TrackCaptionQuickButtons(int x, int y);
  void ShowObjectHint(TvxActiveSkinObject* obj);
  void HideObjectHint();
  // Frees the objects taken out of the list unless a call into the objects
  // is running.
  void FreeRetired();
  // The form's window, or null while the form has none or is going.
  HWND FormHandle() const;
  // Gives up the capture a pressed button took.
  void DropCapture();
  void StopTimer(const std::unique_ptr<TTimer>& t);

  TvxVelmora& form_;
  std::vector<std::unique_ptr<TvxActiveSkinObject>> objects_;
  std::vector<std::unique_ptr<TvxActiveSkinObject>> retired_;
  int callDepth_ = 0;
  int hotIndex_ = -1, prevHotIndex_ = -1, pressedIndex_ = -1;
  HWND captureWnd_ = nullptr;  // the window a pressed button captured the mouse to
  std::unique_ptr<TTimer> trackTimer_, morphTimer_, animTimer_;
  std::string shownHint_;
};

}  // namespace vx
