// TvxSkinImagesMenu and its popup window: the grid layout, placement, fade,
// painting, mouse and keys, and the close sequence with the selection events.
#include "menus/images_menu.h"

#include <algorithm>

#include "menus/skin_hint.h"
#include "platform/framework/forms.h"
#include "platform/framework/popups.h"
#include "platform/gfx/imagelist.h"
#include "platform/gfx/text.h"
#include "platform/win/modal.h"
#include "raster/skin_image.h"
#include "raster/skin_system.h"
#include "raster/vx_bitmap.h"
#include "skin/vxSkinControls.h"
#include "skin/vxMessages.h"
#include "skin/vxSkinControlsButtons.h"
#include "skin/vxSkinData.h"

namespace vx {

namespace {

// Returns null for missing skin data, an index out of range (including the -1 used for "none") or
// an empty bitmap, so callers test one pointer only.
const TvxBitmap* PictureAt(const TvxSkinData* sd, int index) {
  if (sd == nullptr || index < 0 || index >= int(sd->ActivePictures.size())) return nullptr;
  const TvxBitmap* b = sd->ActivePictures[size_t(index)].get();
  return b && !b->Empty() ? b : nullptr;
}

bool SkinLoaded(const TvxSkinData* sd) { return sd && !sd->Empty; }

// The look of a control definition's state rectangle at w x h (nine-slice).
bool NineSlice(TvxBitmap& out, const TvxDataSkinCustomControl& d, const TvxBitmap& pic, const TRect& src, int w,
               int h) {
  // Returns false for an empty source or a non-positive size, so the caller can draw the flat look
  // instead. dx and dy are how much the target is larger than the source. The right and bottom
  // anchor points and the client rectangle move by them, while the left and top stay put. Example:
  // a 20x16 source drawn at 40x26 gives dx=20 and dy=10, so righttoppoint.X moves 20 to the right.
  if (src.IsEmpty() || w <= 0 || h <= 0) return false;
  const int dx = w - src.Width(), dy = h - src.Height();
  const TRect cl = d.clientrect;
  CreateSkinImage(d.lefttoppoint, d.righttoppoint, d.leftbottompoint, d.rightbottompoint, cl, d.lefttoppoint,
                  {d.righttoppoint.X + dx, d.righttoppoint.Y}, {d.leftbottompoint.X, d.leftbottompoint.Y + dy},
                  {d.rightbottompoint.X + dx, d.rightbottompoint.Y + dy},
                  {cl.Left, cl.Top, cl.Right + dx, cl.Bottom + dy}, out, pic, src, w, h, true, d.leftstretch,
                  d.topstretch, d.rightstretch, d.bottomstretch, d.stretcheffect, d.stretchtype);
  return true;
}

void DrawLine(TCanvas& c, const std::string& s, TRect r, UINT flags) {
  // A clear brush keeps the text from painting a background over the skin picture. ApplyFont
  // pushes the font changes to the DC before DrawText uses it.
  c.Brush().SetStyle(bsClear);
  c.ApplyFont();
  DrawText(c.Handle(), s, r, flags);
}

// The closing messages of the images popup: those of every popup, and the
// system keys (the popup holds the mouse, so its own window decides on left
// presses).
bool ClosesImagesPopup(UINT msg) { return IsPopupClosingMessage(msg) || msg == WM_SYSKEYDOWN || msg == WM_SYSCHAR; }

// The form whose work area and window the popup belongs to.
TCustomForm* ReferenceForm(TComponent* owner) {
  // The order is the active form, then a visible main form, then the first form up the owner
  // chain. With none of these it returns null, and ShowAt uses the general work area.
  if (Screen && Screen->ActiveForm()) return Screen->ActiveForm();
  if (Application && Application->MainForm() && Application->MainForm()->Visible()) return Application->MainForm();
  for (TComponent* o = owner; o; o = o->Owner())
    if (auto* f = dynamic_cast<TCustomForm*>(o)) return f;
  return nullptr;
}

}  // namespace

// ---- items ------------------------------------------------------------------------

void TvxImagesMenuItem::Assign(const TPersistent* source) {
  // Only these four fields are copied from another item; any other source goes to the base class.
  if (const auto* s = dynamic_cast<const TvxImagesMenuItem*>(source)) {
    imageIndex_ = s->imageIndex_;
    caption_ = s->caption_;
    button_ = s->button_;
    hint_ = s->hint_;
    return;
  }
  TCollectionItem::Assign(source);
}

// ---- the popup window --------------------------------------------------------------

TvxSkinImagesMenuPopupWindow::TvxSkinImagesMenuPopupWindow(TvxSkinImagesMenu& menu, TWinControl* parent)
    : TCustomControl(&menu), menu_(menu) {
  visible_ = false;
  parentFont_ = false;
  // Without csCaptureMouse the control does not take the capture on its own; ShowAt holds it
  // through capture_.
  controlStyle_ &= ~TControlStyle(csCaptureMouse);  // the capture is taken explicitly
  const TvxSkinData* sd = menu.SkinData();
  // Skinned only when a skin is loaded, the popup window has a picture index and that picture
  // resolves. The mask may still be null, and then no window region is set.
  if (SkinLoaded(sd) && sd->PopupWindow.windowpictureindex != -1) {
    picture_ = PictureAt(sd, sd->PopupWindow.windowpictureindex);
    mask_ = PictureAt(sd, sd->PopupWindow.maskpictureindex);
    skinned_ = picture_ != nullptr;
  }
  SetPopupMode(true);
  if (parent) SetParent(parent);
}

TvxSkinImagesMenuPopupWindow::~TvxSkinImagesMenuPopupWindow() {
  // Releases the guards that ShowAt installed.
  watch_.reset();
  filter_.reset();
  capture_.reset();
}

void TvxSkinImagesMenuPopupWindow::CreateParams(TCreateParams& p) {
  TCustomControl::CreateParams(p);
  p.WinClassName = "TvxSkinImagesMenuPopupWindow";
  p.Style = WS_POPUP;
  // WS_EX_TOOLWINDOW keeps the popup off the taskbar. CS_DBLCLKS makes fast second presses arrive
  // as WM_LBUTTONDBLCLK, which WndProc treats like a press.
  p.ExStyle = WS_EX_TOOLWINDOW;
  p.WindowClassStyle = CS_SAVEBITS | CS_DROPSHADOW | CS_DBLCLKS;
}

// Needs an image list and at least one item; Popup returns before creating the window otherwise.
// Each cell is the image size plus 10, leaving the 5-pixel margin that PaintItem draws the image
// at. Headers and buttons take a whole row, and a partly filled row is ended before them. Example:
// 16x16 images and 3 columns give cw=ch=26 and rw=78. Two images followed by a header put the
// header at y0+27, spanning 78 pixels.
void TvxSkinImagesMenuPopupWindow::Layout() {
  TImageList* il = menu_.Images();
  const TvxSkinData* sd = menu_.SkinData();
  const int cw = il->Width() + 10, ch = il->Height() + 10;
  const int rw = menu_.ColumnsCount() * cw;
  const TvxDataSkinPopupWindow* pd = skinned_ ? &sd->PopupWindow : nullptr;
  const int x0 = pd ? pd->itemsrect.Left : 5;
  int y = pd ? pd->itemsrect.Top : 5;
  const auto* label = FindControlDef<TvxDataSkinControl>(sd, "label");
  const int headerH = label && !label->skinrect.IsEmpty() ? label->skinrect.Height() : ch;
  int x = x0;
  for (int i = 0; i < menu_.ItemCount(); ++i) {
    TvxImagesMenuItem* it = menu_.Item(i);
    if (it->Header() || it->Button()) {
      if (x != x0) y += ch + 1;  // a partly filled row ends
      const int h = it->Header() ? headerH : ch;
      it->ItemRect = {x0, y, x0 + rw, y + h};
      y += h + 1;
      x = x0;
      continue;
    }
    it->ItemRect = {x, y, x + cw, y + ch};
    x += cw;
    // The row wraps when the next cell would pass the row end. With 3 columns, after the third
    // cell x is x0+78, so x+26 passes x0+78.
    if (x + cw > x0 + rw) {
      x = x0;
      y += ch + 1;
    }
  }
  const int top = menu_.Item(0)->ItemRect.Top;
  // Measured from the first item's top to the last item's bottom, so Item(0) and the last item
  // must exist.
  const int contentH = menu_.Item(menu_.ItemCount() - 1)->ItemRect.Bottom - top;
  if (pd) {
    const int pw = picture_->Width(), ph = picture_->Height();
    // The picture grows by how much the grid differs from the picture's items rectangle. Example:
    // a 100x80 picture with an 80x60 itemsrect and a 78x54 grid gives 98x74.
    const int w = pw + rw - pd->itemsrect.Width();
    const int h = ph + contentH - pd->itemsrect.Height();
    width_ = std::max(w, 1);
    height_ = std::max(h, 1);
    newLT_ = pd->lefttoppoint;
    // The right and bottom anchors keep their distance from the picture's right and bottom edges
    // in the resized window.
    newRT_ = {width_ + pd->righttoppoint.X - pw, pd->righttoppoint.Y};
    newLB_ = {pd->leftbottompoint.X, height_ + pd->leftbottompoint.Y - ph};
    newRB_ = {width_ + pd->rightbottompoint.X - pw, height_ + pd->rightbottompoint.Y - ph};
    newItemsRect_ = {pd->itemsrect.Left, pd->itemsrect.Top, width_ + pd->itemsrect.Right - pw,
                     height_ + pd->itemsrect.Bottom - ph};
  } else {
    // Unskinned, the grid gets a 5-pixel margin on every side.
    width_ = rw + 10;
    height_ = contentH + 10;
    newItemsRect_ = {5, 5, width_ - 5, height_ - 5};
  }
}

void TvxSkinImagesMenuPopupWindow::ShowAt(const TRect& r) {
  const TComponentCall call(this);
  Layout();
  TCustomForm* ref = ReferenceForm(menu_.Owner());
  const TRect wa = ref && ref->HandleAllocated() ? GetMonitorWorkArea(ref->Handle(), true) : GetWorkArea();
  int x = r.Left, y = r.Bottom;
  // Opens below r. If it would pass the work area's bottom, y becomes r.Top - height_, just above
  // r.
  if (y + height_ > wa.Bottom) y -= height_ + r.Height();  // above the rectangle
  // The right edge is clamped before the left edge, so a popup wider than the work area lines up
  // with its left edge.
  if (x + width_ > wa.Right) x = wa.Right - width_;
  if (x < wa.Left) x = wa.Left;
  if (y < wa.Top) y = wa.Top;
  left_ = x;
  top_ = y;
  HandleNeeded();
  if (!HandleAllocated()) return;
  const HWND h = handle_;
  // Sized first without showing, so the region built from the mask below fits the final size.
  SetWindowPos(h, nullptr, x, y, width_, height_, SWP_NOZORDER | SWP_NOACTIVATE);
  if (skinned_ && mask_) {
    const TvxDataSkinPopupWindow& d = menu_.SkinData()->PopupWindow;
    std::optional<TRegion> rgn;
    CreateSkinRegion(rgn, d.lefttoppoint, d.righttoppoint, height_, width_, *mask_, newItemsRect_, newRB_, newLB_,
                     newRT_, newLT_, d.itemsrect, d.rightbottompoint, d.leftbottompoint);
    SetWindowRgn(h, rgn, false);
  }
  const TPopupAlpha alpha{menu_.AlphaBlend(), menu_.AlphaBlendAnimation(), menu_.AlphaBlendValue()};
  // The alpha is set before the window is shown, so a fading popup does not flash at full opacity.
  SetPopupAlpha(h, alpha);
  visible_ = true;
  SetWindowPos(h, HWND_TOPMOST, x, y, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
  if (alpha.Fades()) {
    // The popup may close while it fades in.
    FadeInPopup(h, alpha.Value, {10}, [&] { return call.Alive() && menu_.PopupWindow() == this; });
    // The fade can let ClosePopup run, which frees this window; nothing after this may touch
    // members unless the call is still alive.
    if (!call.Alive() || !IsWindow(h) || menu_.PopupWindow() != this) return;
  }
  // The filter and capture are taken only after the fade. A close during the fade therefore finds
  // capture_ empty, and WM_CAPTURECHANGED ignores it.
  filter_ = std::make_unique<TMessageFilterGuard>([this](MSG& m) { return Filter(m); }, true);
  capture_ = std::make_unique<TCaptureGuard>(h);
  // The popup is a window of its own: the form it belongs to is its parent's.
  if (parent_ && parent_->HandleAllocated()) {
    // The watch holds the menu, not this window: ClosePopup does nothing when no popup is open.
    TvxSkinImagesMenu* menu = &menu_;
    watch_ = std::make_unique<TPopupWatch>();
    watch_->Start(parent_->Handle(), [menu] { menu->ClosePopup(false); });
  }
}

// Edges count on all sides. A point on the border shared by two cells hits the lower index first.
// Headers are never hit, and -1 means no item.
int TvxSkinImagesMenuPopupWindow::ItemAtPos(int x, int y) const {
  for (int i = 0; i < menu_.ItemCount(); ++i) {
    const TvxImagesMenuItem* it = menu_.Item(i);
    const TRect& r = it->ItemRect;
    if (!it->Header() && x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom) return i;
  }
  return -1;
}

void TvxSkinImagesMenuPopupWindow::HideItemHint() {
  if (TvxSkinHint* h = menu_.SkinHint()) h->HideHintNow();
}

// Item(-1) is null, so moving off the items hides the hint without showing another. Hints appear
// only with a hint component and ShowHints.
void TvxSkinImagesMenuPopupWindow::SetHotIndex(int i) {
  if (i == hotIndex_) return;
  lastHotIndex_ = hotIndex_;
  hotIndex_ = i;
  Invalidate();
  TvxSkinHint* h = menu_.SkinHint();
  if (!h || !menu_.ShowHints()) return;
  h->HideHintNow();
  if (TvxImagesMenuItem* it = menu_.Item(i); it && !it->Hint().empty()) h->ShowHintText(it->Hint());
}

// Returning true swallows the message: key downs go to HandleKey and the wheel is ignored. Closing
// messages close without executing but are still passed on. While closing, everything passes
// through.
bool TvxSkinImagesMenuPopupWindow::Filter(MSG& m) {
  const TComponentCall call(this);
  if (closing_) return false;
  if (m.message == WM_KEYDOWN) {
    HandleKey(WORD(m.wParam));
    return true;
  }
  if (m.message == WM_MOUSEWHEEL) return true;
  if (ClosesImagesPopup(m.message)) menu_.ClosePopup(false);
  return false;
}

// Return or Space with no hot item still closes with execute set, leaving ItemIndex unchanged.
void TvxSkinImagesMenuPopupWindow::HandleKey(WORD key) {
  const TComponentCall call(this);
  const int n = menu_.ItemCount();
  auto header = [&](int i) { return menu_.Item(i)->Header(); };
  auto firstOf = [&](int from) {
    for (int i = from; i < n; ++i)
      if (!header(i)) return i;
    return -1;
  };
  auto lastOf = [&](int from) {
    for (int i = from; i >= 0; --i)
      if (!header(i)) return i;
    return -1;
  };
  int next = -1;
  switch (key) {
    case VK_RETURN:
    case VK_SPACE:
      if (hotIndex_ >= 0) menu_.SetItemIndex(hotIndex_);
      menu_.ClosePopup(true);
      return;
    case VK_ESCAPE:
      menu_.ClosePopup(false);
      return;
    case VK_RIGHT:
      // Right moves to the next non-header item and wraps from the last one to the first. Example:
      // a header at 0 and images 1 to 4, with 4 hot, goes to 1.
      next = hotIndex_ < 0 || lastOf(n - 1) == hotIndex_ ? firstOf(0) : firstOf(hotIndex_ + 1);
      break;
    case VK_LEFT:
      // Left wraps to the last non-header item when nothing is hot or the hot item is the first
      // non-header one.
      if (hotIndex_ < 0 || hotIndex_ == 0 || (hotIndex_ == 1 && header(0)) || firstOf(0) == hotIndex_)
        next = lastOf(n - 1);
      else
        next = lastOf(hotIndex_ - 1);
      break;
    case VK_DOWN:
    case VK_UP: {
      if (hotIndex_ < 0) {
        next = key == VK_DOWN ? firstOf(0) : lastOf(n - 1);
        break;
      }
      const TRect hr = menu_.Item(hotIndex_)->ItemRect;
      // A candidate must lie in a later row for Down, or an earlier row for Up. It must also share
      // the hot item's left edge or be a full-width button. The nearest match by index wins.
      auto fits = [&](int i) {
        const TvxImagesMenuItem* it = menu_.Item(i);
        if (it->Header()) return false;
        if (key == VK_DOWN ? it->ItemRect.Top <= hr.Top : it->ItemRect.Top >= hr.Top) return false;
        return it->Button() || it->ItemRect.Left == hr.Left;
      };
      if (key == VK_DOWN) {
        for (int i = hotIndex_ + 1; i < n && next < 0; ++i)
          if (fits(i)) next = i;
      } else {
        for (int i = hotIndex_ - 1; i >= 0 && next < 0; --i)
          if (fits(i)) next = i;
      }
      break;
    }
    default:
      // Other keys leave the hot item unchanged; Filter still swallows them.
      return;
  }
  if (next >= 0) SetHotIndex(next);
}

void TvxSkinImagesMenuPopupWindow::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_MOUSEACTIVATE:
      // The popup never takes activation, so the form keeps the focus and keyboard input comes
      // through Filter.
      m.Result = MA_NOACTIVATE;
      return;
    case WM_ERASEBKGND:
      // Paint covers the whole client from an off-screen bitmap, so erasing is skipped.
      m.Result = 1;
      return;
    case WM_MOUSEMOVE: {
      const TPoint p = LParamToPoint(m.LParam);
      // With the capture held, moves outside the window arrive here too; they clear the hot item
      // and the hint.
      if (!ClientRect().Contains(p)) {
        HideItemHint();
        SetHotIndex(-1);
      } else {
        SetHotIndex(ItemAtPos(p.X, p.Y));
      }
      return;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      TPoint cursor;
      GetCursorPos(&cursor);
      // With the capture held, a press anywhere is reported here. A press over any other window
      // closes without executing.
      if (WindowFromPoint(cursor) != handle_) {
        menu_.ClosePopup(false);
        return;
      }
      HideItemHint();
      const TPoint p = LParamToPoint(m.LParam);
      pressedInGrid_ = true;
      pressedOnItem_ = ItemAtPos(p.X, p.Y) >= 0;
      Invalidate();
      return;
    }
    case WM_LBUTTONUP: {
      const TPoint p = LParamToPoint(m.LParam);
      const int i = ItemAtPos(p.X, p.Y);
      // Selects only if the press started in the popup and the release is over an item inside the
      // client area. Any other release just clears the pressed look.
      if (pressedInGrid_ && i >= 0 && ClientRect().Contains(p)) {
        menu_.SetItemIndex(i);
        menu_.ClosePopup(true);
        return;
      }
      pressedInGrid_ = pressedOnItem_ = false;
      Invalidate();
      return;
    }
    case WM_CAPTURECHANGED:
      // Losing the capture to another window closes the popup. closing_ keeps ClosePopup's own
      // capture release from re-entering, and an empty capture_ means the capture has not been
      // taken yet.
      if (!closing_ && capture_ && HandleFromParam(m.LParam) != handle_) menu_.ClosePopup(false);
      return;
    default:
      break;
  }
  TCustomControl::WndProc(m);
}

