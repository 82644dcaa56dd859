#include <gtest/gtest.h>

#include "platform/framework/extctrls.h"
#include "platform/framework/stdctrls.h"
#include "tests/platform/framework/fixture.h"

namespace vx::test {
namespace {

using ControlsTest = FrameworkTest;

// A container whose aligned children keep a margin of 5 pixels.
class TMarginPanel : public TPanel {
 public:
  using TPanel::TPanel;
  void AdjustClientRect(TRect& r) override { r = r.Inflate(-5, -5); }
};

// A child window with a size grip in its bottom-right 10 x 10 pixels and back
// and forward scroll-button codes in its left and right 12 pixels.
class TGripChild : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  void WndProc(TMessage& m) override {
    if (m.Msg == WM_NCHITTEST) {
      TPoint p = LParamToPoint(m.LParam);
      ::vx::ScreenToClient(Handle(), &p);
      if (p.X >= width_ - 10 && p.Y >= height_ - 10) m.Result = HTBOTTOMRIGHT;
      else if (p.X < 12) m.Result = HTSCROLLLEFT;
      else if (p.X >= width_ - 12) m.Result = HTSCROLLRIGHT;
      else m.Result = HTCLIENT;
      return;
    }
    TCustomControl::WndProc(m);
  }
};

TEST_F(ControlsTest, AGripInAChildSizesTheFormAndScrollButtonsShowTheClientCursor) {
  auto* child = new TGripChild(form);
  child->SetParent(form);
  child->SetAlign(alBottom);
  child->SetHeight(30);
  child->SetCursor(IDC_HAND);
  ShowForm();
  const TRect before = form->BoundsRect();
  screen.Drag(At(child, child->Width() - 4, 25), At(child, child->Width() + 36, 45), 4);
  screen.Pump();
  EXPECT_EQ(form->Width(), before.Width() + 40);
  EXPECT_EQ(form->Height(), before.Height() + 20);
  EXPECT_EQ(form->Left(), before.Left);
  EXPECT_EQ(child->Height(), 30);  // the child kept its size and followed the form's bottom
  EXPECT_EQ(child->Top(), form->ClientHeight() - 30);
  // The scroll-button codes show the control's own cursor, as its client does.
  struct Case {
    int x;
    HCURSOR cursor;
  } cases[] = {{4, IDC_HAND}, {child->Width() / 2, IDC_HAND}, {child->Width() - 4, IDC_HAND}};
  for (const Case& c : cases) {
    screen.MoveTo(At(child, c.x, 5));
    screen.Pump();
    EXPECT_EQ(GetCursor(), c.cursor) << c.x;
  }
  screen.MoveTo(At(child, child->Width() - 4, 25));
  screen.Pump();
  EXPECT_EQ(GetCursor(), HCURSOR(IDC_SIZENWSE));
}

TEST_F(ControlsTest, AlignmentFillsEdgesInOrderThenClient) {
  form->SetBorderStyle(bsNone);
  auto* host = new TPanel(form);
  host->SetBevelOuter(bvNone);
  host->SetParent(form);
  host->SetBounds(0, 0, 200, 100);
  struct Case {
    TAlign align;
    int w, h;
    TRect expected;
  };
  // Created in this order; each edge takes its strip from what is left.
  const Case cases[] = {
      {alTop, 10, 20, {0, 0, 200, 20}},      {alBottom, 10, 15, {0, 85, 200, 100}},
      {alLeft, 30, 10, {0, 20, 30, 85}},     {alRight, 40, 10, {160, 20, 200, 85}},
      {alClient, 1, 1, {30, 20, 160, 85}},
  };
  std::vector<TControl*> made;
  for (const Case& c : cases) {
    auto* p = new TPanel(form);
    p->SetBounds(0, 0, c.w, c.h);
    p->SetAlign(c.align);
    p->SetParent(host);
    made.push_back(p);
  }
  for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i]->BoundsRect(), cases[i].expected) << "case " << i;

  // Resizing the container re-lays every aligned child.
  host->SetBounds(0, 0, 300, 200);
  EXPECT_EQ(made[0]->BoundsRect(), TRect(0, 0, 300, 20));
  EXPECT_EQ(made[1]->BoundsRect(), TRect(0, 185, 300, 200));
  EXPECT_EQ(made[3]->BoundsRect(), TRect(260, 20, 300, 185));
  EXPECT_EQ(made[4]->BoundsRect(), TRect(30, 20, 260, 185));

  // A hidden aligned control gives its strip back.
  made[0]->SetVisible(false);
  EXPECT_EQ(made[4]->BoundsRect(), TRect(30, 0, 260, 185));
}

