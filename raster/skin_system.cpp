/*
 * Pushes a TvxBitmap's pixels to a layered window, gives a window one constant alpha, looks up
 * screen work areas, and turns blur behind on or off through SetWindowBlurBehind.
 * UpdateLayeredControl refuses any window without WS_EX_LAYERED and does not add that style
 * itself, while SetAlphaBlendTransparent adds it when it is missing.
 */
#include "raster/skin_system.h"

#include "platform/win/window.h"
#include "raster/vx_bitmap.h"

namespace vx {

bool UpdateLayeredControl(const TvxBitmap& Bitmap, uint8_t Alpha, HWND Wnd) {
  if (Bitmap.Empty() || !IsWindow(Wnd)) return false;
  if ((GetWindowLong(Wnd, GWL_EXSTYLE) & WS_EX_LAYERED) == 0) return false;
  TRect wr;
  if (!GetWindowRect(Wnd, &wr)) return false;
  const TPoint pos = wr.TopLeft();
  const TSize size{Bitmap.Width(), Bitmap.Height()};
  const TPoint srcPt{0, 0};
  // Alpha is applied on top of the per-pixel alpha that AC_SRC_ALPHA takes from the bitmap.
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, Alpha, AC_SRC_ALPHA};
  // The source starts at 0,0 with the bitmap's own size, so the whole bitmap is shown and the
  // window takes that size at its current top-left.
  return UpdateLayeredWindow(Wnd, &pos, &size, Bitmap.DC(), &srcPt, 0, &blend, ULW_ALPHA);
}

bool SetAlphaBlendTransparent(HWND Wnd, uint8_t Value) {
  if (!IsWindow(Wnd)) return false;
  const intptr_t ex = GetWindowLong(Wnd, GWL_EXSTYLE);
  // The style is written only when it is missing, so a window that is already layered is left
  // unchanged.
  if ((ex & WS_EX_LAYERED) == 0) SetWindowLong(Wnd, GWL_EXSTYLE, ex | WS_EX_LAYERED);
  return SetLayeredWindowAttributes(Wnd, 0, Value, LWA_ALPHA);
}

TRect GetWorkArea() {
  TRect r;
  SystemParametersInfo(SPI_GETWORKAREA, 0, &r, 0);
  return r;
}

TRect GetMonitorWorkArea(HWND Wnd, bool WorkArea) {
  MONITORINFO mi;
  // If the monitor information can't be read, the primary screen's work area is returned, whatever
  // WorkArea asks for.
  if (!GetMonitorInfo(MonitorFromWindow(Wnd, MONITOR_DEFAULTTONEAREST), &mi)) return GetWorkArea();
  return WorkArea ? mi.rcWork : mi.rcMonitor;
}

bool IsDwmCompositionEnabled() { return BlurBehindAvailable(); }
void SetDwmTransitions(HWND, bool) {}
void EnableBlurBehind(HWND Wnd, bool Enable, const std::optional<TRegion>& Region) {
  // Enabled without a region: the whole window.
  std::optional<TRegion> r;
  if (Enable) {
    TRect wr;
    if (Region) {
      r = Region;
    } else if (GetWindowRect(Wnd, &wr)) {
      // The region is in window coordinates, so it starts at 0,0 and uses the window's width and
      // height. If GetWindowRect fails, r stays empty and no blur is set.
      r = TRegion(TRect{0, 0, wr.Width(), wr.Height()});
    }
  }
  // When Enable is false, r is empty, which asks for no blur.
  SetWindowBlurBehind(Wnd, r);
}

}  // namespace vx
