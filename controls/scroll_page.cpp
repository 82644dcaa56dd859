// The scrolling page: the scroll strip wired to the page's window and its
// capture messages.
#include "controls/scroll_page.h"

namespace vx {

TvxScrollPage::TvxScrollPage(TComponent* owner, TvxScrollStrip::TOrientation orientation)
    : TCustomControl(owner), strip_(*this, orientation) {
  width_ = 150;
  height_ = 30;
  strip_.ButtonSkin = [this](const TvxSkinContent*& skin) { return ScrollButtonSkin(skin); };
  strip_.OnScrolled = [this](int delta) { ContentScrolled(delta); };
  // Content hidden for a while comes back where it was.
  strip_.KeepPositionWhenEmpty = true;
}

TvxScrollPage::~TvxScrollPage() = default;

void TvxScrollPage::DrawScrollButton(TCanvas& canvas, int index) {
  const int button = index == 0 ? TvxScrollStrip::sbBack : TvxScrollStrip::sbForward;
  strip_.DrawButton(canvas, strip_.ButtonRect(button), button);
}

void TvxScrollPage::SetBounds(int left, int top, int width, int height) {
  const int oldW = width_, oldH = height_;
  TCustomControl::SetBounds(left, top, width, height);
  if (HasState(csDestroying)) return;
  strip_.Resized(oldW, oldH);
  strip_.UpdateScroll();
}

void TvxScrollPage::AdjustClientRect(TRect& r) {
  TCustomControl::AdjustClientRect(r);
  strip_.AdjustClientRect(r);
}

void TvxScrollPage::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  // A size change repaints what it uncovers, not the whole page.
  params.WindowClassStyle &= ~UINT(CS_HREDRAW | CS_VREDRAW);
}

void TvxScrollPage::DestroyWnd() {
  // The window's timers go with it.
  strip_.WindowGone();
  TCustomControl::DestroyWnd();
}

void TvxScrollPage::WndProc(TMessage& m) {
  // A grabber captures the page with its buttons.
  if (strip_.HandleCaptureMessage(m)) return;
  switch (m.Msg) {
    case WM_SIZE:
      TCustomControl::WndProc(m);
      // The buttons follow the new size at once.
      if (strip_.CanScroll()) strip_.PaintButtons();
      return;
    case WM_WINDOWPOSCHANGED:
      TCustomControl::WndProc(m);
      if (align_ == alNone) strip_.UpdateScroll();
      return;
    case WM_DESTROY:
      strip_.WindowGone();
      break;
    default: break;
  }
  // At design time the buttons are only painted: no hit codes, hot state or timers.
  const bool stripTakes = !Designing() || m.Msg == WM_NCCALCSIZE || m.Msg == WM_NCPAINT;
  if (stripTakes && strip_.HandleMessage(m, [this](TMessage& msg) { TCustomControl::WndProc(msg); })) return;
  TCustomControl::WndProc(m);
}

}  // namespace vx
