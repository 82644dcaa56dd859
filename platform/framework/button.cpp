// TButton.
#include "platform/core/sysutils.h"
#include "platform/framework/forms.h"
#include "platform/framework/stdctrls.h"
#include "platform/gfx/text.h"

namespace vx {

TButton::TButton(TComponent* owner) : TCustomControl(owner) {
  width_ = 75;
  height_ = 25;
  tabStop_ = true;
  controlStyle_ = csSetCaption | csDoubleClicks | csCaptureMouse | csClickEvents | csOpaque;
}

void TButton::SetDefault(bool v) {
  default_ = v;
  Invalidate();
}

// Sets the modal result on the parent form (the outermost one) before the base Click runs OnClick.
// A handler therefore already sees the form's new ModalResult, and buttons with mrNone leave it
// unchanged.
void TButton::Click() {
  if (TCustomForm* f = GetParentForm(this); f && modalResult_ != mrNone) f->SetModalResult(modalResult_);
  TCustomControl::Click();
}

// Takes focus on a left press before the base handler runs, so the focus frame and the pressed
// look are painted together.
void TButton::MouseDown(TMouseBtn b, TShiftState s, int x, int y) {
  if (b == mbLeft && CanFocus() && !Focused()) SetFocus();
  Invalidate();
  TCustomControl::MouseDown(b, s, x, y);
}

// The base runs first, so OnKeyDown can change or clear the key before the button looks at it.
// Space only marks the button as pressed, and the click comes on release in KeyUp. Enter without
// modifiers clicks at once. Setting key to 0 marks the key as consumed.
void TButton::KeyDown(WORD& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  if (key == VK_SPACE) {
    spaceDown_ = true;
    Invalidate();
    key = 0;
  } else if (key == VK_RETURN && shift == 0) {
    key = 0;
    Click();
  }
}

void TButton::KeyUp(WORD& key, TShiftState shift) {
  TCustomControl::KeyUp(key, shift);
  // Clicks only when this button saw the Space press, so a Space pressed elsewhere and released
  // here does nothing.
  if (key == VK_SPACE && spaceDown_) {
    spaceDown_ = false;
    Invalidate();
    key = 0;
    Click();
  }
}

void TButton::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CM_DIALOGKEY:
      // The default button answers Enter and the cancel button answers Escape, but only with no
      // Shift, Ctrl or Alt held and only while it can take focus. Result 1 reports the key as
      // handled, and the base handler is skipped either way.
      if (((m.WParam == VK_RETURN && default_) || (m.WParam == VK_ESCAPE && cancel_)) &&
          (KeyDataToShiftState(m.LParam) & (ssShift | ssCtrl | ssAlt)) == 0 && CanFocus()) {
        Click();
        m.Result = 1;
      }
      return;
    case CM_DIALOGCHAR:
      // The caption's accelerator clicks the button, letters compared without case.
      if (IsAccel(char32_t(m.WParam), text_) && CanFocus()) {
        Click();
        m.Result = 1;
      }
      return;
    case WM_GETDLGCODE:
      m.Result = DLGC_BUTTON | (default_ ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
      return;
    // These changes alter the look, so the button repaints, then falls through to the base
    // handler.
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
    case CM_ENABLEDCHANGED:
      Invalidate();
      break;
    default:
      break;
  }
  TCustomControl::WndProc(m);
}

void TButton::Paint() {
  TCanvas& c = canvas_;
  TRect r = ClientRect();
  // The button is drawn pressed while Space is held, or while the left button is held and the
  // pointer is still over it.
  const bool down = spaceDown_ || ((controlState_ & csLButtonDown) && MouseInControl());
  c.Brush().SetColor(color_ == clBtnFace ? clBtnFace : color_);
  c.FillRect(r);
  // Default or focused buttons get a dark outer frame, and the bevel moves one pixel in. For a
  // 75x25 button the bevel is then drawn in {1,1,74,24}.
  if (default_ || Focused()) {
    c.Brush().SetColor(cl3DDkShadow);
    c.FrameRect(r);
    r = r.Inflate(-1, -1);
  }
  TColor tl = down ? clBtnShadow : clBtnHighlight, br = down ? clBtnHighlight : cl3DDkShadow;
  c.Pen().SetColor(tl);
  c.MoveTo(r.Left, r.Bottom - 1);
  c.LineTo(r.Left, r.Top);
  c.LineTo(r.Right - 1, r.Top);
  c.Pen().SetColor(br);
  c.LineTo(r.Right - 1, r.Bottom - 1);
  c.LineTo(r.Left - 1, r.Bottom - 1);
  if (!down) {
    c.Pen().SetColor(clBtnShadow);
    c.MoveTo(r.Right - 2, r.Top + 1);
    c.LineTo(r.Right - 2, r.Bottom - 2);
    c.LineTo(r.Left, r.Bottom - 2);
  }
  c.Brush().SetStyle(bsClear);
  c.ApplyFont();
  SetTextColor(c.Handle(), enabled_ ? font_.Color() : clGrayText);
  // Pressed text shifts one pixel right and down.
  TRect tr = r.Offset(down ? 1 : 0, down ? 1 : 0);
  DrawText(c.Handle(), text_, tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  c.Brush().SetStyle(bsSolid);
  if (Focused()) c.DrawFocusRect(r.Inflate(-3, -3));
}

}  // namespace vx
