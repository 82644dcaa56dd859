// The behaviour that the windowed skin button (TvxSkinButton) and the
// windowless one (TvxSkinSpeedButton) share, each holding one object of it:
//
//   TvxButtonPress     the pointer over the button, the press held, Down,
//                      radio-like groups among siblings, toggling
//                      (CheckedMode), auto-repeat
//   TvxButtonDropMenu  the menu part of their menu variants: the popup menu
//                      or images menu opened below the button, the track part
//                      mode, the tracking while that menu is shown
//
// What differs between the kinds (how a button goes down, its click, its
// animation, its timers, which siblings share its groups, how it takes a
// closed menu) the button supplies through the host interfaces.
#pragma once

#include <string>

#include "platform/framework/controls.h"

namespace vx {

class TvxButtonPress;
class TvxDataSkinControl;
class TvxSkinImagesMenu;
class TvxSkinPopupMenu;

class IvxButtonPressHost {
 public:
  // The button's SetDown, with what its kind adds to it.
  virtual void PressSetDown(bool v) = 0;
  // The button's click (ButtonAction).
  virtual void PressClick() = 0;
  // A press stops the frame animation.
  virtual void PressStopAnim() = 0;
  // Starts the repeat timer anew to fire every ms milliseconds; 0 stops it.
  virtual void PressRepeatTimer(UINT ms) = 0;
  // The press of c when c is a button of the same kind (its groups are shared), else null.
  virtual TvxButtonPress* PressOf(TControl* c) = 0;

 protected:
  ~IvxButtonPressHost() = default;
};

class TvxButtonPress {
 public:
  static constexpr UINT kRepeatDelay = 500;  // ms before the first repeat

  TvxButtonPress(TControl& button, IvxButtonPressHost& host) : button_(button), host_(host) {}
  TvxButtonPress(const TvxButtonPress&) = delete;
  TvxButtonPress& operator=(const TvxButtonPress&) = delete;

  // A toggle button: sets groupIndex to -1; clearing resets a -1 group to 0.
  void SetCheckedMode(bool v);
  // Values below 1 count as 1.
  void SetRepeatInterval(int v);
  bool Repeating() const { return repeatPhase != 0; }

  // The left button pressed on an enabled button. False: the button is being
  // destroyed (by its click), nothing more of the press may run.
  bool Press();
  // The left button released after a press; the button repaints. False as
  // for Press.
  bool Release();
  // After the button went down: a grouped button releases the down buttons of
  // its group among its siblings, unless allowAllUp.
  void ReleaseGroup();
  // The pointer back on a button held down: the repeat starts again, delay first.
  void RepeatOnEnter();
  // The pointer off a button held down: the repeat pauses.
  void RepeatOnLeave();
  void StartRepeat();
  void StopRepeat();
  // The repeat timer fired: after the delay one click every repeatInterval.
  void RepeatTick();
  IvxButtonPressHost& Host() const { return host_; }

  // Properties.
  bool down = false;
  int groupIndex = 0;
  bool checkedMode = false;
  bool allowAllUp = false;
  bool repeatMode = false;
  int repeatInterval = 100;
  // State.
  bool mouseIn = false;
  bool mousePressed = false;
  bool justChecked = false;  // the press checked a toggle: its release keeps it down
  bool releaseOnUp = false;  // the press hit a grouped button that was down
  bool droppedDown = false;  // pressed while the menu it opened is shown
  int repeatPhase = 0;       // 0 off, 1 waiting for the first repeat, 2 repeating

 private:
  TControl& button_;
  IvxButtonPressHost& host_;
};

// Links button to the images menu v in place of link (free notification both
// ways): the button shows the menu's selection, so a new one repaints it.
// Nothing when v is already linked; else the button repaints.
void LinkImagesMenu(TControl& button, TvxSkinImagesMenu*& link, TvxSkinImagesMenu* v);

class IvxButtonDropMenuHost {
 public:
  virtual TvxSkinImagesMenu* DropImagesMenu() const = 0;
  // The button's ShowDropMenu.
  virtual void DropMenuShow() = 0;
  // The menu closed; byImagesMenu: an images menu said so.
  virtual void DropMenuClosed(bool byImagesMenu) = 0;
  // A menu the host showed itself (neither the popup nor the images menu) is open.
  virtual bool DropMenuOpen() const { return false; }

 protected:
  ~IvxButtonDropMenuHost() = default;
};

class TvxButtonDropMenu {
 public:
  TvxButtonDropMenu(TControl& button, TvxButtonPress& press, IvxButtonDropMenuHost& host)
      : button_(button), press_(press), host_(host) {}
  TvxButtonDropMenu(const TvxButtonDropMenu&) = delete;
  TvxButtonDropMenu& operator=(const TvxButtonDropMenu&) = delete;

  // "resizebutton", "resizetoolbutton", "toolbutton", "bigtoolbutton": the
  // tool sections, drawn with a track part of their own.
  static bool IsToolSection(const std::string& section);

  void SetPopup(TvxSkinPopupMenu* v);
  // Forgets a popup menu being freed.
  void Notification(TComponent* component, TOperation operation);
  // trackRect from a menu button definition (none from null or another kind).
  void ResolveTrackRect(const TvxDataSkinControl* definition);
  // Opens the popup menu (or the images menu) below the button, onShow first.
  void Show(const TNotifyEvent& onShow);
  // The press that opens the menu: the button goes down and stays so until
  // the menu closes; a menu that did not open closes at once.
  void Open();
  // While the menu is tracked the pointer only moves the hot state: true then.
  bool TrackPointer(bool in);
  // The state pictures of a tool face (normal, hot, pressed) put by
  // part(destination, source): in track mode the main part and the menu part
  // each in its own state, else the whole face in one.
  template <class Part>
  void DrawToolParts(const TRect& whole, const TRect& main, const TRect& zone, bool active, bool down,
                     const TRect& normal, const TRect& hot, const TRect& pressed, Part&& part) const;

  TvxSkinPopupMenu* popup = nullptr;
  bool trackButtonMode = false;
  bool tracking = false;
  TRect trackRect;  // the definition's track part, relative to its skin rectangle

 private:
  TControl& button_;
  TvxButtonPress& press_;
  IvxButtonDropMenuHost& host_;
};

template <class Part>
void TvxButtonDropMenu::DrawToolParts(const TRect& whole, const TRect& main, const TRect& zone, bool active,
                                      bool down, const TRect& normal, const TRect& hot, const TRect& pressed,
                                      Part&& part) const {
  if (!trackButtonMode) {
    part(whole, tracking || (active && down) ? pressed : active ? hot : normal);
    return;
  }
  TRect mainSrc = hot, trackSrc = hot;
  if (tracking) {
    trackSrc = pressed;
  } else if (active && down) {
    mainSrc = trackSrc = pressed;
  } else if (!active) {
    mainSrc = trackSrc = normal;
  }
  part(main, mainSrc);
  part(zone, trackSrc);
}

}  // namespace vx
