// TGraphicControl: a control that paints on its parent's window.
#include "platform/framework/controls_internal.h"

namespace vx {

using namespace detail;

void TGraphicControl::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_PAINT: {
      // WM_PAINT carries the parent's device context in WParam, and without one nothing is
      // painted. The canvas is bound to it only while Paint runs, with font and brush refreshed
      // from the control each time.
      HDC dc = reinterpret_cast<HDC>(m.WParam);
      if (!dc) return;
      canvas_.SetPaintHandle(dc);
      canvas_.Font().Assign(font_);
      canvas_.Brush().SetColor(color_);
      Paint();
      canvas_.SetPaintHandle(nullptr);
      return;
    }
    // After the usual handling, the right-button release is passed to the parent as WM_CONTEXTMENU
    // in screen coordinates.
    case WM_RBUTTONUP:
      TControl::WndProc(m);
      if (parent_ && parent_->HandleAllocated()) {
        TPoint p = ClientToScreen(MsgPoint(m));
        SendMessage(parent_->Handle(), WM_CONTEXTMENU, HandleToWParam(parent_->Handle()), PointToLParam(p));
      }
      return;
    default:
      TControl::WndProc(m);
  }
}

}  // namespace vx
