// TvxSkinComboBox: layout, opening below or above, Escape and the old index,
// dragging into the list with auto scroll, incremental search, the fade, the
// ways the list closes, and the edit style's completion.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "controls/skin_combobox.h"
#include "controls/skin_scrollbar.h"
#include "platform/framework/stdctrls.h"
#include "tests/controls/controls_fixture.h"

namespace vx::test {
namespace {

// Each test has a 500x400 form. Every combo made by NewCombo appends "click", "closeup" or
// "dropdown" to events, in firing order.
class ComboBoxTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    MakeForm(500, 400);
  }
  // Each combo is 120x20, with the given items in order.
  TvxSkinComboBox* NewCombo(int x, int y, std::initializer_list<const char*> items) {
    auto* c = new TvxSkinComboBox(form);
    c->SetParent(form);
    c->SetBounds(x, y, 120, 20);
    for (const char* s : items) c->Items().Add(s);
    c->OnClick = [this](TObject*) { events.push_back("click"); };
    c->OnCloseUp = [this](TObject*) { events.push_back("closeup"); };
    c->OnDropDown = [this](TObject*) { events.push_back("dropdown"); };
    return c;
  }
  // Items are named "item 0" to "item n-1", so an index can be read back from the text.
  TvxSkinComboBox* NewNumbered(int x, int y, int n) {
    auto* c = NewCombo(x, y, {});
    for (int i = 0; i < n; ++i) c->Items().Add("item " + std::to_string(i));
    return c;
  }
  // The screen point 10 px into row i of the list, at mid height, taken from the inner list's item
  // rectangle.
  TPoint ItemPoint(TvxSkinComboBox* c, int i) {
    const TRect r = c->InnerList()->ItemRect(i);
    return c->InnerList()->ClientToScreen({r.Left + 10, r.Top + r.Height() / 2});
  }
  std::vector<std::string> events;
};

TEST_F(ComboBoxTest, LayoutOfTheTextAreaAndTheButton) {
  auto* skin = new TvxSkinData(form);
  LoadBuiltinSkin(*skin, 0);
  // Each row gives the skin options, a width and the expected text and button rectangles.
  struct Case {
    const char* name;
    bool skinned, toolButton;
    int w;
    TRect text, button;
  } cases[] = {
      {"plain", false, false, 120, {2, 2, 100, 18}, {101, 2, 118, 18}},
      {"plain, wider", false, false, 200, {2, 2, 180, 18}, {181, 2, 198, 18}},
      {"tool button", true, true, 120, {2, 2, 100, 18}, {101, 2, 118, 18}},
      // The built-in face: the button at 23..38 of a 40-pixel face, moved with the width.
      {"skinned", true, false, 120, {2, 2, 103, 18}, {103, 1, 118, 19}},
  };
  // Each case uses a fresh combo and deletes it, so settings do not carry over.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* box = NewCombo(10, 10, {"a"});
    box->SetToolButtonStyle(c.toolButton);
    if (c.skinned) box->SetSkinData(skin);
    box->SetWidth(c.w);
    // Layout runs after the width change so the rectangles match the new width.
    box->Layout();
    EXPECT_EQ(box->Height(), 20);
    EXPECT_EQ(box->TextRect(), c.text);
    EXPECT_EQ(box->ButtonRect(), c.button);
    delete box;
  }
}

TEST_F(ComboBoxTest, OpensBelowOrAboveWithRowsForItsItems) {
  struct Case {
    const char* name;
    int top;
    int items;
    bool above;
    int rows;
  } cases[] = {
      {"three items, eight rows allowed", 50, 3, false, 3},
      {"more items than rows", 50, 20, false, 8},
      {"near the bottom of the work area: above", 500, 20, true, 8},
  };
  ShowForm();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case at top 500 puts the box too low for the list below it, so the list must open above.
    auto* box = NewNumbered(30, c.top, c.items);
    box->DropDown();
    ASSERT_TRUE(box->DroppedDown());
    TvxPopupListBox* list = box->PopupList();
    EXPECT_TRUE(list->ListVisible());
    WNDCLASS cls;
    ASSERT_TRUE(GetClassInfo(GetClassName(list->Handle()), &cls));
    // The list's window class carries both CS_SAVEBITS and CS_DROPSHADOW.
    EXPECT_EQ(cls.style & (CS_SAVEBITS | CS_DROPSHADOW), UINT(CS_SAVEBITS | CS_DROPSHADOW));
    EXPECT_EQ(list->ListBox()->RowsPerPage(), c.rows);
    EXPECT_EQ(list->Height(), list->HeightForRows(c.rows));
    TRect wr;
    GetWindowRect(list->Handle(), &wr);
    const TPoint origin = box->ClientToScreen({0, 0});
    EXPECT_EQ(wr.Left, origin.X);  // never moved sideways
    EXPECT_EQ(wr.Width(), box->Width());
    // Opening above puts the list's bottom on the box's top; opening below puts its top on the
    // box's bottom.
    EXPECT_EQ(wr.Top, c.above ? origin.Y - wr.Height() : origin.Y + box->Height());
    box->CloseUp(false);
    EXPECT_FALSE(list->ListVisible());
    delete box;
  }
  // Without items it does not open.
  auto* empty = NewCombo(30, 50, {});
  empty->DropDown();
  EXPECT_FALSE(empty->DroppedDown());
}

