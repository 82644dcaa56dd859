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
}

TvxSkinToolBar::~TvxSkinToolBar() = default;

// ---- properties ------------------------------------------------------------------------

void TvxSkinToolBar::SetAdjustControls(bool v) {
  adjustControls_ = v;
  if (v) CentreChildren();
}

void TvxSkinToolBar::SetCanScroll(bool v) {
  if (v == canScroll_) return;
  canScroll_ = v;
  if (v) {
    UpdateScroll();
    return;
  }
  // Everything back in place, the buttons gone.
  StopScrolling();
  if (scrollPos_ > 0) ScrollBy(scrollPos_, 0);
  scrollPos_ = contentRight_ = viewWidth_ = lastScrollPos_ = growDelta_ = 0;
  if (buttonsVisible_) ShowButtons(false);
}

void TvxSkinToolBar::SetScrollOffset(int v) {
  if (v >= 0) scrollOffset_ = v;
}

void TvxSkinToolBar::SetScrollTimerInterval(int v) {
  if (v > 0) scrollTimerInterval_ = v;
}

void TvxSkinToolBar::SetShowCaptions(bool v) {
  showCaptions_ = v;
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
  if (gone)
    for (TControl* c : controls_)
      if (dynamic_cast<TvxSkinSpeedButton*>(c)) c->Invalidate();
}

void TvxSkinToolBar::SetSkinData(TvxSkinData* value) {
  TvxSkinPanel::SetSkinData(value);
  if (HasState(csDestroying)) return;
  std::vector<TControl*> children(controls_.begin(), controls_.end());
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
  if (align_ == alNone) UpdateScroll();
  const int oldW = width_, oldH = height_;
  TvxSkinPanel::SetBounds(left, top, width, height);
  if (HasState(csDestroying)) return;
  if (width_ != oldW || height_ != oldH) {
    if (width_ > oldW && scrollPos_ > 0) growDelta_ = width_ - oldW;
    CentreChildren();
    UpdateScroll();
  }
}

// ---- scrolling ---------------------------------------------------------------------------

int TvxSkinToolBar::ChildrenRight() const {
  int m = 0;
  for (TControl* c : controls_)
    if (c->Visible() && !c->IsPopup()) m = std::max(m, c->Left() + c->Width());
  return m;
}

void TvxSkinToolBar::UpdateScroll() {
  if (!canScroll_ || inUpdate_ || !HandleAllocated() || HasState(csDestroying)) return;
  inUpdate_ = true;
  int m = ChildrenRight();
  int cw = ClientRect().Width();
  if (m > 0 && cw < m + scrollPos_) {
    if (!buttonsVisible_) {
      ShowButtons(true);
      cw = ClientRect().Width();
    }
    const int newRight = scrollPos_ + m - 1;
    if (scrollPos_ > 0 && m < cw && growDelta_ > 0) {
      // The bar grew: the content comes back by what it gained. GrowDelta is
      // cleared first, so that a nested update does not scroll back again.
      const int d = std::min(growDelta_, scrollPos_);
      growDelta_ = 0;
      ScrollBy(d, 0);
      scrollPos_ -= d;
      m += d;
    } else if (growDelta_ == 0 && newRight < contentRight_ && scrollPos_ > 0 && m < cw) {
      // The content ends before the view's right edge while scrolled.
      const int d = std::min(cw - m, scrollPos_);
      ScrollBy(d, 0);
      scrollPos_ -= d;
      m += d;
    }
    contentRight_ = scrollPos_ + m - 1;
    viewWidth_ = cw;
    growDelta_ = 0;
    lastScrollPos_ = scrollPos_;
  } else {
    // Everything fits: back to the start, the buttons gone.
    StopScrolling();
    if (scrollPos_ > 0) ScrollBy(scrollPos_, 0);
    scrollPos_ = contentRight_ = viewWidth_ = lastScrollPos_ = growDelta_ = 0;
    if (buttonsVisible_) ShowButtons(false);
  }
  inUpdate_ = false;
}

void TvxSkinToolBar::ScrollPage(int dir) {
  const int page = scrollOffset_ > 0 ? scrollOffset_ : ClientRect().Width();
  int to = scrollPos_;
  if (dir == sbRight) {
    to = std::min(scrollPos_ + page, contentRight_ - viewWidth_ + 1);
  } else if (dir == sbLeft) {
    to = std::max(scrollPos_ - page, 0);
  }
  to = std::max(to, 0);
  if (to == scrollPos_) {
    if (pressedButton_ == sbNone) StopScrolling();  // automatic scrolling has reached the end
    return;
  }
  ScrollBy(scrollPos_ - to, 0);
  scrollPos_ = to;
  UpdateScroll();
}

