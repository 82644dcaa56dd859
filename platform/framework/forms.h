// Forms. The application and screen objects come with this header too.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/exceptions.h"
#include "platform/framework/application.h"
#include "platform/framework/controls.h"
#include "platform/framework/icons.h"
#include "platform/framework/screen.h"

namespace vx {

class TMainMenu;
class TMenuItem;

// Misuse of a control or form (focusing a hidden control, making a visible form modal).
class EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
};

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIconFlag : uint8_t { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
using TBorderIcons = uint8_t;
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TPosition { poDesigned, poScreenCenter, poMainFormCenter };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TTileMode { tbHorizontal, tbVertical };

using TModalResult = int;
enum : int {
  mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
  mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10, mrClose = 11,
};

// A key message as the shortcut handlers see it.
struct TWMKey {
  UINT Msg = WM_KEYDOWN;
  WORD CharCode = 0;
  LPARAM KeyData = 0;
  LRESULT Result = 0;
};

using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TObject* sender, bool& canClose)>;
using TShortCutEvent = std::function<void(TWMKey& msg, bool& handled)>;

class TCustomForm : public TCustomControl {
 public:
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;
  std::string ClassName() const override { return "TCustomForm"; }

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle v);
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons v);
  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle v);
  TWindowState WindowState();
  void SetWindowState(TWindowState v);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition v) { position_ = v; }
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool v) { keyPreview_ = v; }
  TMainMenu* Menu() const { return menu_; }
  void SetMenu(TMainMenu* m);
  // The form paints a plain frame (caption, buttons, border) unless something
  // else handles WM_NCPAINT first (the form skinning component).
  bool PlainFrame() const { return plainFrame_; }
  void SetPlainFrame(bool v);
  // The form's own icon (empty: none). The window gets it, else the
  // application's icon, as its window icon (a desktop shows it in task lists).
  const TIconSet& Icon() const { return icon_; }
  void SetIcon(const TIconSet& icon);
  // The icon the form shows: its own, else the application's, else the
  // platform's default application icon.
  const TIconSet& ShownIcon() const;
  // Hands the form's (or the application's) icon to the window.
  void UpdateWindowIcon();

  // The control that has (or gets, when the form is activated) the focus.
  TWinControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TWinControl* c);
  // Gives c the focus, activating the form when needed.
  void FocusControl(TWinControl* c);
  // Moves the focus off c (it is being hidden or disabled).
  void DefocusControl(TWinControl* c);
  void SetFocusToForm();
  bool Active() const { return active_; }

  // ---- showing and closing ----
  void SetVisible(bool v) override;
  void SetParent(TWinControl* parent) override;
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Shows the form modally: the other forms are disabled and messages are
  // processed until ModalResult is set (a button, Close) or the application
  // ends. Returns ModalResult. Throws EInvalidOperation for a visible form.
  int ShowModal();
  bool Modal() const { return modal_; }
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int v) { modalResult_ = v; }
  // Asks OnCloseQuery, then OnClose with the default action (caHide; a modal
  // form sets ModalResult to mrCancel instead; the main form ends the application).
  void Close();
  virtual bool CloseQuery();
  // Frees the form once the messages being handled are done.
  void Release();

  // Menu shortcuts: OnShortCut first, then the main menu; an MDI child's
  // keys go on to its main form, which takes the MDI keys (Ctrl+F4 closes the
  // active child, Ctrl+F6 / Ctrl+Tab the next one, with Shift the previous).
  virtual bool IsShortCut(WORD key, TShiftState shift);
  bool IsShortCut(TWMKey& msg);

  // MDI: the child forms of an MDI main form (fsMDIForm).
  int MDIChildCount() const;
  TCustomForm* MDIChildren(int i) const;
  // The child the MDI client made active last (null without one).
  TCustomForm* ActiveMDIChild() const;
  // The MDI client window of an MDI main form (null otherwise, or before the
  // form has a window): a child window filling what the aligned controls
  // leave of the client area; the MDI children are its child windows.
  HWND ClientHandle() const { return clientHandle_; }
  // The MDI client's area in the form's client coordinates.
  TRect MDIClientRect();
  TTileMode TileMode() const { return tileMode_; }
  void SetTileMode(TTileMode v) { tileMode_ = v; }
  void Tile();
  void Cascade();
  void ArrangeIcons();
  void Next();
  void Previous();
  // Brings a child of this MDI main form forward and activates it: a
  // minimized one is restored first (through SetWindowState, which its form
  // component may handle), a hidden one shown.
  void ActivateMDIChild(TCustomForm* child);
  // The menu item under which the MDI main form lists its children (after a
  // separator, the active one checked; clicking one activates it). Something
  // that lists them itself answers CM_MDIWINDOWMENU with 1 (a skinned form).
  TMenuItem* WindowMenu() const { return windowMenu_; }
  void SetWindowMenu(TMenuItem* item);
  // Lists the children again (a child shown, hidden, renamed, activated, gone).
  void UpdateMDIWindowMenu();
  // The MDI main form of an MDI child (the application's main form when it is
  // one), else null.
  TCustomForm* MDIParentForm() const;

  TNotifyEvent OnShow, OnHide, OnActivate, OnDeactivate, OnPaint, OnCreate, OnDestroy;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TShortCutEvent OnShortCut;

  void WndProc(TMessage& msg) override;

  // Called by controls of the form.
  void SetFocusedControl(TWinControl* c);
  void ControlRemoved(TControl* c);
  void KeyPreviewDown(WORD& key, TShiftState shift) { KeyDown(key, shift); }
  void KeyPreviewPress(char32_t& key) { KeyPress(key); }

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandle() override;
  void DestroyWnd() override;
  void DefaultHandler(TMessage& msg) override;
  void AlignControls(TControl* control, TRect& r) override;
  void Paint() override;
  virtual void DoShow();
  virtual void DoHide();
  virtual void Activate();
  virtual void Deactivate();
  virtual void DoClose(TCloseAction& action);
  // The plain frame: caption bar, caption buttons and border.
  virtual void PaintPlainFrame(HDC windowDC);
  // Caption button rectangles in window coordinates (empty when absent).
  TRect CaptionButtonRect(int hit);
  void ApplyStyle();

  TFormBorderStyle borderStyle_ = bsSizeable;
  TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
  TFormStyle formStyle_ = fsNormal;
  TWindowState windowState_ = wsNormal;
  TPosition position_ = poDesigned;
  bool keyPreview_ = false;
  TMainMenu* menu_ = nullptr;
  TIconSet icon_;
  TWinControl* activeControl_ = nullptr;
  TWinControl* focusedControl_ = nullptr;
  bool active_ = false;
  bool ncActive_ = false;
  bool modal_ = false;
  int modalResult_ = mrNone;
  bool plainFrame_ = true;
  int pressedHit_ = 0;
  bool releasing_ = false;
  HWND clientHandle_ = nullptr;
  TRect mdiArea_;
  TTileMode tileMode_ = tbHorizontal;
  TMenuItem* windowMenu_ = nullptr;
  std::vector<TMenuItem*> mdiMenuItems_;  // the window menu's items listing the children
  std::vector<TWeakRef<TCustomForm>> mdiMenuTargets_;  // the child of each of those (none for the separator)
  void FitMDIClient();
  bool MDIKey(WORD key, TShiftState shift);
  void FocusInside();
  void ClearMDIWindowMenu();

  void Notification(TComponent* c, TOperation op) override;
};

class TForm : public TCustomForm {
 public:
  explicit TForm(TComponent* owner) : TCustomForm(owner) {}
  std::string ClassName() const override { return "TForm"; }
};

}  // namespace vx