TEST_F(ControlsTest, TwoTopControlsStackByTheirTop) {
  auto* a = new TPanel(form);
  auto* b = new TPanel(form);
  a->SetParent(form);
  b->SetParent(form);
  a->SetBounds(0, 50, 10, 10);
  b->SetBounds(0, 0, 10, 30);
  a->SetAlign(alTop);
  b->SetAlign(alTop);
  EXPECT_EQ(b->Top(), 0);
  EXPECT_EQ(a->Top(), 30);
}

TEST_F(ControlsTest, AdjustClientRectAndDisabledAlignment) {
  auto* host = new TMarginPanel(form);
  host->SetParent(form);
  host->SetBounds(0, 0, 100, 100);
  auto* child = new TPanel(form);
  child->SetParent(host);
  child->SetAlign(alClient);
  EXPECT_EQ(child->BoundsRect(), TRect(5, 5, 95, 95));

  host->DisableAlign();
  host->SetBounds(0, 0, 200, 60);
  EXPECT_EQ(child->BoundsRect(), TRect(5, 5, 95, 95)) << "no alignment while disabled";
  host->DisableAlign();
  host->EnableAlign();
  EXPECT_EQ(child->BoundsRect(), TRect(5, 5, 95, 95)) << "still disabled once";
  host->EnableAlign();
  EXPECT_EQ(child->BoundsRect(), TRect(5, 5, 195, 55)) << "the pending alignment runs";
}

TEST_F(ControlsTest, AnchorsKeepDistancesWhenTheParentResizes) {
  auto* host = new TPanel(form);
  host->SetBevelOuter(bvNone);
  host->SetParent(form);
  host->SetBounds(0, 0, 200, 100);
  struct Case {
    TAnchors anchors;
    TRect expected;  // after growing the parent by 50 x 30
  };
  const Case cases[] = {
      {akLeft | akTop, {10, 10, 50, 30}},
      {akRight | akTop, {60, 10, 100, 30}},
      {akLeft | akRight | akTop, {10, 10, 100, 30}},
      {akLeft | akTop | akBottom, {10, 10, 50, 60}},
      {akRight | akBottom, {60, 40, 100, 60}},
  };
  std::vector<TControl*> made;
  for (const Case& c : cases) {
    auto* p = new TPanel(form);
    p->SetParent(host);
    p->SetBounds(10, 10, 40, 20);
    p->SetAnchors(c.anchors);
    made.push_back(p);
  }
  host->SetBounds(0, 0, 250, 130);
  for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i]->BoundsRect(), cases[i].expected) << "case " << i;
}

TEST_F(ControlsTest, ConstraintsClampEveryBoundsChange) {
  auto* p = new TPanel(form);
  p->SetParent(form);
  p->SetConstraints({20, 10, 100, 50});
  p->SetBounds(0, 0, 5, 500);
  EXPECT_EQ(p->Width(), 20);
  EXPECT_EQ(p->Height(), 50);
  p->SetAlign(alClient);  // alignment goes through the same clamp
  EXPECT_EQ(p->Width(), 100);
  EXPECT_EQ(p->Height(), 50);
}

