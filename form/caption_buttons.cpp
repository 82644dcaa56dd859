// Caption buttons: plain buttons, standard buttons with a window command and
// animated buttons (pressing, commands, painting in every state).
#include <algorithm>

#include "form/caption_internal.h"
#include "form/caption_objects.h"
#include "form/frame_coords.h"
#include "form/velmora.h"
#include "platform/framework/forms.h"
#include "platform/framework/menus.h"
#include "raster/glow_layer.h"
#include "raster/skin_draw.h"
#include "skin/vxSkinData.h"
#include "skin/vxSkinObjects.h"

namespace vx {

using namespace caption_detail;

namespace {

// Returns null for a missing or empty source, so an image that a skin leaves blank stays null and
// PaintAlpha falls back to another one. Otherwise it returns a new bitmap owned by the caller and
// filled by Assign from the source.
std::unique_ptr<TvxBitmap> CopyImage(const std::unique_ptr<TvxBitmap>& src) {
  if (!src || src->Empty()) return nullptr;
  auto b = std::make_unique<TvxBitmap>();
  b->Assign(*src);
  return b;
}

// The restore state of a button with command Cmd.
bool RestoreStateOf(TvxVelmora& form, TvxSkinCommand cmd) {
  TCustomForm* f = form.Form();
  if (f == nullptr) return false;
  // A velmora without a form is never in restore state. Maximize is in restore state while
  // maximized, minimize while minimized unless the form is the application's main form, and
  // roll-up while rolled up. Every other command never is.
  switch (cmd) {
    case cmMaximize:
      return form.WindowState() == wsMaximized;
    case cmMinimize:
      return form.WindowState() == wsMinimized && f != Application->MainForm();
    case cmRollUp:
      return form.RolledUp();
    default:
      return false;
  }
}

// The window commands shared by standard and animated buttons.
void RunWindowCommand(TvxActiveSkinObject& obj, TvxSkinCommand cmd) {
  TvxCaptionObjects& list = obj.Objects();
  TvxVelmora& form = obj.Form();
  // Gone is checked after each step that can run other code, and the function returns as soon as
  // it reports obj gone.
  const TvxObjectCall call(list);
  if (call.Gone(&obj)) return;
  // Roll-up toggles and returns before the hot-object reset and before the form is needed.
  if (cmd == cmRollUp) {
    form.SetRollUp(!form.RolledUp());
    return;
  }
  // Every command other than the four below does nothing.
  if (cmd != cmClose && cmd != cmMaximize && cmd != cmMinimize && cmd != cmMinimizeToTray) return;
  // The hot object is cleared first: the window is about to change.
  list.TrackMouse(-1, -1, false);
  if (call.Gone(&obj)) return;
  TCustomForm* f = form.Form();
  if (f == nullptr) return;
  switch (cmd) {
    case cmClose:
      f->Close();
      break;
    case cmMaximize:
      // Maximize toggles: a maximized window goes to normal, and any other state goes to
      // maximized.
      form.SetWindowState(form.WindowState() == wsMaximized ? wsNormal : wsMaximized);
      break;
    case cmMinimize:
      // When the form always minimizes to the tray, the minimize button does so as well; otherwise
      // it toggles between minimized and normal.
      if (form.AlwaysMinimizeToTray())
        form.MinimizeToTray();
      else
        form.SetWindowState(form.WindowState() == wsMinimized ? wsNormal : wsMinimized);
      break;
    case cmMinimizeToTray:
      form.MinimizeToTray();
      break;
    default:
      break;
  }
}

// Opens the sub-items of Item below the object's rectangle (screen coordinates).
void OpenMenuBelow(TvxActiveSkinObject& obj, TMenuItem* item) {
  TvxCaptionObjects& list = obj.Objects();
  // ObjectRect is in frame coordinates, so it is converted to screen before the menu is placed
  // below it.
  const TRect r = obj.Form().FrameRectToScreen(obj.ObjectRect);
  list.PopupMenuItems(item, r);
}

}  // namespace

// ---- TvxSkinButtonObject ----

TvxSkinButtonObject::TvxSkinButtonObject(TvxCaptionObjects& list, const std::string& idName,
                                         const TvxDataSkinButton* def)
    : TvxActiveSkinObject(list, idName, def) {
  // A null definition leaves downrect and disableskinrsect as they were initialized.
  if (def == nullptr) return;
  downrect = def->downrect;
  disableskinrsect = def->disableskinrsect;
}

bool TvxSkinButtonObject::NeedsMorphStep() const {
  // A menu button held down while its menu is open takes no morph steps; every other case goes to
  // the base.
  if (MenuItem != nullptr && Pressed) return false;
  return TvxActiveSkinObject::NeedsMorphStep();
}

void TvxSkinButtonObject::PaintButton(TCanvas& c, bool intoFrame) {
  if (Skin() == nullptr) return;
  // The order is: the disabled picture if the skin has one, then the down picture while pressed
  // with the mouse inside, else the base painting. A press dragged outside the button therefore
  // shows the normal look.
  if (!Enabled && !IsEmptyRect(disableskinrsect))
    DrawPicRect(c, ActivePicture(), disableskinrsect);
  else if (Pressed && MouseInside && !IsEmptyRect(downrect))
    DrawPicRect(c, ActivePicture(), downrect);
  else
    PaintBase(c, intoFrame);
}

void TvxSkinButtonObject::Paint(TCanvas& c, bool intoFrame) { PaintButton(c, intoFrame); }

void TvxSkinButtonObject::SetPressed(bool value) {
  const TvxObjectCall call(Objects());
  Pressed = value;
  const bool morphs = Morphs();
  if (morphs && Highlighted) Morph.Set(true);  // no blending while held
  if (!Repaint()) return;
  // Only a release of a morphing button restarts the morph, so the look blends back from pressed.
  if (morphs && !value) StartMorphOrRepaint();
}

void TvxSkinButtonObject::OpenObjectMenu() {
  if (MenuItem == nullptr || MenuItem->Count() == 0) return;
  const TvxObjectCall call(Objects());
  if (call.Gone(this)) return;
  // Both glow layers, for false and true, are hidden first. The glow is then shown again only if
  // the mouse is still over the button.
  Form().GlowManager(false).HideLayer();
  Form().GlowManager(true).HideLayer();
  if (MouseInside) ShowGlow();
  // The button stays down until the menu closes (the menu loop releases it).
  OpenMenuBelow(*this, MenuItem);
}

void TvxSkinButtonObject::MouseDown(int x, int y, TMouseBtn button) {
  if (!Enabled) return;
  const TvxObjectCall call(Objects());
  // A left press on a button that is not already down presses it and opens its menu, if any.
  // FireDown runs for every press on an enabled button, including one that is already pressed.
  if (button == mbLeft && !Pressed) {
    SetPressed(true);
    if (call.Gone(this)) return;
    OpenObjectMenu();
    if (call.Gone(this)) return;
  }
  FireDown(x, y, button);
}

void TvxSkinButtonObject::MouseUp(int x, int y, TMouseBtn button) {
  if (!Enabled) return;
  const TvxObjectCall call(Objects());
  // A menu button is not released here. A plain button is released only if it was pressed.
  if (button == mbLeft && MenuItem == nullptr && Pressed) {
    SetPressed(false);
    if (call.Gone(this)) return;
  }
  FireUp(x, y, button);
}

void TvxSkinButtonObject::MouseEnter() {
  const TvxObjectCall call(Objects());
  MouseInside = true;
  Highlighted = true;
  // When the button is not held, or has no down picture, entering plays the highlight morph. A
  // held button with a down picture instead sets the morph and repaints. A menu button shows its
  // glow before FireEnter, and a plain one only after FireEnter succeeds.
  if (!Pressed || IsEmptyRect(downrect)) {
    if (!IsEmptyRect(activeskinrect)) {
      StartMorphOrRepaint();
      if (call.Gone(this)) return;
    }
    if (MenuItem != nullptr) ShowGlow();
  } else {
    if (Morphs()) Morph.Set(true);
    if (!Repaint()) return;
  }
  if (!FireEnter()) return;
  if (MenuItem == nullptr) ShowGlow();
}

void TvxSkinButtonObject::MouseLeave() {
  const TvxObjectCall call(Objects());
  MouseInside = false;
  Highlighted = false;
  // A menu button held down with its menu open keeps its look and glow when the mouse leaves. In
  // every other case the button repaints and morphs back; a menu button hides its glow first, a
  // plain one only after FireLeave.
  if (!(MenuItem != nullptr && Pressed)) {
    if (MenuItem != nullptr) HideGlow();
    if (!Repaint()) return;
    if (Morphs()) StartMorphOrRepaint();
    if (call.Gone(this)) return;
  }
  if (!FireLeave()) return;
  if (MenuItem == nullptr) HideGlow();
}

// ---- TvxSkinStdButtonObject ----

TvxSkinStdButtonObject::TvxSkinStdButtonObject(TvxCaptionObjects& list, const std::string& idName,
                                               const TvxDataSkinStdButton* def, TvxSkinCommand cmd)
    : TvxSkinButtonObject(list, idName, def), command(cmd), hasDef_(def != nullptr) {
  // Without a definition the button gets a 1 by 1 rectangle at the origin and hasDef_ stays false,
  // so Paint uses the drawn glyphs of PaintDefault instead of skin pictures.
  if (def == nullptr) {
    skinrect = activeskinrect = inactiveskinrect = ObjectRect = TRect{0, 0, 1, 1};
    skinrectinapicture = true;
    return;
  }
  // The definition's command overrides the cmd argument.
  command = def->command;
  restorerect = def->restorerect;
  restoreactiverect = def->restoreactiverect;
  restoredownrect = def->restoredownrect;
  restoreinactiverect = def->restoreinactiverect;
  normalhint = def->hint;
  restorehint = def->restorehint;
  AlphaNormalImage = CopyImage(def->AlphaNormalImage);
  AlphaActiveImage = CopyImage(def->AlphaActiveImage);
  AlphaDownImage = CopyImage(def->AlphaDownImage);
  AlphaInactiveImage = CopyImage(def->AlphaInactiveImage);
  AlphaRestoreNormalImage = CopyImage(def->AlphaRestoreNormalImage);
  AlphaRestoreActiveImage = CopyImage(def->AlphaRestoreActiveImage);
  AlphaRestoreDownImage = CopyImage(def->AlphaRestoreDownImage);
  AlphaRestoreInactiveImage = CopyImage(def->AlphaRestoreInactiveImage);
}

TvxSkinStdButtonObject::~TvxSkinStdButtonObject() = default;

bool TvxSkinStdButtonObject::InRestoreState() const { return RestoreStateOf(Form(), command); }

bool TvxSkinStdButtonObject::ShowsIcon() const {
  // Only the system-menu button shows the icon, and only on a form that shows its icon and with
  // skinrectinapicture set. InObject then counts every point as inside it.
  return command == cmSysMenu && Form().ShowIcon() && skinrectinapicture;
}

bool TvxSkinStdButtonObject::InObject(int x, int y) const {
  if (ShowsIcon()) return true;
  return TvxSkinButtonObject::InObject(x, y);
}

void TvxSkinStdButtonObject::Paint(TCanvas& c, bool intoFrame) {
  if (!hasDef_) {
    PaintDefault(c);
    return;
  }
  if (Skin() == nullptr) return;
  if (ShowsIcon()) {
    Objects().DrawFormIcon(c, ObjectRect.Left, ObjectRect.Top);
    Morph.Set(false);
    return;
  }
  const bool active = Form().IsFormActive();
  const bool restore = InRestoreState();
  // A disabled button goes through PaintButton, and so does an enabled one on an inactive form
  // when the skin has an inactive picture and the button is not in restore state.
  if (!(Enabled && (active || IsEmptyRect(inactiveskinrect) || restore))) {
    PaintButton(c, intoFrame);
    return;
  }
  // Outside restore state, or with no restore picture, the system-menu button shows its down
  // picture whenever it is pressed, even with the mouse outside; other buttons go through
  // PaintButton. In restore state the order is: inactive picture on an inactive form, down picture
  // while pressed with the mouse inside, a blend from restorerect to restoreactiverect mid-morph,
  // active picture while highlighted, then the plain restore picture.
  if (!restore || IsEmptyRect(restorerect)) {
    if (Pressed && !IsEmptyRect(downrect) && command == cmSysMenu)
      DrawPicRect(c, ActivePicture(), downrect);
    else
      PaintButton(c, intoFrame);
  } else if (!active && !IsEmptyRect(restoreinactiverect)) {
    DrawPicRect(c, ActivePicture(), restoreinactiverect);
  } else if (Pressed && MouseInside && !IsEmptyRect(restoredownrect)) {
    DrawPicRect(c, ActivePicture(), restoredownrect);
  } else if (Morphs() && InTransition() && !IsEmptyRect(restoreactiverect)) {
    DrawMorph(c, ActivePicture(), restorerect, restoreactiverect);
  } else if (Highlighted && !IsEmptyRect(restoreactiverect)) {
    DrawPicRect(c, ActivePicture(), restoreactiverect);
  } else {
    DrawPicRect(c, ActivePicture(), restorerect);
  }
}

// Draws into an off-screen bitmap the size of ObjectRect and copies it to the canvas in one
// BitBlt. Hovering fills with one colour and a navy frame, and pressing with another colour.
// Glyphs sit 5 left and 4 up from the centre, plus 1 each way while pressed. For a 26 by 18 button
// that gives x = 13 - 5 = 8 and y = 9 - 4 = 5, or 9 and 6 when pressed.
void TvxSkinStdButtonObject::PaintDefault(TCanvas& c) {
  const int w = W(ObjectRect), h = H(ObjectRect);
  if (w <= 0 || h <= 0) return;
  TvxBitmap bmp(w, h);
  TCanvas& bc = bmp.Canvas();
  bc.Brush().SetStyle(bsSolid);
  bc.Brush().SetColor(clBtnFace);
  bc.FillRect({0, 0, w, h});
  const bool down = Pressed && MouseInside;
  if (MouseInside) {
    bc.Brush().SetColor(static_cast<TColor>(down ? 11899781 : 13811126));
    bc.FillRect({0, 0, w, h});
    bc.Brush().SetColor(clNavy);
    bc.FrameRect({0, 0, w, h});
  }
  const TColor ink = Enabled ? clBtnText : clBtnShadow;
  const int x = w / 2 - 5 + (down ? 1 : 0);
  const int y = h / 2 - 4 + (down ? 1 : 0);
  TCustomForm* f = Form().Form();
  switch (command) {
    case cmClose:
      DrawCloseGlyph(bc, x, y, ink);
      break;
    case cmMaximize:
      // Maximize and minimize show the restore glyph while the form is in that state, and roll-up
      // shows roll-down while rolled up.
      if (f && f->WindowState() == wsMaximized)
        DrawRestoreGlyph(bc, x, y, ink);
      else
        DrawMaximizeGlyph(bc, x, y, ink);
      break;
    case cmMinimize:
      if (f && f->WindowState() == wsMinimized)
        DrawRestoreGlyph(bc, x, y, ink);
      else
        DrawMinimizeGlyph(bc, x, y, ink);
      break;
    case cmRollUp:
      if (Form().RolledUp())
        DrawRollDownGlyph(bc, x, y, ink);
      else
        DrawRollUpGlyph(bc, x, y, ink);
      break;
    case cmMinimizeToTray:
      DrawTrayGlyph(bc, x, y, ink);
      break;
    case cmSysMenu:
      // With the form's icon shown, the icon is drawn at the bitmap's origin instead of a glyph.
      if (Form().ShowIcon())
        Objects().DrawFormIcon(bc, 0, 0);
      else
        DrawSysMenuGlyph(bc, x, y, ink);
      break;
    default:
      break;
  }
  BitBlt(c.Handle(), ObjectRect.Left, ObjectRect.Top, w, h, bmp.DC(), 0, 0, SRCCOPY);
}

void TvxSkinStdButtonObject::PaintAlpha(TCanvas&, TvxBitmap& target) {
  if (ShowsIcon()) {
    Objects().DrawFormIcon(target.Canvas(), ObjectRect.Left, ObjectRect.Top);
    return;
  }
  const bool active = Form().IsFormActive();
  const bool restore = InRestoreState();
  // 0 normal, 1 highlighted, 2 pressed, 3 inactive
  int state = 0;
  // On an active form, or with a skin that has no inactive picture, a press with a down picture is
  // state 2 (for the system-menu button even with the mouse outside). Hovering with an active
  // picture is state 1, and anything else 0. An inactive form with an inactive picture is always
  // state 3.
  if (active || IsEmptyRect(inactiveskinrect)) {
    if (Pressed && !IsEmptyRect(downrect) && (command == cmSysMenu || MouseInside))
      state = 2;
    else if (MouseInside && !IsEmptyRect(activeskinrect))
      state = 1;
  } else {
    state = 3;
  }
  const TvxBitmap* normal[4] = {AlphaNormalImage.get(), AlphaActiveImage.get(), AlphaDownImage.get(),
                                AlphaInactiveImage.get()};
  const TvxBitmap* restored[4] = {AlphaRestoreNormalImage.get(), AlphaRestoreActiveImage.get(),
                                  AlphaRestoreDownImage.get(), AlphaRestoreInactiveImage.get()};
  // In restore state each state uses its restore image when the skin has one, else the normal
  // image of the same state. Example: the hovered maximize button of a maximized form uses
  // AlphaRestoreActiveImage if set, otherwise AlphaActiveImage.
  const TvxBitmap* img = restore && restored[state] != nullptr ? restored[state] : normal[state];
  if (img == nullptr || img->Empty() || IsEmptyRect(ObjectRect)) return;
  // The alpha flag is set on a local bitmap assigned from img, since img is const. That bitmap is
  // then drawn from its full bounds into ObjectRect.
  TvxBitmap src;
  src.Assign(*img);
  src.SetHasAlpha(true);
  src.DrawToRect(target, ObjectRect, src.BoundsRect());
}

void TvxSkinStdButtonObject::DblClick() {
  // A double click closes the form only on the system-menu button.
  if (command != cmSysMenu) return;
  if (TCustomForm* f = Form().Form()) f->Close();
}

void TvxSkinStdButtonObject::MouseDown(int x, int y, TMouseBtn button) {
  // Only a left press on an enabled button that is not already down does anything. In its icon
  // form, the system-menu button is not drawn pressed but still opens the menu.
  if (!Enabled || button != mbLeft || Pressed) return;
  const TvxObjectCall call(Objects());
  const bool icon = ShowsIcon();
  if (!icon) {
    SetPressed(true);
    if (call.Gone(this)) return;
  }
  if (command == cmSysMenu) {
    // The system menu opens on button-down.
    MenuItem = Form().SystemMenuItem();
    OpenObjectMenu();
    if (call.Gone(this)) return;
  }
  FireDown(x, y, button);
}

void TvxSkinStdButtonObject::MouseUp(int x, int y, TMouseBtn button) {
  const TvxObjectCall call(Objects());
  // Close releases the button first and runs the command last, with nothing touching the object
  // after it. Other commands run before the release, and the release is skipped when Gone reports
  // the object gone. The icon button is never pressed, so it is not released. In both cases the
  // command runs only when the release happens while the button is highlighted.
  if (command == cmClose) {
    TvxSkinButtonObject::MouseUp(x, y, button);
    if (call.Gone(this)) return;
    if (Enabled && Highlighted && button == mbLeft) ExecuteCommand();
    return;
  }
  if (Enabled && Highlighted && button == mbLeft) {
    ExecuteCommand();
    if (call.Gone(this)) return;
  }
  if (!ShowsIcon()) TvxSkinButtonObject::MouseUp(x, y, button);
}

void TvxSkinStdButtonObject::MouseEnter() {
  // A cmDefault button keeps its hint. Other buttons use restorehint while in restore state if one
  // is set, and normalhint otherwise.
  if (command != cmDefault)
    hint = InRestoreState() && !restorehint.empty() ? restorehint : normalhint;
  if (ShowsIcon()) {
    // The icon neither glows nor morphs.
    MouseInside = true;
    Highlighted = true;
    FireEnter();
    return;
  }
  TvxSkinButtonObject::MouseEnter();
}

void TvxSkinStdButtonObject::ExecuteCommand() { RunWindowCommand(*this, command); }

// ---- TvxSkinAnimateObject ----

TvxSkinAnimateObject::TvxSkinAnimateObject(TvxCaptionObjects& list, const std::string& idName,
                                           const TvxDataSkinAnimate* def)
    : TvxActiveSkinObject(list, idName, def) {
  if (def == nullptr) return;
  countframes = def->countframes;
  cycle = def->cycle;
  buttonstyle = def->buttonstyle;
  // The interval is at least 25, the step that AnimationStep adds per call, so a skin value of 10
  // becomes 25.
  timerinterval = std::max(25, def->timerinterval);
  command = def->command;
  downskinrect = def->downskinrect;
  restorerect = def->restorerect;
  restoreactiverect = def->restoreactiverect;
  restoredownrect = def->restoredownrect;
  restoreinactiverect = def->restoreinactiverect;
  normalhint = def->hint;
  restorehint = def->restorehint;
  morphing = false;
}

bool TvxSkinAnimateObject::InRestoreState() const { return RestoreStateOf(Form(), command); }

bool TvxSkinAnimateObject::AnimationStep() {
  // Returns false, doing nothing, when the object does not animate, is not highlighted, or is held
  // with a down picture. Each other call raises StepClock by 25, in 64 bits so it cannot overflow,
  // capped at timerinterval. Only a call that finds the clock already at the interval moves one
  // frame and resets it to 25. Example: with an interval of 100, calls take the clock from 25 to
  // 50, 75 and 100, and the fourth moves the frame. Forward wraps after countframes to 1 and,
  // unless cycling, clears Highlighted on the last frame. Backward wraps from 1 to countframes and
  // clears it on frame 1.
  if (!Animates() || !Highlighted || (Pressed && !IsEmptyRect(downskinrect))) return false;
  if (StepClock < timerinterval) {
    StepClock = static_cast<int>(std::min<int64_t>(int64_t(StepClock) + 25, timerinterval));
    return true;
  }
  if (Forward) {
    FrameIndex = FrameIndex >= countframes ? 1 : FrameIndex + 1;
    if (!cycle && FrameIndex == countframes) Highlighted = false;
  } else {
    FrameIndex = FrameIndex <= 1 ? countframes : FrameIndex - 1;
    if (FrameIndex == 1) Highlighted = false;
  }
  StepClock = 25;
  Repaint();
  return true;
}

void TvxSkinAnimateObject::Paint(TCanvas& c, bool) {
  if (Skin() == nullptr) return;
  // Restore pictures replace the base, down and inactive ones only when restorerect is set.
  const bool restore = InRestoreState() && !IsEmptyRect(restorerect);
  const TRect base = restore ? restorerect : skinrect;
  const TRect down = restore ? restoredownrect : downskinrect;
  const TRect inactive = restore ? restoreinactiverect : inactiveskinrect;
  const int w = W(base), h = H(base);
  const int last = std::max(1, countframes);
  // Frames lie side by side in a strip: frame k is the base rectangle shifted right by k - 1
  // widths, with k clamped to 1 through last. Example: for a base at left 10 with width 20, frame
  // 3 starts at 50.
  auto frame = [&](int k) {
    k = std::clamp(k, 1, last);
    // Frames of a skin-sized strip may lie far beyond an int.
    const int64_t left = base.Left + int64_t(w) * (k - 1);
    return TRect{SatCoord(left), base.Top, SatCoord(left + w), base.Top + h};
  };
  const TvxBitmap* pic = ActivePicture();
  // While the menu is open the down picture shows, or the last frame if there is none. FrameIndex
  // is set to that frame, so later steps continue from it.
  if (MenuOpen) {
    if (!IsEmptyRect(down)) {
      DrawPicRect(c, pic, down);
    } else {
      FrameIndex = last;
      DrawPicRect(c, pic, frame(FrameIndex));
    }
  } else if (!Form().IsFormActive() && !IsEmptyRect(inactive)) {
    DrawPicRect(c, pic, inactive);
  } else if (Pressed && MouseInside && !IsEmptyRect(down)) {
    DrawPicRect(c, pic, down);
  } else {
    DrawPicRect(c, pic, frame(FrameIndex));
  }
}

void TvxSkinAnimateObject::DblClick() {
  // Only a button-style object with the system-menu command closes the form on a double click.
  if (!buttonstyle || command != cmSysMenu) return;
  if (TCustomForm* f = Form().Form()) f->Close();
}

void TvxSkinAnimateObject::MouseEnter() {
  const TvxObjectCall call(Objects());
  // Objects that are not button-style keep the base enter and leave behaviour.
  if (!buttonstyle) {
    TvxActiveSkinObject::MouseEnter();
    return;
  }
  if (command != cmDefault)
    hint = InRestoreState() && !restorehint.empty() ? restorehint : normalhint;
  MouseInside = true;
  // Entering plays the frames forward through PlayTowards. The glow shows only after FireEnter
  // succeeds.
  if (!PlayTowards(true)) return;
  if (!FireEnter()) return;
  ShowGlow();
}

void TvxSkinAnimateObject::MouseLeave() {
  const TvxObjectCall call(Objects());
  if (!buttonstyle) {
    TvxActiveSkinObject::MouseLeave();
    return;
  }
  // A leave that comes without a preceding enter does nothing.
  if (!MouseInside) return;
  MouseInside = false;
  if (!PlayTowards(false)) return;
  if (!FireLeave()) return;
  HideGlow();
}

bool TvxSkinAnimateObject::PlayTowards(bool forward) {
  // While the menu is open nothing changes. Otherwise highlighting resumes in the given direction.
  // A held button with a down picture only repaints; any other button starts the list's animation
  // timer if it animates. The result is false only when Repaint fails.
  if (MenuOpen) return true;
  Highlighted = true;
  Forward = forward;
  if (Pressed && !IsEmptyRect(downskinrect)) return Repaint();
  if (Animates()) Objects().StartAnimationTimer();
  return true;
}

void TvxSkinAnimateObject::MouseDown(int x, int y, TMouseBtn button) {
  const TvxObjectCall call(Objects());
  // A false FireDown stops the method. With a down picture, a left press jumps to the last frame
  // and shows pressed. The system-menu command runs on the press, other commands on the release in
  // MouseUp.
  if (!FireDown(x, y, button) || !buttonstyle) return;
  if (!IsEmptyRect(downskinrect) && button == mbLeft) {
    FrameIndex = std::max(1, countframes);
    Pressed = true;
    if (!Repaint()) return;
  }
  if (command == cmSysMenu && button == mbLeft && MouseInside) ExecuteCommand();
}

void TvxSkinAnimateObject::MouseUp(int x, int y, TMouseBtn button) {
  const TvxObjectCall call(Objects());
  // A release is not handled while the menu is open; MenuClosed resets the pressed state instead.
  if (!FireUp(x, y, button) || !buttonstyle || MenuOpen) return;
  if (!IsEmptyRect(downskinrect) && button == mbLeft) {
    Pressed = false;
    if (!Repaint()) return;
    if (Animates()) Objects().StartAnimationTimer();
  }
  if (command != cmSysMenu && button == mbLeft && MouseInside) ExecuteCommand();
}

void TvxSkinAnimateObject::ExecuteCommand() {
  // The system-menu command first loads the form's system menu into MenuItem. cmDefault opens
  // whatever MenuItem holds, and window commands go to RunWindowCommand.
  if (command == cmSysMenu) {
    MenuItem = Form().SystemMenuItem();
    OpenObjectMenu();
    return;
  }
  if (command == cmDefault) {
    OpenObjectMenu();
    return;
  }
  RunWindowCommand(*this, command);
}

void TvxSkinAnimateObject::OpenObjectMenu() {
  if (MenuItem == nullptr || MenuItem->Count() == 0) return;
  const TvxObjectCall call(Objects());
  if (call.Gone(this)) return;
  // MenuOpen is set before the repaint, so Paint shows the down picture or the last frame while
  // the menu is up.
  MenuOpen = true;
  if (!Repaint()) return;
  OpenMenuBelow(*this, MenuItem);
}

void TvxSkinAnimateObject::MenuClosed() {
  // Clears the menu state and plays back from the last frame. Forward is false, so AnimationStep
  // counts down until frame 1 clears Highlighted.
  if (!MenuOpen) return;
  Highlighted = true;
  FrameIndex = std::max(1, countframes);
  Pressed = false;
  MenuOpen = false;
  Forward = false;
  if (Animates()) Objects().StartAnimationTimer();
}

}  // namespace vx
