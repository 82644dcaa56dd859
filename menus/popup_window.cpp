// TvxSkinPopupWindow: one popup of a skin menu — its items, size, place in
// the work area, fade-in, painting, scroll zones, mouse tracking and keys.
#include <algorithm>

#include "menus/skin_menu.h"
#include "platform/framework/forms.h"
#include "platform/framework/menus.h"
#include "platform/framework/popups.h"
#include "platform/gfx/imagelist.h"
#include "platform/gfx/text.h"
#include "raster/skin_draw.h"
#include "raster/skin_image.h"
#include "raster/vx_bitmap.h"
#include "skin/vxResStrData.h"
#include "skin/vxSkinData.h"

namespace vx {

namespace {

constexpr int kZone = 10;  // height of a scroll zone
constexpr uintptr_t kScrollTimerId = 1;

// Returns null for missing skin data, an index out of range (such as -1 for no picture), or a null
// or empty bitmap, so callers test a single pointer.
const TvxBitmap* PictureAt(const TvxSkinData* sd, int index) {
  if (sd == nullptr || index < 0 || index >= int(sd->ActivePictures.size())) return nullptr;
  const TvxBitmap* b = sd->ActivePictures[size_t(index)].get();
  return b && !b->Empty() ? b : nullptr;
}

// Font sizes from a skin are bounded, so that a corrupt value cannot ask for
// a huge glyph cache.
int SaneFontHeight(int h) { return std::clamp(h, -200, 200); }

}  // namespace

TvxSkinPopupWindow::TvxSkinPopupWindow(TvxSkinMenu& menu, const TvxDataSkinPopupWindow* def)
    : TCustomControl(&menu), menu_(menu) {
  visible_ = false;
  parentFont_ = false;
  // The popup follows the cursor with its timer and never takes the mouse.
  controlStyle_ &= ~TControlStyle(csCaptureMouse);
  TvxSkinData* sd = menu.SkinData();
  const bool skin = sd && !sd->Empty;
  if (skin && def != nullptr && def->windowpictureindex != -1) {
    // A definition whose picture is missing gives the plain look.
    windowPicture_ = PictureAt(sd, def->windowpictureindex);
    // windowDef_ is set only together with windowPicture_, so a set windowDef_ implies a window
    // picture.
    if (windowPicture_) {
      windowDef_ = def;
      windowMask_ = PictureAt(sd, def->maskpictureindex);
    }
  }
  if (skin) {
    // Every item of the popup uses the first menu item definition found in the skin's object list.
    for (const auto& o : sd->ObjectList) {
      if (auto* m = dynamic_cast<const TvxDataSkinMenuItem*>(o.get())) {
        itemDef_ = m;
        itemPicture_ = PictureAt(sd, m->activepictureindex);
        break;
      }
    }
  }
  // Because the popup never captures the mouse, the track timer polls the cursor every 50 ms; the
  // animation timer steps item animations and gets its interval again in StartAnimationTimer.
  trackTimer_ = new TTimer(this);
  trackTimer_->SetEnabled(false);
  trackTimer_->SetInterval(50);
  trackTimer_->SetOnTimer([this](TObject*) { TrackTick(); });
  animTimer_ = new TTimer(this);
  animTimer_->SetEnabled(false);
  animTimer_->SetInterval(20);
  animTimer_->SetOnTimer([this](TObject*) { AnimationTick(); });
  SetPopupMode(true);
  SetParent(menu.OwnerForm());
}

// The scroll timer is a window timer on the handle, so it can be killed only while the handle
// exists.
TvxSkinPopupWindow::~TvxSkinPopupWindow() {
  if (scrollTimer_ && HandleAllocated()) KillTimer(Handle(), kScrollTimerId);
  items_.clear();
}

TvxSkinData* TvxSkinPopupWindow::SkinData() const { return menu_.SkinData(); }

// Null for any index out of range, including -1, the itemIndex_ value when nothing is selected.
TvxSkinMenuItem* TvxSkinPopupWindow::Items(int i) const {
  return i >= 0 && i < ItemCount() ? items_[size_t(i)].get() : nullptr;
}

int TvxSkinPopupWindow::IndexOfItem(const TvxSkinMenuItem* item) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].get() == item) return int(i);
  return -1;
}

// A borderless popup; WS_EX_TOOLWINDOW keeps it off the taskbar and CS_DROPSHADOW asks the system
// for a shadow.
void TvxSkinPopupWindow::CreateParams(TCreateParams& p) {
  TCustomControl::CreateParams(p);
  p.WinClassName = "TvxSkinPopupWindow";
  p.Style = WS_POPUP;
  p.ExStyle = WS_EX_TOOLWINDOW;
  p.WindowClassStyle = CS_SAVEBITS | CS_DROPSHADOW;
}

// ---- building ----------------------------------------------------------------------