TEST_F(ControlsTest, ParentFontFollowsUntilTheChildSetsItsOwn) {
  auto* a = new TLabel(form);
  auto* b = new TLabel(form);
  a->SetParent(form);
  b->SetParent(form);
  b->Font().SetHeight(-20);
  EXPECT_FALSE(b->ParentFont());
  form->Font().SetHeight(-15);
  EXPECT_EQ(a->Font().Height(), -15);
  EXPECT_EQ(b->Font().Height(), -20);
  EXPECT_TRUE(a->ParentFont());
}

TEST_F(ControlsTest, ParentColorAndShowHintReachNestedChildren) {
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  panel->SetParentColor(true);
  panel->SetParentShowHint(true);
  auto* label = new TLabel(form);
  label->SetParent(panel);
  label->SetParentColor(true);
  int backgroundNotes = 0;
  label->WindowProc = [&, old = label->WindowProc](TMessage& m) {
    if (m.Msg == CM_PARENTBACKGROUNDCHANGED) ++backgroundNotes;
    old(m);
  };
  form->SetColor(clTeal);
  EXPECT_EQ(panel->Color(), clTeal);
  EXPECT_EQ(label->Color(), clTeal);
  EXPECT_EQ(backgroundNotes, 1);
  form->SetShowHint(true);
  EXPECT_TRUE(panel->ShowHint());
  EXPECT_TRUE(label->ShowHint());
  label->SetColor(clRed);  // its own colour from now on
  form->SetColor(clNavy);
  EXPECT_EQ(label->Color(), clRed);
  EXPECT_FALSE(label->ParentColor());
}

// Records what a control hears.
template <class Base>
class TRecorder : public Base {
 public:
  explicit TRecorder(TComponent* owner) : Base(owner) {}
  std::vector<std::string> log;
  void WndProc(TMessage& m) override {
    switch (m.Msg) {
      case CM_MOUSEENTER:
        if (m.LParam == 0) log.push_back("enter");
        break;
      case CM_MOUSELEAVE:
        if (m.LParam == 0) log.push_back("leave");
        break;
      case WM_LBUTTONDOWN: log.push_back("down"); break;
      case WM_LBUTTONUP: log.push_back("up"); break;
      default: break;
    }
    Base::WndProc(m);
  }
  void Click() override {
    log.push_back("click");
    Base::Click();
  }
};

TEST_F(ControlsTest, MouseEnterAndLeaveFollowThePointerAlsoUnderCapture) {
  auto* a = new TRecorder<TGraphicControl>(form);  // windowless
  auto* b = new TRecorder<TPanel>(form);           // windowed
  a->SetParent(form);
  b->SetParent(form);
  a->SetBounds(10, 10, 50, 50);
  b->SetBounds(100, 10, 50, 50);
  ShowForm();

  screen.MoveTo(Center(a));
  screen.Pump();
  EXPECT_EQ(a->log, std::vector<std::string>{"enter"});
  EXPECT_TRUE(a->MouseInControl());

  // Press on a: a captures the mouse. Moving onto b still tells a it was left
  // and b that it was entered, while the moves keep going to a.
  screen.Down();
  screen.Pump();
  EXPECT_TRUE(a->MouseCapture());
  int aMoves = 0;
  a->OnMouseMove = [&](TObject*, TShiftState, int, int) { ++aMoves; };
  screen.MoveTo(Center(b));
  screen.Pump();
  EXPECT_EQ(a->log, (std::vector<std::string>{"enter", "down", "leave"}));
  EXPECT_EQ(b->log, std::vector<std::string>{"enter"});
  EXPECT_GT(aMoves, 0);

  // Releasing outside a is no click.
  screen.Up();
  screen.Pump();
  EXPECT_EQ(a->log.back(), "up");
  EXPECT_FALSE(a->MouseCapture());

  // Back onto a and off the form entirely.
  screen.MoveTo(Center(a));
  screen.Pump();
  screen.MoveTo({700, 500});
  screen.Pump();
  EXPECT_EQ(b->log, (std::vector<std::string>{"enter", "leave"}));
  EXPECT_EQ(a->log, (std::vector<std::string>{"enter", "down", "leave", "up", "enter", "leave"}));
  EXPECT_EQ(MouseControl(), nullptr);
}

