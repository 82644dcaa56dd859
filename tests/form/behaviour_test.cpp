// The window behaviour the form component takes over with the frame: the
// window states with their remembered bounds, minimized secondary forms in
// their slots, roll-up, the caption double click, edge snapping while a window
// is dragged, placement on first show and the fade on show, all on the manual
// clock of a headless desktop.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "form/caption_objects.h"
#include "form/layer_border.h"
#include "tests/form/form_fixture.h"

namespace vx::test {
namespace {

class Behaviour : public FormFixture {
 protected:
  // A fresh desktop for the test (before any form is made).
  void UseDesktop(int w, int h, std::vector<TMonitorSpec> monitors = {}, int taskbar = 40) {
    InitDesktop(w, h, std::move(monitors), taskbar);
  }
  // A form with a component at r (not shown).
  TForm* NewForm(const TRect& r, TvxVelmora** v = nullptr) {
    auto* f = new TForm(Application);
    f->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    auto* c = new TvxVelmora(f);
    if (v) *v = c;
    return f;
  }
  // The middle of the caption (screen coordinates), clear of the buttons.
  TPoint CaptionPoint() {
    TRect cap;
    if (velmora->SkinInUse()) {
      for (int i = 0; i < velmora->Objects().Count(); ++i)
        if (velmora->Objects().Object(i)->IsCaption()) cap = velmora->Objects().Object(i)->ObjectRect;
    } else {
      cap = velmora->Objects().LayoutDefaultObjects();
    }
    return ScreenAt((cap.Left + cap.Right) / 2, (cap.Top + cap.Bottom) / 2);
  }
  void CountEvents() {
    maximized = minimized = restored = rollChanges = 0;
    velmora->OnMaximize = [this](TObject*) { ++maximized; };
    velmora->OnMinimize = [this](TObject*) { ++minimized; };
    velmora->OnRestore = [this](TObject*) { ++restored; };
    velmora->OnChangeRollUpState = [this](TObject*) { ++rollChanges; };
  }
  int maximized = 0, minimized = 0, restored = 0, rollChanges = 0;
};

// Maximize and restore through every way in, on one and two monitors, with
// and without the task bar, over the whole monitor, within the size limits.
TEST_F(Behaviour, MaximizeAndRestoreWithRestoreBounds) {
  enum Via { kComponent, kForm, kSysCommand };
  struct Case {
    const char* name;
    TSize screenSize;
    std::vector<TMonitorSpec> monitors;
    int taskbar;
    TRect start;
    std::function<void(TvxVelmora&)> setup;
    Via via;
    TRect maximized;
  };
  const TRect start{100, 100, 500, 400};
  const Case cases[] = {
      {"work area", {800, 600}, {}, 40, start, {}, kComponent, {0, 0, 800, 560}},
      {"through the form", {800, 600}, {}, 40, start, {}, kForm, {0, 0, 800, 560}},
      {"through the window command", {800, 600}, {}, 40, start, {}, kSysCommand, {0, 0, 800, 560}},
      {"whole monitor", {800, 600}, {}, 40, start,
       [](TvxVelmora& v) { v.SetMaximizeOnFullScreen(true); }, kComponent, {0, 0, 800, 600}},
      // A hidden task bar can still be brought up at the edge of the screen.
      {"hidden task bar", {800, 600}, {}, 0, start, {}, kComponent, {1, 1, 799, 599}},
      {"hidden task bar, whole monitor", {800, 600}, {}, 0, start,
       [](TvxVelmora& v) { v.SetMaximizeOnFullScreen(true); }, kForm, {0, 0, 800, 600}},
      {"size limits", {800, 600}, {}, 40, start,
       [](TvxVelmora& v) {
         v.SetMaxWidth(520);
         v.SetMaxHeight(410);
       },
       kComponent, {0, 0, 520, 410}},
      // The monitor that holds the window; the pixel margin is the primary's only.
      {"second monitor",
       {1600, 600},
       {{{0, 0, 800, 600}, {0, 0, 800, 560}}, {{800, 0, 1600, 600}, {800, 0, 1600, 600}}},
       0,
       {900, 100, 1300, 400},
       {},
       kSysCommand,
       {800, 0, 1600, 600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseDesktop(c.screenSize.cx, c.screenSize.cy, c.monitors, c.taskbar);
    MakeForm(c.start.Width(), c.start.Height());
    form->SetBounds(c.start.Left, c.start.Top, c.start.Width(), c.start.Height());
    LoadFixtureSkin(*AttachSkinData());
    if (c.setup) c.setup(*velmora);
    CountEvents();
    ShowForm();
    ASSERT_EQ(form->BoundsRect(), c.start);
    auto apply = [&](TWindowState s) {
      switch (c.via) {
        case kComponent: velmora->SetWindowState(s); break;
        case kForm: form->SetWindowState(s); break;
        case kSysCommand:
          SendMessage(Wnd(), WM_SYSCOMMAND, s == wsMaximized ? SC_MAXIMIZE : SC_RESTORE, 0);
          break;
      }
      screen.Pump();
    };

    apply(wsMaximized);
    EXPECT_EQ(form->BoundsRect(), c.maximized);
    EXPECT_EQ(velmora->WindowState(), wsMaximized);
    EXPECT_EQ(form->WindowState(), wsMaximized);
    // The window system's own state stays normal: the component keeps it.
    EXPECT_FALSE(IsZoomed(Wnd()));
    EXPECT_EQ(velmora->RestoreBounds(), c.start);
    EXPECT_EQ(maximized, 1);
    // The frame follows the new size.
    EXPECT_EQ(velmora->FrameWidth(), c.maximized.Width());
    // Maximizing again changes nothing.
    apply(wsMaximized);
    EXPECT_EQ(maximized, 1);

    apply(wsNormal);
    EXPECT_EQ(form->BoundsRect(), c.start);
    EXPECT_EQ(form->WindowState(), wsNormal);
    EXPECT_TRUE(velmora->RestoreBounds().IsEmpty());
    EXPECT_EQ(restored, 1);
    delete form;
  }
}

// The remembered bounds survive a skin change (the new skin's frame differs),
// and so does the maximized size.
TEST_F(Behaviour, RestoreBoundsSurviveASkinChange) {
  MakeForm(400, 300);
  TvxSkinData* data = AttachSkinData();
  LoadFixtureSkin(*data);
  ShowForm();
  const TRect start = form->BoundsRect();
  velmora->SetWindowState(wsMaximized);
  screen.Pump();
  LoadBuiltinSkin(*data, 1);
  screen.Pump();
  EXPECT_EQ(form->BoundsRect(), (TRect{0, 0, 800, 560}));
  EXPECT_EQ(velmora->WindowState(), wsMaximized);
  EXPECT_EQ(velmora->RestoreBounds(), start);
  velmora->SetWindowState(wsNormal);
  screen.Pump();
  EXPECT_EQ(form->BoundsRect(), start);

  // A form with a stored client size keeps its maximized size across a skin change.
  velmora->SetClientWidth(300);
  velmora->SetWindowState(wsMaximized);
  LoadBuiltinSkin(*data, 2);
  screen.Pump();
  EXPECT_EQ(form->BoundsRect(), (TRect{0, 0, 800, 560}));
}

// A maximized window stays put while its caption is dragged, and offers no
// sizing border.
TEST_F(Behaviour, MaximizedWindowCannotBeDraggedOrSized) {
  MakeForm(400, 300);
  LoadFixtureSkin(*AttachSkinData());
  ShowForm();
  velmora->SetWindowState(wsMaximized);
  screen.Pump();
  const TPoint cap = CaptionPoint();
  screen.Drag(cap, {cap.X + 60, cap.Y + 80});
  screen.Pump();
  EXPECT_EQ(form->BoundsRect(), (TRect{0, 0, 800, 560}));
  const LRESULT hit = SendMessage(Wnd(), WM_NCHITTEST, 0, MAKELPARAM(1, 300));
  EXPECT_FALSE(hit >= HTLEFT && hit <= HTBOTTOMRIGHT) << hit;
  SendMessage(Wnd(), WM_SYSCOMMAND, SC_SIZE, 0);
  screen.Pump();
  EXPECT_EQ(form->BoundsRect(), (TRect{0, 0, 800, 560}));
}

// Minimized secondary forms are caption-sized windows in the slots along the
// bottom of the work area, rows upwards; a slot of no size still moves on.
TEST_F(Behaviour, MinimizedFormsTakeTheirSlots) {
  struct Case {
    const char* name;
    TSize screenSize;
    std::function<void(TvxVelmora&)> setup;
    std::vector<TPoint> slots;  // of the forms minimized in turn
  };
  auto minWidth200 = [](TvxVelmora& v) { v.SetMinWidth(200); };
  const Case cases[] = {
      // Slots of 200 x 25 (the default caption and frame).
      {"bottom row", {1920, 1080}, minWidth200, {{0, 1015}, {200, 1015}, {400, 1015}}},
      {"rows upwards", {500, 400}, minWidth200, {{0, 335}, {200, 335}, {0, 310}, {200, 310}, {0, 285}}},
      // Two rows fit: the search ends after one pass, on the first slot.
      {"full area", {300, 100}, minWidth200, {{0, 35}, {0, 10}, {0, 35}}},
      {"no height",
       {800, 600},
       [](TvxVelmora& v) {
         v.SetMinWidth(200);
         v.SetMaxHeight(-1);
       },
       {{0, 559}, {200, 559}, {400, 559}}},
      {"no width", {800, 600}, [](TvxVelmora& v) { v.SetMaxWidth(-1); }, {{0, 535}, {1, 535}, {2, 535}}},
      {"no size",
       {800, 600},
       [](TvxVelmora& v) {
         v.SetMaxWidth(-1);
         v.SetMaxHeight(-1);
       },
       {{0, 559}, {1, 559}, {2, 559}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseDesktop(c.screenSize.cx, c.screenSize.cy);
    std::vector<TForm*> forms;
    for (size_t i = 0; i < c.slots.size(); ++i) {
      TvxVelmora* v = nullptr;
      TForm* f = NewForm({10, 10, 260, 60}, &v);
      c.setup(*v);
      f->Show();
      screen.Pump();
      const TRect normal = f->BoundsRect();
      v->SetWindowState(wsMinimized);
      screen.Pump();
      EXPECT_EQ(f->Left(), c.slots[i].X) << i;
      EXPECT_EQ(f->Top(), c.slots[i].Y) << i;
      EXPECT_EQ(f->Width(), std::max(0, v->GetMinWidth())) << i;
      EXPECT_EQ(f->Height(), std::max(0, v->GetMinHeight())) << i;
      EXPECT_EQ(f->WindowState(), wsMinimized);
      EXPECT_EQ(v->RestoreBounds(), normal);
      forms.push_back(f);
    }
    // Restored, a form gets its bounds back and frees its slot for the next one.
    TvxVelmora* first = nullptr;
    for (int i = 0; i < forms[0]->ComponentCount(); ++i)
      if (auto* v = dynamic_cast<TvxVelmora*>(forms[0]->Components(i))) first = v;
    const TRect normal = first->RestoreBounds();
    first->SetWindowState(wsNormal);
    screen.Pump();
    EXPECT_EQ(forms[0]->BoundsRect(), normal);
    TvxVelmora* v = nullptr;
    TForm* next = NewForm({10, 10, 260, 60}, &v);
    c.setup(*v);
    next->Show();
    v->SetWindowState(wsMinimized);
    screen.Pump();
    EXPECT_EQ(next->BoundsRect().TopLeft(), c.slots[0]);
    for (TForm* f : forms) delete f;
    delete next;
  }
}

// A skin minimum height below one still gives each minimized form a slot.
TEST_F(Behaviour, SkinWithoutAMinimumHeightStillGivesSlots) {
  std::vector<TForm*> forms;
  for (int i = 0; i < 3; ++i) {
    TvxVelmora* v = nullptr;
    TForm* f = NewForm({10, 10, 400, 300}, &v);
    auto* data = new TvxSkinData(f);
    LoadFixtureSkin(*data);
    data->formminheight = -5;
    v->SetSkinData(data);
    f->Show();
    screen.Pump();
    v->SetWindowState(wsMinimized);
    screen.Pump();
    ASSERT_LE(v->GetMinHeight(), 0);
    EXPECT_EQ(f->Top(), 559);
    EXPECT_EQ(f->Left(), i * v->GetMinWidth());
    forms.push_back(f);
  }
  for (TForm* f : forms) delete f;
}

// The application's main form is minimized with the application (the window
// system minimizes it); its own state stays.
TEST_F(Behaviour, MainFormMinimizesWithTheApplication) {
  MakeForm(400, 300);
  LoadFixtureSkin(*AttachSkinData());
  Application->SetMainForm(form);
  CountEvents();
  ShowForm();
  const TRect start = form->BoundsRect();
  velmora->SetWindowState(wsMinimized);
  screen.Pump();
  EXPECT_TRUE(Application->IsMinimized());
  EXPECT_TRUE(IsIconic(Wnd()));
  EXPECT_EQ(velmora->WindowState(), wsNormal);
  EXPECT_TRUE(velmora->RestoreBounds().IsEmpty());
  EXPECT_EQ(minimized, 0);
  // Back through the window command (the task bar's way).
  SendMessage(Wnd(), WM_SYSCOMMAND, SC_RESTORE, 0);
  screen.Pump();
  EXPECT_FALSE(Application->IsMinimized());
  EXPECT_EQ(form->BoundsRect(), start);
  EXPECT_EQ(restored, 1);
}

// Rolling up leaves the caption; rolling down gives the height (or the stored
// client height) back. Roll-ups made while maximized end with the restore.
TEST_F(Behaviour, RollUpAndDown) {
  struct Case {
    const char* name;
    std::function<void(TvxVelmora&)> before;  // brings the form into its state
    bool rollsUp;
    int heightAfterRollDown;  // -1: the height before rolling up
  };
  const Case cases[] = {
      {"normal", {}, true, -1},
      {"stored client height", [](TvxVelmora& v) { v.SetClientHeight(150); }, true, -2},
      {"without the roll-up icon", [](TvxVelmora& v) { v.SetBorderIcons(biSystemMenu | biMaximize); }, false,
       -1},
      {"minimized", [](TvxVelmora& v) { v.SetWindowState(wsMinimized); }, false, -1},
      {"maximized", [](TvxVelmora& v) { v.SetWindowState(wsMaximized); }, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeForm(400, 300);
    LoadFixtureSkin(*AttachSkinData());
    CountEvents();
    ShowForm();
    if (c.before) c.before(*velmora);
    screen.Pump();
    const TRect before = form->BoundsRect();
    velmora->SetRollUp(true);
    screen.Pump();
    EXPECT_EQ(velmora->RolledUp(), c.rollsUp);
    EXPECT_EQ(rollChanges, c.rollsUp ? 1 : 0);
    if (!c.rollsUp) {
      EXPECT_EQ(form->BoundsRect(), before);
      delete form;
      continue;
    }
    EXPECT_EQ(form->Height(), velmora->GetMinHeight());
    EXPECT_LT(form->Height(), 60);
    EXPECT_EQ(form->Width(), before.Width());
    // The caption alone: nothing of the client area (its bottom-aligned bars) shows.
    EXPECT_EQ(form->ClientHeight(), 0);
    // Rolling up again keeps the height to come back to.
    velmora->SetRollUp(true);
    EXPECT_EQ(rollChanges, 1);
    // Nothing of it sizes.
    const LRESULT hit = SendMessage(Wnd(), WM_NCHITTEST, 0, MAKELPARAM(form->Left() + 1, form->Top() + 5));
    EXPECT_FALSE(hit >= HTLEFT && hit <= HTBOTTOMRIGHT) << hit;

    velmora->SetRollUp(false);
    screen.Pump();
    EXPECT_FALSE(velmora->RolledUp());
    if (c.heightAfterRollDown == -2) {
      EXPECT_EQ(form->ClientHeight(), 150);
    } else {
      EXPECT_EQ(form->BoundsRect(), before);
    }
    EXPECT_EQ(rollChanges, 2);
    delete form;
  }
}

// Rolled up by its caption button or by the program, the window looks the
// same: the button shows its restore look (hot while the pointer stays on
// it), not the pressed picture of the click.
TEST_F(Behaviour, RollingUpByTheCaptionButtonLeavesNoPressedPicture) {
  for (int skin : {-2, -1, 2}) {
    for (bool stay : {true, false}) {
      SCOPED_TRACE(std::to_string(skin) + (stay ? " pointer stays" : " pointer leaves"));
      MakeForm(400, 300);
      if (skin == -2) LoadFixtureSkin(*AttachSkinData(), {true, true, true});  // drawn in the layered border
      else if (skin == -1) LoadFixtureSkin(*AttachSkinData());
      else LoadBuiltinSkin(*AttachSkinData(), skin);
      ShowForm();
      TvxSkinStdButtonObject* button = nullptr;
      for (int i = 0; i < velmora->Objects().Count(); ++i)
        if (auto* b = dynamic_cast<TvxSkinStdButtonObject*>(velmora->Objects().Object(i)); b && b->command == cmRollUp)
          button = b;
      ASSERT_NE(button, nullptr);
      const TRect r = button->ObjectRect;
      // On a full layered border the button lies on its top window.
      TPoint on = ScreenAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
      if (velmora->FullBorderMode()) {
        TRect top;
        ASSERT_TRUE(GetWindowRect(velmora->LayerBorder().Window(lkTop), &top));
        on = {top.Left + (r.Left + r.Right) / 2, top.Top + (r.Top + r.Bottom) / 2};
      }
      auto look = [&] {
        screen.MoveTo(stay ? on : TPoint{700, 500});
        screen.RunFor(1000);  // the tracking timer and the fades
        // What the screen shows (the layered border included), not a fresh
        // composition of the window, also once the frame has been painted
        // again as a whole.
        SendMessage(Wnd(), WM_NCPAINT, 1, 0);
        screen.Pump();
        const TPoint o = ScreenAt(0, 0);
        std::vector<uint32_t> px;
        for (int y = o.Y - 40; y < o.Y + 100; ++y)
          for (int x = o.X - 40; x < o.X + 440; ++x) px.push_back(screen.Screenshot()->GetPixel(x, y));
        return px;
      };
      velmora->SetRollUp(true);
      const std::vector<uint32_t> byProgram = look();
      velmora->SetRollUp(false);
      screen.MoveTo({700, 500});
      screen.RunFor(1000);
      ASSERT_EQ(button->ObjectRect, r);
      screen.Click(on);
      screen.Pump();
      ASSERT_TRUE(velmora->RolledUp());
      EXPECT_FALSE(button->Pressed);
      EXPECT_TRUE(look() == byProgram);
      delete form;
    }
  }
}

TEST_F(Behaviour, RollUpAcrossMaximizeAndSkinChange) {
  MakeForm(400, 300);
  TvxSkinData* data = AttachSkinData();
  LoadFixtureSkin(*data);
  ShowForm();
  const TRect start = form->BoundsRect();

  // Rolled up while maximized: the restore un-rolls and gives the normal bounds.
  velmora->SetWindowState(wsMaximized);
  velmora->SetRollUp(true);
  screen.Pump();
  EXPECT_TRUE(velmora->RolledUp());
  EXPECT_EQ(form->Height(), velmora->GetMinHeight());
  velmora->SetWindowState(wsNormal);
  screen.Pump();
  EXPECT_FALSE(velmora->RolledUp());
  EXPECT_EQ(form->BoundsRect(), start);

  // Rolled up in the normal state, then maximized: the window is a maximized
  // one (its client answers as client), and the restore rolls it up again.
  velmora->SetRollUp(true);
  screen.Pump();
  const TRect rolled = form->BoundsRect();
  velmora->SetWindowState(wsMaximized);
  screen.Pump();
  EXPECT_EQ(form->BoundsRect(), (TRect{0, 0, 800, 560}));
  EXPECT_FALSE(velmora->RolledUp());
  EXPECT_EQ(SendMessage(Wnd(), WM_NCHITTEST, 0, MAKELPARAM(400, 300)), HTCLIENT);
  velmora->SetWindowState(wsNormal);
  screen.Pump();
  EXPECT_TRUE(velmora->RolledUp());
  EXPECT_EQ(form->BoundsRect(), rolled);

  // A new skin keeps the caption height of its own; rolling down gives the
  // height from before the roll-up.
  LoadBuiltinSkin(*data, 0);
  screen.Pump();
  EXPECT_EQ(form->Height(), velmora->GetMinHeight());
  velmora->SetRollUp(false);
  screen.Pump();
  EXPECT_EQ(form->Height(), start.Height());
}

// The caption double click maximizes, restores or rolls, by the form's border
// and state.
TEST_F(Behaviour, CaptionDoubleClick) {
  struct Case {
    const char* name;
    TFormBorderStyle border;
    TvxBorderIcons icons;
    bool alwaysResize;
    std::function<void(TvxVelmora&)> state;
    TWindowState stateAfter;
    bool rolledAfter;
  };
  const TvxBorderIcons all = kDefaultVxBorderIcons;
  auto maximize = [](TvxVelmora& v) { v.SetWindowState(wsMaximized); };
  auto minimize = [](TvxVelmora& v) { v.SetWindowState(wsMinimized); };
  auto rollUp = [](TvxVelmora& v) { v.SetRollUp(true); };
  const Case cases[] = {
      {"sizeable", bsSizeable, all, false, {}, wsMaximized, false},
      {"sizeable, maximized", bsSizeable, all, false, maximize, wsNormal, false},
      {"sizeable, minimized", bsSizeable, all, false, minimize, wsNormal, false},
      {"sizeable, rolled up", bsSizeable, all, false, rollUp, wsNormal, false},
      {"sizeable without maximize", bsSizeable, TvxBorderIcons(TvxBorderIcons(biSystemMenu) | biRollUp), false, {}, wsNormal, true},
      {"single", bsSingle, all, false, {}, wsNormal, true},
      {"single, rolled up", bsSingle, all, false, rollUp, wsNormal, false},
      {"single, always resize", bsSingle, all, true, {}, wsMaximized, false},
      {"single without roll-up", bsSingle, biSystemMenu | biMaximize, false, {}, wsNormal, false},
  };
  for (const Case& c : cases) {
    for (bool skin : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (skin ? " (skin)" : " (no skin)"));
      MakeForm(400, 300, c.border);
      if (skin) LoadFixtureSkin(*AttachSkinData());
      velmora->SetBorderIcons(c.icons);
      velmora->SetAlwaysResize(c.alwaysResize);
      ShowForm();
      if (c.state) c.state(*velmora);
      screen.Pump();
      screen.DoubleClick(CaptionPoint());
      screen.Pump();
      EXPECT_EQ(velmora->WindowState(), c.stateAfter);
      EXPECT_EQ(velmora->RolledUp(), c.rolledAfter);
      EXPECT_EQ(velmora->Objects().PressedIndex(), -1);
      delete form;
    }
  }
}

// A magnetic window snaps to the work-area edges and beside other forms
// while dragged, and stays stuck until the pointer moves more than
// MagneticSize from where it was when the edge snapped.
TEST_F(Behaviour, MagneticDocking) {
  struct Step {
    int dx, dy;        // pointer offset from the press
    int left, top;     // window position afterwards
    int height = 0;    // not 0: then the window is given this height, in the drag
  };
  struct Case {
    const char* name;
    bool magnetic;
    TRect other;  // another form's bounds (empty: none)
    std::vector<Step> steps;
  };
  // The window starts at (20, 100), 300 x 200, in a work area of 800 x 560; M = 5.
  const Case cases[] = {
      {"left edge",
       true,
       {},
       // Off the edge by more than M from the snap point: the window follows
       // the pointer from the edge.
       {{-10, 0, 10, 100}, {-16, 0, 0, 100}, {-18, 0, 0, 100}, {-22, 0, -6, 100}, {-30, 0, -14, 100}}},
      // A size change forgets the snap: the edge snaps anew where the pointer
      // is then, and stays until the pointer is more than M from there.
      {"left edge, size change in the drag",
       true,
       {},
       {{-16, 0, 0, 100, 180}, {-18, 0, 0, 100}, {-22, 0, 0, 100}, {-24, 0, -6, 100}}},
      {"not magnetic", false, {}, {{-16, 0, 4, 100}, {-22, 0, -2, 100}}},
      {"top edge", true, {}, {{0, -97, 20, 0}, {0, -101, 20, 0}, {0, -104, 20, -7}}},
      {"right edge", true, {}, {{470, 0, 490, 100}, {477, 0, 500, 100}, {480, 0, 500, 100}, {484, 0, 507, 100}}},
      {"bottom edge", true, {}, {{0, 250, 20, 350}, {0, 257, 20, 360}, {0, 260, 20, 360}, {0, 264, 20, 367}}},
      // Beside another form whose left edge is at 500: the right edge docks there.
      {"beside another form",
       true,
       {500, 50, 700, 400},
       {{170, 0, 190, 100}, {177, 0, 200, 100}, {180, 0, 200, 100}, {184, 0, 207, 100}}},
      // Another form below the window's rows does not count for its right edge.
      {"another form out of reach", true, {500, 400, 700, 500}, {{177, 0, 197, 100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TForm* other = nullptr;
    if (!c.other.IsEmpty()) {
      other = NewForm(c.other);
      other->Show();
    }
    MakeForm(300, 200);
    form->SetBounds(20, 100, 300, 200);
    LoadFixtureSkin(*AttachSkinData());
    velmora->SetMagnetic(c.magnetic);
    ShowForm();
    ASSERT_EQ(form->BoundsRect(), (TRect{20, 100, 320, 300}));
    // Where the window stands after each WM_MOVING the component adjusted.
    std::vector<TRect> moves;
    auto proc = form->WindowProc;
    form->WindowProc = [this, &moves, &c, proc](TMessage& m) {
      proc(m);
      if (m.Msg != WM_MOVING) return;
      moves.push_back(*FromLParam<TRect>(m.LParam));
      if (moves.size() <= c.steps.size() && c.steps[moves.size() - 1].height != 0)
        form->SetHeight(c.steps[moves.size() - 1].height);
    };
    const TPoint start = CaptionPoint();
    screen.MoveTo(start);
    screen.Down();
    for (const Step& s : c.steps) screen.MoveTo({start.X + s.dx, start.Y + s.dy});
    screen.Up();
    screen.Pump();
    ASSERT_EQ(moves.size(), c.steps.size());
    for (size_t i = 0; i < c.steps.size(); ++i) {
      EXPECT_EQ(moves[i].Left, c.steps[i].left) << i;
      EXPECT_EQ(moves[i].Top, c.steps[i].top) << i;
      EXPECT_EQ(moves[i].Width(), 300) << i;
    }
    EXPECT_EQ(form->Left(), c.steps.back().left);
    form->WindowProc = proc;
    delete form;
    delete other;
  }
}

// On its first show the window is placed by PositionInMonitor; a form first
// shown maximized is placed at its first restore.
TEST_F(Behaviour, FirstShowPlacement) {
  struct Case {
    const char* name;
    TvxPositionInMonitor position;
    bool maximizedFirst;
    TPoint placed;  // where the 300 x 200 window stands in the normal state
  };
  // Screen 800 x 600 with a 40-pixel task bar; the form stands at (30, 40).
  const Case cases[] = {
      {"where it stands", vxpDefault, false, {30, 40}},
      {"work area", vxpDesktopCenter, false, {250, 180}},
      {"monitor", vxpScreenCenter, false, {250, 200}},
      {"monitor, shown maximized", vxpScreenCenter, true, {250, 200}},
      {"work area, shown maximized", vxpDesktopCenter, true, {250, 180}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeForm(300, 200);
    form->SetBounds(30, 40, 300, 200);
    LoadFixtureSkin(*AttachSkinData());
    velmora->SetPositionInMonitor(c.position);
    if (c.maximizedFirst) velmora->SetWindowState(wsMaximized);
    ShowForm();
    if (c.maximizedFirst) {
      EXPECT_EQ(form->BoundsRect(), (TRect{0, 0, 800, 560}));
      velmora->SetWindowState(wsNormal);
      screen.Pump();
    }
    EXPECT_EQ(form->BoundsRect().TopLeft(), c.placed);
    EXPECT_EQ(form->Width(), 300);
    // Only the first show places it.
    form->Hide();
    form->SetBounds(60, 70, 300, 200);
    form->Show();
    screen.Pump();
    EXPECT_EQ(form->BoundsRect().TopLeft(), (TPoint{60, 70}));
    delete form;
  }
}

// The fade on show steps the window's alpha on the manual clock and ends at
// its target: no layering left at 255, the constant alpha otherwise.
TEST_F(Behaviour, FadeOnShowEndsOnTheManualClock) {
  struct Case {
    const char* name;
    bool alphaBlend;
    uint8_t value;
    bool animation;
    bool forAllWindows;
    bool layeredAfter;
    BYTE alphaAfter;  // when layered
    bool steps;       // passes through values between 0 and the target
  };
  const Case cases[] = {
      {"animation", false, 200, true, false, false, 0, true},
      {"constant alpha", true, 200, false, false, true, 200, false},
      {"constant alpha, faded in", true, 200, true, false, true, 200, true},
      {"constant alpha of 255", true, 255, false, false, false, 0, false},
      {"for all windows", false, 200, false, true, false, 0, true},
      // For all windows a value of 0 means opaque.
      {"for all windows, value 0", true, 0, false, true, false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeForm(300, 200);
    TvxSkinData* data = AttachSkinData();
    data->SetAnimationForAllWindows(c.forAllWindows);
    LoadFixtureSkin(*data);
    velmora->SetAlphaBlendValue(c.value);
    velmora->SetAlphaBlendAnimation(c.animation);
    form->HandleNeeded();
    velmora->SetAlphaBlend(c.alphaBlend);
    form->Show();
    // Shown at alpha 0, before the first tick.
    BYTE alpha = 255;
    DWORD flags = 0;
    ASSERT_TRUE(GetWindowLong(Wnd(), GWL_EXSTYLE) & WS_EX_LAYERED);
    ASSERT_TRUE(GetLayeredWindowAttributes(Wnd(), nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 0);
    // The alpha values seen every 5 ms for 150 ms: the fade is over by then.
    std::vector<int> seen;
    for (int i = 0; i < 30; ++i) {
      screen.RunFor(5);
      if (GetWindowLong(Wnd(), GWL_EXSTYLE) & WS_EX_LAYERED) {
        GetLayeredWindowAttributes(Wnd(), nullptr, &alpha, &flags);
        if (seen.empty() || seen.back() != alpha) seen.push_back(alpha);
      }
    }
    const bool layered = (GetWindowLong(Wnd(), GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
    EXPECT_EQ(layered, c.layeredAfter);
    if (layered) {
      GetLayeredWindowAttributes(Wnd(), nullptr, &alpha, &flags);
      EXPECT_EQ(alpha, c.alphaAfter);
    }
    // Increasing steps, about fifteen.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    if (c.steps) {
      EXPECT_GE(seen.size(), 10u);
      EXPECT_LE(seen.size(), 17u);
    } else {
      EXPECT_LE(seen.size(), 1u);
    }
    // Hidden and shown again, it fades again.
    form->Hide();
    form->Show();
    EXPECT_TRUE(GetWindowLong(Wnd(), GWL_EXSTYLE) & WS_EX_LAYERED);
    screen.RunFor(200);
    EXPECT_EQ((GetWindowLong(Wnd(), GWL_EXSTYLE) & WS_EX_LAYERED) != 0, c.layeredAfter);
    delete form;
  }
}

// A fade cut short, by a hide or by the component going, leaves the window
// as the fade would have.
TEST_F(Behaviour, FadeCutShort) {
  for (bool freeComponent : {false, true}) {
    for (int ms : {0, 20}) {
      SCOPED_TRACE(std::string(freeComponent ? "freed" : "hidden") + " after " + std::to_string(ms) + " ms");
      MakeForm(300, 200);
      velmora->SetAlphaBlendAnimation(true);
      ShowForm();
      screen.RunFor(ms);
      ASSERT_TRUE(GetWindowLong(Wnd(), GWL_EXSTYLE) & WS_EX_LAYERED);
      if (freeComponent) {
        velmora->Free();
      } else {
        form->Hide();
      }
      EXPECT_FALSE(GetWindowLong(Wnd(), GWL_EXSTYLE) & WS_EX_LAYERED);
      screen.RunFor(100);
      EXPECT_FALSE(GetWindowLong(Wnd(), GWL_EXSTYLE) & WS_EX_LAYERED);
      delete form;
    }
  }
}

// Without any alpha option nothing is layered; switching AlphaBlend takes
// effect at once.
TEST_F(Behaviour, AlphaBlendSwitches) {
  MakeForm(300, 200);
  ShowForm();
  screen.RunFor(100);
  EXPECT_FALSE(GetWindowLong(Wnd(), GWL_EXSTYLE) & WS_EX_LAYERED);
  velmora->SetAlphaBlend(true);
  BYTE alpha = 0;
  ASSERT_TRUE(GetWindowLong(Wnd(), GWL_EXSTYLE) & WS_EX_LAYERED);
  GetLayeredWindowAttributes(Wnd(), nullptr, &alpha, nullptr);
  EXPECT_EQ(alpha, 200);
  velmora->SetAlphaBlendValue(90);
  GetLayeredWindowAttributes(Wnd(), nullptr, &alpha, nullptr);
  EXPECT_EQ(alpha, 90);
  velmora->SetAlphaBlend(false);
  EXPECT_FALSE(GetWindowLong(Wnd(), GWL_EXSTYLE) & WS_EX_LAYERED);
}

// The window system's commands and the form's own state go through the
// component; the form's Tag stays the user's when the tray restores it.
TEST_F(Behaviour, WindowCommandsAndTheUsersTag) {
  MakeForm(400, 300);
  LoadFixtureSkin(*AttachSkinData());
  CountEvents();
  ShowForm();
  form->SetTag(-10000);
  SendMessage(Wnd(), VXM_TRAYRESTORED, 0, 0);
  EXPECT_EQ(form->Tag(), -10000);

  // Minimize through the window command, restore through the form's state.
  SendMessage(Wnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  screen.Pump();
  EXPECT_EQ(form->WindowState(), wsMinimized);
  EXPECT_EQ(form->Height(), velmora->GetMinHeight());
  EXPECT_EQ(minimized, 1);
  // Minimized, it maximizes straight away and restores to the normal bounds.
  velmora->SetWindowState(wsMaximized);
  screen.Pump();
  EXPECT_EQ(form->BoundsRect(), (TRect{0, 0, 800, 560}));
  form->SetWindowState(wsNormal);
  screen.Pump();
  EXPECT_EQ(form->BoundsRect(), (TRect{100, 100, 500, 400}));
  EXPECT_EQ(restored, 1);

  // A state given to the form before the component came is the component's.
  auto* f = new TForm(Application);
  f->SetBounds(50, 50, 300, 200);
  f->SetWindowState(wsMaximized);
  auto* v = new TvxVelmora(f);
  EXPECT_EQ(v->WindowState(), wsMaximized);
  f->Show();
  screen.Pump();
  EXPECT_EQ(f->BoundsRect(), (TRect{0, 0, 800, 560}));
  EXPECT_FALSE(IsZoomed(f->Handle()));
  v->SetWindowState(wsNormal);
  screen.Pump();
  EXPECT_EQ(f->BoundsRect(), (TRect{50, 50, 350, 250}));
}

// The platform's frame keeps the window system's own states.
TEST_F(Behaviour, UnskinnableFormUsesTheWindowSystemStates) {
  MakeForm(400, 300);
  TvxSkinData* data = AttachSkinData();
  LoadFixtureSkin(*data);
  ShowForm();
  velmora->SetWindowState(wsMaximized);
  screen.Pump();
  ASSERT_FALSE(IsZoomed(Wnd()));
  // Switching to the platform's frame keeps the form maximized, the window
  // system's way, and back.
  data->SetSkinnableForm(false);
  screen.Pump();
  EXPECT_TRUE(IsZoomed(Wnd()));
  EXPECT_EQ(velmora->WindowState(), wsMaximized);
  velmora->SetWindowState(wsNormal);
  screen.Pump();
  EXPECT_FALSE(IsZoomed(Wnd()));
  EXPECT_EQ(form->BoundsRect(), (TRect{100, 100, 500, 400}));
  velmora->SetWindowState(wsMaximized);
  data->SetSkinnableForm(true);
  screen.Pump();
  EXPECT_FALSE(IsZoomed(Wnd()));
  EXPECT_EQ(velmora->WindowState(), wsMaximized);
  EXPECT_EQ(form->BoundsRect(), (TRect{0, 0, 800, 560}));
}

// On the platform's frame the form's own caption buttons follow the
// component: the window commands it shows, none while HideCaptionButtons.
TEST_F(Behaviour, UnskinnableFormTakesItsCaptionButtonsFromTheComponent) {
  MakeForm(400, 300);
  TvxSkinData* data = AttachSkinData();
  LoadFixtureSkin(*data);
  ShowForm();
  const TBorderIcons all = biSystemMenu | biMinimize | biMaximize;
  struct Case {
    const char* name;
    bool hideFirst;  // HideCaptionButtons set before the frame becomes the platform's
    bool hide;
    TvxBorderIcons icons;
    TBorderIcons expected;
  } cases[] = {
      {"default", false, false, kDefaultVxBorderIcons, all},
      {"without maximize", false, false, TvxBorderIcons(biSystemMenu | biMinimize | biRollUp), biSystemMenu | biMinimize},
      {"hidden, then unskinnable", true, true, kDefaultVxBorderIcons, biMinimize | biMaximize},
      {"unskinnable, then hidden", false, true, kDefaultVxBorderIcons, biMinimize | biMaximize},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    data->SetSkinnableForm(true);
    velmora->SetHideCaptionButtons(false);
    velmora->SetBorderIcons(c.icons);
    EXPECT_EQ(form->BorderIcons(), 0);  // the skinned frame draws its own
    if (c.hideFirst) velmora->SetHideCaptionButtons(c.hide);
    data->SetSkinnableForm(false);
    if (!c.hideFirst) velmora->SetHideCaptionButtons(c.hide);
    EXPECT_EQ(form->BorderIcons(), c.expected);
    // Changing the icons keeps them hidden.
    velmora->SetBorderIcons(c.icons);
    EXPECT_EQ(form->BorderIcons(), c.expected);
  }
  data->SetSkinnableForm(true);
  EXPECT_EQ(form->BorderIcons(), 0);
}

}  // namespace
}  // namespace vx::test
