// The office combo box: parts, the face in both looks, dropping and closing
// the list, the press-and-drag into the list with its auto-scroll, keys,
// wheel, focus and cancel mode.
#include "office/office_combobox.h"

#include "office/describe_office.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/text.h"
#include "raster/skin_draw.h"
#include "raster/skin_image.h"
#include "raster/vx_bitmap.h"
#include "skin/vxSkinControls.h"

namespace vx {

namespace {

// The plain look's colours of this box: a navy frame around a light (hot) or
// a darker (pressed, dropped) blue-grey fill.
constexpr TColor kNavy = 0x800000;        // RGB(0, 0, 128)
// Used for the face of the tool-button style while the mouse is over it or it has the focus, and
// for a hot button in the plain look.
constexpr TColor kHotFill = 0xD2BDB6;     // RGB(182, 189, 210)
// Used for the tool-button face while the list is dropped, and for the plain button while it is
// pressed with the mouse still over it.
constexpr TColor kPressedFill = 0xB59285;  // RGB(133, 146, 181)

}  // namespace

// Defaults: a 120 x 41 box that takes the tab and its own font. csClickEvents is removed, so the
// framework never fires OnClick on a press; only SetItemIndex and a committed CloseUp run it.
TvxSkinCustomOfficeComboBox::TvxSkinCustomOfficeComboBox(TComponent* owner) : TvxSkinCustomControl(owner) {
  width_ = 120;
  height_ = 41;
  skinDataName_ = "combobox";
  tabStop_ = true;
  controlStyle_ = (controlStyle_ | csOpaque | csCaptureMouse | csDoubleClicks) & ~csClickEvents;
  font_.SetName("Tahoma");
  font_.SetHeight(13);
  font_.SetColor(clWindowText);
  parentFont_ = false;
  RegisterOfficeDescribers();
  // The list is created here and lives as long as the box. It gets the box as its parent only at
  // run time. Its Filter lambda captures this, and it routes the list's mouse messages through
  // FilterListMessage.
  list_ = new TvxPopupOfficeListBox(this);
  list_->SetMouseMoveChangeIndex(true);
  if (!HasState(csDesigning)) list_->SetParent(this);
  list_->SetPopupMode(true);
  list_->Filter = [this](TMessage& m) { return FilterListMessage(m); };
  dropDown_ = std::make_unique<TvxDropDown>(*this, *list_);
  LayoutParts();
}

TvxSkinCustomOfficeComboBox::~TvxSkinCustomOfficeComboBox() {
  // The filter captures this, so it is cleared before the box's members go.
  if (list_) list_->Filter = nullptr;
}

// ---- properties ---------------------------------------------------------------------------------

void TvxSkinCustomOfficeComboBox::SetItemIndex(int value) {
  // Any event below may free the box, so every step after one checks call.Alive() and csDestroying
  // before it touches a member again.
  const TComponentCall call(this);
  list_->SetItemIndex(value);
  if (!call.Alive() || HasState(csDestroying)) return;
  // Holds the index the list actually kept, which may differ from value.
  savedIndex_ = list_->ItemIndex();
  Invalidate();
  // A value past the items selects nothing: nothing was clicked.
  if (value >= list_->Items().Count() || HasState(csDesigning) || HasState(csLoading)) return;
  // The handler is copied first, so a handler that replaces OnClick does not change the call
  // already under way.
  if (TNotifyEvent e = OnClick) e(this);
  if (!call.Alive() || HasState(csDestroying)) return;
  Change();
}

void TvxSkinCustomOfficeComboBox::Change() {
  if (TNotifyEvent e = OnChange) e(this);
}

void TvxSkinCustomOfficeComboBox::SetImages(TImageList* v) {
  list_->SetImages(v);
  Invalidate();
}

void TvxSkinCustomOfficeComboBox::SetShowItemTitle(bool v) {
  if (v == showItemTitle_) return;
  showItemTitle_ = v;
  Invalidate();
}

void TvxSkinCustomOfficeComboBox::SetShowItemImage(bool v) {
  if (v == showItemImage_) return;
  showItemImage_ = v;
  Invalidate();
}

void TvxSkinCustomOfficeComboBox::SetShowItemText(bool v) {
  if (v == showItemText_) return;
  showItemText_ = v;
  Invalidate();
}

void TvxSkinCustomOfficeComboBox::SetDefaultColor(TColor v) {
  defaultColor_ = v;
  // Only the plain look (defIndex_ -1) paints with defaultColor_, so only that look needs a
  // repaint.
  if (defIndex_ == -1) Invalidate();
}

void TvxSkinCustomOfficeComboBox::SetToolButtonStyle(bool v) {
  if (v == toolButtonStyle_) return;
  toolButtonStyle_ = v;
  // Turning the style on clears useSkinSize_. Turning it off again does not set it back.
  if (v) useSkinSize_ = false;
  LayoutParts();
  Invalidate();
}

void TvxSkinCustomOfficeComboBox::SetUseSkinSize(bool v) {
  useSkinSize_ = v;
  // With a skin loaded, the definition is read again, so the mask and geometry follow the new
  // sizing mode.
  if (LoadedSkin()) ChangeSkinData();
  LayoutParts();
  Invalidate();
}

void TvxSkinCustomOfficeComboBox::SetDropDownCount(int v) {
  // Negative counts are ignored. A count of 0 makes DropDown keep the list's current height.
  if (v >= 0) dropDownCount_ = v;
}

int TvxSkinCustomOfficeComboBox::ShownIndex() const {
  // While the list shows, the face keeps the index from before dropping, because the list's
  // highlight follows the mouse. An index out of range gives -1; for example, a saved 7 with 5
  // items shows nothing.
  const int i = droppedDown_ ? savedIndex_ : list_->ItemIndex();
  return i >= 0 && i < list_->Items().Count() ? i : -1;
}

// ---- skin and parts ---------------------------------------------------------------------------

void TvxSkinCustomOfficeComboBox::ResolveSkinDef() {
  TvxSkinCustomControl::ResolveSkinDef();
  if (defIndex_ == -1) return;
  // Only a combo box section gives the skinned look.
  const auto* d = dynamic_cast<const TvxDataSkinComboBox*>(Definition());
  if (!d) {
    // A section of another class gives the plain look.
    SetDefIndex(-1);
    return;
  }
  // Copies the section's values into the box's own TvxComboBoxValues base; the painting code reads
  // them from there.
  static_cast<TvxComboBoxValues&>(*this) = *d;
  // A skin without a focus item picture uses the normal one.
  if (focusitemrect.IsEmpty()) focusitemrect = itemrect;
  if (!useSkinSize_) geo_.SkinMask = nullptr;  // a free-sized box has no region
}

void TvxSkinCustomOfficeComboBox::FitSizeToSkin(int& w, int& h) {
  // In the plain look, or when the box keeps the skin's size, the base class fits the size.
  if (defIndex_ == -1 || useSkinSize_) {
    TvxSkinCustomControl::FitSizeToSkin(w, h);
    return;
  }
  const TRect& cl = geo_.clientrect;
  // Free-sized: the client rect grows by the size difference. Skin 100 x 21 with clientrect
  // {3,3,97,18} and a 150 x 30 box gives {3,3,147,27}.
  geo_.NewClRect = {cl.Left, cl.Top, cl.Right + w - geo_.SkinWidth(), cl.Bottom + h - geo_.SkinHeight()};
}

void TvxSkinCustomOfficeComboBox::ApplySkinRegion() {
  if (!useSkinSize_) geo_.SkinMask = nullptr;
  TvxSkinCustomControl::ApplySkinRegion();
}

void TvxSkinCustomOfficeComboBox::LayoutParts() {
  // The size is read before ResolveSkinDef and RefreshGeometry run.
  const int w = width_, h = height_;
  ResolveSkinDef();
  RefreshGeometry();
  if (defIndex_ == -1 || toolButtonStyle_) {
    // A 17 pixel button at the right, inset by 2. At 120 x 41 the button is {101,2,118,39} and the
    // value is {2,2,100,39}.
    buttonRect_ = {w - 19, 2, w - 2, h - 2};
    valueRect_ = {2, 2, buttonRect_.Left - 1, h - 2};
    return;
  }
  const int sw = geo_.SkinWidth();
  buttonRect_ = buttonrect;
  // A button in the skin's fixed right part follows the right edge. With sw 100, righttoppoint.X
  // 20 and buttonrect.Left 85 (85 >= 80), a box 120 wide moves it 20 to the right.
  if (buttonRect_.Left >= sw - geo_.righttoppoint.X) buttonRect_ = buttonRect_.Offset(w - sw, 0);
  valueRect_ = geo_.clientrect;
  valueRect_.Right += w - sw;
  // Free-sized: the value and the button also grow with the height.
  if (!useSkinSize_) {
    const int dh = h - geo_.SkinHeight();
    valueRect_.Bottom += dh;
    buttonRect_.Bottom += dh;
  }
}

void TvxSkinCustomOfficeComboBox::ChangeSkinData() {
  TvxSkinCustomControl::ChangeSkinData();
  if (HasState(csDestroying)) return;
  LayoutParts();
  Invalidate();
  if (defIndex_ == -1) list_->SetSkinDataName(std::string());
  HandSkinToList();
  // Laid out again once the list has taken its skin.
  LayoutParts();
}

// The list follows the form's skin when the box does, else it takes the box's own.
void TvxSkinCustomOfficeComboBox::HandSkinToList() {
  // nullptr stands for following the form's skin. The list is given a skin only when its effective
  // choice differs, which avoids reskinning it for nothing.
  TvxSkinData* own = FollowsFormSkin() ? nullptr : skinData_;
  if ((list_->FollowsFormSkin() ? nullptr : list_->SkinData()) != own) list_->SetSkinData(own);
}

// ---- opening and closing ---------------------------------------------------------------------

void TvxSkinCustomOfficeComboBox::DropDown() {
  // A list opens only with items, once, and with a window.
  if (list_->Items().Count() == 0 || droppedDown_ || !HandleAllocated()) return;
  const TComponentCall call(this);
  enteredList_ = false;
  SetAutoScrollMode(0);
  if (TNotifyEvent e = OnDropDown) e(this);
  // OnDropDown may free the box, drop the list itself, or empty the items, so all three are
  // checked again.
  if (!call.Alive() || HasState(csDestroying) || droppedDown_ || list_->Items().Count() == 0) return;
  const int lw = listBoxWidth_ > 0 ? listBoxWidth_ : width_;
  list_->OnDrawItem = OnDrawItem;
  // Saved before the highlight moves, so that a close without commit can bring it back and the
  // face can keep showing it.
  savedIndex_ = list_->ItemIndex();
  droppedDown_ = true;
  Invalidate();
  HandSkinToList();
  int lh = list_->Height();
  // The height comes from listBoxHeight_ first, then from dropDownCount_ rows (8 gives
  // RowsHeight(8)), else the list keeps its height.
  if (listBoxHeight_ > 0) {
    lh = listBoxHeight_;
  } else if (dropDownCount_ > 0) {
    lh = list_->RowsHeight(dropDownCount_);
  }
  list_->SetBounds(list_->Left(), list_->Top(), lw, lh);
  // The window first, so that the scroll bar is in place before the list
  // scrolls; then the saved item shows, or the top, without events.
  list_->HandleNeeded();
  list_->UpdateScrollBar();
  // From the top, scrolled only as far as the saved item needs (a scroll
  // left from a selection made at another size would hide the top rows).
  list_->ScrollTo(0);
  list_->SelectItem(savedIndex_);
  // Below the box and right-aligned with it, or above it at the work area's bottom.
  const TPoint at{ClientToScreen({width_ - lw, 0}).X, dropDown_->PlaceBelow().Y};
  // With a fading open, the press is not counted as a drag: TrackListMouse starts tracking on the
  // first move over the list.
  if (dropDown_->Alpha.Fades()) tracking_ = false;
  // Open may run code that frees the box. The close callback checks the weak reference and does
  // nothing once the box is gone or no longer dropped.
  const TWeakRef<TvxSkinCustomOfficeComboBox> self(this);
  dropDown_->Open(at, [self] {
    TvxSkinCustomOfficeComboBox* c = self.get();
    if (c && !c->HasState(csDestroying) && c->DroppedDown()) c->CloseUp(false);
  });
  if (!self.get() || HasState(csDestroying)) return;
  // The list learns the alpha that is applied; 255 means opaque.
  list_->SetApplied(dropDown_->Alpha.Blend, dropDown_->Alpha.Blend ? dropDown_->Alpha.Value : 255);
}

void TvxSkinCustomOfficeComboBox::CloseUp(bool commit) {
  const TComponentCall call(this);
  // The auto-scroll stops even when nothing is open.
  SetAutoScrollMode(0);
  if (!droppedDown_ && !dropDown_->Shown()) return;
  dropDown_->Hide();
  const int index = list_->ItemIndex();
  // A commit needs a valid highlighted item. It runs OnClick and then OnChange; the face then
  // shows the list's index, because ShownIndex reads it once droppedDown_ is false.
  if (commit && index >= 0 && index < list_->Items().Count()) {
    Invalidate();
    if (TNotifyEvent e = OnClick) e(this);
    if (!call.Alive() || HasState(csDestroying)) return;
    Change();
    if (!call.Alive() || HasState(csDestroying)) return;
  } else {
    // The old selection comes back as it was, without its item's events.
    list_->SelectItem(savedIndex_ < list_->Items().Count() ? savedIndex_ : -1);
  }
  droppedDown_ = false;
  Invalidate();
  if (commit)
    if (TNotifyEvent e = OnCloseUp) e(this);
}

// ---- the list's messages and the drag ---------------------------------------------------------

bool TvxSkinCustomOfficeComboBox::FilterListMessage(TMessage& m) {
  switch (m.Msg) {
    case WM_MOUSEACTIVATE:
      // The list never activates, so the focus stays with the box.
      m.Result = MA_NOACTIVATE;
      return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // The item under the press is the highlighted one even when the
      // pointer reached it without a move; the release is to reach the box,
      // which then decides the commit.
      list_->Perform(WM_MOUSEMOVE, 0, m.LParam);
      tracking_ = true;
      enteredList_ = true;
      // With the capture, the release and later moves reach the box's MouseUp and MouseMove.
      if (HandleAllocated()) SetCapture(Handle());
      return true;
    // Releases and other buttons never reach the list. The box decides what a release does.
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      return true;
    default:
      // Every other message goes on to the list.
      return false;
  }
}

void TvxSkinCustomOfficeComboBox::SetAutoScrollMode(int mode) {
  // Setting the same mode again keeps the running timer, so its interval is not restarted.
  if (mode == autoScroll_) return;
  autoScroll_ = mode;
  if (!HandleAllocated()) return;
  if (mode != 0) {
    // Mode 1 scrolls up and mode 2 scrolls down, one selectable item per WM_TIMER. The mode is
    // stored even without a window.
    SetTimer(Handle(), kAutoScrollTimer, kAutoScrollInterval);
  } else {
    KillTimer(Handle(), kAutoScrollTimer);
  }
}

void TvxSkinCustomOfficeComboBox::TrackListMouse() {
  TPoint p;
  GetCursorPos(&p);
  const TPoint c = list_->ScreenToClient(p);
  const int lh = list_->Height();
  // Outside the list's height, a list with a scroll bar scrolls toward the cursor once the drag
  // has entered it. With a height of 200, y -5 gives mode 1. A y equal to the height still counts
  // as inside.
  if (c.Y < 0 || c.Y > lh) {
    if (list_->ScrollBar() && enteredList_) SetAutoScrollMode(c.Y < 0 ? 1 : 2);
    return;
  }
  SetAutoScrollMode(0);
  const TComponentCall call(this);
  // The move goes to the list in its own coordinates, so it highlights the row under the cursor.
  list_->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(c.X, c.Y));
  if (!call.Alive() || HasState(csDestroying)) return;
  enteredList_ = true;
  // When tracking had not begun, this move starts it with enteredList_ cleared. Only a later move
  // inside the list counts as having entered it, so an early release cannot commit.
  if (!tracking_) {
    tracking_ = true;
    enteredList_ = false;
  }
}