TEST_F(ControlsTest, WindowlessControlGetsClicksInItsOwnCoordinates) {
  auto* a = new TRecorder<TGraphicControl>(form);
  a->SetParent(form);
  a->SetBounds(30, 40, 20, 20);
  TPoint down{-1, -1};
  a->OnMouseDown = [&](TObject*, TMouseBtn, TShiftState, int x, int y) { down = {x, y}; };
  ShowForm();
  screen.Click(At(a, 3, 4));
  screen.Pump();
  EXPECT_EQ(down, TPoint(3, 4));
  EXPECT_EQ(a->log, (std::vector<std::string>{"enter", "down", "up", "click"}));

  // A disabled control does not take the click; its parent does.
  a->SetEnabled(false);
  a->log.clear();
  int formDowns = 0;
  form->OnMouseDown = [&](TObject*, TMouseBtn, TShiftState, int, int) { ++formDowns; };
  screen.Click(At(a, 3, 4));
  screen.Pump();
  EXPECT_TRUE(a->log.empty() || a->log == std::vector<std::string>{"leave"});
  EXPECT_EQ(formDowns, 1);
}

// Over a window's non-client area (here 12-pixel strips left and right, as a
// scrolling container keeps for its buttons) the pointer finds that window,
// not a child that reaches under the strip; inside the client it finds the child.
TEST_F(ControlsTest, ChildrenAreNotFoundOverTheParentsNonClientArea) {
  auto* strip = new TPanel(form);
  strip->WindowProc = [old = strip->WindowProc](TMessage& m) {
    old(m);
    if (m.Msg != WM_NCCALCSIZE) return;
    TRect* r = m.WParam ? &FromLParam<NCCALCSIZE_PARAMS>(m.LParam)->rgrc[0] : FromLParam<TRect>(m.LParam);
    r->Left += 12;
    r->Right = std::max(r->Left, r->Right - 12);
  };
  strip->SetParent(form);
  strip->SetBounds(20, 20, 200, 100);
  auto* windowless = new TGraphicControl(form);  // reaches under the right strip
  windowless->SetParent(strip);
  windowless->SetBounds(120, 10, 100, 40);
  auto* windowed = new TPanel(form);  // reaches under the left strip
  windowed->SetParent(strip);
  windowed->SetBounds(-20, 50, 100, 40);
  ShowForm();
  TRect wr;
  GetWindowRect(strip->Handle(), &wr);
  ASSERT_EQ(strip->ClientWidth(), 176);
  struct Case {
    const char* what;
    TPoint p;  // in the strip's window coordinates
    TControl* want;
  };
  const Case cases[] = {
      {"right strip over the windowless child", {194, 30}, strip},
      {"windowless child in the client", {140, 30}, windowless},
      {"left strip over the windowed child", {6, 70}, strip},
      {"windowed child in the client", {30, 70}, windowed},
  };
  for (const Case& c : cases) {
    const TPoint at{wr.Left + c.p.X, wr.Top + c.p.Y};
    EXPECT_EQ(FindDragTarget(at, false), c.want) << c.what;
    screen.MoveTo(at);
    screen.Pump();
    EXPECT_EQ(MouseControl(), c.want) << c.what;
  }
}

TEST_F(ControlsTest, DestroyingTheControlUnderThePointerIsSafe) {
  auto* a = new TRecorder<TGraphicControl>(form);
  a->SetParent(form);
  a->SetBounds(10, 10, 50, 50);
  ShowForm();
  screen.MoveTo(Center(a));
  screen.Down();
  screen.Pump();
  ASSERT_EQ(MouseControl(), a);
  delete a;
  EXPECT_EQ(MouseControl(), nullptr);
  EXPECT_EQ(CaptureControl(), nullptr);
  screen.MoveTo({20, 20});
  screen.Up();
  screen.Pump();
}

