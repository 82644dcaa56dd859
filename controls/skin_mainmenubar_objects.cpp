// The objects of the main menu bar: the common hover and morph behaviour, the
// child caption buttons of a maximized MDI child and the menu items with
// their three looks (plain, skinned, tool-bar) and their submenus.
#include <algorithm>

#include "controls/skin_mainmenubar.h"
#include "form/velmora.h"
#include "menus/skin_menu.h"
#include "platform/framework/forms.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/text.h"
#include "platform/win/window.h"
#include "raster/effect_bmp.h"
#include "raster/skin_draw.h"
#include "raster/skin_image.h"
#include "raster/vx_bitmap.h"
#include "skin/vxSkinControls.h"
#include "skin/vxSkinControlsButtons.h"
#include "skin/vxSkinData.h"
#include "skin/vxSkinObjects.h"

namespace vx {

namespace {

// The object is still one of the bar's (a handler may have rebuilt them).
bool StillThere(const TvxSkinMainMenuBar& bar, const TvxMenuBarObject* o) {
  // A linear scan by pointer identity over every object, child buttons included; callers run it
  // after user handlers or menu calls, which may have rebuilt the objects and freed this one.
  for (int i = 0; i < bar.ObjectCount(); ++i)
    if (bar.Objects(i) == o) return true;
  return false;
}

// The bar's image under r, the start of every item face.
void CopyBarImage(TvxBitmap& out, const TvxBitmap& bar, const TRect& r) {
  // The face is filled with clBtnFace first, so with an empty bar image the item starts from the
  // button face; otherwise the bar's pixels under r, from r.Left and r.Top, cover the whole face.
  FillSolidRect(out.DC(), out.BoundsRect(), clBtnFace);
  if (!bar.Empty()) BitBlt(out.DC(), 0, 0, out.Width(), out.Height(), bar.DC(), r.Left, r.Top, SRCCOPY);
}

}  // namespace

// ---- TvxMenuBarObject ------------------------------------------------------------------

bool TvxMenuBarObject::Morphs() const {
  // All three conditions are checked at each call, so loading a skin without effects or turning on
  // the transparent tool-bar look stops morphing without touching the object's own morphing flag.
  return morphing && Parent.Skin() && Parent.EffectsOn() &&
         !(Parent.ToolBarMode() && Parent.ToolBarModeItemTransparent());
}

bool TvxMenuBarObject::NeedsMorphStep() const {
  // A pressed object with a down picture shows that picture, not a blend, so it needs no steps;
  // otherwise steps are needed until the blend has settled at the end that matches Highlighted.
  return (!Pressed || downrect.IsEmpty()) && !Blend.Settled(Highlighted);
}

void TvxMenuBarObject::Repaint() { Parent.RepaintObject(this); }

void TvxMenuBarObject::StartMorphOrRepaint() {
  // Without morphing the change shows at once through a repaint; with it the bar's morph timer
  // moves the blend and repaints over several ticks.
  if (Morphs()) {
    Parent.StartMorphTimer();
  } else {
    Repaint();
  }
}

void TvxMenuBarObject::MouseEnter() {
  // Hover sets MouseInside and Highlighted together; keyboard highlighting elsewhere may set
  // Highlighted alone.
  MouseInside = Highlighted = true;
  StartMorphOrRepaint();
}

void TvxMenuBarObject::MouseLeave() {
  MouseInside = Highlighted = false;
  StartMorphOrRepaint();
}

// ---- child caption buttons -------------------------------------------------------------

TvxSkinMainMenuBarButton::TvxSkinMainMenuBarButton(TvxSkinMainMenuBar& parent, const std::string& name,
                                                   int command)
    : TvxMenuBarObject(parent), Command(command) {
  IDName = name;
}

void TvxSkinMainMenuBarButton::Paint(TvxBitmap& bar) {
  // The cases are tried in order: down picture while pressed with the pointer inside, then a morph
  // between the normal and active pictures, then the active picture, then the normal one.
  const TRect& r = ObjectRect;
  if (r.IsEmpty()) return;
  if (HasDefinition && Picture) {
    if (Pressed && MouseInside && !downrect.IsEmpty()) {
      CopyPictureRect(bar, r.Left, r.Top, Picture, downrect);
    } else if (Morphs() && !Blend.Settled(Highlighted) && !activeskinrect.IsEmpty()) {
      TvxBitmap a, b;
      PicturePiece(a, Picture, skinrect);
      PicturePiece(b, Picture, activeskinrect);
      // Normal and active pieces of different sizes cannot be blended, so the normal picture is
      // drawn unblended instead.
      if (a.Empty() || a.Width() != b.Width() || a.Height() != b.Height()) {
        CopyPictureRect(bar, r.Left, r.Top, Picture, skinrect);
        return;
      }
      TvxEffectBmp ea(a), eb(b);
      ea.MorphByKind(morphkind, eb, BlendPos());
      ea.Draw(bar.DC(), r.Left, r.Top);
    } else if (Highlighted && !activeskinrect.IsEmpty()) {
      CopyPictureRect(bar, r.Left, r.Top, Picture, activeskinrect);
    } else {
      CopyPictureRect(bar, r.Left, r.Top, Picture, skinrect);
    }
    return;
  }
  // Without a skin definition the button is drawn plainly: a framed fill while hovered (darker
  // while pressed) and a glyph.
  TCanvas& c = bar.Canvas();
  c.Brush().SetStyle(bsSolid);
  if (MouseInside) {
    FillFramed(c, r, Pressed ? kPlainDownFill : kPlainHotFill, kPlainFrame);
  } else {
    c.Brush().SetColor(clBtnFace);
    c.FillRect(r);
  }
  // The glyph is placed around the centre; for a 16 by 16 button it starts at 3, 4 inside the
  // rectangle, and one pixel further right and down while pressed with the pointer inside.
  int x = r.Width() / 2 - 5, y = r.Height() / 2 - 4;
  if (Pressed && MouseInside) {
    ++x;
    ++y;
  }
  x += r.Left;
  y += r.Top;
  const TColor color = Enabled ? clBtnText : clBtnShadow;
  // bcSysMenu and any other command value fall to the default and get the system menu glyph.
  switch (Command) {
    case bcClose: DrawCloseGlyph(c, x, y, color); break;
    case bcRestore: DrawRestoreGlyph(c, x, y, color); break;
    case bcMinimize: DrawMinimizeGlyph(c, x, y, color); break;
    default: DrawSysMenuGlyph(c, x, y, color); break;
  }
}

void TvxSkinMainMenuBarButton::MouseEnter() {
  // While its system menu is open the pressed button only records the hover; no repaint or morph
  // is started.
  if (Pressed && Command == bcSysMenu) {
    MouseInside = Highlighted = true;
  } else if (Pressed && Morphs()) {
    MouseInside = Highlighted = true;
    Repaint();
  } else {
    TvxMenuBarObject::MouseEnter();
  }
}

void TvxSkinMainMenuBarButton::MouseLeave() {
  if (Pressed && Command == bcSysMenu) {
    MouseInside = Highlighted = false;
    // The blend is set to the highlighted end while the system menu stays open, so the release
    // later starts from there.
    if (Morphs()) Blend.Set(true);
  } else if (Pressed && Morphs()) {
    MouseInside = Highlighted = false;
    Repaint();
  } else {
    TvxMenuBarObject::MouseLeave();
  }
}

void TvxSkinMainMenuBarButton::MouseDown(int, int, TMouseBtn button) {
  // Repeated presses on a button that is already pressed are ignored.
  if (!Enabled || button != mbLeft || Pressed) return;
  Pressed = true;
  if (Morphs() && !downrect.IsEmpty()) Blend.Set(true);
  Repaint();
  // The system menu opens on the press; the other commands run on the release.
  if (Command == bcSysMenu) Execute();
}

void TvxSkinMainMenuBarButton::MouseUp(int, int, TMouseBtn button) {
  // The system menu button stays pressed after the release; it is released when the menu reports
  // that it closed.
  if (!Enabled || button != mbLeft || Command == bcSysMenu) return;
  Pressed = false;
  Repaint();
  if (Morphs()) StartMorphOrRepaint();
  // Highlighted is cleared when the pointer leaves, so releasing outside the button cancels the
  // command.
  if (Highlighted) Execute();
}

void TvxSkinMainMenuBarButton::DblClick() {
  // A double click on the system menu button closes the menu, tells the form component and closes
  // the maximized child.
  if (Command != bcSysMenu) return;
  TvxVelmora* v = Parent.Velmora();
  if (v == nullptr) return;
  // Each call below may free the bar; call.Alive() is checked before the bar is used again.
  const TComponentCall call(&Parent);
  if (TvxSkinMenu* engine = v->SkinMenu()) engine->CloseMenu();
  if (!call.Alive() || !Parent.Velmora()) return;
  Parent.Velmora()->SkinMenuClosed();
  if (!call.Alive()) return;
  if (TCustomForm* child = Parent.MaximizedChild()) child->Close();
}

void TvxSkinMainMenuBarButton::Execute() {
  // Without a form component the buttons do nothing.
  if (Parent.Velmora() == nullptr) return;
  TCustomForm* child = Parent.MaximizedChild();
  // A child without its own form component gets no command.
  TvxVelmora* cv = child ? FindVelmora(child) : nullptr;
  if (cv == nullptr) return;
  switch (Command) {
    case bcClose: child->Close(); return;
    case bcRestore:
      // Restore and minimize go to the child window as system commands and need its handle; close
      // goes through the form's Close.
      if (child->HandleAllocated()) SendMessage(child->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
      return;
    case bcMinimize:
      if (child->HandleAllocated()) SendMessage(child->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
      return;
    default: break;
  }
  // The child's system menu below the button, with the bar as its opener.
  TvxVelmora* v = Parent.Velmora();
  if (v == nullptr) return;
  Parent.Invalidate();
  const TRect r = Parent.ScreenRect(ObjectRect);
  const TComponentCall call(&Parent);
  // The system menu items come from the child's form component, and the menu loop starts before
  // the bar's survival is checked.
  TMenuItem* items = cv->GetSystemMenuItems();
  v->BeginMenuLoop();
  if (!call.Alive() || items == nullptr) return;
  // The child's menu skin is preferred; without one its general skin data styles the popup.
  TvxSkinData* sd = cv->MenusSkinData() ? cv->MenusSkinData() : cv->SkinData();
  // The bar is passed as the opener so the close of this menu comes back to the bar.
  if (TvxSkinMenu* engine = v->SkinMenu()) engine->PopupMenuItems(&Parent, sd, Parent.PopupToUp(), items, r, 0);
}

// ---- items: behaviour ------------------------------------------------------------------

TvxSkinMainMenuBarItem::TvxSkinMainMenuBarItem(TvxSkinMainMenuBar& parent, TMenuItem* item,
                                               const TvxDataSkinMainMenuBarItem* def)
    : TvxMenuBarObject(parent), menuItem_(item) {
  // item is dereferenced here, so it must not be null.
  IDName = item->Name();
  Enabled = SavedEnabled = item->Enabled();
  const TvxSkinData* sd = parent.Skin();
  // Without a definition or a loaded skin the item keeps the plain defaults and is painted by
  // PaintPlain.
  if (def == nullptr || sd == nullptr) return;
  HasDefinition = true;
  Picture = SkinPictureAt(*sd, def->activepictureindex);
  skinrect = def->skinrect;
  activeskinrect = def->activeskinrect;
  // The down picture falls back to the active one, then to the normal one; a definition with only
  // skinrect uses skinrect for all three states.
  downrect = !def->downrect.IsEmpty() ? def->downrect : !activeskinrect.IsEmpty() ? activeskinrect : skinrect;
  // Morphing needs an active picture to blend towards; an empty activeskinrect turns it off
  // whatever the definition asks.
  morphing = def->morphing && !activeskinrect.IsEmpty();
  morphkind = def->morphkind;
  fontname = def->fontname;
  fontheight = def->fontheight;
  fontstyle = def->fontstyle;
  fontcolor = def->fontcolor;
  activefontcolor = def->activefontcolor;
  downfontcolor = def->downfontcolor;
  unenabledfontcolor = def->unenabledfontColor;
  textrect = def->textrect;
  itemleftoffset = def->itemleftoffset;
  itemrightoffset = def->itemrightoffset;
  stretcheffect = def->stretcheffect;
  animateskinrect = def->animateskinrect;
  framecount = def->framecount;
  animateinterval = def->animateinterval;
  inactiveanimation = def->inactiveanimation;
}

bool TvxSkinMainMenuBarItem::HasSubItems() const {
  const TMenuItem* mi = menuItem_.get();
  return mi && mi->Count() > 0;
}

TRect TvxSkinMainMenuBarItem::FrameRect() const {
  // FrameIndex counts from 1; 0 means no frame, and indexes past framecount are clamped to the
  // last frame.
  if (framecount <= 0 || FrameIndex <= 0) return {};
  const int k = std::min(FrameIndex, framecount);
  const TRect& a = animateskinrect;
  // A rectangle taller than the item's face holds the frames stacked; otherwise they sit side by
  // side. Example: animateskinrect 0,0,60,20 with 3 frames and a face 20 high gives frames 20
  // wide, and FrameIndex 2 gives 20,0,40,20.
  if (a.Height() > skinrect.Height()) {
    const int fh = a.Height() / framecount;
    if (fh <= 0) return {};
    return {a.Left, a.Top + (k - 1) * fh, a.Right, a.Top + k * fh};
  }
  const int fw = a.Width() / framecount;
  if (fw <= 0) return {};
  return {a.Left + (k - 1) * fw, a.Top, a.Left + k * fw, a.Bottom};
}

bool TvxSkinMainMenuBarItem::Animated() const {
  if (animateskinrect.IsEmpty() || framecount <= 0 || !Parent.Skin() || Parent.ToolBarMode() || !Parent.EffectsOn())
    return false;
  // Frames of no width (more frames than the rectangle has pixels) cannot be cut.
  const bool vertical = animateskinrect.Height() > skinrect.Height();
  // This keeps every frame at least one pixel wide or high, so FrameRect never comes out empty for
  // an animated item with FrameIndex above 0.
  return (vertical ? animateskinrect.Height() : animateskinrect.Width()) >= framecount;
}

void TvxSkinMainMenuBarItem::StartMorphOrRepaint() {
  // Frame animation takes the place of morphing: the bar's animation timer runs at this item's
  // interval.
  if (Animated()) {
    Parent.StartAnimTimer(animateinterval);
    return;
  }
  TvxMenuBarObject::StartMorphOrRepaint();
}

void TvxSkinMainMenuBarItem::MouseEnter() {
  TvxSkinMainMenuBar& bar = Parent;
  const TComponentCall call(&bar);
  // Another item's menu is open: it is released and this one opens. Items
  // are told apart by identity (two may have the same name, or none).
  TvxSkinMainMenuBarItem* pressed = nullptr;
  // The scan starts after the child buttons, since only items can be pressed menu owners.
  for (int i = bar.ChildButtonCount(); i < bar.ObjectCount(); ++i) {
    auto* it = dynamic_cast<TvxSkinMainMenuBarItem*>(bar.Objects(i));
    if (it && it != this && it->Pressed) {
      pressed = it;
      break;
    }
  }
  if (pressed) {
    // The open item is released before this one opens, and OnClick runs first as it does on a
    // press.
    pressed->SetPressed(false);
    Highlighted = MouseInside = true;
    if (Morphs()) Blend.Set(true);
    if (TMenuItem* mi = menuItem_.get(); mi && mi->OnClick) mi->OnClick(&bar);
    // OnClick may free the bar or rebuild its objects; either ends the switch.
    if (!call.Alive() || !StillThere(bar, this)) return;
    SetPressed(true);
    return;
  }
  // Only the first other highlighted item, for example one lit from the keyboard, is told the
  // mouse left it.
  for (int i = bar.ChildButtonCount(); i < bar.ObjectCount(); ++i) {
    auto* it = dynamic_cast<TvxSkinMainMenuBarItem*>(bar.Objects(i));
    if (it && it != this && it->Highlighted) {
      it->MouseLeave();
      if (!call.Alive() || !StillThere(bar, this)) return;
      break;
    }
  }
  MouseInside = Highlighted = true;
  StartMorphOrRepaint();
  TMenuItem* mi = menuItem_.get();
  // The event is copied, so the call does not depend on the member staying the same while it runs.
  if (auto ev = bar.OnItemMouseEnter) {
    ev(mi);
    if (!call.Alive()) return;
  }
  // The hint is only set when it differs, which avoids resetting the same hint on every entry.
  if (mi && bar.Hint() != mi->Hint()) bar.SetHint(mi->Hint());
}

void TvxSkinMainMenuBarItem::MouseLeave() {
  TvxSkinMainMenuBar& bar = Parent;
  Highlighted = MouseInside = false;
  // Unless the skin animates inactive items, leaving drops the item back to its unanimated face at
  // once.
  if (Animated() && !inactiveanimation) {
    FrameIndex = 0;
    Repaint();
  }
  // A pressed morphing item puts its blend at the normal end; the down picture keeps showing while
  // pressed.
  if (Pressed && Morphs()) Blend.Set(false);
  StartMorphOrRepaint();
  if (auto ev = bar.OnItemMouseLeave) ev(menuItem_.get());
}

void TvxSkinMainMenuBarItem::MouseDown(int, int, TMouseBtn button) {
  TvxSkinMainMenuBar& bar = Parent;
  TvxVelmora* v = bar.Velmora();
  TMenuItem* mi = menuItem_.get();
  if (button != mbLeft || !Enabled || v == nullptr || mi == nullptr) return;
  const TComponentCall call(&bar);
  // A click on the open item closes its menu: the form closed it already
  // when the press came (its mouse notifications), the item stays hot.
  if (HasSubItems() && (Pressed || bar.ClosedByThisPress(this))) {
    if (Pressed) {
      v->EndMainMenuMode();
      if (!call.Alive() || !StillThere(bar, this)) return;
    }
    MouseInside = Highlighted = true;
    StartMorphOrRepaint();
    return;
  }
  if (HasSubItems()) {
    // Opening with the mouse turns the accelerator underlines on for the whole bar.
    bar.SetShowAccelerators(true);
    bar.Invalidate();
    if (mi->OnClick) mi->OnClick(&bar);
    if (!call.Alive() || !StillThere(bar, this)) return;
    SetPressed(true);
    return;
  }
  // An item without a submenu is a command: main menu mode ends and any open skin menu is marked
  // closed before the click runs.
  if (v->MainMenuMode()) {
    v->EndMainMenuMode();
    if (!call.Alive()) return;
  }
  if (TvxVelmora* v2 = bar.Velmora()) v2->SetSkinMenuOpen(false);
  if (StillThere(bar, this)) StartMorphOrRepaint();
  // The command goes through the menu the item belongs to.
  const TWeakRef<TMenuItem> item = mi;
  TMenu* menu = mi->GetParentMenu();
  // The click goes to the item that the parent menu finds by this item's command; without a parent
  // menu the item itself is clicked, and nothing runs if the item is gone.
  TMenuItem* target = menu ? menu->FindItemByCommand(mi->Command()) : mi;
  if (target && item.get()) target->Click();
}

void TvxSkinMainMenuBarItem::SetPressed(bool v) {
  if (v) {
    Pressed = true;
    // The blend jumps to the highlighted end while the menu is open, so no morph runs under it.
    Blend.Set(true);
    Repaint();
    TvxVelmora* fc = Parent.Velmora();
    // OnMainMenuEnter fires only when main menu mode is not already on, so moving from one open
    // item to another does not fire it again.
    if (fc && !fc->MainMenuMode()) {
      const TComponentCall call(&Parent);
      if (auto ev = fc->OnMainMenuEnter) ev(&Parent);
      if (!call.Alive() || !StillThere(Parent, this)) return;
    }
    ShowItemMenu();
    return;
  }
  // Releasing also clears Highlighted; a later MouseEnter lights the item again.
  Pressed = Highlighted = false;
  if (Animated()) {
    if (inactiveanimation) {
      // The index is put past the last frame, where PaintSkinned draws no frame (it needs 1 to
      // framecount), and the animation timer is started.
      FrameIndex = framecount + 1;
      StartMorphOrRepaint();
    } else {
      FrameIndex = 0;
      Repaint();
    }
  } else if (Morphs()) {
    Blend.Set(true);
    StartMorphOrRepaint();
  } else {
    Repaint();
  }
}

void TvxSkinMainMenuBarItem::ShowItemMenu() {
  TvxSkinMainMenuBar& bar = Parent;
  TvxVelmora* v = bar.Velmora();
  if (v == nullptr) return;
  // The screen rectangle is taken before the menu loop starts, as the loop may run handlers.
  const TRect r = bar.ScreenRect(ObjectRect);
  const TComponentCall call(&bar);
  v->BeginMenuLoop();
  if (!call.Alive() || !bar.Velmora()) return;
  v->SetMainMenuMode(true);
  TMenuItem* mi = menuItem_.get();
  // The item's submenu pops up below its rectangle with no opener and the bar's skin data.
  if (TvxSkinMenu* engine = v->SkinMenu(); engine && mi)
    engine->PopupMenuItems(nullptr, bar.SkinData(), bar.PopupToUp(), mi, r, 0);
}

// ---- items: measuring ------------------------------------------------------------------

void TvxSkinMainMenuBarItem::ApplyFont(TCanvas& c) const {
  TvxSkinMainMenuBar& bar = Parent;
  // The skin font is used only for items with a definition; the charset always comes from the skin
  // and the default item font.
  if (HasDefinition && bar.UseSkinFont()) {
    SetSkinFont(c.Font(), fontname, fontheight, fontstyle);
  } else {
    c.Font().Assign(bar.DefItemFont());
  }
  c.Font().SetCharset(SkinCharset(bar.Skin(), bar.DefItemFont()));
}

int TvxSkinMainMenuBarItem::ImageWidth() const {
  const TMenuItem* mi = menuItem_.get();
  if (!mi) return 0;
  const TMenu* m = mi->GetParentMenu();
  // An image in the menu's image list wins when the index is in range; otherwise the item's own
  // bitmap, and 0 without either.
  if (m && m->Images() && mi->ImageIndex() >= 0 && mi->ImageIndex() < m->Images()->Count()) return m->Images()->Width();
  auto* item = const_cast<TMenuItem*>(mi);
  if (item->HasBitmap() && !item->Bitmap().Empty()) return item->Bitmap().Width();
  return 0;
}

int TvxSkinMainMenuBarItem::ImageHeight() const {
  const TMenuItem* mi = menuItem_.get();
  if (!mi) return 0;
  const TMenu* m = mi->GetParentMenu();
  if (m && m->Images() && mi->ImageIndex() >= 0 && mi->ImageIndex() < m->Images()->Count())
    return m->Images()->Height();
  auto* item = const_cast<TMenuItem*>(mi);
  if (item->HasBitmap() && !item->Bitmap().Empty()) return item->Bitmap().Height();
  return 0;
}

void TvxSkinMainMenuBarItem::DrawImage(TCanvas& c, int x, int y) const {
  TMenuItem* mi = menuItem_.get();
  if (!mi) return;
  TMenu* m = mi->GetParentMenu();
  if (m && m->Images() && mi->ImageIndex() >= 0 && mi->ImageIndex() < m->Images()->Count()) {
    m->Images()->Draw(c, x, y, mi->ImageIndex(), mi->Enabled());
  } else if (mi->HasBitmap() && !mi->Bitmap().Empty()) {
    c.Draw(x, y, mi->Bitmap());
  }
}

int TvxSkinMainMenuBarItem::MeasureWidth(TCanvas& c) const {
  const TMenuItem* mi = menuItem_.get();
  ApplyFont(c);
  // The font is selected into the canvas before DrawText measures through the raw handle.
  c.ApplyFont();
  TRect r{0, 0, 0, 0};
  if (mi) DrawText(c.Handle(), mi->Caption(), r, DT_CALCRECT | DT_CENTER | DT_SINGLELINE);
  const int tw = r.Width(), iw = ImageWidth();
  // With a definition the width is the face's margins plus caption and image: skinrect 40 wide
  // with textrect 6 to 34 and a 30 pixel caption gives 12 + 30 + 2 = 44, plus 21 for a 16 pixel
  // image. A plain item gives 42, or 63 with that image.
  if (HasDefinition) return (skinrect.Width() - textrect.Right) + textrect.Left + tw + 2 + (iw > 0 ? iw + 5 : 0);
  return iw > 0 ? tw + iw + 17 : tw + 12;
}

// ---- items: painting -------------------------------------------------------------------

void TvxSkinMainMenuBarItem::DrawCaption(TCanvas& c, TRect r) const {
  TMenuItem* mi = menuItem_.get();
  if (!mi) return;
  UINT flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  // Accelerator underlines stay hidden until the bar is told to show them.
  if (!Parent.ShowAccelerators()) flags |= DT_HIDEPREFIX;
  // A clear brush keeps the face behind the text; the solid brush is restored for later fills.
  c.Brush().SetStyle(bsClear);
  c.ApplyFont();
  DrawText(c.Handle(), mi->Caption(), r, flags);
  c.Brush().SetStyle(bsSolid);
}

void TvxSkinMainMenuBarItem::PaintPlain(TvxBitmap& out) const {
  TCanvas& c = out.Canvas();
  const TRect all = out.BoundsRect();
  // Pressed wins over hover, then the plain face.
  if (Pressed) {
    FillFramed(c, all, kPlainDownFill, kPlainFrame);
  } else if (MouseInside) {
    FillFramed(c, all, kPlainHotFill, kPlainFrame);
  } else {
    FillSolidRect(out.DC(), all, clBtnFace);
  }
  TMenuItem* mi = menuItem_.get();
  if (!mi) return;
  c.Font().Assign(Parent.DefItemFont());
  c.Font().SetCharset(SkinCharset(Parent.Skin(), Parent.DefItemFont()));
  if (!mi->Enabled()) c.Font().SetColor(clBtnShadow);
  c.ApplyFont();
  TRect m{0, 0, 0, 0};
  DrawText(c.Handle(), mi->Caption(), m, DT_CALCRECT | DT_SINGLELINE);
  const int h = out.Height(), th = m.Height();
  // The caption is centred by its measured height: a 22 pixel item with 13 pixel text gets rows 5
  // to 18.
  TRect r{0, h / 2 - th / 2, out.Width(), h / 2 - th / 2 + th};
  if (const int iw = ImageWidth(); iw > 0) {
    DrawImage(c, 2, h / 2 - ImageHeight() / 2);
    r.Left += iw + 5;
  }
  // OnDrawItem replaces the caption drawing; it gets the text rectangle after the image and
  // whether the item is lit or pressed.
  if (mi->OnDrawItem) {
    mi->OnDrawItem(mi, c, r, Highlighted || Pressed);
    return;
  }
  DrawCaption(c, r);
}

void TvxSkinMainMenuBarItem::BuildImage(TvxBitmap& out, const TvxBitmap& barImage, const TRect& s,
                                        bool highlighted) const {
  const TvxSkinMainMenuBar& bar = Parent;
  const int w = out.Width(), h = out.Height();
  // Transparent items keep the bar's image for the normal face, and without the skin's size also
  // for any state that is not highlighted.
  const bool showBar = bar.itemTransparent_ && (s == skinrect || (!bar.UseSkinSize() && !highlighted));
  if (showBar || Picture == nullptr || s.IsEmpty()) return;  // the bar's image stays
  if (bar.UseSkinSize()) {
    TvxBitmap part;
    // With the skin's size the face is built to the item's width from the left and right offsets,
    // and copied only as high as both images allow.
    CreateHSkinImage(itemleftoffset, itemrightoffset, part, highlighted && stretcheffect, w, s, *Picture);
    if (!part.Empty()) BitBlt(out.DC(), 0, 0, w, std::min(h, part.Height()), part.DC(), 0, 0, SRCCOPY);
  } else {
    const int sw = s.Width(), sh = s.Height();
    // Without the skin's size the picture is stretched to the whole item, with the middle band
    // kept between the offsets and a quarter of the height; a 20 high source keeps rows 5 to 15 as
    // the stretched part.
    CreateStretchImage(out, *Picture, s, {itemleftoffset, sh / 4, sw - itemrightoffset, sh - sh / 4}, true);
  }
  (void)barImage;
}

void TvxSkinMainMenuBarItem::RenderState(TvxBitmap& out, const TvxBitmap& barImage, const TRect& src,
                                         bool highlighted) const {
  const TvxSkinMainMenuBar& bar = Parent;
  // Every state starts from the bar's image under the item, so transparent parts show the bar.
  CopyBarImage(out, barImage, ObjectRect);
  TMenuItem* mi = menuItem_.get();
  TCanvas& c = out.Canvas();
  const int w = out.Width(), h = out.Height();
  if (bar.ToolBarMode()) {
    const TvxSkinData* sd = bar.Skin();
    const auto* d = FindControlDef<TvxDataSkinButtonControl>(sd, "resizetoolbutton");
    // Without a resizetoolbutton definition the tool-bar look draws only the bar's image, with no
    // caption.
    if (d == nullptr) return;
    if (!src.IsEmpty()) DrawDefinitionFace(out, *d, *sd, src);
    SetSkinFont(c.Font(), d->fontname, d->fontheight, d->fontstyle);
    c.Font().SetCharset(SkinCharset(sd, bar.DefItemFont()));
    const bool enabled = mi && mi->Enabled();
    // Colour precedence: pressed, then highlighted, then enabled, then disabled, where items with
    // their own definition use their own disabled colour.
    c.Font().SetColor(Pressed       ? d->downfontcolor
                      : highlighted ? d->activefontcolor
                      : enabled     ? d->fontcolor
                      : HasDefinition ? unenabledfontcolor
                                      : d->disabledfontcolor);
    TRect r = d->clientrect;
    // The client area grows by how much larger the item is than the button definition.
    r.Right += w - d->skinrect.Width();
    r.Bottom += h - d->skinrect.Height();
    if (const int iw = ImageWidth(); iw > 0) {
      DrawImage(c, r.Left + 2, r.Top + r.Height() / 2 - ImageHeight() / 2);
      r.Left += iw + 5;
    }
    if (mi && mi->OnDrawItem) mi->OnDrawItem(mi, c, r, highlighted);
    else DrawCaption(c, r);
    return;
  }
  // A skinned item needs both a face and a text rectangle; with either empty only the bar's image
  // is drawn.
  if (skinrect.IsEmpty() || textrect.IsEmpty()) return;
  BuildImage(out, barImage, src, highlighted);
  if (bar.UseSkinFont()) SetSkinFont(c.Font(), fontname, fontheight, fontstyle);
  else c.Font().Assign(bar.DefItemFont());
  c.Font().SetCharset(SkinCharset(bar.Skin(), bar.DefItemFont()));
  const bool enabled = mi && mi->Enabled();
  c.Font().SetColor(Pressed ? downfontcolor : highlighted ? activefontcolor : enabled ? fontcolor : unenabledfontcolor);
  // The text area grows with the item; without the skin's size it is the
  // whole height, the caption centred in it.
  TRect r = textrect;
  // The text area widens with the item: textrect right 34, face 40 wide and item 70 wide give a
  // right edge of 64.
  r.Right += w - skinrect.Width();
  if (!bar.UseSkinSize()) {
    r.Top = 0;
    r.Bottom = h;
  }
  if (const int iw = ImageWidth(); iw > 0) {
    DrawImage(c, r.Left + 2, h / 2 - ImageHeight() / 2);
    r.Left += iw + 5;
  }
  if (mi && mi->OnDrawItem) mi->OnDrawItem(mi, c, r, highlighted);
  else DrawCaption(c, r);
}

void TvxSkinMainMenuBarItem::PaintSkinned(TvxBitmap& out, const TvxBitmap& barImage) const {
  const bool tool = Parent.ToolBarMode();
  const TvxDataSkinButtonControl* td =
      tool ? FindControlDef<TvxDataSkinButtonControl>(Parent.Skin(), "resizetoolbutton") : nullptr;
  // The source rectangle of each state.
  TRect normal = skinrect, hot = activeskinrect.IsEmpty() ? skinrect : activeskinrect, down = downrect;
  if (td) {
    // The transparent tool-bar look gives the normal state an empty source, so RenderState draws
    // no face and the bar shows through.
    normal = Parent.ToolBarModeItemTransparent() ? TRect{} : td->skinrect;
    hot = td->activeskinrect.IsEmpty() ? td->skinrect : td->activeskinrect;
    down = !td->downskinrect.IsEmpty() ? td->downskinrect : hot;
  }
  // A frame is drawn only for indexes 1 to framecount, and never in the tool-bar look.
  const bool frame = !tool && Animated() && FrameIndex > 0 && FrameIndex <= framecount;
  if (Pressed) {
    RenderState(out, barImage, down, true);
  } else if (frame) {
    RenderState(out, barImage, FrameRect(), true);
  } else if (Morphs() && !Blend.Settled(Highlighted)) {
    // Both ends are rendered in full, with text, and blended by the current position; the result
    // is copied back into out.
    TvxBitmap hotImage(out.Width(), out.Height());
    RenderState(out, barImage, normal, false);
    RenderState(hotImage, barImage, hot, true);
    TvxEffectBmp a(out), z(hotImage);
    a.MorphByKind(morphkind, z, BlendPos());
    a.CopyTo(out);
  } else if (Highlighted) {
    RenderState(out, barImage, hot, true);
  } else {
    RenderState(out, barImage, normal, false);
  }
}

void TvxSkinMainMenuBarItem::Paint(TvxBitmap& bar) {
  // Items with an empty rectangle, such as ones laid out as not fitting, are skipped.
  const int w = ObjectRect.Width(), h = ObjectRect.Height();
  if (w <= 0 || h <= 0) return;
  // The face is composed in its own bitmap and copied into the bar in one blit.
  TvxBitmap out(w, h);
  if (HasDefinition) {
    PaintSkinned(out, Parent.BarImage());
  } else {
    PaintPlain(out);
  }
  BitBlt(bar.DC(), ObjectRect.Left, ObjectRect.Top, w, h, out.DC(), 0, 0, SRCCOPY);
}

}  // namespace vx