// ---- the mouse ----------------------------------------------------------------------------------

void TvxSkinCustomOfficeComboBox::MouseDown(TMouseBtn button, TShiftState shift, int x, int y) {
  const TComponentCall call(this);
  // SetFocus can run code that frees the box.
  if (HandleAllocated() && !Focused() && CanFocus()) {
    SetFocus();
    if (!call.Alive() || HasState(csDestroying)) return;
  }
  TvxSkinCustomControl::MouseDown(button, shift, x, y);
  if (!call.Alive() || HasState(csDestroying) || button != mbLeft) return;
  // The button, the value area, or anywhere in the tool-button style toggles the list. A press
  // elsewhere closes the list without a commit.
  if (buttonHot_ || buttonRect_.Contains({x, y}) || valueRect_.Contains({x, y}) || toolButtonStyle_) {
    buttonDown_ = true;
    Invalidate();
    if (!droppedDown_) {
      enteredList_ = false;
      // tracking_ is set and enteredList_ cleared. A release before the drag reaches the list then
      // leaves the list open.
      tracking_ = true;
      DropDown();
    } else {
      CloseUp(false);
    }
  } else if (droppedDown_) {
    CloseUp(false);
  }
}

void TvxSkinCustomOfficeComboBox::MouseMove(TShiftState shift, int x, int y) {
  const TComponentCall call(this);
  // While the list shows, the box, which holds the capture, drives the list's highlight.
  if (droppedDown_ && dropDown_->Shown()) {
    TrackListMouse();
    if (!call.Alive() || HasState(csDestroying)) return;
  }
  const bool hot = buttonRect_.Contains({x, y});
  if (hot != buttonHot_) {
    buttonHot_ = hot;
    Invalidate();
  }
  TvxSkinCustomControl::MouseMove(shift, x, y);
}

