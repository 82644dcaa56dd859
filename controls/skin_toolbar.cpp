// TvxSkinToolBar: centring, the scroll buttons in the non-client area and
// their scrolling, and what the tool bar hands to its speed buttons.
#include "controls/skin_toolbar.h"

#include <algorithm>

#include "controls/skin_bevel.h"
#include "controls/skin_speedbutton.h"
#include "platform/gfx/dc.h"
#include "raster/skin_draw.h"
#include "raster/skin_image.h"
#include "raster/vx_bitmap.h"
#include "skin/vxSkinControls.h"
#include "skin/vxSkinControlsButtons.h"
#include "skin/vxSkinData.h"

namespace vx {

namespace {
// Posted to itself when children came or went: the extent is measured once
// the caller has placed them.
constexpr UINT kUpdateScrollMessage = WM_APP + 0x3B1;

bool IsSkinnedControl(TControl* c) {
  return dynamic_cast<TvxSkinControl*>(c) || dynamic_cast<TvxGraphicSkinControl*>(c);
}
}  // namespace

TvxSkinToolBar::TvxSkinToolBar(TComponent* owner) : TvxSkinPanel(owner) {
  skinDataName_ = "toolpanel";
  height_ = 25;
  SetBorderStyle(TvxSkinBorderStyle::bvNone);
  SetPaintByParts(false);
  // The buttons wear the skin's "resizebutton" while the bar itself is skinned.
  strip_.ButtonSkin = [this](const TvxSkinContent*& skin) -> const TvxDataSkinButtonControl* {
    const TvxSkinData* sd = LoadedSkin();
    if (!sd || defIndex_ == -1) return nullptr;
    skin = sd;
    return FindControlDef<TvxDataSkinButtonControl>(sd, "resizebutton");
  };
}

TvxSkinToolBar::~TvxSkinToolBar() = default;

// ---- properties ------------------------------------------------------------------------

void TvxSkinToolBar::SetAdjustControls(bool v) {
  adjustControls_ = v;
  // Turning it on centres the children at once. Turning it off leaves them where they are.
  if (v) CentreChildren();
}

void TvxSkinToolBar::SetShowCaptions(bool v) {
  showCaptions_ = v;
  // Captions are switched on the speed buttons only with AutoShowHideCaptions. The width changes
  // only when both stored widths are set (non-zero).
  if (autoShowHideCaptions_) {
    std::vector<TControl*> children(controls_.begin(), controls_.end());
    for (TControl* c : children)
      if (auto* b = dynamic_cast<TvxSkinSpeedButton*>(c)) b->SetShowCaption(v);
  }
  if (widthWithCaptions_ != 0 && widthWithoutCaptions_ != 0) SetWidth(v ? widthWithCaptions_ : widthWithoutCaptions_);
}

void TvxSkinToolBar::SetFlat(bool v) {
  flat_ = v;
  std::vector<TControl*> children(controls_.begin(), controls_.end());
  for (TControl* c : children)
    if (auto* b = dynamic_cast<TvxSkinSpeedButton*>(c)) b->SetFlat(v);
}

void TvxSkinToolBar::SetImages(TImageList* v) {
  images_.Set(v);
  // Speed buttons draw from the bar's image lists, so they repaint when a list changes.
  for (TControl* c : controls_)
    if (dynamic_cast<TvxSkinSpeedButton*>(c)) c->Invalidate();
}

void TvxSkinToolBar::SetHotImages(TImageList* v) {
  hotImages_.Set(v);
  for (TControl* c : controls_)
    if (dynamic_cast<TvxSkinSpeedButton*>(c)) c->Invalidate();
}

void TvxSkinToolBar::SetDisabledImages(TImageList* v) {
  disabledImages_.Set(v);
  for (TControl* c : controls_)
    if (dynamic_cast<TvxSkinSpeedButton*>(c)) c->Invalidate();
}

void TvxSkinToolBar::Notification(TComponent* component, TOperation operation) {
  TvxSkinPanel::Notification(component, operation);
  bool gone = images_.Notification(component, operation);
  gone |= hotImages_.Notification(component, operation);
  gone |= disabledImages_.Notification(component, operation);
  // If any of the three image lists was freed, the speed buttons repaint without it.
  if (gone)
    for (TControl* c : controls_)
      if (dynamic_cast<TvxSkinSpeedButton*>(c)) c->Invalidate();
}

void TvxSkinToolBar::SetSkinData(TvxSkinData* value) {
  TvxSkinPanel::SetSkinData(value);
  if (HasState(csDestroying)) return;
  std::vector<TControl*> children(controls_.begin(), controls_.end());
  // Only speed buttons and bevels take the bar's skin data; other children keep their own.
  for (TControl* c : children)
    if (dynamic_cast<TvxSkinSpeedButton*>(c) || dynamic_cast<TvxSkinBevel*>(c)) PassSkinData(c, value);
}

void TvxSkinToolBar::SetSkinDataName(const std::string& value) {
  TvxSkinPanel::SetSkinDataName(value);
  if (!Designing()) return;
  // At design time the buttons follow the bar's kind of section.
  for (TControl* c : controls_) {
    auto* b = dynamic_cast<TvxSkinSpeedButton*>(c);
    if (!b) continue;
    auto* m = dynamic_cast<TvxSkinMenuSpeedButton*>(b);
    const bool track = m && m->TrackButtonMode();
    std::string name;
    // Example: a menu speed button in track mode on a "bigtoolpanel" bar becomes
    // "bigtoolmenutrackbutton"; any other bar name gives the tool button names.
    if (value == "resizetoolpanel") {
      name = "resizetoolbutton";
    } else if (value == "panel") {
      name = "resizebutton";
    } else if (value == "bigtoolpanel") {
      name = m ? (track ? "bigtoolmenutrackbutton" : "bigtoolmenubutton") : "bigtoolbutton";
    } else {
      name = m ? (track ? "toolmenutrackbutton" : "toolmenubutton") : "toolbutton";
    }
    b->SetSkinDataName(name);
    b->Invalidate();
  }
}

// ---- centring -------------------------------------------------------------------------------

TRect TvxSkinToolBar::AdjustArea() {
  TRect r = ClientRect();
  AdjustClientRect(r);
  return r;
}

void TvxSkinToolBar::CentreChildren() {
  // centring_ stops a child's bounds change from calling back into this pass. Popups and aligned
  // children are left alone. Example: area top 2 and height 21 with a child 16 high gives top 2 +
  // 10 − 8 = 4.
  if (!adjustControls_ || centring_ || !HandleAllocated()) return;
  centring_ = true;
  const TRect a = AdjustArea();
  std::vector<TControl*> children(controls_.begin(), controls_.end());
  for (TControl* c : children) {
    if (c->IsPopup() || c->Align() != alNone) continue;
    if (IsSkinnedControl(c)) {
      // A skinned control centres itself in its own bounds change.
      c->SetBounds(c->Left(), c->Top(), c->Width(), c->Height());
    } else {
      c->SetTop(a.Top + a.Height() / 2 - c->Height() / 2);
    }
  }
  centring_ = false;
}

void TvxSkinToolBar::SetBounds(int left, int top, int width, int height) {
  if (HasState(csDestroying)) {
    TvxSkinPanel::SetBounds(left, top, width, height);
    return;
  }
  // A bar that is not aligned updates its scroll state before the change as well as after it.
  if (align_ == alNone) strip_.UpdateScroll();
  const int oldW = width_, oldH = height_;
  TvxSkinPanel::SetBounds(left, top, width, height);
  if (HasState(csDestroying)) return;
  // Only a real size change resizes the strip (given the old size), re-centres and updates the
  // scroll buttons.
  if (width_ != oldW || height_ != oldH) {
    strip_.Resized(oldW, oldH);
    CentreChildren();
    strip_.UpdateScroll();
  }
}

void TvxSkinToolBar::AdjustClientRect(TRect& r) {
  TvxSkinPanel::AdjustClientRect(r);
  // The strip takes the space of its scroll buttons after the panel's border.
  strip_.AdjustClientRect(r);
}

// ---- the skinned background ---------------------------------------------------------------

void TvxSkinToolBar::DrawSkinImage(TvxBitmap& bmp) {
  // While the scroll buttons show and the sizing mode is 2, only the middle part of the picture is
  // stretched across the full width over a button-face fill; any other case draws the panel's
  // picture.
  if (strip_.ButtonsVisible() && geo_.SizingMode == 2 && geo_.SkinPicture) {
    // Scrolled content has no ends: only the middle part.
    TvxBitmap mid;
    CreateHSkinImageCenter(geo_.lefttoppoint.X, geo_.SkinWidth() - geo_.righttoppoint.X, mid, geo_.stretcheffect,
                           bmp.Width(), geo_.skinrect, *geo_.SkinPicture);
    FillSolidRect(bmp.DC(), bmp.BoundsRect(), clBtnFace);
    if (!mid.Empty()) mid.DrawTo(bmp, 0, 0);
    return;
  }
  TvxSkinPanel::DrawSkinImage(bmp);
}

// ---- messages ----------------------------------------------------------------------------------

void TvxSkinToolBar::DestroyWnd() {
  // The window's timers go with it.
  strip_.WindowGone();
  TvxSkinPanel::DestroyWnd();
}

void TvxSkinToolBar::WndProc(TMessage& m) {
  // The strip sees each message first and can pass it to the panel through the callback; a handled
  // message stops here.
  if (strip_.HandleMessage(m, [this](TMessage& msg) { TvxSkinPanel::WndProc(msg); })) return;
  switch (m.Msg) {
    case CM_CONTROLLISTCHANGE:
      TvxSkinPanel::WndProc(m);
      // The scroll extent is measured from the posted message, after the caller has placed the new
      // children.
      if (HandleAllocated()) PostMessage(Handle(), kUpdateScrollMessage);
      return;
    case kUpdateScrollMessage:
      CentreChildren();
      strip_.UpdateScroll();
      return;
    default: break;
  }
  TvxSkinPanel::WndProc(m);
}

}  // namespace vx