TEST_F(ComboBoxTest, EscapeRestoresTheOldIndexWithoutAClick) {
  auto* box = NewNumbered(30, 50, 6);
  box->SetItemIndex(1);
  events.clear();
  ShowForm();
  // Opening fires no click and no change.
  int changes = 0;
  box->OnChange = [&](TObject*) { ++changes; };
  // (110, 10) is on the drop-down button of a 120 px combo.
  screen.Click(box->ClientToScreen({110, 10}));
  screen.Pump();
  ASSERT_TRUE(box->DroppedDown());
  EXPECT_EQ(events, (std::vector<std::string>{"dropdown"}));
  EXPECT_EQ(changes, 0);
  // The pointer over the list moves the highlight; Escape goes back.
  screen.MoveTo(ItemPoint(box, 4));
  screen.Pump();
  EXPECT_EQ(box->ItemIndex(), 4);
  screen.Press(VK_ESCAPE);
  screen.Pump();
  EXPECT_FALSE(box->DroppedDown());
  EXPECT_EQ(box->ItemIndex(), 1);
  EXPECT_EQ(box->Text(), "item 1");
  EXPECT_EQ(events, (std::vector<std::string>{"dropdown", "closeup"}));
  EXPECT_EQ(changes, 0);
}

TEST_F(ComboBoxTest, DraggingFromTheButtonIntoTheListSelects) {
  auto* box = NewNumbered(30, 50, 6);
  box->SetItemIndex(0);
  ShowForm();
  struct Case {
    const char* name;
    bool overList;
    int index;
    std::vector<std::string> events;
  } cases[] = {
      {"released over an item", true, 3, {"dropdown", "click", "closeup"}},
      {"released outside the list", false, 3, {"dropdown", "closeup"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    // Presses on the button and holds; dragging with the button still down tracks the list.
    screen.MoveTo(box->ClientToScreen({110, 10}));
    screen.Down();
    screen.Pump();
    ASSERT_TRUE(box->DroppedDown());
    screen.MoveTo(ItemPoint(box, 4));
    screen.Pump();
    screen.MoveTo(ItemPoint(box, 3));
    screen.Pump();
    EXPECT_TRUE(box->ListTracking());
    if (!c.overList) {
      // (450, 380) is outside the list; releasing there closes without a click but keeps the index
      // the hover set.
      screen.MoveTo({450, 380});
      screen.Pump();
    }
    screen.Up();
    screen.Pump();
    EXPECT_FALSE(box->DroppedDown());
    EXPECT_EQ(box->ItemIndex(), c.index);
    EXPECT_EQ(events, c.events);
  }
  // A press on the button and a release on it leave the list open; a press
  // inside the open list takes the item at the release.
  events.clear();
  screen.Click(box->ClientToScreen({110, 10}));
  screen.Pump();
  ASSERT_TRUE(box->DroppedDown());
  screen.Click(ItemPoint(box, 5));
  screen.Pump();
  EXPECT_FALSE(box->DroppedDown());
  EXPECT_EQ(box->ItemIndex(), 5);
  EXPECT_EQ(box->Text(), "item 5");
}

TEST_F(ComboBoxTest, HoldingThePointerBelowTheListScrollsEvery25Ms) {
  auto* box = NewNumbered(30, 50, 20);
  box->SetItemIndex(0);
  ShowForm();
  screen.MoveTo(box->ClientToScreen({110, 10}));
  screen.Down();
  screen.Pump();
  ASSERT_TRUE(box->DroppedDown());
  ASSERT_NE(box->PopupList()->VScrollBar(), nullptr);
  screen.MoveTo(ItemPoint(box, 7));
  screen.Pump();
  EXPECT_EQ(box->ItemIndex(), 7);
  TRect wr;
  GetWindowRect(box->PopupList()->Handle(), &wr);
  // 15 px below the list, with the mouse button still held, scrolling starts (mode 2).
  screen.MoveTo({wr.Left + 20, wr.Bottom + 15});
  screen.Pump();
  EXPECT_EQ(box->AutoScrollMode(), 2);
  struct Step {
    uint32_t ms;
    int index;
  } steps[] = {{24, 7}, {1, 8}, {25, 9}, {100, 13}, {500, 19}};
  for (const Step& s : steps) {
    screen.RunFor(s.ms);
    EXPECT_EQ(box->ItemIndex(), s.index);
  }
  // With 8 rows showing and item 19 last, the bar's position is 12.
  EXPECT_EQ(box->PopupList()->VScrollBar()->Position(), 12);  // the bar followed
  // Back inside the list the scrolling stops.
  screen.MoveTo(ItemPoint(box, 15));
  screen.Pump();
  EXPECT_EQ(box->AutoScrollMode(), 0);
  screen.Up();
  screen.Pump();
  // Releasing inside the list keeps the item under the pointer.
  EXPECT_EQ(box->ItemIndex(), 15);
}

TEST_F(ComboBoxTest, IncrementalSearch) {
  struct Case {
    const char* name;
    std::vector<std::pair<char, uint32_t>> keys;  // character, pause before it
    const char* text;
  } cases[] = {
      {"b, pause, b: the next item with b", {{'b', 0}, {'b', 600}}, "berry"},
      {"b then e quickly", {{'b', 0}, {'e', 100}}, "berry"},
      {"b twice quickly: no item starts with bb", {{'b', 0}, {'b', 100}}, "banana"},
      {"a letter nothing starts with", {{'z', 0}}, ""},
  };
  ShowForm();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* box = NewCombo(30, 50, {"apple", "banana", "berry"});
    box->SetFocus();
    // A second of idle time before each case, so typing from an earlier case cannot join this
    // search.
    screen.RunFor(1000);
    for (const auto& [ch, pause] : c.keys) {
      if (pause) screen.RunFor(pause);
      // The virtual key is the upper-case letter code; the character is the lower-case letter.
      screen.Press(UINT(ch - 'a' + 'A'), char32_t(ch));
      screen.Pump();
    }
    EXPECT_EQ(box->Text(), c.text);
    delete box;
  }
}

TEST_F(ComboBoxTest, KeysOfTheFixedStyle) {
  auto* box = NewNumbered(30, 50, 20);
  box->SetItemIndex(0);
  ShowForm();
  box->SetFocus();
  struct Step {
    UINT key;
    UINT modifier;
    int index;
    bool open;
  } steps[] = {
      {VK_DOWN, 0, 1, false},  {VK_RIGHT, 0, 2, false}, {VK_NEXT, 0, 9, false}, {VK_NEXT, 0, 16, false},
      {VK_NEXT, 0, 19, false}, {VK_UP, 0, 18, false},   {VK_PRIOR, 0, 11, false}, {VK_DOWN, VK_MENU, 11, true},
      {VK_DOWN, 0, 12, true},  {VK_RETURN, 0, 12, false}, {VK_DOWN, VK_MENU, 12, true}, {VK_UP, VK_MENU, 12, false},
  };
  for (const Step& s : steps) {
    if (s.modifier) screen.KeyDown(s.modifier);
    screen.Press(s.key);
    if (s.modifier) screen.KeyUp(s.modifier);
    screen.Pump();
    EXPECT_EQ(box->ItemIndex(), s.index) << s.key;
    EXPECT_EQ(box->DroppedDown(), s.open) << s.key;
  }
  // The wheel: next and previous while closed.
  screen.MoveTo(box->ClientToScreen({20, 10}));
  // Wheel -120 moves one item forward while closed: 12 to 13.
  screen.Wheel(-120);
  screen.Pump();
  EXPECT_EQ(box->ItemIndex(), 13);
  // Out of range: no item, no crash.
  box->SetItemIndex(50);
  EXPECT_EQ(box->ItemIndex(), -1);
  box->SetItemIndex(-7);
  EXPECT_EQ(box->ItemIndex(), -1);
}

TEST_F(ComboBoxTest, TheListClosesWhenTheFocusOrTheFormGoesOrOnCancelMode) {
  auto* box = NewNumbered(30, 50, 5);
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  edit->SetBounds(200, 50, 100, 21);
  // A second form for the case where another form becomes active.
  auto* other = new TForm(Application);
  other->SetBounds(600, 400, 150, 100);
  ShowForm();
  struct Case {
    const char* name;
    std::function<void()> act;
  } cases[] = {
      {"another control clicked", [&] { screen.Click(edit->ClientToScreen({10, 10})); }},
      {"the focus moved", [&] { edit->SetFocus(); }},
      {"WM_CANCELMODE", [&] { SendMessage(box->Handle(), WM_CANCELMODE, 0, 0); }},
      {"another form activated", [&] { other->Show(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case shows and activates the form and focuses the combo again, because the previous
    // case may have moved both.
    form->Show();
    SetActiveWindow(form->Handle());
    box->SetFocus();
    screen.Pump();
    box->DropDown();
    ASSERT_TRUE(box->DroppedDown());
    events.clear();
    c.act();
    screen.Pump();
    EXPECT_FALSE(box->DroppedDown());
    EXPECT_FALSE(box->PopupList()->ListVisible());
    // Every way of closing fires only "closeup", no click.
    EXPECT_EQ(events, (std::vector<std::string>{"closeup"}));
    other->Hide();
  }
}

TEST_F(ComboBoxTest, TheFadeStepsOnTheClockAndStopsWhenTheListCloses) {
  auto* box = NewNumbered(30, 50, 5);
  // The fade targets an alpha of 150.
  box->SetAlphaBlend(true);
  box->SetAlphaBlendValue(150);
  box->SetAlphaBlendAnimation(true);
  ShowForm();
  std::vector<int> alphas;
  // The fade runs its own loop: watch it from a timer of the clock.
  HWND list = box->PopupList()->Handle();
  int ticks = 0;
  // Every 6 ms the timer records the list's layered alpha. At tick 30 it closes the list if it is
  // still open, so the loop inside DropDown ends.
  const uintptr_t t = SetTimer(nullptr, 0, 6, [&](HWND, UINT, uintptr_t, DWORD) {
    BYTE a = 0;
    DWORD flags = 0;
    if (GetLayeredWindowAttributes(list, nullptr, &a, &flags)) alphas.push_back(a);
    if (++ticks == 30 && box->DroppedDown()) box->CloseUp(false);
  });
  // DropDown returns only when its fade loop has ended, which is why the timer is started first.
  box->DropDown();
  KillTimer(nullptr, t);
  ASSERT_FALSE(alphas.empty());
  // Steps of 150 div 15 = 10, the last one capped at 150, then it ends.
  EXPECT_GE(alphas.size(), 5u);
  EXPECT_TRUE(std::is_sorted(alphas.begin(), alphas.end()));
  for (int v : alphas) EXPECT_TRUE(v % 10 == 0 && v <= 150) << v;
  BYTE a = 0;
  GetLayeredWindowAttributes(list, nullptr, &a, nullptr);
  // After a full fade the list's alpha is exactly the target of 150.
  EXPECT_EQ(a, 150);
  box->CloseUp(false);
  // Closed in the middle of the fade: it stops there.
  alphas.clear();
  ticks = 0;
  // With a target of 255, closing at tick 5 leaves the alpha short of it.
  box->SetAlphaBlendValue(255);
  const uintptr_t t2 = SetTimer(nullptr, 0, 6, [&](HWND, UINT, uintptr_t, DWORD) {
    if (++ticks == 5) box->CloseUp(false);
  });
  box->DropDown();
  KillTimer(nullptr, t2);
  EXPECT_FALSE(box->DroppedDown());
  GetLayeredWindowAttributes(list, nullptr, &a, nullptr);
  EXPECT_LT(a, 255);
}

TEST_F(ComboBoxTest, TheEditStyleCompletesTypedText) {
  auto* box = NewCombo(30, 50, {"apple", "banana", "berry"});
  box->SetStyle(bscbEditStyle);
  ShowForm();
  ASSERT_NE(box->EditField(), nullptr);
  box->SetFocus();
  screen.Pump();
  EXPECT_TRUE(box->EditField()->Focused());
  int changes = 0;
  box->OnChange = [&](TObject*) { ++changes; };
  // Types "b" and "a" with no pause between them.
  screen.Type("ba");
  screen.Pump();
  // "b" completes to banana with "anana" selected; "a" replaces the selection
  // and completes again after the pause.
  screen.RunFor(300);
  screen.Type("n");
  screen.Pump();
  EXPECT_EQ(box->EditField()->Text(), "banana");
  // Of "banana", "ban" is typed and "ana" remains selected: start 3, length 3.
  EXPECT_EQ(box->EditField()->SelStart(), 3);
  EXPECT_EQ(box->EditField()->SelLength(), 3);
  EXPECT_EQ(box->Text(), "banana");
  EXPECT_EQ(box->ItemIndex(), 1);
  EXPECT_GT(changes, 0);
  // Down and Up move through the items, the text all selected.
  screen.Press(VK_DOWN);
  screen.Pump();
  EXPECT_EQ(box->EditField()->Text(), "berry");
  EXPECT_EQ(box->EditField()->SelLength(), 5);
  // A text from outside reaches the edit field.
  box->SetText("cherry");
  EXPECT_EQ(box->EditField()->Text(), "cherry");
  // Going back to the fixed style removes the edit field.
  box->SetStyle(bscbFixedStyle);
  EXPECT_EQ(box->EditField(), nullptr);
}

}  // namespace
}  // namespace vx::test