void TvxSkinImagesMenuPopupWindow::PaintItem(TCanvas& c, int index) {
  const TvxImagesMenuItem* it = menu_.Item(index);
  const TRect r = it->ItemRect;
  const TvxSkinData* sd = menu_.SkinData();
  const int w = r.Width(), h = r.Height();
  if (w <= 0 || h <= 0) return;
  // A header is the label control's picture stretched across the row. Its caption box is the
  // label's client rectangle, widened by the extra width. Font heights are clamped to ±200
  // whatever the skin says.
  if (it->Header()) {
    const auto* label = FindControlDef<TvxDataSkinLabelControl>(sd, "label");
    const TvxBitmap* pic = label ? PictureAt(sd, label->pictureindex) : nullptr;
    if (label && pic && !label->skinrect.IsEmpty()) {
      TvxBitmap bar;
      CreateHSkinImage(label->lefttoppoint.X, label->skinrect.Width() - label->righttoppoint.X, bar,
                       label->stretcheffect, w, label->skinrect, *pic);
      BitBlt(c.Handle(), r.Left, r.Top, w, std::min(h, bar.Height()), bar.DC(), 0, 0, SRCCOPY);
      c.Font().SetName(label->fontname.empty() ? "Tahoma" : label->fontname);
      c.Font().SetHeight(std::clamp(label->fontheight, -200, 200));
      c.Font().SetStyle(label->fontstyle);
      c.Font().SetColor(label->fontcolor);
      TRect tr = label->clientrect.Offset(r.Left, r.Top);
      tr.Right += w - label->skinrect.Width();
      DrawLine(c, it->Caption(), tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    } else {
      c.Font().Assign(menu_.DefaultFont());
      c.Font().SetColor(clWindowText);
      DrawLine(c, it->Caption(), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    return;
  }
  const int selected = menu_.ShowSelectedItem() ? menu_.ItemIndex() : -1;
  bool pressedLook = false, hotLook = false;
  // The selected item (when ShowSelectedItem) looks pressed unless a press is in progress. The hot
  // item looks pressed while pressed and hot otherwise.
  if (index == selected && !pressedInGrid_) {
    pressedLook = true;
  } else if (index == hotIndex_) {
    pressedLook = pressedInGrid_;
    hotLook = !pressedInGrid_;
  }
  const auto* btn = FindControlDef<TvxDataSkinButtonControl>(sd, "menuitembutton");
  if (!btn) btn = FindControlDef<TvxDataSkinButtonControl>(sd, "resizebutton");
  const TvxBitmap* btnPic = btn ? PictureAt(sd, btn->pictureindex) : nullptr;
  if (pressedLook || hotLook) {
    bool drawn = false;
    if (skinned_ && btn && btnPic) {
      // For the pressed look the down rectangle is used if present, otherwise the active one; if
      // that is empty too, the normal skin rectangle is used.
      TRect src = pressedLook && !btn->downskinrect.IsEmpty() ? btn->downskinrect : btn->activeskinrect;
      if (src.IsEmpty()) src = btn->skinrect;
      TvxBitmap look;
      if (NineSlice(look, *btn, *btnPic, src, w, h)) {
        BitBlt(c.Handle(), r.Left, r.Top, w, h, look.DC(), 0, 0, SRCCOPY);
        drawn = true;
      }
    }
    // The flat look is used when unskinned, when no button definition or picture exists, or when
    // NineSlice refuses.
    if (!drawn) {
      c.Brush().SetStyle(bsSolid);
      c.Brush().SetColor(pressedLook ? TColor(0x00B59385) : TColor(0x00D2BDB6));
      c.FillRect(r);
      c.Brush().SetColor(clNavy);
      c.FrameRect(r);
    }
  }
  TImageList* il = menu_.Images();
  // The index is checked against the list, so a stale ImageIndex draws no image.
  const bool image = il && it->ImageIndex() >= 0 && it->ImageIndex() < il->Count();
  if (image) il->Draw(c, r.Left + 5, r.Top + 5, it->ImageIndex(), true);
  if (!it->Button() || it->Caption().empty()) return;
  // Button row caption.
  int idx = SkinLoaded(sd) ? sd->GetObjectIndex("menuitem") : -1;
  if (idx < 0 && SkinLoaded(sd)) idx = sd->GetObjectIndex("MENUITEM");
  const auto* itemDef = idx >= 0 ? dynamic_cast<const TvxDataSkinMenuItem*>(sd->ObjectList[size_t(idx)].get()) : nullptr;
  if (skinned_ && itemDef && btn) {
    if (menu_.UseSkinFont()) {
      c.Font().SetName(btn->fontname.empty() ? "Tahoma" : btn->fontname);
      c.Font().SetHeight(std::clamp(btn->fontheight, -200, 200));
      c.Font().SetStyle(btn->fontstyle);
    } else {
      c.Font().Assign(menu_.DefaultFont());
    }
    c.Font().SetColor(pressedLook ? btn->downfontcolor : hotLook ? btn->activefontcolor : itemDef->fontcolor);
  } else {
    c.Font().Assign(menu_.DefaultFont());
    c.Font().SetColor(clWindowText);
  }
  // With an image list, the caption starts after the image column.
  TRect tr{r.Left + 5 + (il ? il->Width() + 5 : 0), r.Top, r.Right - 5, r.Bottom};
  TRect calc{0, 0, 0, 0};
  c.ApplyFont();
  // The caption is measured so that one that fits is centred and a longer one is left aligned,
  // keeping its start visible.
  DrawText(c.Handle(), it->Caption(), calc, DT_CALCRECT | DT_SINGLELINE);
  DrawLine(c, it->Caption(), tr, DT_SINGLELINE | DT_VCENTER | (calc.Width() <= tr.Width() ? DT_CENTER : DT_LEFT));
}

void TvxSkinImagesMenuPopupWindow::Paint() {
  const int w = width_, h = height_;
  if (w <= 0 || h <= 0) return;
  TvxBitmap b;
  const TvxSkinData* sd = menu_.SkinData();
  if (skinned_) {
    const TvxDataSkinPopupWindow& d = sd->PopupWindow;
    // The picture's own anchor points are mapped onto the ones Layout computed for the resized
    // window.
    CreateSkinImage2(d.lefttoppoint, d.righttoppoint, d.leftbottompoint, d.rightbottompoint, d.itemsrect, newLT_,
                     newRT_, newLB_, newRB_, newItemsRect_, b, *picture_, picture_->BoundsRect(), w, h, true,
                     d.leftstretch, d.topstretch, d.rightstretch, d.bottomstretch, d.stretcheffect, d.stretchtype);
  } else {
    b.SetSize(w, h);
    TCanvas& bc = b.Canvas();
    bc.Pen().SetColor(clBtnShadow);
    bc.Brush().SetStyle(bsSolid);
    bc.Brush().SetColor(clWindow);
    bc.Rectangle(0, 0, w, h);
  }
  for (int i = 0; i < menu_.ItemCount(); ++i) PaintItem(b.Canvas(), i);
  BitBlt(canvas_.Handle(), 0, 0, w, h, b.DC(), 0, 0, SRCCOPY);
}

// ---- TvxSkinImagesMenu -------------------------------------------------------------

TvxSkinImagesMenu::TvxSkinImagesMenu(TComponent* owner)
    : TComponent(owner), items_(std::make_unique<TCollection>(TCollection::ItemClass<TvxImagesMenuItem>(), this)) {
  defaultFont_.SetName("Tahoma");
  defaultFont_.SetHeight(13);
}

TvxSkinImagesMenu::~TvxSkinImagesMenu() {
  // Marking the menu as destroying stops SkinData from asking the owner form. The popup is
  // detached without ClosePopup, so no events fire; popup_ is cleared first.
  SetState(csDestroying, true);
  if (popup_) {
    TvxSkinImagesMenuPopupWindow* p = popup_;
    popup_ = nullptr;
    p->closing_ = true;
    p->watch_.reset();
    p->filter_.reset();
    p->capture_.reset();
  }
  SetImages(nullptr);
  SetSkinData(nullptr);
  SetSkinHint(nullptr);
}

void TvxSkinImagesMenu::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == skinData_) skinData_ = nullptr;
  if (component == skinHint_) skinHint_ = nullptr;
  if (component == popup_) popup_ = nullptr;
  // An open grid draws without the pictures from now on.
  if (images_.Notification(component, operation) && popup_) popup_->Invalidate();
}

void TvxSkinImagesMenu::SetImages(TImageList* v) { images_.Set(v); }

TvxSkinData* TvxSkinImagesMenu::SkinData() const {
  // The skin data set on the menu wins. Otherwise the owner form is asked through VXM_GETSKINDATA.
  // The result is null when the owner is no form or is being destroyed, and only the set one is
  // returned while the menu itself is being destroyed.
  if (skinData_ || HasState(csDestroying)) return skinData_;
  auto* form = dynamic_cast<TCustomForm*>(Owner());
  if (!form || form->HasState(csDestroying)) return nullptr;
  return reinterpret_cast<TvxSkinData*>(form->Perform(VXM_GETSKINDATA, 0, 0));
}

// Without its own hint component, the menu uses whatever TvxSkinHint::FindActive returns.
TvxSkinHint* TvxSkinImagesMenu::SkinHint() const { return skinHint_ ? skinHint_ : TvxSkinHint::FindActive(); }

void TvxSkinImagesMenu::SetSkinData(TvxSkinData* v) {
  if (skinData_) skinData_->RemoveFreeNotification(this);
  skinData_ = v;
  if (v) v->FreeNotification(this);
}

void TvxSkinImagesMenu::SetSkinHint(TvxSkinHint* v) {
  if (skinHint_) skinHint_->RemoveFreeNotification(this);
  skinHint_ = v;
  if (v) v->FreeNotification(this);
}

void TvxSkinImagesMenu::SetColumnsCount(int v) {
  // Values outside 1 to 50 are ignored, and the previous count stays.
  if (v >= 1 && v <= 50) columnsCount_ = v;
}

TvxImagesMenuItem* TvxSkinImagesMenu::Item(int i) const {
  // Returns null outside the range; SetHotIndex relies on this for -1.
  return i >= 0 && i < items_->Count() ? items_->ItemAs<TvxImagesMenuItem>(i) : nullptr;
}

TvxImagesMenuItem* TvxSkinImagesMenu::AddItem() { return static_cast<TvxImagesMenuItem*>(items_->Add()); }

void TvxSkinImagesMenu::Popup(const TRect& r) {
  const TComponentCall call(this);
  if (!call.Alive()) return;
  // An open popup is closed first, with its close events, and any handler may free the menu.
  if (popup_) ClosePopup(false);
  if (!call.Alive()) return;
  if (auto ev = OnMenuPopup) ev(this);
  if (!call.Alive()) return;
  // Images without image items (or no images) show nothing.
  if (images_ == nullptr || images_->Count() == 0 || ItemCount() == 0) return;
  // Kept so that ClosePopup can tell whether the selection changed.
  oldItemIndex_ = itemIndex_;
  TCustomForm* parent = ReferenceForm(Owner());
  popup_ = new TvxSkinImagesMenuPopupWindow(*this, parent);
  popup_->ShowAt(r);
}

void TvxSkinImagesMenu::ClosePopup(bool execute) {
  TvxSkinImagesMenuPopupWindow* p = popup_;
  // closing_ makes a second close during this one, for example from a capture change, do nothing.
  if (p == nullptr || p->closing_) return;
  const TComponentCall call(this);
  p->closing_ = true;
  if (TvxSkinHint* hint = SkinHint()) hint->HideHintNow();
  if (p->HandleAllocated()) ShowWindow(p->Handle(), SW_HIDE);
  p->watch_.reset();
  p->filter_.reset();
  p->capture_.reset();
  // Cleared before Free, so Notification and re-entrant calls see no open popup.
  popup_ = nullptr;
  p->Free();
  // Event order: CloseNotify and OnMenuClose always fire. The item's OnClick and OnItemClick fire
  // only when executing with a selected item. The change events fire only if itemIndex_ differs
  // from its value at Popup. Any handler may free the menu, hence the checks.
  if (auto ev = CloseNotify) ev(this);
  if (!call.Alive()) return;
  if (auto ev = OnMenuClose) ev(this);
  if (!call.Alive() || !execute) return;
  TvxImagesMenuItem* it = SelectedItem();
  if (it == nullptr) return;
  if (auto ev = it->OnClick) ev(it);
  if (!call.Alive()) return;
  if (auto ev = OnItemClick) ev(this);
  // Example: index 2 at Popup and item 2 picked again fires the click events but no change events.
  if (!call.Alive() || itemIndex_ == oldItemIndex_) return;
  if (auto ev = ChangeNotify) ev(this);
  if (!call.Alive()) return;
  if (auto ev = OnChange) ev(this);
}

}  // namespace vx