// A control may free itself (or its form) from its own handlers: the deletion
// waits until the message is handled, and the control's later events of that
// message do not fire.
TEST_F(ControlsTest, AControlFreedFromItsOwnHandlerGoesAfterTheMessage) {
  struct Case {
    const char* name;
    bool windowed;
    bool inMouseDown;  // free in OnMouseDown (else in OnClick)
    bool freeForm;     // free the form instead of the control
  };
  const Case cases[] = {
      {"windowed_click", true, false, false},
      {"windowed_mouse_down", true, true, false},
      {"windowless_click", false, false, false},
      {"windowless_mouse_down", false, true, false},
      {"form_from_windowed_click", true, false, true},
      {"form_from_windowless_mouse_down", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!form) {
      form = new TForm(Application);
      form->SetBounds(100, 100, 400, 300);
    }
    TControl* ctl = c.windowed ? static_cast<TControl*>(new TButton(form)) : new TRecorder<TGraphicControl>(form);
    ctl->SetParent(form);
    ctl->SetBounds(20, 20, 60, 30);
    TWeakRef<TControl> ref = ctl;
    TWeakRef<TForm> formRef = form;
    std::vector<std::string> events;
    bool aliveInHandler = false;
    auto freeIt = [&] {
      if (c.freeForm) form->Free();
      else ctl->Free();
      aliveInHandler = ref && ctl->HasState(csDestroying);
      events.push_back("freed");
    };
    ctl->OnMouseDown = [&](TObject*, TMouseBtn, TShiftState, int, int) {
      events.push_back("down");
      if (c.inMouseDown) freeIt();
    };
    ctl->OnClick = [&](TObject*) {
      events.push_back("click");
      if (!c.inMouseDown) freeIt();
    };
    ctl->OnMouseUp = [&](TObject*, TMouseBtn, TShiftState, int, int) { events.push_back("up"); };
    ShowForm();
    screen.Click(Center(ctl));
    screen.Pump();
    EXPECT_TRUE(aliveInHandler) << "not deleted while its handler runs";
    EXPECT_FALSE(ref) << "deleted once the message is handled";
    EXPECT_EQ(bool(formRef), !c.freeForm);
    if (c.inMouseDown) EXPECT_EQ(events, (std::vector<std::string>{"down", "freed"}));
    else EXPECT_EQ(events, (std::vector<std::string>{"down", "click", "freed"}));
    if (c.freeForm) form = nullptr;
    screen.Click({300, 300});  // nothing is left to get it
    screen.Pump();
  }
}

// A form freed while it is modal ends its loop and goes when ShowModal returns.
TEST_F(ControlsTest, AModalFormFreedByItsButtonGoesWhenShowModalReturns) {
  ShowForm();
  auto* dlg = new TForm(Application);
  dlg->SetBounds(150, 150, 200, 100);
  auto* b = new TButton(dlg);
  b->SetParent(dlg);
  b->OnClick = [&](TObject*) { dlg->Free(); };
  dlg->HandleNeeded();
  TWeakRef<TForm> ref = dlg;
  screen.Click(Center(b));
  EXPECT_EQ(dlg->ShowModal(), mrCancel);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(IsWindowEnabled(form->Handle()));
}

// A timer may free itself from OnTimer.
TEST_F(ControlsTest, ATimerFreedFromOnTimerStops) {
  auto* t = new TTimer(form);
  t->SetInterval(10);
  TWeakRef<TTimer> ref = t;
  int ticks = 0;
  t->SetOnTimer([&](TObject*) {
    ++ticks;
    t->Free();
    EXPECT_TRUE(ref) << "not while OnTimer runs";
  });
  screen.RunFor(100);
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(ref);
}