void TvxSkinPopupWindow::PopupAt(const TRect& r, TMenuItem* item, int startIndex, bool submenu, bool up) {
  const TComponentCall call(this);
  if (!call.Alive() || item == nullptr) return;
  std::vector<TMenuItem*> list;
  // Only visible children from startIndex on are listed; a negative startIndex counts as 0.
  for (int i = std::max(0, startIndex); i < item->Count(); ++i)
    if (item->Items(i)->Visible()) list.push_back(item->Items(i));
  TMenu* m = item->GetParentMenu();
  Build(list, m ? m->Images() : nullptr, false);
  Show(r, submenu, up);
}

// startIndex counts across both item lists: with 5 children in item1 and startIndex 7, item1 adds
// none and item2 starts at its child 2.
void TvxSkinPopupWindow::PopupMergedAt(const TRect& r, TMenuItem* item1, TMenuItem* item2, int startIndex,
                                       bool submenu, bool up) {
  const TComponentCall call(this);
  if (!call.Alive()) return;
  std::vector<TMenuItem*> list;
  const int count1 = item1 ? item1->Count() : 0;
  for (int i = std::max(0, startIndex); i < count1; ++i)
    if (item1->Items(i)->Visible()) list.push_back(item1->Items(i));
  if (item2)
    for (int i = std::max(startIndex - count1, 0); i < item2->Count(); ++i)
      if (item2->Items(i)->Visible()) list.push_back(item2->Items(i));
  // Images come from item2's menu when there is an item2.
  TMenuItem* owner = item2 ? item2 : item1;
  TMenu* m = owner ? owner->GetParentMenu() : nullptr;
  Build(list, m ? m->Images() : nullptr, true);
  // Unlike PopupAt, an empty list is built but the window is not shown.
  if (list.empty()) return;
  Show(r, submenu, up);
}

void TvxSkinPopupWindow::Build(const std::vector<TMenuItem*>& list, TImageList* images, bool merged) {
  merged_ = merged;
  // Canvas font.
  if (windowDef_ && itemDef_ && menu_.UseSkinFont()) {
    // The skin font is used only for a skinned window with an item definition and UseSkinFont set;
    // otherwise the menu's default item font is copied.
    itemFont_.SetName(itemDef_->fontname.empty() ? "Tahoma" : itemDef_->fontname);
    itemFont_.SetHeight(SaneFontHeight(itemDef_->fontheight));
    itemFont_.SetStyle(itemDef_->fontstyle);
  } else {
    itemFont_.Assign(menu_.DefaultMenuItemFont());
  }
  TvxSkinData* sd = SkinData();
  if (sd && sd->ResourceStrData()) itemFont_.SetCharset(sd->ResourceStrData()->CharSet());
  images_ = images;
  items_.clear();
  // The previous items are destroyed here and one wrapper is made for each listed item, in order.
  for (TMenuItem* mi : list) items_.push_back(std::make_unique<TvxSkinMenuItem>(*this, mi));

  // Item heights.
  const int defH = menu_.DefaultMenuItemHeight();
  // Skin heights are at least 1 pixel; without an item definition separators are 4 pixels high.
  itemHeight_ = itemDef_ && menu_.UseSkinSize() ? std::max(1, itemDef_->skinrect.Height()) : defH;
  const int sepH = itemDef_ ? std::max(1, itemDef_->dividerrect.Height()) : 4;
  auto heightOf = [&](const TvxSkinMenuItem& it) { return it.IsSeparator() ? sepH : itemHeight_; };

  // Width.
  topIndex_ = 0;
  visibleCount_ = ItemCount();
  scrollMode_ = scrollByMaxItems_ = false;
  // Text is measured on a 1x1 bitmap with the item font; a shortcut adds two spaces and its text
  // to the caption.
  TvxBitmap measure(1, 1);
  TCanvas& mc = measure.Canvas();
  mc.Font().Assign(itemFont_);
  mc.ApplyFont();
  int widest = 0;
  for (const auto& it : items_) {
    TMenuItem* src = it->SourceItem();
    if (!src) continue;
    std::string text = src->Caption();
    if (src->ShortCut() != scNone) text += "  " + ShortCutToText(src->ShortCut());
    TRect tr{0, 0, 0, 0};
    DrawText(mc.Handle(), text, tr, DT_CALCRECT | DT_SINGLELINE);
    widest = std::max(widest, tr.Width());
  }
  // Plain width: widest text + 2, the image column (image width + 5, or 19 without images), 19
  // more, then 10. For 100-pixel text and 16-pixel images: t = 102, column 21, a = 142, w = 152.
  const int t = widest + 2;
  imageColumnWidth_ = images_ ? images_->Width() + 5 : 19;
  const int a = t + imageColumnWidth_ + 19;
  int w = a + 10;
  const int pw = windowPicture_ ? windowPicture_->Width() : 0;
  const int ph = windowPicture_ ? windowPicture_->Height() : 0;
  if (windowDef_) {
    // The item terms are 0 when the skin has no item definition.
    const int textL = itemDef_ ? itemDef_->textrect.Left : 0;
    const int textR = itemDef_ ? itemDef_->skinrect.Width() - itemDef_->textrect.Right : 0;
    // Skinned width: the frame (picture width minus its items span itemsrect.Right -
    // itemsrect.Left), plus the content width a and the item definition's text margins.
    w = pw + a + textL + textR + windowDef_->itemsrect.Left - windowDef_->itemsrect.Right;
  }
  w = std::max(w, 1);

  // Height.
  int s = 0;
  for (const auto& it : items_) s += heightOf(*it);
  // Frame height: picture height minus its items span, or 6 pixels in the plain look (4 when
  // merged).
  const int frameH = windowDef_ ? ph + windowDef_->itemsrect.Top - windowDef_->itemsrect.Bottom : (merged ? 4 : 6);
  int h;
  const int maxItems = menu_.MaxMenuItemsInWindow();
  // An item limit counts every row as itemHeight_, separators included: 10 rows of 20 pixels with
  // a 6-pixel frame give 200 + 20 + 6 = 226.
  if (maxItems > 0 && maxItems < ItemCount()) {
    scrollMode_ = scrollByMaxItems_ = true;
    h = itemHeight_ * maxItems + 2 * kZone + frameH;
  } else {
    h = s + frameH;
  }
  const TRect& wa = menu_.WorkArea();
  // A window taller than the work area is cut to it and scrolls; scrollByMaxItems_ stays false
  // unless the item limit set it, which makes Place pin the window to the work area's top.
  if (wa.Height() > 0 && h > wa.Height()) {
    h = wa.Height();
    scrollMode_ = true;
  }
  h = std::max(h, 1);

  // Geometry for the size.
  if (windowDef_) {
    const TvxDataSkinPopupWindow& d = *windowDef_;
    newLT_ = d.lefttoppoint;
    // Anchors on the right and bottom move by the growth beyond the picture: with pw 100, w 150
    // and righttoppoint.X 90, newRT_.X is 140.
    newRT_ = {w + d.righttoppoint.X - pw, d.righttoppoint.Y};
    newLB_ = {d.leftbottompoint.X, h + d.leftbottompoint.Y - ph};
    newRB_ = {w + d.rightbottompoint.X - pw, h + d.rightbottompoint.Y - ph};
    newItemsRect_ = {d.itemsrect.Left, d.itemsrect.Top, w + d.itemsrect.Right - pw, h + d.itemsrect.Bottom - ph};
  } else {
    newLT_ = newRT_ = newLB_ = newRB_ = {};
    newItemsRect_ = {2, 2, w - 2, h - 2};
  }
  width_ = w;
  height_ = h;
  ArrangeItems();
  // The old region is dropped on every build; a new one is made only from a mask picture.
  region_.reset();
  if (windowMask_ && windowDef_) {
    const TvxDataSkinPopupWindow& d = *windowDef_;
    CreateSkinRegion(region_, d.lefttoppoint, d.righttoppoint, h, w, *windowMask_, newItemsRect_, newRB_, newLB_,
                     newRT_, newLT_, d.itemsrect, d.rightbottompoint, d.leftbottompoint);
  }
}