void TvxSkinCustomOfficeComboBox::MouseUp(TMouseBtn button, TShiftState shift, int x, int y) {
  const TComponentCall call(this);
  if (button == mbLeft) {
    // After the drag entered the list, the release closes it. It commits only when released over
    // the list's own window.
    if (tracking_ && enteredList_) {
      if (GetCapture() == Handle()) ReleaseCapture();
      tracking_ = false;
      TPoint p;
      GetCursorPos(&p);
      CloseUp(list_->HandleAllocated() && WindowFromPoint(p) == list_->Handle());
      if (!call.Alive() || HasState(csDestroying)) return;
    } else {
      // A plain click leaves the list open.
      tracking_ = false;
    }
    SetAutoScrollMode(0);
    buttonDown_ = false;
    Invalidate();
  }
  TvxSkinCustomControl::MouseUp(button, shift, x, y);
}

// ---- keys and the wheel ---------------------------------------------------------------------------

void TvxSkinCustomOfficeComboBox::StepTo(int index) {
  // A negative index (no selectable item found) or the current one changes nothing. Any other
  // index runs the events through SetItemIndex.
  if (index < 0 || index == list_->ItemIndex()) return;
  SetItemIndex(index);
}

void TvxSkinCustomOfficeComboBox::KeyDown(WORD& key, TShiftState shift) {
  const TComponentCall call(this);
  TvxSkinCustomControl::KeyDown(key, shift);
  // A key of 0 was already consumed by the base class or an OnKeyDown handler.
  if (!call.Alive() || HasState(csDestroying) || key == 0 || list_->Items().Count() == 0) return;
  const bool alt = shift & ssAlt;
  // The list finds the item without its events; SetItemIndex then runs them once.
  auto page = [&](bool down) {
    const int before = list_->ItemIndex();
    list_->Quietly([&] { down ? list_->SelectItemPageDown() : list_->SelectItemPageUp(); });
    const int after = list_->ItemIndex();
    if (after != before && after >= 0) SetItemIndex(after);
  };
  switch (key) {
    case VK_RETURN:
      // Return and Escape act only while the list is dropped. Otherwise the key stays for other
      // handlers.
      if (!droppedDown_) return;
      CloseUp(true);
      break;
    case VK_ESCAPE:
      if (!droppedDown_) return;
      CloseUp(false);
      break;
    case VK_PRIOR: page(false); break;
    case VK_NEXT: page(true); break;
    case VK_UP:
    case VK_LEFT:
      if (alt) {
        if (droppedDown_) CloseUp(false);
      } else {
        // The arrows change the value, with its events, even while the list shows. The wheel moves
        // only the highlight then.
        StepTo(list_->SelectableFrom(list_->ItemIndex(), -1));
      }
      break;
    case VK_DOWN:
    case VK_RIGHT:
      if (alt) {
        if (!droppedDown_) DropDown();
      } else {
        StepTo(list_->SelectableFrom(list_->ItemIndex(), 1));
      }
      break;
    default: return;
  }
  // Only the handled keys are consumed.
  key = 0;
}

