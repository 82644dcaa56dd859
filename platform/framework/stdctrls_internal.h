// Drawing and measuring helpers shared by the standard controls.
#pragma once

#include "platform/gfx/canvas.h"
#include "platform/gfx/font.h"
#include "platform/gfx/surface.h"

namespace vx::detail {

// A context for measuring text outside a paint.
struct MeasureDC {
  TDCPtr dc;
  explicit MeasureDC(TFont& f) : dc(CreateMemoryDC(TSurface::Create(1, 1, TPixelFormat::pf32bit))) {
    SelectFont(dc.get(), f.Handle());
  }
  HDC get() { return dc.get(); }
};

// A sunken two-pixel frame around r.
inline void DrawSunkenFrame(TCanvas& c, const TRect& r) {
  c.Pen().SetColor(clBtnShadow);
  c.MoveTo(r.Left, r.Bottom - 1);
  c.LineTo(r.Left, r.Top);
  c.LineTo(r.Right - 1, r.Top);
  c.Pen().SetColor(clBtnHighlight);
  c.LineTo(r.Right - 1, r.Bottom - 1);
  c.LineTo(r.Left - 1, r.Bottom - 1);
  c.Pen().SetColor(cl3DDkShadow);
  c.MoveTo(r.Left + 1, r.Bottom - 2);
  c.LineTo(r.Left + 1, r.Top + 1);
  c.LineTo(r.Right - 2, r.Top + 1);
  c.Pen().SetColor(clBtnFace);
  c.LineTo(r.Right - 2, r.Bottom - 2);
  c.LineTo(r.Left, r.Bottom - 2);
}

}  // namespace vx::detail