// Lays items out from topIndex_, leaving a kZone gap top and bottom in scroll mode. The item that
// crosses the bottom still gets a rectangle but is neither counted in visibleCount_ nor marked
// InView.
void TvxSkinPopupWindow::ArrangeItems() {
  const int sepH = itemDef_ ? std::max(1, itemDef_->dividerrect.Height()) : 4;
  int y = newItemsRect_.Top + (scrollMode_ ? kZone : 0);
  const int bottom = newItemsRect_.Bottom - (scrollMode_ ? kZone : 0);
  visibleCount_ = 0;
  // Keeps topIndex_ in range after the list shrinks; with no items it becomes 0.
  topIndex_ = std::clamp(topIndex_, 0, std::max(0, ItemCount() - 1));
  for (int i = topIndex_; i < ItemCount(); ++i) {
    TvxSkinMenuItem& it = *items_[size_t(i)];
    const int ih = it.IsSeparator() ? sepH : itemHeight_;
    it.ItemRect = {newItemsRect_.Left, y, newItemsRect_.Right, y + ih};
    y += ih;
    if (y > bottom) break;
    it.InView = true;
    ++visibleCount_;
  }
  if (!scrollMode_) return;
  // Only in scroll mode are the items outside the run from topIndex_ to topIndex_ + visibleCount_
  // marked out of view.
  for (int i = 0; i < ItemCount(); ++i) {
    TvxSkinMenuItem& it = *items_[size_t(i)];
    if (i >= topIndex_ && i < topIndex_ + visibleCount_) continue;
    it.InView = false;
    // An item scrolled away forgets its hover look.
    if (it.Morph.Step() != 0) {
      it.Hot = false;
      it.SubmenuOpen = false;
      it.Morph.Set(false);
    }
  }
}

// ---- placement and showing ---------------------------------------------------------