bool TvxSkinCustomOfficeComboBox::DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) {
  const TComponentCall call(this);
  if (TvxSkinCustomControl::DoMouseWheel(shift, delta, mousePos)) return true;
  if (!call.Alive() || HasState(csDestroying) || list_->Items().Count() == 0) return false;
  // A delta of 0 or less steps down: -120 moves to the next selectable item. With none in that
  // direction the wheel is still swallowed.
  const int to = list_->SelectableFrom(list_->ItemIndex(), delta <= 0 ? 1 : -1);
  if (to < 0) return true;
  if (droppedDown_) {
    // Only the highlight moves while the list shows.
    list_->SelectItem(to);
  } else {
    SetItemIndex(to);
  }
  return true;
}

// ---- messages ---------------------------------------------------------------------------------------

void TvxSkinCustomOfficeComboBox::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_TIMER:
      if (m.WParam == kAutoScrollTimer) {
        // Each tick moves the highlight one selectable item in the mode's direction, without the
        // value's events.
        const int to = autoScroll_ == 1 ? list_->SelectableFrom(list_->ItemIndex(), -1)
                       : autoScroll_ == 2 ? list_->SelectableFrom(list_->ItemIndex(), 1)
                                          : -1;
        if (to >= 0) list_->SelectItem(to);
        return;
      }
      break;
    case WM_GETDLGCODE:
      // Arrows always reach KeyDown. While dropped, all keys do, so Return and Escape close the
      // list.
      m.Result = DLGC_WANTARROWS | (droppedDown_ ? LRESULT(DLGC_WANTALLKEYS) : 0);
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      const TComponentCall call(this);
      TvxSkinCustomControl::WndProc(m);
      if (!call.Alive() || HasState(csDestroying)) return;
      // Losing the focus closes the list without a commit.
      if (m.Msg == WM_KILLFOCUS && droppedDown_) CloseUp(false);
      if (call.Alive() && !HasState(csDestroying)) Invalidate();
      return;
    }
    case WM_CANCELMODE:
    case CM_CANCELMODE: {
      const TComponentCall call(this);
      // WM_CANCELMODE goes to the base class before the close check. CM_CANCELMODE is checked for
      // the close first and reaches the base class afterwards. dropDown_ decides which messages
      // close the list.
      if (m.Msg == WM_CANCELMODE) TvxSkinCustomControl::WndProc(m);
      if (!call.Alive() || HasState(csDestroying)) return;
      if (droppedDown_ && dropDown_->ClosesOn(m)) CloseUp(false);
      if (m.Msg == CM_CANCELMODE && call.Alive() && !HasState(csDestroying)) TvxSkinCustomControl::WndProc(m);
      return;
    }
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
      // An LParam of 0 or of the box itself means the mouse entered or left the box, not a child
      // control.
      if ((m.LParam == 0 || m.LParam == ToLParam<TControl>(this)) && !HasState(csDesigning)) {
        mouseIn_ = m.Msg == CM_MOUSEENTER;
        if (!mouseIn_) buttonHot_ = false;
        // A repaint is needed only when a look changes with the hover.
        if ((defIndex_ != -1 && !activeskinrect.IsEmpty()) || toolButtonStyle_) Invalidate();
      }
      break;
    case WM_SIZE: {
      const TComponentCall call(this);
      TvxSkinCustomControl::WndProc(m);
      // The parts follow the new size once the base class has handled it.
      if (call.Alive() && !HasState(csDestroying)) LayoutParts();
      return;
    }
    default: break;
  }
  TvxSkinCustomControl::WndProc(m);
}