// WM_PARENTNOTIFY reaches the parent control's WindowProc like any message.
TEST_F(ControlsTest, ParentNotifyReachesTheParentsWindowProc) {
  std::vector<std::pair<UINT, HWND>> seen;
  form->WindowProc = [&, old = form->WindowProc](TMessage& m) {
    if (m.Msg == WM_PARENTNOTIFY) seen.push_back({LOWORD(m.WParam), HandleFromParam(m.LParam)});
    old(m);
  };
  ShowForm();
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  HWND h = panel->Handle();
  delete panel;
  EXPECT_EQ(seen, (std::vector<std::pair<UINT, HWND>>{{WM_CREATE, h}, {WM_DESTROY, h}}));
}

TEST_F(ControlsTest, WindowlessControlPaintsAndCanvasWorksOutsidePaint) {
  class TSquare : public TGraphicControl {
   public:
    using TGraphicControl::TGraphicControl;
    void Paint() override {
      Canvas().Brush().SetColor(clRed);
      Canvas().FillRect(ClientRect());
    }
  };
  form->SetColor(clWhite);
  auto* sq = new TSquare(form);
  sq->SetParent(form);
  sq->SetBounds(10, 10, 20, 20);
  ShowForm();
  auto shot = screen.Screenshot();
  TPoint in = Center(sq), out = At(sq, 25, 5);
  EXPECT_EQ(shot->GetPixel(in.X, in.Y), 0xFFFF0000u);
  EXPECT_EQ(shot->GetPixel(out.X, out.Y), 0xFFFFFFFFu);

  // Drawing outside a paint lands inside the control only.
  sq->ControlCanvas().Brush().SetColor(clBlue);
  sq->ControlCanvas().FillRect({-5, -5, 100, 100});
  FreeDeviceContexts();
  shot = screen.Screenshot();
  EXPECT_EQ(shot->GetPixel(in.X, in.Y), 0xFF0000FFu);
  EXPECT_EQ(shot->GetPixel(out.X, out.Y), 0xFFFFFFFFu);
}

// ScrollBy moves windowless and windowed children with the retained pixels,
// repaints only the uncovered strip and leaves the anchor rules alone.
TEST_F(ControlsTest, ScrollByMovesChildrenAndPixels) {
  class TBlock : public TGraphicControl {
   public:
    using TGraphicControl::TGraphicControl;
    int paints = 0;
    void Paint() override {
      ++paints;
      Canvas().Brush().SetColor(clRed);
      Canvas().FillRect(ClientRect());
    }
  };
  class TAnchorProbe : public TPanel {
   public:
    using TPanel::TPanel;
    int AnchorRight() const { return anchorRight_; }
  };
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  panel->SetBevelOuter(bvNone);
  panel->SetColor(clWhite);
  panel->SetBounds(10, 10, 200, 150);
  auto* inside = new TBlock(form);  // wholly inside before and after
  inside->SetParent(panel);
  inside->SetBounds(50, 40, 30, 20);
  auto* edge = new TBlock(form);  // partly beyond the right edge: its hidden part scrolls in
  edge->SetParent(panel);
  edge->SetBounds(185, 100, 30, 20);
  auto* probe = new TAnchorProbe(form);
  probe->SetParent(panel);
  probe->SetBevelOuter(bvNone);
  probe->SetColor(clBlue);
  probe->SetBounds(120, 60, 40, 30);
  probe->SetAnchors(akTop | akRight);
  auto* popup = new TPanel(form);
  popup->SetParent(panel);
  popup->SetPopupMode(true);
  popup->SetBounds(600, 400, 20, 20);
  ShowForm();
  ASSERT_EQ(probe->AnchorRight(), 40);
  const int insidePaints = inside->paints, edgePaints = edge->paints;

  panel->ScrollBy(-20, -10);
  EXPECT_EQ(inside->BoundsRect(), Bounds(30, 30, 30, 20));
  EXPECT_EQ(edge->BoundsRect(), Bounds(165, 90, 30, 20));
  EXPECT_EQ(probe->BoundsRect(), Bounds(100, 50, 40, 30));
  EXPECT_EQ(probe->ClientOrigin(), panel->ClientToScreen({100, 50}));
  EXPECT_EQ(probe->AnchorRight(), 40) << "not recomputed";
  EXPECT_EQ(popup->BoundsRect(), Bounds(600, 400, 20, 20)) << "a popup is not in the content";
  screen.Pump();
  EXPECT_EQ(inside->paints, insidePaints) << "its pixels moved; it was not painted again";
  EXPECT_GT(edge->paints, edgePaints) << "the uncovered strip is painted";
  auto shot = screen.Screenshot();
  auto px = [&](int x, int y) {
    TPoint p = panel->ClientToScreen({x, y});
    return shot->GetPixel(p.X, p.Y);
  };
  EXPECT_EQ(px(31, 31), 0xFFFF0000u);   // inside, moved
  EXPECT_EQ(px(75, 55), 0xFFFFFFFFu);   // where it was
  EXPECT_EQ(px(190, 95), 0xFFFF0000u);  // the part of edge that scrolled in
  EXPECT_EQ(px(101, 51), 0xFF0000FFu);  // the windowed child, moved
  EXPECT_EQ(px(195, 145), 0xFFFFFFFFu); // the uncovered corner: background
}