void TvxSkinToolBar::ShowButtons(bool show) {
  buttonsVisible_ = show;
  if (!show) {
    hotButton_ = pressedButton_ = sbNone;
  }
  // The non-client area is computed again in place: the window and every
  // child keep their windows, and the focus stays where it is.
  if (HandleAllocated())
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Invalidate();
}

void TvxSkinToolBar::AdjustClientRect(TRect& r) {
  TvxSkinPanel::AdjustClientRect(r);
  if (!buttonsVisible_) return;
  const int cw = ClientRect().Width();
  r.Left = -scrollPos_;
  r.Right = std::max(contentRight_, cw) - scrollPos_;
}

// ---- the buttons' look ---------------------------------------------------------------------

void TvxSkinToolBar::DrawScrollButton(TCanvas& c, const TRect& r, int button) {
  const bool hot = hotButton_ == button;
  const bool pressed = pressedButton_ == button;
  const int kind = button == sbLeft ? 1 : 2;
  const TvxSkinData* sd = LoadedSkin();
  const int di = sd ? sd->GetControlIndex("resizebutton") : -1;
  const auto* d = di >= 0 ? dynamic_cast<const TvxDataSkinButtonControl*>(sd->ControlList[size_t(di)].get()) : nullptr;
  if (d && defIndex_ != -1) {
    TRect src = d->skinrect;
    TColor color = d->fontcolor;
    if (((pressed && hot) || (hot && hotScroll_)) && !d->downskinrect.IsEmpty()) {
      src = d->downskinrect;
      color = d->downfontcolor;
    } else if (hot && !d->activeskinrect.IsEmpty()) {
      src = d->activeskinrect;
      color = d->activefontcolor;
    }
    TvxSkinGeometry g;
    g.CopyFrom(*d, *sd);
    int w = r.Width(), h = r.Height();
    TvxBitmap face(w, h);
    FillSolidRect(face.DC(), face.BoundsRect(), clBtnFace);
    g.Fit(true, w, h);
    if (g.SizingMode == 1) {
      g.Draw(face, g.SkinPicture, src, false);
    } else {
      StretchPictureRect(face, face.BoundsRect(), g.SkinPicture, src);
    }
    DrawArrowImage(face.Canvas(), face.BoundsRect(), color, kind);
    face.Draw(c, r.Left, r.Top);
    return;
  }
  FillPlainPart(c, r, hot, pressed && hot);
  DrawArrowImage(c, r, clBtnText, kind);
}

void TvxSkinToolBar::PaintButtons() {
  if (!buttonsVisible_ || !HandleAllocated()) return;
  HDC dc = GetWindowDC(Handle());
  if (!dc) return;
  {
    TCanvas c(dc);
    DrawScrollButton(c, {0, 0, kButtonWidth, height_}, sbLeft);
    DrawScrollButton(c, {width_ - kButtonWidth, 0, width_, height_}, sbRight);
  }
  ReleaseDC(Handle(), dc);
}