TPoint TvxSkinPopupWindow::Place(const TRect& r, int w, int h, const TRect& wa, bool submenu, bool up,
                                 bool tallerThanScreen, int itemsTop) {
  // Vertical: a submenu aligns its first item with r.Top by subtracting itemsTop; a menu opens
  // below r, or above it when up, then tries the other side, and otherwise is pinned to a
  // work-area edge, which sets clamped.
  const int mid = wa.Top + wa.Height() / 2;
  int y = 0;
  bool clamped = false;
  if (tallerThanScreen) {
    y = wa.Top;
  } else if (submenu) {
    // A submenu that does not fit downward is pinned to the bottom when r is in the upper half;
    // otherwise it ends level with r.Bottom, but never above the work area's top.
    if (r.Top - itemsTop + h <= wa.Bottom) y = r.Top - itemsTop;
    else if (r.Top < mid) y = wa.Bottom - h;
    else y = std::max(r.Bottom + itemsTop - h, wa.Top);
  } else if (up) {
    if (r.Top - h >= wa.Top) {
      y = r.Top - h;
    } else if (r.Top >= mid) {
      y = wa.Top;
      clamped = true;
    } else if (r.Bottom + h <= wa.Bottom) {
      y = r.Bottom;
    } else {
      y = wa.Bottom - h;
      clamped = true;
    }
  } else {
    // Example: work area 0..1080, r from 1000 to 1020, h 300: below gives 1320 > 1080, r.Top is
    // not above mid 540, and 1000 - 300 = 700 fits, so y = 700, unclamped.
    if (r.Bottom + h <= wa.Bottom) {
      y = r.Bottom;
    } else if (r.Top < mid) {
      y = wa.Bottom - h;
      clamped = true;
    } else if (r.Top - h >= wa.Top) {
      y = r.Top - h;
    } else {
      y = wa.Top;
      clamped = true;
    }
  }
  int x;
  // Submenus, over-tall and pinned windows go beside r, to the right or else to the left, so they
  // do not cover it; others keep r.Left, shifted back inside the work area.
  if (submenu || tallerThanScreen || clamped) {
    if (r.Right + w + 1 <= wa.Right) {
      x = r.Right + 1;
    } else {
      // Left of the rectangle, but never beyond the work area.
      x = std::max(r.Left - w - 1, wa.Left);
    }
  } else {
    x = r.Left;
    if (x + w > wa.Right) x = wa.Right - w;
    else if (x < wa.Left) x = wa.Left;
  }
  return {x, y};
}