TEST(ControlsHelpers, Accelerators) {
  EXPECT_EQ(GetHotkey("&File"), U'f');
  EXPECT_EQ(GetHotkey("Save && &Quit"), U'q');
  EXPECT_EQ(GetHotkey("No accel&"), 0u);
  EXPECT_TRUE(IsAccel(U'F', "&file"));
  EXPECT_FALSE(IsAccel(U'x', "&file"));
  EXPECT_EQ(StripHotkey("Save && &Quit"), "Save & Quit");
}

// Tests start many desktops. A timer that was running when its desktop went
// down is not running on the next one; enabling it again starts it there, and
// switching it off leaves the new desktop's other thread timers alone.
TEST_F(ControlsTest, AnEnabledTimerRunsAgainOnANewDesktop) {
  auto* t = new TTimer(nullptr);
  t->SetInterval(10);
  int n = 0;
  t->SetOnTimer([&](TObject*) { ++n; });
  screen.RunFor(25);
  EXPECT_EQ(n, 2);
  {
    THeadlessScreen second(640, 480);
    EXPECT_TRUE(t->Enabled());
    EXPECT_FALSE(t->Running());
    int other = 0;
    const uintptr_t otherId = SetTimer(nullptr, 0, 10, [&](HWND, UINT, uintptr_t, DWORD) { ++other; });
    t->SetEnabled(true);
    EXPECT_TRUE(t->Running());
    second.RunFor(25);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(other, 2);
    t->SetEnabled(false);
    second.RunFor(25);  // the other one fires at 30, 40 and 50
    EXPECT_EQ(n, 4);
    EXPECT_EQ(other, 5);
    KillTimer(nullptr, otherId);
  }
  delete t;
}

TEST_F(ControlsTest, TimerFiresOnTheManualClockWhileEnabled) {
  auto* t = new TTimer(form);
  t->SetInterval(100);
  int n = 0;
  t->SetOnTimer([&](TObject*) { ++n; });
  screen.RunFor(350);
  EXPECT_EQ(n, 3);
  t->SetEnabled(false);
  screen.RunFor(300);
  EXPECT_EQ(n, 3);
  t->SetEnabled(true);
  t->SetInterval(0);
  screen.RunFor(300);
  EXPECT_EQ(n, 3);
  t->SetInterval(50);
  screen.RunFor(100);
  EXPECT_EQ(n, 5);
  delete t;  // kills the timer
  screen.RunFor(200);
  EXPECT_EQ(n, 5);
}

}  // namespace
}  // namespace vx::test