// ---- painting -------------------------------------------------------------------------------------

bool TvxSkinCustomOfficeComboBox::Focusing() { return HandleAllocated() && Focused(); }

void TvxSkinCustomOfficeComboBox::Paint() {
  // The parts are laid out on every paint, so the rects match the current size.
  LayoutParts();
  TvxSkinCustomControl::Paint();
}

void TvxSkinCustomOfficeComboBox::DrawValue(TCanvas& c, TRect r) {
  const int index = ShownIndex();
  if (index < 0) return;
  // An OnDrawItem handler replaces all of the value's drawing.
  if (OnDrawItem) {
    TvxDrawSkinOfficeItemEvent e = OnDrawItem;
    e(c, index, r);
    return;
  }
  const TvxSkinOfficeItem& it = list_->Items()[index];
  c.Brush().SetStyle(bsClear);
  if (showItemText_ && showItemTitle_ && !it.Title().empty()) {
    const TFontStyles plain = c.Font().Style();
    TFontStyles bold = plain;
    c.Font().SetStyle(bold.Include(fsBold));
    c.ApplyFont();
    TRect band{r.Left, r.Top, r.Right, r.Top + c.TextHeight(it.Title())};
    DrawText(c.Handle(), it.Title(), band, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    c.Font().SetStyle(plain);
    c.ApplyFont();
    // The caption starts 2 pixels above the bold title's bottom. A 13 pixel title at r.Top 2 gives
    // a band 2..15 and a caption from 13.
    r.Top = band.Bottom - 2;
  }
  if (showItemImage_) {
    DrawImageAndText(c, r, 0, 2, blGlyphLeft, showItemText_ ? it.Caption() : std::string(), list_->Images(),
                     it.ImageIndex(), false, enabled_, false, 0);
  } else if (showItemText_) {
    WriteTextLeft(c, it.Caption(), r);
  }
  c.Brush().SetStyle(bsSolid);
}

void TvxSkinCustomOfficeComboBox::DrawPlainToolFace(TvxBitmap& bmp) {
  TCanvas& c = bmp.Canvas();
  const int w = bmp.Width(), h = bmp.Height();
  // The dropped look wins over the hot look, which also covers focus.
  if (droppedDown_) {
    FillFramed(c, bmp.BoundsRect(), kPressedFill, kNavy);
  } else if (mouseIn_ || Focusing()) {
    FillFramed(c, bmp.BoundsRect(), kHotFill, kNavy);
  } else {
    FillFramed(c, bmp.BoundsRect(), clBtnFace, clBtnShadow);
  }
  c.Font().Assign(defaultFont_);
  // The value keeps clear of the 15 pixel arrow zone at the right.
  DrawValue(c, {2, 2, w - 17, h - 2});
  DrawTrackArrowImage(c, {w - 15, 0, w, h}, defaultFont_.Color());
}

void TvxSkinCustomOfficeComboBox::DrawDefaultImage(TvxBitmap& bmp) {
  if (toolButtonStyle_) {
    DrawPlainToolFace(bmp);
    return;
  }
  TCanvas& c = bmp.Canvas();
  FillFramed(c, bmp.BoundsRect(), defaultColor_, clBtnShadow);
  const TRect& b = buttonRect_;
  if (!b.IsEmpty()) {
    // The pressed look shows only while the mouse is still over the button.
    if (buttonDown_ && buttonHot_) {
      FillFramed(c, b, kPressedFill, kNavy);
    } else if (buttonHot_) {
      FillFramed(c, b, kHotFill, kNavy);
    } else {
      FillFramed(c, b, clBtnFace, clBtnShadow);
    }
    DrawArrowImage(c, b, enabled_ ? TColor(clBlack) : TColor(clBtnShadow), 4);
  }
  const TRect& vr = valueRect_;
  if (vr.IsEmpty()) return;
  const bool focused = Focusing();
  TvxBitmap value(vr.Width(), vr.Height());
  // A focused box paints the value in the highlight colours inside a focus rect.
  FillSolidRect(value.DC(), value.BoundsRect(), focused ? TColor(clHighlight) : defaultColor_);
  TCanvas& vc = value.Canvas();
  vc.Font().SetName(font_.Name());
  vc.Font().SetStyle(font_.Style());
  vc.Font().SetHeight(font_.Height());
  vc.Font().SetCharset(SkinCharset(skinData_, defaultFont_));
  vc.Font().SetColor(focused ? TColor(clHighlightText) : defaultFont_.Color());
  DrawValue(vc, {2, 0, vr.Width() - 2, vr.Height()});
  value.Draw(c, vr.Left, vr.Top);
  if (focused) c.DrawFocusRect(vr);
}

void TvxSkinCustomOfficeComboBox::DrawSkinToolFace(TvxBitmap& bmp) {
  const TvxSkinData* sd = LoadedSkin();
  // With neither definition in the skin, bmp is left as it was.
  const TvxDataSkinButtonControl* d = FindControlDef<TvxDataSkinButtonControl>(sd, "resizetoolbutton");
  if (!d) d = FindControlDef<TvxDataSkinButtonControl>(sd, "resizebutton");
  if (!d) return;
  const int w = bmp.Width(), h = bmp.Height();
  const bool hot = mouseIn_ || Focusing();
  TRect src = droppedDown_ ? d->downskinrect : hot ? d->activeskinrect : d->skinrect;
  // A state without its own picture uses the normal one.
  if (src.IsEmpty()) src = d->skinrect;
  DrawDefinitionFace(bmp, *d, *sd, src);
  TCanvas& c = bmp.Canvas();
  if (UseSkinFont()) {
    SetSkinFont(c.Font(), d->fontname, d->fontheight, d->fontstyle);
  } else {
    c.Font().Assign(defaultFont_);
  }
  const TColor colour = !enabled_      ? d->disabledfontcolor
                        : droppedDown_ ? d->downfontcolor
                        : hot          ? d->activefontcolor
                                       : d->fontcolor;
  c.Font().SetColor(colour);
  DrawValue(c, {3, 2, w - 17, h - 2});
  const TRect zone{w - 15, 0, w, h};
  if (!d->menumarkerrect.IsEmpty()) {
    // The dropped marker falls back to the active one, and any empty marker to the normal one.
    TRect m = droppedDown_ ? (d->menumarkerdownrect.IsEmpty() ? d->menumarkeractiverect : d->menumarkerdownrect)
              : mouseIn_   ? d->menumarkeractiverect
                           : d->menumarkerrect;
    if (m.IsEmpty()) m = d->menumarkerrect;
    TvxBitmap marker;
    PicturePiece(marker, SkinPictureAt(*sd, d->pictureindex), m);
    if (!marker.Empty()) {
      marker.SetTransparentColor(d->menumarkertransparentcolor);
      marker.DrawTo(bmp, zone.Left + (zone.Width() - marker.Width()) / 2, (h - marker.Height()) / 2);
      // A drawn marker replaces the arrow.
      return;
    }
  }
  DrawTrackArrowImage(c, zone, droppedDown_ ? d->downfontcolor : colour);
}

void TvxSkinCustomOfficeComboBox::DrawSkinButton(TvxBitmap& bmp) {
  const TRect& b = buttonRect_;
  if (b.IsEmpty()) return;
  const bool pressed = buttonDown_ && buttonHot_;
  if (useSkinSize_) {
    TRect src;
    if (!enabled_ && !unenabledbuttonrect.IsEmpty()) {
      src = unenabledbuttonrect;
    } else if (pressed) {
      src = downbuttonrect;
    } else if (buttonHot_) {
      src = activebuttonrect;
    }
    // The normal button is part of the background.
    if (!src.IsEmpty()) StretchPictureRect(bmp, b, geo_.SkinPicture, src);
    return;
  }
  const TvxSkinData* sd = LoadedSkin();
  const TvxDataSkinButtonControl* d = nullptr;
  for (const char* name : {"combobutton", "editbutton", "resizebutton"})
    if (!d) d = FindControlDef<TvxDataSkinButtonControl>(sd, name);
  if (!d) return;
  TRect src = pressed ? d->downskinrect : buttonHot_ ? d->activeskinrect : d->skinrect;
  if (src.IsEmpty()) src = d->skinrect;
  TvxBitmap face(b.Width(), b.Height());
  DrawDefinitionFace(face, *d, *sd, src);
  const int w = face.Width(), h = face.Height();
  if (!d->menumarkerrect.IsEmpty()) {
    const TRect m = pressed && !d->menumarkerdownrect.IsEmpty()      ? d->menumarkerdownrect
                    : buttonHot_ && !d->menumarkeractiverect.IsEmpty() ? d->menumarkeractiverect
                                                                      : d->menumarkerrect;
    TvxBitmap marker;
    PicturePiece(marker, SkinPictureAt(*sd, d->pictureindex), m);
    if (!marker.Empty()) {
      marker.SetTransparentColor(d->menumarkertransparentcolor);
      // A pressed marker sits 1 pixel lower and a pressed arrow 2, so the press shows.
      marker.DrawTo(face, (w - marker.Width()) / 2, (h - marker.Height()) / 2 + (pressed ? 1 : 0));
    }
  } else if (enabled_) {
    const TColor colour = pressed ? d->downfontcolor : buttonHot_ ? d->activefontcolor : d->fontcolor;
    DrawArrowImage(face.Canvas(), {0, pressed ? 2 : 0, w, h}, colour, 4);
  }
  face.DrawTo(bmp, b.Left, b.Top);
}

void TvxSkinCustomOfficeComboBox::DrawSkinValue(TvxBitmap& bmp) {
  const TRect& vr = valueRect_;
  if (vr.IsEmpty()) return;
  const bool focused = Focusing();
  // The hover look needs both an active face and an active item picture.
  const bool hot = mouseIn_ && !activeskinrect.IsEmpty() && !activeitemrect.IsEmpty();
  const int w = vr.Width(), h = vr.Height();
  TvxBitmap value(w, h);
  // The face below first: an empty item picture leaves it showing.
  BitBlt(value.DC(), 0, 0, w, h, bmp.DC(), vr.Left, vr.Top, SRCCOPY);
  TRect src = itemrect;
  bool stretch = itemstretcheffect;
  // Focus wins over the hover.
  if (focused) {
    src = focusitemrect;
    stretch = focusitemstretcheffect;
  } else if (hot) {
    src = activeitemrect;
  }
  if (!src.IsEmpty() && geo_.SkinPicture) {
    if (useSkinSize_) {
      TvxBitmap strip;
      CreateHSkinImage(itemleftoffset, itemrightoffset, strip, stretch, w, src, *geo_.SkinPicture);
      // The strip is centred vertically in the value area.
      if (!strip.Empty()) strip.DrawTo(value, 0, (h - strip.Height()) / 2);
    } else {
      CreateStretchImage(value, *geo_.SkinPicture, src, itemtextrect, true);
    }
  }
  TCanvas& c = value.Canvas();
  // A free-sized focused box with showfocus covers the item picture with the skin's button face
  // and draws a focus rect.
  if (!useSkinSize_ && showfocus && focused) {
    FillSolidRect(value.DC(), value.BoundsRect(), LoadedSkin() ? LoadedSkin()->SkinColors.cbtnface : clBtnFace);
    DrawSkinFocusRect(c, value.BoundsRect());
  }
  TRect text{0, 0, w, h};
  if (!itemtextrect.IsEmpty()) {
    text = itemtextrect;
    // The text rect grows with the value area relative to itemrect, or to the client rect without
    // one. itemtextrect {2,1,60,15} with itemrect 70 wide and w 120 gives Right 110.
    text.Right += w - (itemrect.IsEmpty() ? geo_.clientrect.Width() : itemrect.Width());
    text.Bottom += h - (itemrect.IsEmpty() ? geo_.clientrect.Height() : itemrect.Height());
  }
  if (UseSkinFont()) {
    SetSkinFont(c.Font(), fontname, fontheight, fontstyle);
  } else {
    c.Font().Assign(defaultFont_);
  }
  c.Font().SetCharset(SkinCharset(skinData_, defaultFont_));
  TColor colour = focused ? focusfontcolor : mouseIn_ && !activeskinrect.IsEmpty() ? activefontcolor : fontcolor;
  if (!enabled_ && useSkinSize_) {
    const auto* ed = FindControlDef<TvxDataSkinEditControl>(LoadedSkin(), "edit");
    // A disabled skin-sized box takes the edit section's disabled colour, else the system grey
    // text.
    colour = ed ? ed->disabledfontcolor : TColor(clGrayText);
  }
  c.Font().SetColor(colour);
  text.Left += 1;
  DrawValue(c, text);
  value.DrawTo(bmp, vr.Left, vr.Top);
}

void TvxSkinCustomOfficeComboBox::DrawSkinImage(TvxBitmap& bmp) {
  if (toolButtonStyle_) {
    DrawSkinToolFace(bmp);
    return;
  }
  const bool hot = (mouseIn_ || Focusing()) && !activeskinrect.IsEmpty();
  const TvxBitmap* pic = geo_.SkinPicture;
  if (!useSkinSize_) {
    // Free-sized: the whole face is stretched.
    if (pic) CreateStretchImage(bmp, *pic, hot ? activeskinrect : geo_.skinrect, geo_.clientrect, true);
  } else if (hot && pic) {
    TvxBitmap face;
    // A hot skin-sized box builds its face from the active picture, stretched across the width.
    CreateHSkinImage(geo_.lefttoppoint.X, activeskinrect.Width() - geo_.righttoppoint.X, face, geo_.stretcheffect,
                     bmp.Width(), activeskinrect, *pic);
    if (!face.Empty()) face.DrawTo(bmp, 0, 0);
  } else {
    TvxSkinCustomControl::DrawSkinImage(bmp);
  }
  // The button is drawn before the value, which copies the face under its own rect.
  DrawSkinButton(bmp);
  DrawSkinValue(bmp);
}

}  // namespace vx