void TvxSkinPopupWindow::Show(const TRect& r, bool submenu, bool up) {
  const TComponentCall call(this);
  // The over-tall case is scroll mode caused by the work area, not by the item limit.
  const TPoint p = Place(r, width_, height_, menu_.WorkArea(), submenu, up, scrollMode_ && !scrollByMaxItems_,
                         newItemsRect_.Top);
  left_ = p.X;
  top_ = p.Y;
  HandleNeeded();
  if (!HandleAllocated()) return;
  const HWND h = handle_;
  SetWindowPos(h, nullptr, p.X, p.Y, width_, height_, SWP_NOZORDER | SWP_NOACTIVATE);
  // region_ is reset in Build and set only from a mask picture.
  SetWindowRgn(h, region_, false);
  // Only the first popup of a menu fades in; submenus show at once.
  const TPopupAlpha alpha{menu_.AlphaBlend(), menu_.AlphaBlendAnimation() && menu_.FirstShow() && !submenu,
                          menu_.AlphaBlendValue()};
  SetPopupAlpha(h, alpha);
  visible_ = true;
  SetWindowPos(h, HWND_TOPMOST, p.X, p.Y, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
  // The fade step is a fifteenth of the target alpha, at least 1: an alpha of 255 gives 17.
  if (alpha.Fades()) {
    // Messages keep flowing while the popup fades in; the menu may close
    // meanwhile (the fade ends with the window).
    FadeInPopup(h, alpha.Value, {std::max(1, alpha.Value / 15)}, [&call] { return call.Alive(); });
    // The window may be gone after the fade, so nothing below runs then.
    if (!call.Alive() || !IsWindow(h)) return;
  }
  // Recording the cursor now keeps the first track tick from treating the current position as
  // movement.
  GetCursorPos(&lastPos_);
  trackTimer_->SetEnabled(true);
  itemIndex_ = -1;
  // The first selectable item starts selected as if chosen by keyboard; itemIndex_ stays -1 when
  // no item is selectable.
  for (int i = 0; i < ItemCount(); ++i) {
    if (!items_[size_t(i)]->Selectable()) continue;
    itemIndex_ = i;
    items_[size_t(i)]->KeyboardSelected = true;
    items_[size_t(i)]->Enter(true);
    break;
  }
}

// ---- painting ----------------------------------------------------------------------

void TvxSkinPopupWindow::BuildFrame(TvxBitmap& out, bool drawClient) {
  // A skinned frame stretches the window picture to the size and draws the client area only when
  // asked; the plain frame fills the window, shades the image column and draws a shadow border
  // with a window-colored line inside it.
  const int w = width_, h = height_;
  if (windowDef_ && windowPicture_) {
    const TvxDataSkinPopupWindow& d = *windowDef_;
    CreateSkinImage2(d.lefttoppoint, d.righttoppoint, d.leftbottompoint, d.rightbottompoint, d.itemsrect, newLT_,
                     newRT_, newLB_, newRB_, newItemsRect_, out, *windowPicture_, windowPicture_->BoundsRect(), w, h,
                     drawClient, d.leftstretch, d.topstretch, d.rightstretch, d.bottomstretch, d.stretcheffect,
                     d.stretchtype);
    return;
  }
  out.SetSize(w, h);
  TCanvas& c = out.Canvas();
  c.Brush().SetStyle(bsSolid);
  c.Brush().SetColor(clWindow);
  c.FillRect({0, 0, w, h});
  c.Brush().SetColor(clBtnFace);
  c.FillRect({0, 0, std::min(w, imageColumnWidth_ + 2), h});
  c.Brush().SetColor(clBtnShadow);
  c.FrameRect({0, 0, w, h});
  c.Brush().SetColor(clWindow);
  c.FrameRect({1, 1, w - 1, h - 1});
}

// Scroll mode draws the frame's client part too, so the space around the items is filled.
// itemsBackground_ is rebuilt on each paint, only for inactive-transparent items; the zone fill
// copies from it.
void TvxSkinPopupWindow::PaintTo(TvxBitmap& target) {
  BuildFrame(target, scrollMode_);
  itemsBackground_.reset();
  if (windowDef_ && itemDef_ && itemDef_->inactivetransparent) {
    itemsBackground_ = std::make_unique<TvxBitmap>();
    BuildFrame(*itemsBackground_, true);
  }
  TCanvas& c = target.Canvas();
  for (int i = topIndex_; i < topIndex_ + visibleCount_ && i < ItemCount(); ++i)
    if (items_[size_t(i)]->InView) items_[size_t(i)]->Draw(c);
  if (scrollMode_) {
    PaintScrollZone(target, true);
    PaintScrollZone(target, false);
  }
}

void TvxSkinPopupWindow::PaintScrollZone(TvxBitmap& target, bool top) {
  TCanvas& c = target.Canvas();
  TRect zone;
  TColor arrow;
  // scrollState_ 1 means scrolling up from the top zone, 2 scrolling down from the bottom zone,
  // and 0 no scrolling.
  const bool active = scrollState_ == (top ? 1 : 2);
  if (windowDef_) {
    zone = top ? TRect{newItemsRect_.Left, newItemsRect_.Top, newItemsRect_.Right, newItemsRect_.Top + kZone}
               : TRect{newItemsRect_.Left, newItemsRect_.Bottom - kZone, newItemsRect_.Right, newItemsRect_.Bottom};
    arrow = active ? windowDef_->scrollmarkeractivecolor : windowDef_->scrollmarkercolor;
  } else {
    zone = top ? TRect{3, 3, width_ - 3, 3 + kZone} : TRect{3, height_ - kZone, width_ - 3, height_ - 3};
    arrow = active ? clBtnText : clBtnShadow;
  }
  // The zone, and below the last item the gap down to the bottom zone, get
  // the item background.
  auto fill = [&](const TRect& r) {
    if (r.IsEmpty()) return;
    TvxSkinData* sd = SkinData();
    const TvxDataSkinMenuItem* bg = nullptr;
    if (windowDef_ && sd) {
      // The zone background is the skin object named menuitem, looked up in lower case and then
      // upper case; it may differ from itemDef_.
      int i = sd->GetObjectIndex("menuitem");
      if (i < 0) i = sd->GetObjectIndex("MENUITEM");
      if (i >= 0) bg = dynamic_cast<const TvxDataSkinMenuItem*>(sd->ObjectList[size_t(i)].get());
    }
    const TvxBitmap* pic = bg ? (bg == itemDef_ ? itemPicture_ : PictureAt(sd, bg->activepictureindex)) : nullptr;
    // Fill order: copy from the transparent background, else tile a strip cut from the item
    // picture, else use the plain window color.
    if (bg && bg->inactivetransparent && itemsBackground_) {
      BitBlt(target.DC(), r.Left, r.Top, r.Width(), r.Height(), itemsBackground_->DC(), r.Left, r.Top, SRCCOPY);
    } else if (bg && pic && !bg->skinrect.IsEmpty()) {
      TvxBitmap strip;
      CreateHSkinImage(bg->itemleftoffset, bg->itemrightoffset, strip, bg->inactivestretcheffect, r.Width(),
                       bg->skinrect, *pic);
      // The strip is repeated downward and the last copy is cut to the zone; an empty strip draws
      // nothing.
      for (int y = r.Top; y < r.Bottom && strip.Height() > 0; y += strip.Height())
        BitBlt(target.DC(), r.Left, y, r.Width(), std::min(strip.Height(), r.Bottom - y), strip.DC(), 0, 0, SRCCOPY);
    } else {
      c.Brush().SetStyle(bsSolid);
      c.Brush().SetColor(clWindow);
      c.FillRect(r);
    }
  };
  fill(zone);
  // Only the bottom zone fills the gap left when the visible items do not reach it.
  if (!top && visibleCount_ > 0) {
    const TvxSkinMenuItem* last = Items(topIndex_ + visibleCount_ - 1);
    if (last && last->ItemRect.Bottom < zone.Top)
      fill({zone.Left, last->ItemRect.Bottom, zone.Right, zone.Top});
  }
  DrawArrowImage(c, zone, arrow, top ? 3 : 4);
}

// The whole window is composed in a bitmap and copied in one blit.
void TvxSkinPopupWindow::Paint() {
  if (width_ <= 0 || height_ <= 0) return;
  TvxBitmap b;
  PaintTo(b);
  BitBlt(canvas_.Handle(), 0, 0, b.Width(), b.Height(), b.DC(), 0, 0, SRCCOPY);
}

// Draws one item straight to the window's DC, and only when the item is in view and the window is
// shown.
void TvxSkinPopupWindow::RedrawItem(TvxSkinMenuItem* item) {
  if (item == nullptr || !item->InView || !HandleAllocated() || !IsWindowVisible(handle_)) return;
  HDC dc = GetDC(handle_);
  if (!dc) return;
  {
    TCanvas c(dc);
    item->Draw(c);
  }
  ReleaseDC(handle_, dc);
}

// Repaints the whole window from a fresh bitmap, so a zone's active look changes at once without
// waiting for WM_PAINT.
void TvxSkinPopupWindow::RedrawScrollZones() {
  if (!HandleAllocated()) return;
  TvxBitmap b;
  PaintTo(b);
  HDC dc = GetDC(handle_);
  if (!dc) return;
  BitBlt(dc, 0, 0, b.Width(), b.Height(), b.DC(), 0, 0, SRCCOPY);
  ReleaseDC(handle_, dc);
}

// ---- scrolling ---------------------------------------------------------------------

void TvxSkinPopupWindow::ScrollDown(bool wrap) {
  // Moves down one item while the last item is hidden; wrap returns the view to the top.
  if (topIndex_ + visibleCount_ - 1 < ItemCount() - 1) {
    ++topIndex_;
  } else if (wrap) {
    topIndex_ = 0;
  } else {
    return;
  }
  ArrangeItems();
  Invalidate();
}

void TvxSkinPopupWindow::ScrollUp(bool wrap) {
  if (topIndex_ > 0) {
    --topIndex_;
  } else if (wrap) {
    // The last page: as many items from the end as fit between the zones.
    const int sepH = itemDef_ ? std::max(1, itemDef_->dividerrect.Height()) : 4;
    // Example: an items rect from 2 to 228 leaves (228 - 10) - (2 + 10) = 206 pixels; ten 20-pixel
    // items use 200, so k = 10 and topIndex_ = count - 10. At least one item is kept.
    const int room = (newItemsRect_.Bottom - kZone) - (newItemsRect_.Top + kZone);
    int used = 0, k = 0;
    for (int i = ItemCount() - 1; i >= 0; --i) {
      const int ih = items_[size_t(i)]->IsSeparator() ? sepH : itemHeight_;
      if (used + ih > room) break;
      used += ih;
      ++k;
    }
    topIndex_ = std::max(0, ItemCount() - std::max(k, 1));
  } else {
    return;
  }
  ArrangeItems();
  Invalidate();
}

// Does nothing when not scrolling; otherwise it kills the timer and repaints the zones in their
// idle look.
void TvxSkinPopupWindow::StopScrolling() {
  if (scrollState_ == 0) return;
  scrollState_ = 0;
  if (scrollTimer_ && HandleAllocated()) KillTimer(handle_, kScrollTimerId);
  scrollTimer_ = false;
  RedrawScrollZones();
}

// Runs every 100 ms and stops itself once the view cannot move further in its direction.
void TvxSkinPopupWindow::OnScrollTimer() {
  if (scrollState_ == 1 && topIndex_ > 0) {
    ScrollUp(false);
  } else if (scrollState_ == 2 && topIndex_ + visibleCount_ - 1 < ItemCount() - 1) {
    ScrollDown(false);
  } else {
    StopScrolling();
  }
}

// ---- mouse -------------------------------------------------------------------------

int TvxSkinPopupWindow::ItemAtPos(int x, int y) const {
  // Only items in view can be hit; the first rectangle that contains the point wins.
  for (int i = 0; i < ItemCount(); ++i) {
    const TvxSkinMenuItem& it = *items_[size_t(i)];
    if (it.InView && it.ItemRect.Contains(TPoint{x, y})) return i;
  }
  return -1;
}

void TvxSkinPopupWindow::HoverAt(int x, int y) {
  const TComponentCall call(this);
  if (!call.Alive()) return;
  // Entering a zone starts scrolling only when there is room to scroll that way; leaving both
  // zones stops it.
  if (scrollMode_) {
    const bool inTop = y >= newItemsRect_.Top && y < newItemsRect_.Top + kZone && x >= newItemsRect_.Left &&
                       x < newItemsRect_.Right;
    const bool inBottom = y >= newItemsRect_.Bottom - kZone && y < newItemsRect_.Bottom &&
                          x >= newItemsRect_.Left && x < newItemsRect_.Right;
    const int level = menu_.LevelOf(this);
    if (inTop && scrollState_ == 0 && topIndex_ > 0) {
      scrollState_ = 1;
    } else if (inBottom && scrollState_ == 0 && topIndex_ + visibleCount_ - 1 < ItemCount() - 1) {
      scrollState_ = 2;
    } else if (!inTop && !inBottom && scrollState_ != 0) {
      StopScrolling();
    }
    // The timer starts once per scroll; deeper submenus are closed first, and that can free this
    // window.
    if ((inTop || inBottom) && scrollState_ != 0 && !scrollTimer_) {
      RedrawScrollZones();
      if (level >= 0) menu_.CloseFrom(level + 1);
      if (!call.Alive()) return;
      SetTimer(handle_, kScrollTimerId, 100);
      scrollTimer_ = true;
    }
  }
  const int i = ItemAtPos(x, y);
  if (i < 0) return;
  TvxSkinMenuItem* it = items_[size_t(i)].get();
  // Hovering the keyboard-selected item only clears its keyboard flag; an item with children is
  // entered again without that flag.
  if (i == itemIndex_) {
    if (it->KeyboardSelected) {
      it->KeyboardSelected = false;
      if (it->HasChildren()) it->Enter(false);
    }
    return;
  }
  TvxSkinMenuItem* old = Items(itemIndex_);
  itemIndex_ = i;
  // Leave can run outside code, so the window and the new item are checked before the new item is
  // entered.
  if (old && old->Selectable()) old->Leave();
  if (!call.Alive() || IndexOfItem(it) < 0) return;
  if (it->Selectable()) it->Enter(false);
}

void TvxSkinPopupWindow::TrackTick() {
  const TComponentCall call(this);
  if (!call.Alive() || !HandleAllocated() || !IsWindowVisible(handle_)) return;
  TPoint p;
  // Acts only when the cursor has moved since the last tick, so the 50 ms poll and WM_MOUSEMOVE do
  // not repeat a hover.
  if (!GetCursorPos(&p) || p == lastPos_) return;
  lastPos_ = p;
  // Coordinates are taken relative to the window rectangle; a cursor outside the window stops any
  // scrolling.
  if (WindowFromPoint(p) == handle_) {
    TRect wr;
    GetWindowRect(handle_, &wr);
    HoverAt(p.X - wr.Left, p.Y - wr.Top);
  } else if (scrollMode_) {
    StopScrolling();
  }
}

void TvxSkinPopupWindow::MouseUpAt(int x, int y) {
  const TComponentCall call(this);
  // Hovering first makes the selection match the release point; a click needs the release on that
  // same item, and separators never click.
  HoverAt(x, y);
  if (!call.Alive()) return;
  TvxSkinMenuItem* it = Items(itemIndex_);
  if (it && ItemAtPos(x, y) == itemIndex_ && !it->IsSeparator()) it->Click();
}

void TvxSkinPopupWindow::StartAnimationTimer() {
  if (!animTimer_->Enabled()) {
    int interval = 20;
    // A non-morphing item definition may set its own interval, bounded to 1..10000 ms; a timer
    // that is already running keeps its interval.
    if (itemDef_ && !itemDef_->morphing && itemDef_->animateinterval > 0) interval = itemDef_->animateinterval;
    animTimer_->SetInterval(UINT(std::clamp(interval, 1, 10000)));
    animTimer_->SetEnabled(true);
  }
}

void TvxSkinPopupWindow::AnimationTick() {
  const TComponentCall call(this);
  bool more = false;
  // The timer stops once no item in view reports more steps; the loop ends early if a step freed
  // the window.
  for (int i = 0; i < ItemCount() && call.Alive(); ++i) {
    TvxSkinMenuItem* it = items_[size_t(i)].get();
    if (!it->InView) continue;
    if (it->AnimationStep()) more = true;
  }
  if (call.Alive() && !more) animTimer_->SetEnabled(false);
}

void TvxSkinPopupWindow::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_MOUSEACTIVATE:
      // Clicks do not activate the popup, so focus stays where it was.
      m.Result = MA_NOACTIVATE;
      return;
    case WM_ERASEBKGND:
      m.Result = 1;  // the whole window is painted at once
      return;
    case WM_TIMER:
      if (m.WParam == kScrollTimerId) {
        OnScrollTimer();
        return;
      }
      break;
    case WM_MOUSEMOVE:
      TrackTick();
      return;
    case WM_LBUTTONUP: {
      const TPoint p = LParamToPoint(m.LParam);
      // Saving the click point as the last position keeps the next tick from hovering that point
      // again.
      lastPos_ = ClientToScreen(p);
      MouseUpAt(p.X, p.Y);
      return;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONUP:
      return;  // presses do nothing
    default:
      break;
  }
  TCustomControl::WndProc(m);
}

