// TvxCaptionObjects: creating the caption objects, border icons and hints,
// layout, mouse tracking and routing, active state, and the three timers.
#include <algorithm>

#include "form/caption_internal.h"
#include "form/caption_objects.h"
#include "form/frame_coords.h"
#include "form/velmora.h"
#include "menus/skin_hint.h"
#include "platform/framework/extctrls.h"
#include "platform/framework/forms.h"
#include "platform/framework/menus.h"
#include "skin/vxResStrData.h"
#include "skin/vxSkinData.h"
#include "skin/vxSkinObjects.h"

namespace vx {

using namespace caption_detail;

namespace {

// The order in which buttons are placed, from the outer edge inward. The system menu button is
// placed separately.
constexpr TvxSkinCommand kLayoutOrder[] = {cmClose, cmMaximize, cmMinimize, cmRollUp, cmMinimizeToTray};
// Timer intervals. The animation interval matches the 25 that AnimationStep adds to FadeClock per
// tick.
constexpr unsigned kTrackInterval = 50, kMorphInterval = 25, kAnimInterval = 25;

// The command of a standard button or an animated button; false for others.
bool CommandOf(const TvxActiveSkinObject* o, TvxSkinCommand& cmd) {
  if (auto* s = dynamic_cast<const TvxSkinStdButtonObject*>(o)) {
    cmd = s->command;
    return true;
  }
  if (auto* a = dynamic_cast<const TvxSkinAnimateObject*>(o)) {
    cmd = a->command;
    return true;
  }
  return false;
}

// The test is half-open, so Right and Bottom lie outside the zone. This is why AnchorRect tests
// the last pixel of a rectangle rather than its Right and Bottom.
bool ZoneHas(const TRect& z, TPoint p) { return p.X >= z.Left && p.X < z.Right && p.Y >= z.Top && p.Y < z.Bottom; }

// Both corners are shifted by the same amount, so the size is kept.
TRect Moved(const TRect& r, int64_t dx, int64_t dy) { return SatMoved(r, dx, dy, dx, dy); }

}  // namespace

// ---- calls ----

TvxObjectCall::TvxObjectCall(TvxCaptionObjects& list) : call_(&list.form_), list_(list) { ++list.callDepth_; }

// The component (and so the list) is still there: the call of it is released
// only after this body, by the member's destructor.
TvxObjectCall::~TvxObjectCall() {
  // Only the outermost call frees retired objects, so no object is deleted while a caller further
  // up the stack still holds a pointer to it.
  if (--list_.callDepth_ == 0) list_.FreeRetired();
}

// Besides the call's own Gone(), this is true once obj has been retired. Clear retires every
// object.
bool TvxObjectCall::Gone(const TvxActiveSkinObject* obj) const { return Gone() || (obj != nullptr && obj->retired_); }

// ---- the list ----

TvxCaptionObjects::TvxCaptionObjects(TvxVelmora& form) : form_(form) {
  // Each timer is created disabled and runs only once a Start method enables it. Its tick goes to
  // the given member function.
  auto make = [this](std::unique_ptr<TTimer>& t, unsigned interval, void (TvxCaptionObjects::*tick)()) {
    t = std::make_unique<TTimer>(nullptr);
    t->SetEnabled(false);
    t->SetInterval(interval);
    // Each tick is a call of the component (the tick functions hold one).
    t->SetOnTimer([this, tick](TObject*) { (this->*tick)(); });
  };
  make(trackTimer_, kTrackInterval, &TvxCaptionObjects::MouseTrackingTick);
  make(morphTimer_, kMorphInterval, &TvxCaptionObjects::MorphTick);
  make(animTimer_, kAnimInterval, &TvxCaptionObjects::AnimationTick);
}

// Hiding the hint and giving up the capture here leaves no capture held for an object list that no
// longer exists.
TvxCaptionObjects::~TvxCaptionObjects() {
  HideObjectHint();
  DropCapture();
}

HWND TvxCaptionObjects::FormHandle() const {
  TCustomForm* f = form_.Form();
  // Null unless form_ owns the form, the form is not being destroyed and its handle already
  // exists, so asking for the handle never creates one.
  if (f == nullptr || form_.Owner() != f || f->HasState(csDestroying) || !f->HandleAllocated()) return nullptr;
  return f->Handle();
}

// While a call is running, retired objects are kept, and the outermost TvxObjectCall frees them
// when it ends.
void TvxCaptionObjects::FreeRetired() {
  if (callDepth_ == 0) retired_.clear();
}

void TvxCaptionObjects::DropCapture() {
  // The field is cleared first. The capture is released only if this window still holds it, so a
  // capture taken since by another window is left alone.
  const HWND h = captureWnd_;
  captureWnd_ = nullptr;
  if (h != nullptr && GetCapture() == h) ReleaseCapture();
}

TvxActiveSkinObject* TvxCaptionObjects::Object(int i) const {
  // Any index out of range, including the -1 that means no object, gives null. Callers can
  // therefore pass hotIndex_ or pressedIndex_ directly.
  return i >= 0 && i < Count() ? objects_[static_cast<size_t>(i)].get() : nullptr;
}

TvxActiveSkinObject* TvxCaptionObjects::FindObject(const std::string& idName) const {
  // With duplicate names, the first object in list order is found.
  for (const auto& o : objects_)
    if (o->IDName() == idName) return o.get();
  return nullptr;
}

int TvxCaptionObjects::IndexOf(const TvxActiveSkinObject* obj) const {
  for (int i = 0; i < Count(); ++i)
    if (objects_[static_cast<size_t>(i)].get() == obj) return i;
  return -1;
}

// Objects are flagged retired and moved to retired_ rather than destroyed, so pointers held by
// running calls stay valid. With no call running they are freed at once.
void TvxCaptionObjects::Clear() {
  HideObjectHint();
  // Whether a button was held is read before the list and the indexes are reset.
  const bool held = pressedIndex_ >= 0;
  for (auto& o : objects_) {
    o->retired_ = true;
    retired_.push_back(std::move(o));
  }
  objects_.clear();
  FreeRetired();
  // A held button took the capture; nothing could release it any more.
  if (held) DropCapture();
  ResetIndexes();
}

// ---- creating ----

void TvxCaptionObjects::CreateSkinObjects() {
  // The list is rebuilt from the skin's object definitions. The first type test that matches
  // decides the class. Definitions of no listed type create nothing.
  Clear();
  TvxSkinData* sd = form_.SkinData();
  if (sd == nullptr) return;
  for (const auto& defPtr : sd->ObjectList) {
    const TvxDataSkinObject* def = defPtr.get();
    if (def == nullptr) continue;
    // Menu items and main menu bar parts belong to the menus and the menu bar.
    if (dynamic_cast<const TvxDataSkinMenuItem*>(def) || dynamic_cast<const TvxDataSkinMainMenuItem*>(def) ||
        dynamic_cast<const TvxDataSkinMainMenuBarButton*>(def))
      continue;
    std::unique_ptr<TvxActiveSkinObject> obj;
    if (auto* s = dynamic_cast<const TvxDataSkinStdButton*>(def))
      obj = std::make_unique<TvxSkinStdButtonObject>(*this, def->SectionName, s, s->command);
    else if (auto* b = dynamic_cast<const TvxDataSkinButton*>(def))
      obj = std::make_unique<TvxSkinButtonObject>(*this, def->SectionName, b);
    else if (auto* c = dynamic_cast<const TvxDataSkinCaption*>(def))
      obj = std::make_unique<TvxSkinCaptionObject>(*this, def->SectionName, c);
    else if (auto* a = dynamic_cast<const TvxDataSkinAnimate*>(def))
      obj = std::make_unique<TvxSkinAnimateObject>(*this, def->SectionName, a);
    else if (dynamic_cast<const TvxDataUserObject*>(def))
      obj = std::make_unique<TvxUserObject>(*this, def->SectionName, def);
    if (obj) objects_.push_back(std::move(obj));
  }
}

// The six standard buttons are built without definitions, and ApplyBorderIcons then decides which
// of them are shown.
void TvxCaptionObjects::CreateDefaultObjects() {
  Clear();
  static const std::pair<const char*, TvxSkinCommand> kDefaults[] = {
      {"closebutton", cmClose},   {"maxbutton", cmMaximize},    {"minbutton", cmMinimize},
      {"rollupbutton", cmRollUp}, {"sysmenubutton", cmSysMenu}, {"traybutton", cmMinimizeToTray}};
  for (const auto& [name, cmd] : kDefaults)
    objects_.push_back(std::make_unique<TvxSkinStdButtonObject>(*this, name, nullptr, cmd));
  ApplyBorderIcons();
}

// Standard and button-style animated buttons follow the form's border icons. An absent button is
// disabled. It is hidden only when skinrectinapicture is set; otherwise it stays visible.
void TvxCaptionObjects::ApplyBorderIcons() {
  const TvxObjectCall call(*this);
  if (call.Gone()) return;
  const bool hideAll = form_.HideCaptionButtons();
  const TvxBorderIcons icons = form_.BorderIcons();
  // The loop indexes and re-reads the size on each pass, since the custom object handler may
  // change the list. A retired object ends the whole method.
  for (size_t i = 0; i < objects_.size(); ++i) {
    TvxActiveSkinObject* o = objects_[i].get();
    TvxSkinCommand cmd;
    if (!CommandOf(o, cmd)) continue;
    if (hideAll) {
      // A button drawn into the frame picture stays visible but dead.
      o->Enabled = false;
      o->Visible = !o->skinrectinapicture;
      continue;
    }
    auto* anim = dynamic_cast<TvxSkinAnimateObject*>(o);
    if (anim != nullptr && !anim->buttonstyle) continue;
    auto apply = [o](bool present) {
      o->Enabled = present;
      o->Visible = o->skinrectinapicture ? present : true;
    };
    switch (cmd) {
      case cmMaximize:
        apply((icons & biMaximize) != 0);
        break;
      case cmMinimize:
        apply((icons & biMinimize) != 0);
        break;
      case cmRollUp:
        apply((icons & biRollUp) != 0);
        break;
      case cmMinimizeToTray:
        apply((icons & biMinimizeToTray) != 0);
        break;
      case cmSysMenu:
        apply((icons & biSystemMenu) != 0 && !form_.DisableSystemMenu());
        break;
      // Custom buttons are shown only if the OnActivateCustomObject handler sets visible; with no
      // handler they are hidden. Their Enabled state is not changed here.
      case cmDefault: {
        bool visible = false;
        if (auto ev = form_.OnActivateCustomObject) {
          ev(o->IDName(), visible);
          if (call.Gone(o)) return;
        }
        o->Visible = visible;
        break;
      }
      default:
        break;
    }
  }
  if (!hideAll) {
    // Dialog style: only the system menu icon (or none) and a skin that has a
    // dialog close button; that button replaces every other close button.
    constexpr TvxBorderIcons kOthers = biMinimize | biMaximize | biRollUp | biMinimizeToTray;
    TvxActiveSkinObject* dialogClose = FindObject("dialogclosebutton");
    // For example, with only biSystemMenu set and a skin defining dialogclosebutton, every other
    // close button is hidden and disabled and the dialog one is shown. With any other icon it is
    // the other way round.
    const bool dialog = dialogClose != nullptr && (icons & kOthers) == 0;
    for (auto& o : objects_) {
      auto* s = dynamic_cast<TvxSkinStdButtonObject*>(o.get());
      if (s == nullptr || s->command != cmClose || o.get() == dialogClose) continue;
      // Close buttons hidden for an earlier dialog-style set come back.
      s->Enabled = !dialog;
      s->Visible = !dialog;
    }
    if (dialogClose != nullptr) dialogClose->Enabled = dialogClose->Visible = dialog;
  }
  // Hints are refreshed after every visibility change.
  LocalizeObjectHints();
}

void TvxCaptionObjects::LocalizeObjectHints() {
  TvxSkinData* sd = form_.SkinData();
  if (!form_.UseDefaultObjectHint() || sd == nullptr) return;
  const TvxResourceStrData* rs = sd->ResourceStrData();
  // The skin's resource string for the key is used, and the built-in English text when the skin
  // has none or it is empty.
  auto text = [rs](const char* key, const char* builtIn) {
    if (rs != nullptr) {
      std::string s = rs->GetResStr(key);
      if (!s.empty()) return s;
    }
    return std::string(builtIn);
  };
  for (auto& o : objects_) {
    TvxSkinCommand cmd;
    if (!CommandOf(o.get(), cmd) || cmd == cmDefault) continue;
    // Commands with no case here leave h empty, so the object's hint is cleared.
    std::string h;
    switch (cmd) {
      case cmClose: h = text("CLOSEBUTTON_HINT", "Close"); break;
      case cmMaximize: h = text("MAXBUTTON_HINT", "Maximize"); break;
      case cmMinimize: h = text("MINBUTTON_HINT", "Minimize"); break;
      case cmSysMenu: h = text("MENUBUTTON_HINT", "System menu"); break;
      case cmRollUp: h = text("ROLLUPBUTTON_HINT", "Roll Up"); break;
      case cmMinimizeToTray: h = text("TRAYBUTTON_HINT", "Minimize to Tray"); break;
      default: break;
    }
    const std::string restore = text("RESTORE_HINT", "Restore");
    o->hint = h;
    if (auto* s = dynamic_cast<TvxSkinStdButtonObject*>(o.get())) {
      s->normalhint = h;
      s->restorehint = restore;
    } else if (auto* a = dynamic_cast<TvxSkinAnimateObject*>(o.get())) {
      a->normalhint = h;
      a->restorehint = restore;
    }
  }
}

// ---- layout ----

TRect TvxCaptionObjects::AnchorRect(const TRect& r) const {
  const TvxSkinData* sd = form_.SkinData();
  if (sd == nullptr || sd->Picture == nullptr) return r;
  const int pw = sd->Picture->Width(), ph = sd->Picture->Height();
  const TPoint lt = InPicture(sd->lefttoppoint, pw, ph), rt = InPicture(sd->righttoppoint, pw, ph),
               lb = InPicture(sd->leftbottompoint, pw, ph), rb = InPicture(sd->rightbottompoint, pw, ph);
  const TPoint frb = form_.Geometry().FrameRightBottom;
  const int64_t dx = int64_t(frb.X) - rb.X, dy = int64_t(frb.Y) - rb.Y;
  const TRect zLT{0, 0, lt.X, lt.Y}, zRT{rt.X, 0, pw, rt.Y}, zLB{0, lb.Y, lb.X, ph}, zRB{rb.X, rb.Y, pw, ph};
  // The bottom-right corner is the last pixel inside the rectangle, so that a
  // rectangle flush with the picture's right or bottom edge is in its zone.
  const TPoint tl = r.TopLeft();
  const TPoint br{std::max(r.Left, r.Right - 1), std::max(r.Top, r.Bottom - 1)};
  auto inside = [&](const TRect& z) { return ZoneHas(z, tl) && ZoneHas(z, br); };
  if (inside(zLT)) return r;
  if (inside(zRT)) return Moved(r, dx, 0);
  if (inside(zLB)) return Moved(r, 0, dy);
  if (inside(zRB)) return Moved(r, dx, dy);
  // A rectangle spanning two zones keeps its first edge and moves its far edge, so it stretches. A
  // caption from the top-left to the top-right zone grows by dx. The corner zones are tested
  // first, so a rectangle inside one zone is moved rather than stretched.
  if (ZoneHas(zLT, tl) && ZoneHas(zRB, br)) return SatMoved(r, 0, 0, dx, dy);
  if (ZoneHas(zLT, tl) && ZoneHas(zRT, br)) return SatMoved(r, 0, 0, dx, 0);
  if (ZoneHas(zLB, tl) && ZoneHas(zRB, br)) return SatMoved(r, 0, dy, dx, dy);
  if (ZoneHas(zLT, tl) && ZoneHas(zLB, br)) return SatMoved(r, 0, 0, 0, dy);
  if (ZoneHas(zRT, tl) && ZoneHas(zRB, br)) return SatMoved(r, dx, 0, dx, dy);
  // A rectangle in no zone and no spanning pair is left as it is.
  return r;
}

// Every object without skinrectinapicture is anchored from its skin rectangle. The visible ones
// with the flag are then laid out in a row along the button rectangle, or along the caption
// rectangle if there is none.
void TvxCaptionObjects::ArrangeObjects() {
  if (form_.FullBorderMode()) return;
  const TvxSkinData* sd = form_.SkinData();
  if (sd == nullptr || sd->Empty) return;
  for (auto& o : objects_)
    if (!o->skinrectinapicture) o->ObjectRect = AnchorRect(o->skinrect);

  const TvxFrameGeometry& g = form_.Geometry();
  const bool haveButtons = !IsEmptyRect(g.FrameButtonsRect);
  if (!haveButtons && IsEmptyRect(g.FrameCaptionRect)) return;
  const TRect base = haveButtons ? g.FrameButtonsRect : g.FrameCaptionRect;
  const int y = base.Top;
  const int64_t gap = g.ButtonsOffset;

  // A system menu button that shows the form icon takes the small icon's size instead of its skin
  // size.
  auto sizeOf = [this](const TvxActiveSkinObject* o) {
    auto* s = dynamic_cast<const TvxSkinStdButtonObject*>(o);
    if (s != nullptr && s->command == cmSysMenu && form_.ShowIcon()) return form_.SmallIconSize();
    return TSize{SatCoord(int64_t(o->skinrect.Right) - o->skinrect.Left),
                 SatCoord(int64_t(o->skinrect.Bottom) - o->skinrect.Top)};
  };
  // The rectangle of size S at (X, Y), saturated.
  auto place = [](int64_t x, int64_t y, TSize s) {
    return TRect{SatCoord(x), SatCoord(y), SatCoord(x + s.cx), SatCoord(y + s.cy)};
  };
  auto laidOut = [](const TvxActiveSkinObject* o, TvxSkinCommand want) {
    TvxSkinCommand cmd;
    return o->Visible && o->skinrectinapicture && CommandOf(o, cmd) && cmd == want;
  };
  // The buttons in layout order: the first of each command, then every default button.
  std::vector<TvxActiveSkinObject*> row;
  // Only the first visible button of each standard command joins the row, while every default
  // button does.
  for (TvxSkinCommand cmd : kLayoutOrder)
    for (auto& o : objects_)
      if (laidOut(o.get(), cmd)) {
        row.push_back(o.get());
        break;
      }
  for (auto& o : objects_)
    if (laidOut(o.get(), cmDefault)) row.push_back(o.get());
  TvxActiveSkinObject* sysButton = nullptr;
  for (auto& o : objects_)
    if (laidOut(o.get(), cmSysMenu)) {
      sysButton = o.get();
      break;
    }
  TvxActiveSkinObject* caption = nullptr;
  for (auto& o : objects_)
    if (o->IsCaption()) {
      caption = o.get();
      break;
    }

  // Positions run in 64 bits and are clamped when each one is stored: a row
  // of skin-sized buttons and gaps may add up beyond an int.
  if (!g.ButtonsInLeft) {
    // Buttons are placed right to left. For base.Right 500, gap 2 and buttons 20 wide: close at
    // 480–500, maximize at 458–478, minimize at 436–456, leaving x at 434. Without a separate
    // button rectangle, the caption then ends at 436.
    int64_t x = base.Right;
    for (TvxActiveSkinObject* o : row) {
      const TSize s = sizeOf(o);
      o->ObjectRect = place(x - s.cx, y, s);
      x = SatCoord(x - (gap + s.cx));
    }
    if (!haveButtons && caption != nullptr) caption->ObjectRect.Right = SatCoord(x + gap);
    x = g.FrameCaptionRect.Left;
    // The system button sits at the caption rectangle's left, centred vertically, and the caption
    // starts right after it.
    if (sysButton != nullptr) {
      const TSize s = sizeOf(sysButton);
      const int64_t y0 = g.FrameCaptionRect.Top + H(g.FrameCaptionRect) / 2 - s.cy / 2;
      sysButton->ObjectRect = place(x, y0, s);
      x = SatCoord(x + gap + s.cx);
      if (caption != nullptr) caption->ObjectRect.Left = SatCoord(x - gap);
    }
  } else {
    int64_t x = base.Left;
    // With buttons on the left and no separate button rectangle, the system button joins the end
    // of the row and the caption starts one gap after it.
    if (!haveButtons && sysButton != nullptr) row.push_back(sysButton);
    for (TvxActiveSkinObject* o : row) {
      const TSize s = sizeOf(o);
      o->ObjectRect = place(x, y, s);
      x = SatCoord(x + gap + s.cx);
    }
    if (!haveButtons && caption != nullptr) caption->ObjectRect.Left = SatCoord(x + gap);
  }
}

// A fixed layout used without a skin layout. Visible buttons are CaptionButtonSize squares at y 4,
// packed leftward from 3 pixels inside the right edge with no gap. For fw 400 and size 18, close
// is at 379–397, maximize at 361–379 and minimize at 343–361, and the caption ends at 343. The
// returned caption rectangle lies between the system button and the rightmost-placed button's left
// edge.
TRect TvxCaptionObjects::LayoutDefaultObjects() {
  const int fw = form_.FrameWidth();
  const int size = form_.CaptionButtonSize();
  TRect cap{3, 3, fw - 3, form_.CaptionHeight()};
  auto find = [this](TvxSkinCommand cmd) -> TvxSkinStdButtonObject* {
    for (auto& o : objects_) {
      auto* s = dynamic_cast<TvxSkinStdButtonObject*>(o.get());
      if (s != nullptr && s->Visible && s->command == cmd) return s;
    }
    return nullptr;
  };
  int x = fw - 3;
  for (TvxSkinCommand cmd : kLayoutOrder)
    if (TvxSkinStdButtonObject* s = find(cmd)) {
      s->ObjectRect = {x - size, 4, x, 4 + size};
      x -= size;
    }
  cap.Right = x;
  x = 3;
  if (TvxSkinStdButtonObject* s = find(cmSysMenu)) {
    const TSize sz = form_.ShowIcon() ? form_.SmallIconSize() : TSize{size, size};
    s->ObjectRect = {x, 4, x + sz.cx, 4 + sz.cy};
    cap.Left = x + sz.cx;
  }
  return cap;
}

// ---- painting ----

void TvxCaptionObjects::RepaintObject(TvxActiveSkinObject* obj) {
  if (obj == nullptr) return;
  // In full border mode the whole frame is repainted instead. A maximized MDI child or a form
  // without a border paints nothing.
  if (form_.FullBorderMode()) {
    form_.RepaintFrame();
    return;
  }
  if (form_.IsMaximizedMDIChild() || !form_.HasBorder()) return;
  TCustomForm* f = form_.Form();
  if (f == nullptr || !f->HandleAllocated()) return;
  const HWND h = f->Handle();
  HDC dc = GetWindowDC(h);
  if (dc == nullptr) return;
  {
    const TvxObjectCall call(*this);
    TCanvas c(dc);
    if (!call.Gone(obj)) obj->Paint(c, true);
  }
  ReleaseDC(h, dc);
}

void TvxCaptionObjects::DrawFormIcon(TCanvas& c, int x, int y) {
  const TSize s = form_.SmallIconSize();
  if (s.cx <= 0 || s.cy <= 0) return;
  // The form's icon, else the application's, else the platform's default;
  // the image nearest the small-icon size, blended over what lies below.
  TCustomForm* f = form_.Form();
  // The icon image is chosen for the larger of the two small-icon dimensions.
  const auto icon = (f ? f->ShownIcon() : DefaultApplicationIcon()).ForSize(std::max(s.cx, s.cy));
  if (icon) DrawIconEx(c.Handle(), x, y, *icon, s.cx, s.cy, DI_NORMAL);
}

// ---- indexes ----

void TvxCaptionObjects::ResetIndexes() {
  // Forgetting a held button also gives up the capture it took (a move or
  // size loop that holds the capture itself has no pressed object).
  if (pressedIndex_ >= 0) DropCapture();
  // All three indexes are cleared together so that no stale index outlives the list.
  hotIndex_ = prevHotIndex_ = pressedIndex_ = -1;
}

// Indexes past the end of a list that handlers have shrunk become -1. Negative ones are left as
// they are.
void TvxCaptionObjects::ValidateIndexes() {
  if (hotIndex_ >= Count()) hotIndex_ = -1;
  if (prevHotIndex_ >= Count()) prevHotIndex_ = -1;
  if (pressedIndex_ >= Count()) pressedIndex_ = -1;
}

// Captions keep their state. Every other object loses hover, highlight and its morph target, and
// animated buttons return to frame 1.
void TvxCaptionObjects::ResetHover() {
  HideObjectHint();
  for (auto& o : objects_) {
    if (o->IsCaption()) continue;
    o->MouseInside = false;
    o->Highlighted = false;
    o->Morph.Set(false);
    if (auto* a = dynamic_cast<TvxSkinAnimateObject*>(o.get())) a->FrameIndex = 1;
  }
}

// ---- mouse ----

void TvxCaptionObjects::TrackMouse(int x, int y, bool track) {
  if (objects_.empty()) return;
  TvxVelmora& f = form_;
  if (!f.IsFormActive() || f.InMoveSizeLoop() || f.LayerWindowSizing() || f.PreviewMode() ||
      f.IsMaximizedMDIChild() || !f.HasBorder() || f.FullBorderMode())
    return;
  const TvxObjectCall call(*this);
  if (call.Gone()) return;
  ValidateIndexes();
  prevHotIndex_ = hotIndex_;
  int found = -1;
  if (track) {
    // A button laid over the caption's rectangle wins over the caption.
    int caption = -1;
    for (int i = 0; i < Count(); ++i) {
      const TvxActiveSkinObject* o = objects_[static_cast<size_t>(i)].get();
      const TRect& r = o->ObjectRect;
      // InObject takes object-relative coordinates, so an object can reject points inside its
      // rectangle.
      if (o->Enabled && o->Visible && r.Contains({x, y}) && o->InObject(x - r.Left, y - r.Top)) {
        if (o->IsCaption()) {
          if (caption < 0) caption = i;
          continue;
        }
        found = i;
        break;
      }
    }
    if (found < 0) found = caption;
  }
  // While a button is held, no other object lights up.
  if (pressedIndex_ != -1 && pressedIndex_ != found) found = -1;
  hotIndex_ = found;
  const int prev = prevHotIndex_;
  if (hotIndex_ == prev) {
    TrackCaptionQuickButtons(x, y);
    return;
  }
  // The old object gets its leave before the new one gets its enter. The hint is hidden even when
  // the old object was disabled.
  if (TvxActiveSkinObject* o = Object(prev)) {
    if (o->Enabled && o->Visible) {
      o->MouseLeave();
      if (call.Gone(o)) return;
    }
    HideObjectHint();
  }
  // Re-read: the leave handler may have moved the hot object.
  if (TvxActiveSkinObject* o = Object(hotIndex_)) {
    if (o->Enabled && o->Visible) {
      o->MouseEnter();
      if (call.Gone(o)) return;
      if (Object(hotIndex_) == o) ShowObjectHint(o);
    }
  }
  TrackCaptionQuickButtons(x, y);
}

void TvxCaptionObjects::TrackCaptionQuickButtons(int x, int y) {
  // The buttons follow every tracked point, also while a held press keeps
  // the mouse messages away from the frame.
  auto* cap = dynamic_cast<TvxSkinCaptionObject*>(Object(hotIndex_));
  if (cap != nullptr && cap->QuickButtonsShown()) cap->TrackQuickButtons(x, y);
}

// Non-caption objects take the mouse capture so that their release arrives even off the frame. The
// result says whether the message is consumed: false for the caption, so the window still handles
// it, unless a quick press is held.
bool TvxCaptionObjects::PressObject(int x, int y, TMouseBtn button) {
  const TvxObjectCall call(*this);
  if (call.Gone()) return false;
  ValidateIndexes();
  TvxActiveSkinObject* o = Object(hotIndex_);
  if (o == nullptr) return false;
  const bool caption = o->IsCaption();
  TCustomForm* f = form_.Form();
  if (!caption && f != nullptr && f->HandleAllocated()) {
    captureWnd_ = f->Handle();
    SetCapture(captureWnd_);
  }
  // The pressed index is set before MouseDown so that its handlers see the object as held.
  pressedIndex_ = hotIndex_;
  o->MouseDown(x, y, button);
  if (call.Gone(o)) return !caption;
  // A quick button held on the caption keeps the mouse until its release.
  auto* cap = dynamic_cast<TvxSkinCaptionObject*>(o);
  if (cap != nullptr && cap->HoldsQuickPress() && captureWnd_ == nullptr && f != nullptr && f->HandleAllocated()) {
    captureWnd_ = f->Handle();
    SetCapture(captureWnd_);
    return true;
  }
  return !caption;
}

// The pressed index is cleared and the capture dropped before MouseUp, so calls made from MouseUp
// see no held button. A caption release is consumed only when it held the capture.
bool TvxCaptionObjects::ReleaseObject(int x, int y, TMouseBtn button) {
  const TvxObjectCall call(*this);
  if (call.Gone()) return false;
  ValidateIndexes();
  TvxActiveSkinObject* o = Object(pressedIndex_);
  if (o == nullptr) return false;
  const bool caption = o->IsCaption();
  const bool held = captureWnd_ != nullptr;
  pressedIndex_ = -1;
  if (held) {
    DropCapture();
    if (call.Gone(o)) return !caption || held;
  }
  o->MouseUp(x, y, button);
  return !caption || held;
}

bool TvxCaptionObjects::RouteMouse(TMessage& m) {
  const TvxObjectCall call(*this);
  if (call.Gone() || !form_.Skinnable()) return false;
  TPoint p = LParamToPoint(m.LParam);
  // Every message except the two client button-ups carries screen coordinates and is converted to
  // frame coordinates. The button-ups carry client coordinates and are handled below.
  const bool ncMessage = m.Msg != WM_LBUTTONUP && m.Msg != WM_RBUTTONUP;
  if (ncMessage) form_.ScreenToFrame(p);
  const bool onCaption = m.WParam == HTCAPTION;
  switch (m.Msg) {
    case WM_NCMOUSEMOVE: {
      ValidateIndexes();
      // The held object receives the moves while a button is down, and otherwise the hot object
      // does.
      TvxActiveSkinObject* o = Object(pressedIndex_ >= 0 ? pressedIndex_ : hotIndex_);
      if (o != nullptr) o->MouseMove(p.X, p.Y);
      return false;
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN: {
      TrackMouse(p.X, p.Y, true);
      if (call.Gone()) return true;
      const bool took = PressObject(p.X, p.Y, m.Msg == WM_NCLBUTTONDOWN ? mbLeft : mbRight);
      if (call.Gone()) return true;
      // On the caption the press is not kept held. A right press there shows the system menu at
      // the message's screen point, which is read again because p was converted.
      if (!onCaption) return took;
      pressedIndex_ = -1;
      if (m.Msg == WM_NCRBUTTONDOWN && !form_.DisableSystemMenu()) {
        TPoint cursor = LParamToPoint(m.LParam);
        form_.ShowSystemMenu(cursor.X, cursor.Y);
        return true;
      }
      return false;
    }
    case WM_NCLBUTTONDBLCLK: {
      TrackMouse(p.X, p.Y, true);
      if (call.Gone()) return true;
      const bool took = PressObject(p.X, p.Y, mbLeft);
      if (call.Gone()) return true;
      // The hot object gets its double-click after the press that the same message caused.
      ValidateIndexes();
      if (TvxActiveSkinObject* o = Object(hotIndex_)) {
        o->DblClick();
        if (call.Gone()) return true;
      }
      // Then the caption double-click of the window behaviour.
      if (onCaption) {
        form_.CaptionDblClick();
        if (call.Gone()) return true;
        pressedIndex_ = -1;
        return false;
      }
      return took;
    }
    case WM_NCLBUTTONUP:
      return ReleaseObject(p.X, p.Y, mbLeft);
    case WM_NCRBUTTONUP:
      return ReleaseObject(p.X, p.Y, mbRight);
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      // Whether the held button runs its command depends on where it is
      // released: track that point now, not on the timer's next tick.
      TCustomForm* f = form_.Form();
      if (pressedIndex_ >= 0 && f != nullptr && f->HandleAllocated() && form_.IsFormActive()) {
        ClientToScreen(f->Handle(), &p);
        TrackScreenPoint(p);
        if (call.Gone()) return true;
      }
      // The caption's quick buttons need the point (in frame coordinates).
      TPoint at{-1, -1};
      // Only a caption needs the real release point; other objects get (-1, -1).
      if (dynamic_cast<TvxSkinCaptionObject*>(Object(pressedIndex_)) != nullptr) {
        at = p;
        form_.ScreenToFrame(at);
      }
      return ReleaseObject(at.X, at.Y, m.Msg == WM_LBUTTONUP ? mbLeft : mbRight);
    }
    default:
      return false;
  }
}

// When deactivating, every caption's quick button states are cleared. Then the first caption whose
// highlight differs from the form's state is updated and animated or morphed. The form's
// OnActivate or OnDeActivate handler runs last.
void TvxCaptionObjects::SetActiveState(bool animate) {
  const TvxObjectCall call(*this);
  if (call.Gone()) return;
  const bool active = form_.IsFormActive();
  if (!active)
    for (auto& o : objects_)
      if (auto* cap = dynamic_cast<TvxSkinCaptionObject*>(o.get())) cap->ClearQuickStates();
  for (auto& o : objects_) {
    auto* cap = dynamic_cast<TvxSkinCaptionObject*>(o.get());
    if (cap == nullptr || cap->Highlighted == active) continue;
    // Only the first caption whose state differs is handled.
    cap->Highlighted = active;
    if (animate) {
      if (cap->Animated()) {
        cap->FadeClock = 25;
        // For framecount 6, activation counts up from frame 1. Deactivation with inactiveanimation
        // counts down from 6 to 0; without it FadeFrame starts at 0, so the static image shows at
        // once.
        cap->FadeFrame = active ? 1 : (cap->inactiveanimation ? cap->framecount : 0);
        StartAnimationTimer();
      }
      form_.InvalidateFrame();
      if (call.Gone()) return;
      if (call.Gone(cap)) break;
      if (cap->Morphs()) StartMorphTimer();
    } else if (cap->Morphs()) {
      // Without animation the morph jumps straight to its end state.
      cap->Morph.Set(active);
    }
    break;
  }
  if (active) {
    if (auto ev = form_.OnActivate) ev(&form_);
  } else {
    if (auto ev = form_.OnDeActivate) ev(&form_);
  }
}

// After a popup closes: a caption with an open quick menu is told, animated buttons are told, and
// pressed menu buttons are released.
void TvxCaptionObjects::MenuClosed() {
  const TvxObjectCall call(*this);
  if (call.Gone()) return;
  for (size_t i = 0; i < objects_.size(); ++i) {
    TvxActiveSkinObject* o = objects_[i].get();
    if (auto* cap = dynamic_cast<TvxSkinCaptionObject*>(o)) {
      if (cap->QuickMenuIndex != -1) {
        cap->QuickMenuClosed();
        if (call.Gone()) return;
        if (call.Gone(cap)) break;
      }
    } else if (auto* a = dynamic_cast<TvxSkinAnimateObject*>(o)) {
      a->MenuClosed();
    } else if (auto* b = dynamic_cast<TvxSkinButtonObject*>(o)) {
      if (b->MenuItem != nullptr && b->Pressed) {
        b->SetPressed(false);
        if (call.Gone(b)) return;
      }
    }
  }
}

void TvxCaptionObjects::ResetQuickIndexes() {
  for (auto& o : objects_)
    if (auto* cap = dynamic_cast<TvxSkinCaptionObject*>(o.get())) cap->ResetQuickIndexes();
}

void TvxCaptionObjects::PopupMenuItems(TMenuItem* item, const TRect& screenRect) {
  if (item == nullptr) return;
  // MenuClosed runs only after the handler returns and only while the call still exists.
  if (OnPopupMenuItems) {
    // A replacement that shows the menu and returns when it has closed.
    const TvxObjectCall call(*this);
    auto ev = OnPopupMenuItems;
    ev(item, screenRect);
    if (!call.Gone()) MenuClosed();
    return;
  }
  // The form's skin menu: the menu loop releases the button when it closes.
  form_.PopupObjectMenu(item, screenRect);
}

// ---- hints ----

void TvxCaptionObjects::ShowObjectHint(TvxActiveSkinObject* obj) {
  // The shown text is recorded so that HideObjectHint acts only when this list put up a hint.
  TvxSkinHint* hint = form_.SkinHint();
  if (!form_.ShowObjectHint() || obj->hint.empty() || hint == nullptr) return;
  hint->ShowHintText(obj->hint);
  shownHint_ = obj->hint;
}

void TvxCaptionObjects::HideObjectHint() {
  if (shownHint_.empty()) return;
  shownHint_.clear();
  if (TvxSkinHint* hint = form_.SkinHint()) hint->HideHintNow();
}

// ---- timers ----

void TvxCaptionObjects::StopTimer(const std::unique_ptr<TTimer>& t) {
  // A timer that was never created is ignored.
  if (t) t->SetEnabled(false);
}

void TvxCaptionObjects::StartMouseTracking() { trackTimer_->SetEnabled(true); }
void TvxCaptionObjects::StopMouseTracking() { StopTimer(trackTimer_); }
bool TvxCaptionObjects::MouseTrackingActive() const { return trackTimer_->Running(); }
void TvxCaptionObjects::StartMorphTimer() { morphTimer_->SetEnabled(true); }
bool TvxCaptionObjects::MorphTimerActive() const { return morphTimer_->Running(); }
void TvxCaptionObjects::StartAnimationTimer() { animTimer_->SetEnabled(true); }
bool TvxCaptionObjects::AnimationTimerActive() const { return animTimer_->Running(); }

void TvxCaptionObjects::StopTimers() {
  StopTimer(trackTimer_);
  StopTimer(morphTimer_);
  StopTimer(animTimer_);
  HideObjectHint();
}

// Every 50 ms the cursor is polled while tracking runs, and the timer stops as soon as the form is
// inactive or has no handle.
void TvxCaptionObjects::MouseTrackingTick() {
  TCustomForm* f = form_.Form();
  // Nothing lights up on an inactive form; WM_NCHITTEST starts the timer again.
  if (f == nullptr || !f->HandleAllocated() || !form_.IsFormActive()) {
    StopTimer(trackTimer_);
    return;
  }
  TPoint p{};
  GetCursorPos(&p);
  TrackScreenPoint(p);
}

// Off this window the hot object is cleared, and the timer stops unless a button is held. In a
// move or size loop tracking stops. Inside the client area the hot object is cleared; on the frame
// the point is tracked.
void TvxCaptionObjects::TrackScreenPoint(TPoint p) {
  TCustomForm* f = form_.Form();
  if (f == nullptr || !f->HandleAllocated()) return;
  const TvxObjectCall call(*this);
  if (call.Gone()) return;
  if (WindowFromPoint(p) != f->Handle()) {
    // While a button is held the timer goes on, so that coming back over the
    // button presses it in again.
    if (pressedIndex_ < 0) StopTimer(trackTimer_);
    TrackMouse(-1, -1, false);
    return;
  }
  if (form_.InMoveSizeLoop() || form_.LayerWindowSizing()) {
    StopTimer(trackTimer_);
    return;
  }
  form_.ScreenToFrame(p);
  // Without a skin in use, the client area is taken as the window inside a 3-pixel border and the
  // caption.
  const TRect client = form_.SkinInUse()
                           ? form_.Geometry().FrameClientRect
                           : TRect{3, form_.CaptionHeight() + 3, form_.FrameWidth() - 3, form_.FrameHeight() - 3};
  if (!client.Contains(p))
    TrackMouse(p.X, p.Y, true);
  else if (hotIndex_ != -1)
    TrackMouse(-1, -1, true);
}

// Each object that still needs a morph step takes one. A tick on which no object needed one stops
// the timer. A retired object ends the walk because the list has changed.
void TvxCaptionObjects::MorphTick() {
  const TvxObjectCall call(*this);
  if (call.Gone()) return;
  bool any = false;
  for (size_t i = 0; i < objects_.size(); ++i) {
    TvxActiveSkinObject* o = objects_[i].get();
    if (!o->Morphs() || !o->NeedsMorphStep()) continue;
    any = true;
    o->MorphStep();
    if (call.Gone()) return;
    if (call.Gone(o)) break;
  }
  if (!any) StopTimer(morphTimer_);
}

// Captions and button-style animated buttons step here. The timer keeps running while any of them
// stepped on this tick.
void TvxCaptionObjects::AnimationTick() {
  const TvxObjectCall call(*this);
  if (call.Gone()) return;
  bool any = false;
  for (size_t i = 0; i < objects_.size(); ++i) {
    TvxActiveSkinObject* o = objects_[i].get();
    bool stepped = false;
    if (auto* a = dynamic_cast<TvxSkinAnimateObject*>(o)) {
      if (a->buttonstyle) stepped = a->AnimationStep();
    } else if (auto* c = dynamic_cast<TvxSkinCaptionObject*>(o)) {
      stepped = c->AnimationStep();
    }
    if (!stepped) continue;
    any = true;
    // Checked after the step, since a step repaints and may run handlers.
    if (call.Gone()) return;
    if (call.Gone(o)) break;
  }
  if (!any) StopTimer(animTimer_);
}

}  // namespace vx
