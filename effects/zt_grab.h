// Capturing the image of a windowed control: the control paints itself, its
// frame included, into an off-screen buffer through messages (nothing reads
// the screen back), and its windowed children are painted at their places.
//
// A grabber paints one control. Grabber classes are registered process-wide;
// for a control the one registered last that declares the control's class (or
// lists its class name) is used, TztWControlGrabber otherwise.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/geometry.h"
#include "platform/gfx/dc.h"

namespace vx {

class TControl;
class TWinControl;
class TztBitmap;

class TztGrabber {
 public:
  virtual ~TztGrabber() = default;
  // Paints Control into dc, whose logical origin is the control's window
  // origin and whose clip is the part being captured. The DC state is saved
  // and restored around the call.
  virtual void Paint(TWinControl* Control, HDC dc) = 0;
};

// The default grabber. A form: VXM_PAINTFRAMETODC paints a skinned frame
// (otherwise WM_PRINT with PRF_NONCLIENT), then WM_ERASEBKGND and one WM_PAINT
// with the DC clipped to the client area. Another windowed control: the same,
// and VXM_PAINTAFTERCLIENT after the client when its frame was painted by
// VXM_PAINTFRAMETODC. The framework paints windowless children inside that
// one WM_PAINT, so nothing is painted twice.
class TztWControlGrabber : public TztGrabber {
 public:
  void Paint(TWinControl* Control, HDC dc) override;
};

// A registered grabber class: the control class it declares (a test of
// "inherits from"), the class names it lists ("TWinControl;TCustomControl",
// compared without letter case) and how to make one.
struct TztGrabberClass {
  std::string Name;
  std::function<bool(const TControl*)> HandlesClass;
  std::string ClassNames;
  std::function<std::unique_ptr<TztGrabber>()> Create;
};

// Appends a grabber class; a class of the same Name is replaced (it moves to
// the end, so it is tried first).
void RegisterGrabber(TztGrabberClass Class);
// Registers TGrabber for controls derived from TControlClass and for ClassNames.
template <class TGrabber, class TControlClass>
void RegisterGrabber(const std::string& Name, const std::string& ClassNames) {
  RegisterGrabber(TztGrabberClass{
      Name, [](const TControl* c) { return dynamic_cast<const TControlClass*>(c) != nullptr; }, ClassNames,
      [] { return std::unique_ptr<TztGrabber>(new TGrabber()); }});
}
// Removes a registered class by name; the default one stays. False when absent.
bool UnregisterGrabber(const std::string& Name);
// The class used for Control: the registered ones from the last to the first.
const TztGrabberClass& FindGrabberClass(const TControl* Control);

// The image of Rect (in Control's window coordinates) of Control, with alpha
// 255; empty when Rect (clipped to the control) is empty or the control has no
// window.
std::unique_ptr<TztBitmap> GrabControl(TWinControl* Control, const TRect& Rect);
// Paints R of C (window coordinates) into dc with C's window origin at device
// point (DX, DY), then its visible windowed children at their places.
void GrabInto(HDC dc, int DX, int DY, TRect R, TWinControl* C);

// The device context a grab is painting into, or null: a control can tell
// that it is being captured.
HDC GrabDC();

}  // namespace vx