// ---- keys --------------------------------------------------------------------------

void TvxSkinPopupWindow::SelectNext() {
  const TComponentCall call(this);
  const int n = ItemCount();
  if (n == 0) return;
  // From the last visible row, the view scrolls down first, wrapping to the top at the end.
  if (scrollMode_ && scrollState_ == 0 && itemIndex_ >= 0 && itemIndex_ == topIndex_ + visibleCount_ - 1)
    ScrollDown(true);
  int start = itemIndex_ < 0 ? 0 : itemIndex_ + 1;
  // Past the last item the search wraps to the first; if that item is above the view, the view
  // jumps to the top.
  if (start > n - 1) start = 0;
  if (scrollMode_ && start < topIndex_) {
    topIndex_ = 0;
    ArrangeItems();
    Invalidate();
  }
  int found = -1;
  for (int i = start; i < n; ++i) {
    // The view scrolls down until the checked item is shown, unless mouse scrolling is running.
    while (scrollMode_ && scrollState_ == 0 && i >= topIndex_ + visibleCount_ && visibleCount_ > 0 &&
           topIndex_ + visibleCount_ - 1 < n - 1)
      ScrollDown(true);
    if (items_[size_t(i)]->Selectable()) {
      found = i;
      break;
    }
  }
  if (found < 0 || found == itemIndex_) return;
  TvxSkinMenuItem* old = Items(itemIndex_);
  TvxSkinMenuItem* now = items_[size_t(found)].get();
  itemIndex_ = found;
  // The new item is entered before the old one leaves, and the old one leaves only if it is still
  // listed after that outside code.
  now->KeyboardSelected = true;
  now->Enter(true);
  if (!call.Alive()) return;
  if (old && IndexOfItem(old) >= 0) old->Leave();
}

