// Timer, bevel, panel, paint box and image.
#pragma once

#include <memory>
#include <string>

#include "platform/framework/controls.h"
#include "platform/gfx/graphics.h"

namespace vx {

// Fires OnTimer every Interval milliseconds while Enabled (and OnTimer is set).
class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner) : TComponent(owner) {}
  ~TTimer() override;
  std::string ClassName() const override { return "TTimer"; }
  bool Enabled() const { return enabled_; }
  // SetEnabled(true) on an enabled timer whose desktop was shut down starts it
  // again on the current one.
  void SetEnabled(bool v);
  UINT Interval() const { return interval_; }
  // 0 stops the timer (it stays Enabled).
  void SetInterval(UINT ms);
  // Assign through SetOnTimer so that the timer starts or stops with it.
  void SetOnTimer(TNotifyEvent e);
  const TNotifyEvent& OnTimer() const { return onTimer_; }
  // Its window-system timer is set (on the current desktop).
  bool Running() const { return id_ != 0 && TimerExists(nullptr, id_); }

 protected:
  virtual void Timer();

 private:
  void UpdateTimer();
  bool enabled_ = true;
  UINT interval_ = 1000;
  TNotifyEvent onTimer_;
  uintptr_t id_ = 0;
};

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

class TBevel : public TGraphicControl {
 public:
  explicit TBevel(TComponent* owner);
  std::string ClassName() const override { return "TBevel"; }
  TBevelShape Shape() const { return shape_; }
  void SetShape(TBevelShape s);
  TBevelStyle Style() const { return style_; }
  void SetStyle(TBevelStyle s);

 protected:
  void Paint() override;

 private:
  TBevelShape shape_ = bsBox;
  TBevelStyle style_ = bsLowered;
};

// A bar between two aligned controls that the user drags to resize the control
// before it (the one aligned to the same side and touching it). The control
// keeps at least MinSize, and so does the room left on the other side.
class TSplitter : public TGraphicControl {
 public:
  explicit TSplitter(TComponent* owner);
  std::string ClassName() const override { return "TSplitter"; }
  int MinSize() const { return minSize_; }
  // Values below 1 count as 1.
  void SetMinSize(int v);
  // The control the splitter resizes now, or nullptr (not aligned, or nothing
  // touches it on its side).
  TControl* FindControl();
  // Limits of the neighbour's size along the splitter's direction.
  int MaxNeighbourSize();

  // Asked before each new size: may change it or refuse it.
  std::function<void(TObject* sender, int& newSize, bool& accept)> OnCanResize;
  // After a drag has resized the neighbour.
  TNotifyEvent OnMoved;

 protected:
  void Paint() override;
  void MouseDown(TMouseBtn button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseBtn button, TShiftState shift, int x, int y) override;
  void WndProc(TMessage& msg) override;
  void Notification(TComponent* c, TOperation op) override;

 private:
  bool Horizontal() const { return align_ == alTop || align_ == alBottom; }
  int NeighbourSize(TControl* c) const { return Horizontal() ? c->Height() : c->Width(); }
  void ResizeNeighbour(int size);
  void UpdateCursor();

  int minSize_ = 30;
  TControl* control_ = nullptr;  // the neighbour during a drag
  int downPos_ = 0;              // screen coordinate along the drag at the press
  int startSize_ = 0;
  int maxSize_ = 0;
  bool dragging_ = false;
  bool moved_ = false;
};

enum TPanelBevel { bvNone, bvLowered, bvRaised };

// A plain container with an optional caption and raised or lowered edges.
class TPanel : public TCustomControl {
 public:
  explicit TPanel(TComponent* owner);
  std::string ClassName() const override { return "TPanel"; }
  TPanelBevel BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TPanelBevel b);
  void AdjustClientRect(TRect& r) override;

 protected:
  void Paint() override;

 private:
  TPanelBevel bevelOuter_ = bvRaised;
};

// A windowless area the owner paints: OnPaint draws on Canvas() (also usable
// outside a paint, see TControlCanvas).
class TPaintBox : public TGraphicControl {
 public:
  explicit TPaintBox(TComponent* owner);
  std::string ClassName() const override { return "TPaintBox"; }
  TNotifyEvent OnPaint;

 protected:
  void Paint() override;
};

// The picture of a TImage: one bitmap, loaded from a BMP file or assigned.
// OnChange fires after every change of the bitmap (size, content loaded or
// assigned, a property).
class TPicture {
 public:
  TPicture();
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;
  TBitmap& Bitmap() { return bitmap_; }
  const TBitmap& Bitmap() const { return bitmap_; }
  int Width() const { return bitmap_.Width(); }
  int Height() const { return bitmap_.Height(); }
  bool Empty() const { return bitmap_.Empty(); }
  // A copy of source; nullptr (or an empty bitmap) empties the picture.
  void Assign(const TBitmap* source);
  // A BMP file; a failed load throws and leaves the picture unchanged.
  void LoadFromFile(const std::string& fileName);
  std::function<void(TPicture* sender)> OnChange;

 private:
  TBitmap bitmap_;
};

// Shows a picture: at its own size in the top-left corner (or centred), or
// stretched to the control's client area. OnChange fires after the picture
// changed (the image has been invalidated then).
class TImage : public TGraphicControl {
 public:
  explicit TImage(TComponent* owner);
  std::string ClassName() const override { return "TImage"; }
  TPicture& Picture() { return picture_; }
  bool Stretch() const { return stretch_; }
  void SetStretch(bool v);
  bool Center() const { return center_; }
  void SetCenter(bool v);
  // The rectangle the picture is drawn into (client coordinates); empty for an
  // empty picture.
  TRect DestRect() const;
  TNotifyEvent OnChange;

 protected:
  void Paint() override;

 private:
  void PictureChanged();
  TPicture picture_;
  bool stretch_ = false;
  bool center_ = false;
};

}  // namespace vx
