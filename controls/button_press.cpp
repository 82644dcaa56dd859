// The press behaviour and the menu part shared by the windowed and the
// windowless skin button.
#include "controls/button_press.h"

#include <algorithm>
#include <vector>

#include "menus/images_menu.h"
#include "menus/popup_menu.h"
#include "menus/skin_menu.h"
#include "skin/vxSkinControlsButtons.h"

namespace vx {

void TvxButtonPress::SetCheckedMode(bool v) {
  checkedMode = v;
  if (v) {
    groupIndex = -1;
  } else if (groupIndex == -1) {
    groupIndex = 0;
  }
  button_.Invalidate();
}

void TvxButtonPress::SetRepeatInterval(int v) { repeatInterval = std::max(1, v); }

bool TvxButtonPress::Press() {
  host_.PressStopAnim();
  mousePressed = true;
  if (!down) {
    mouseIn = true;
    host_.PressSetDown(true);
    if (checkedMode) {
      justChecked = true;
      host_.PressClick();
    } else if (repeatMode && groupIndex == 0) {
      StartRepeat();
    } else if (groupIndex != 0) {
      host_.PressClick();
    }
    if (button_.HasState(csDestroying)) return false;
    releaseOnUp = false;
  } else if (groupIndex != 0) {
    releaseOnUp = true;
  }
  return true;
}

bool TvxButtonPress::Release() {
  mousePressed = false;
  const bool wasDown = down;
  if (checkedMode) {
    if (justChecked) {
      justChecked = false;
    } else {
      host_.PressSetDown(false);
      host_.PressClick();
    }
  } else if (groupIndex == 0) {
    if (mouseIn) {
      host_.PressSetDown(false);
      StopRepeat();
      if (wasDown) host_.PressClick();
    } else {
      // Released outside: up again, no click.
      down = false;
      StopRepeat();
    }
  } else if (wasDown && allowAllUp && releaseOnUp && mouseIn) {
    host_.PressSetDown(false);
    host_.PressClick();
  }
  if (button_.HasState(csDestroying)) return false;
  button_.Invalidate();
  return true;
}

void TvxButtonPress::ReleaseGroup() {
  TWinControl* parent = button_.Parent();
  if (groupIndex <= 0 || allowAllUp || !parent) return;
  const TComponentCall call(&button_);
  // A released sibling's handlers may change the parent's list: walk a copy.
  std::vector<TControl*> siblings;
  for (int i = 0; i < parent->ControlCount(); ++i) siblings.push_back(parent->Controls(i));
  for (TControl* c : siblings) {
    TvxButtonPress* p = host_.PressOf(c);
    if (!p || p == this || p->groupIndex != groupIndex || !p->down || c->HasState(csDestroying)) continue;
    p->host_.PressSetDown(false);
    if (!call.Alive()) return;
  }
}

void TvxButtonPress::RepeatOnEnter() {
  if (down && repeatMode && groupIndex == 0 && mousePressed) StartRepeat();
}

void TvxButtonPress::RepeatOnLeave() {
  if (down && repeatMode && repeatPhase != 0 && groupIndex == 0) StopRepeat();
}

void TvxButtonPress::StartRepeat() {
  repeatPhase = 1;
  host_.PressRepeatTimer(kRepeatDelay);
}

void TvxButtonPress::StopRepeat() {
  if (repeatPhase != 0) host_.PressRepeatTimer(0);
  repeatPhase = 0;
}

void TvxButtonPress::RepeatTick() {
  if (repeatPhase == 1) {
    // The delay is over: from now on one click every repeatInterval.
    repeatPhase = 2;
    host_.PressRepeatTimer(UINT(repeatInterval));
  } else if (repeatPhase == 2) {
    host_.PressClick();
  }
}

void LinkImagesMenu(TControl& button, TvxSkinImagesMenu*& link, TvxSkinImagesMenu* v) {
  if (v == link) return;
  if (link) {
    link->ChangeNotify = nullptr;
    button.RemoveFreeNotification(link);
  }
  link = v;
  if (v) {
    button.FreeNotification(v);
    const TWeakRef<TControl> self(&button);
    v->ChangeNotify = [self](TObject*) {
      if (TControl* b = self.get()) b->Invalidate();
    };
  }
  button.Invalidate();
}

// ---- the menu part ----------------------------------------------------------------------

bool TvxButtonDropMenu::IsToolSection(const std::string& section) {
  return section == "resizebutton" || section == "resizetoolbutton" || section == "toolbutton" ||
         section == "bigtoolbutton";
}

void TvxButtonDropMenu::SetPopup(TvxSkinPopupMenu* v) {
  if (v == popup) return;
  if (popup) button_.RemoveFreeNotification(popup);
  popup = v;
  if (v) button_.FreeNotification(v);
}

void TvxButtonDropMenu::Notification(TComponent* component, TOperation operation) {
  if (operation == opRemove && component == popup) popup = nullptr;
}

void TvxButtonDropMenu::ResolveTrackRect(const TvxDataSkinControl* definition) {
  trackRect = {};
  if (const auto* d = dynamic_cast<const TvxDataSkinMenuButtonControl*>(definition)) {
    // A rectangle of the picture inside the button's image: its place on the
    // button is where it lies in it.
    trackRect = d->trackbuttonrect.Offset(-d->skinrect.Left, -d->skinrect.Top);
  }
}

void TvxButtonDropMenu::Show(const TNotifyEvent& onShow) {
  const TComponentCall call(&button_);
  const TPoint o = button_.ClientToScreen({0, 0});
  const TRect r{o.X, o.Y, o.X + button_.Width(), o.Y + button_.Height()};
  if (popup) {
    if (auto ev = onShow) ev(&button_);
    if (!call.Alive() || !popup) return;
    popup->PopupFromRect(&button_, r, false);
  } else if (TvxSkinImagesMenu* images = host_.DropImagesMenu()) {
    if (auto ev = onShow) ev(&button_);
    if (!call.Alive() || !(images = host_.DropImagesMenu())) return;
    // The menu part belongs to the button: alive while the button is.
    const TWeakRef<TControl> self(&button_);
    images->CloseNotify = [self, this](TObject*) {
      if (TControl* b = self.get(); b && !b->HasState(csDestroying)) host_.DropMenuClosed(true);
    };
    images->Popup(r);
  }
}

void TvxButtonDropMenu::Open() {
  const TComponentCall call(&button_);
  tracking = true;
  press_.mouseIn = true;
  press_.Host().PressStopAnim();
  press_.Host().PressSetDown(true);
  // Pressed for as long as the menu it opened is shown.
  press_.droppedDown = true;
  host_.DropMenuShow();
  if (!call.Alive() || !tracking) return;
  // A menu that did not open (no items, no form component to show it) tells
  // nobody that it closed: the button comes up again at once.
  bool open = false;
  if (popup) {
    IvxSkinMenuHost* menuHost = popup->FindHost();
    TvxSkinMenu* engine = menuHost ? menuHost->SkinMenu() : nullptr;
    open = engine && engine->Visible() && engine->Opener() == &button_;
  } else if (TvxSkinImagesMenu* images = host_.DropImagesMenu()) {
    open = images->PopupWindow() != nullptr;
  } else {
    open = host_.DropMenuOpen();
  }
  if (!open) host_.DropMenuClosed(false);
}

bool TvxButtonDropMenu::TrackPointer(bool in) {
  if (!tracking) return false;
  press_.mouseIn = in;
  return true;
}

}  // namespace vx