void TvxSkinPopupWindow::SelectPrev() {
  const TComponentCall call(this);
  const int n = ItemCount();
  if (n == 0) return;
  // From the top visible row, the view scrolls up first, wrapping to the last page.
  if (scrollMode_ && scrollState_ == 0 && itemIndex_ >= 0 && itemIndex_ == topIndex_) ScrollUp(true);
  // With nothing or the first item selected, the search starts at the last item; that start may
  // lie below the view, which then scrolls down to it.
  int start = itemIndex_ <= 0 ? n - 1 : itemIndex_ - 1;
  while (scrollMode_ && start >= topIndex_ + visibleCount_ && visibleCount_ > 0 &&
         topIndex_ + visibleCount_ - 1 < n - 1)
    ScrollDown(false);
  int found = -1;
  // Each checked item above the view scrolls it up one row, unless mouse scrolling is running.
  for (int i = start; i >= 0; --i) {
    while (scrollMode_ && scrollState_ == 0 && i < topIndex_) ScrollUp(false);
    if (items_[size_t(i)]->Selectable()) {
      found = i;
      break;
    }
  }
  if (found < 0 || found == itemIndex_) return;
  TvxSkinMenuItem* old = Items(itemIndex_);
  TvxSkinMenuItem* now = items_[size_t(found)].get();
  itemIndex_ = found;
  now->KeyboardSelected = true;
  now->Enter(true);
  if (!call.Alive()) return;
  if (old && IndexOfItem(old) >= 0) old->Leave();
}