void TvxSkinToolBar::DrawSkinImage(TvxBitmap& bmp) {
  if (buttonsVisible_ && geo_.SizingMode == 2 && geo_.SkinPicture) {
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

// ---- pointer ---------------------------------------------------------------------------------

int TvxSkinToolBar::ButtonAt(TPoint screen) {
  if (!buttonsVisible_ || !HandleAllocated()) return sbNone;
  TRect wr;
  GetWindowRect(Handle(), &wr);
  if (!wr.Contains(screen)) return sbNone;
  const int x = screen.X - wr.Left;
  if (x < kButtonWidth) return sbLeft;
  if (x >= wr.Width() - kButtonWidth) return sbRight;
  return sbNone;
}

void TvxSkinToolBar::SetHot(int button) {
  if (button == hotButton_) return;
  hotButton_ = button;
  PaintButtons();
  if (button != sbNone) {
    if (!hotTimer_ && HandleAllocated()) {
      hotTimer_ = true;
      SetTimer(Handle(), kHotTimer, kHotInterval);
    }
    if (hotScroll_ && pressedButton_ == sbNone) StartScrolling(button);
  } else if (pressedButton_ == sbNone) {
    StopScrolling();
  }
}

void TvxSkinToolBar::StartScrolling(int dir) {
  if (scrollTimer_ && scrollDir_ == dir) return;
  scrollDir_ = dir;
  scrollTimer_ = true;
  if (HandleAllocated()) SetTimer(Handle(), kScrollTimer, UINT(scrollTimerInterval_));
}

void TvxSkinToolBar::StopScrolling() {
  if (scrollTimer_ && HandleAllocated()) KillTimer(Handle(), kScrollTimer);
  scrollTimer_ = false;
  scrollDir_ = sbNone;
}

void TvxSkinToolBar::DestroyWnd() {
  // The window's timers go with it.
  if (HandleAllocated()) {
    KillTimer(Handle(), kScrollTimer);
    KillTimer(Handle(), kHotTimer);
  }
  scrollTimer_ = hotTimer_ = false;
  scrollDir_ = hotButton_ = pressedButton_ = sbNone;
  TvxSkinPanel::DestroyWnd();
}

void TvxSkinToolBar::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_NCCALCSIZE:
      TvxSkinPanel::WndProc(m);
      if (buttonsVisible_) {
        TRect* r = m.WParam ? &FromLParam<NCCALCSIZE_PARAMS>(m.LParam)->rgrc[0] : FromLParam<TRect>(m.LParam);
        r->Left += kButtonWidth;
        r->Right = std::max(r->Left, r->Right - kButtonWidth);
      }
      return;
    case WM_NCHITTEST: {
      const int b = ButtonAt(LParamToPoint(m.LParam));
      if (b != sbNone) {
        m.Result = b == sbLeft ? HTSCROLLLEFT : HTSCROLLRIGHT;
        return;
      }
      break;
    }
    case WM_NCPAINT:
      TvxSkinPanel::WndProc(m);
      PaintButtons();
      return;
    case WM_NCMOUSEMOVE:
      if (m.WParam == WPARAM(HTSCROLLLEFT) || m.WParam == WPARAM(HTSCROLLRIGHT)) {
        SetHot(m.WParam == WPARAM(HTSCROLLLEFT) ? sbLeft : sbRight);
        return;
      }
      break;
    case WM_MOUSEMOVE:
      // Over the client (or captured while a button is held).
      if (pressedButton_ != sbNone) {
        TPoint p;
        GetCursorPos(&p);
        SetHot(ButtonAt(p) == pressedButton_ ? pressedButton_ : sbNone);
      } else if (hotButton_ != sbNone) {
        SetHot(sbNone);
      }
      break;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      if (m.WParam == WPARAM(HTSCROLLLEFT) || m.WParam == WPARAM(HTSCROLLRIGHT)) {
        const int b = m.WParam == WPARAM(HTSCROLLLEFT) ? sbLeft : sbRight;
        pressedButton_ = b;
        hotButton_ = b;
        SetCapture(Handle());
        scrollTimer_ = false;
        StartScrolling(b);
        PaintButtons();
        return;
      }
      break;
    case WM_NCLBUTTONUP:
    case WM_LBUTTONUP:
      if (pressedButton_ != sbNone) {
        const int b = pressedButton_;
        StopScrolling();
        pressedButton_ = sbNone;
        if (GetCapture() == Handle()) ReleaseCapture();
        ScrollPage(b);  // one more page at the release
        TPoint p;
        GetCursorPos(&p);
        hotButton_ = ButtonAt(p);
        PaintButtons();
        return;
      }
      break;
    case WM_CAPTURECHANGED:
      if (pressedButton_ != sbNone && HandleFromParam(m.LParam) != Handle()) {
        StopScrolling();
        pressedButton_ = sbNone;
        PaintButtons();
      }
      break;
    case WM_TIMER:
      if (m.WParam == kScrollTimer) {
        if (scrollTimer_) ScrollPage(scrollDir_);
        return;
      }
      if (m.WParam == kHotTimer) {
        TPoint p;
        GetCursorPos(&p);
        if (pressedButton_ == sbNone && (WindowFromPoint(p) != Handle() || ButtonAt(p) == sbNone)) {
          KillTimer(Handle(), kHotTimer);
          hotTimer_ = false;
          SetHot(sbNone);
        }
        return;
      }
      break;
    case CM_CONTROLLISTCHANGE:
      TvxSkinPanel::WndProc(m);
      if (HandleAllocated()) PostMessage(Handle(), kUpdateScrollMessage);
      return;
    case kUpdateScrollMessage:
      CentreChildren();
      UpdateScroll();
      return;
    default: break;
  }
  TvxSkinPanel::WndProc(m);
}

}  // namespace vx