void TvxSkinPopupWindow::ProcessKey(WORD key) {
  const TComponentCall call(this);
  if (!call.Alive() || !HandleAllocated() || !IsWindowVisible(handle_)) return;
  // Accelerators first.
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
    for (int i = 0; i < ItemCount(); ++i) {
      TvxSkinMenuItem* it = items_[size_t(i)].get();
      TMenuItem* src = it->SourceItem();
      // Letters and digits select and click the first selectable item whose caption matches under
      // IsAccel; the old item leaves after the new one enters, and each step checks that the
      // window and the item remain.
      if (!src || !it->Selectable() || !IsAccel(char32_t(key), src->Caption())) continue;
      TvxSkinMenuItem* old = Items(itemIndex_);
      it->Enter(false);
      if (!call.Alive() || IndexOfItem(it) < 0) return;
      itemIndex_ = i;
      if (old && old != it && IndexOfItem(old) >= 0) old->Leave();
      if (!call.Alive() || IndexOfItem(it) < 0) return;
      it->Click();
      return;
    }
  }
  const int level = menu_.LevelOf(this);
  switch (key) {
    case VK_RETURN:
      if (TvxSkinMenuItem* it = Items(itemIndex_)) it->Click();
      break;
    case VK_ESCAPE:
    case VK_LEFT:
      // Left does nothing in the first popup; Escape and Left close this popup and all deeper
      // ones, or close from level 0 when this popup's level is -1.
      if (key == VK_LEFT && menu_.PopupCount() <= 1) break;
      menu_.CloseFrom(std::max(level, 0));
      break;
    case VK_RIGHT:
      // Right clicks the selected item only when that item has children.
      if (TvxSkinMenuItem* it = Items(itemIndex_); it && it->HasChildren()) it->Click();
      break;
    case VK_DOWN:
      SelectNext();
      break;
    case VK_UP:
      SelectPrev();
      break;
    default:
      break;
  }
}

}  // namespace vx
