// The script driver: reading scripts, running them against a program while
// its loops run, and the screen dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/backend/app/app_main.h"
#include "platform/backend/app/script.h"
#include "platform/framework/describe.h"
#include "platform/framework/forms.h"
#include "platform/framework/stdctrls.h"
#include "platform/gfx/font.h"
#include "platform/win/notify_icon.h"

namespace vx::test {
namespace {

TEST(ScriptParse, CommandsAndTheirArguments) {
  const auto cmds = ParseScript(
      "# comment\n"
      "move 10 20\n"
      "  click 5 6 right   # trailing comment\n"
      "dblclick 1 2\n"
      "drag 0 0 40 20 8\n"
      "down middle\n"
      "up\n"
      "wheel -120\n"
      "key Ctrl+Shift+F4\n"
      "key a\n"
      "type  two words # kept\n"
      "wait 250\n"
      "shot out.png\n"
      "dump out.txt\n",
      "s.txt");
  ASSERT_EQ(cmds.size(), 13u);
  EXPECT_EQ(cmds[0].Op, TScriptOp::Move);
  EXPECT_EQ(cmds[0].P1, Point(10, 20));
  EXPECT_EQ(cmds[0].Line, 2);
  // The button is 1 for right (cmds[1]) and 2 for middle (cmds[4]). "up" with no button name gives
  // 0.
  EXPECT_EQ(cmds[1].Button, 1);
  EXPECT_EQ(cmds[3].Steps, 8);
  EXPECT_EQ(cmds[3].P2, Point(40, 20));
  EXPECT_EQ(cmds[4].Button, 2);
  EXPECT_EQ(cmds[5].Button, 0);
  EXPECT_EQ(cmds[6].Amount, -120);
  // Modifiers joined by '+' set their own flags. The last part is the key, here VK_F4.
  EXPECT_TRUE(cmds[7].Ctrl && cmds[7].Shift && !cmds[7].Alt);
  EXPECT_EQ(cmds[7].Vk, UINT(VK_F4));
  // A lone lower-case letter gives the virtual-key code of its upper-case form.
  EXPECT_EQ(cmds[8].Vk, UINT('A'));
  // After "type", only the single separating space is dropped. The second space and "# kept" stay
  // in the text instead of starting a comment.
  EXPECT_EQ(cmds[9].Text, " two words # kept");
  EXPECT_EQ(cmds[10].Amount, 250);
  EXPECT_EQ(cmds[12].Text, "out.txt");
  EXPECT_EQ(cmds[12].Line, 14);
}

TEST(ScriptParse, UnreadableLinesNameFileAndLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"move 1\n", "s.txt:1: missing Y"},
      {"\n\nmove 1 x\n", "s.txt:3: 'x' is not a number (Y)"},
      {"click 1 2 side\n", "s.txt:1: unknown button 'side' (left, right or middle)"},
      {"hover 1 2\n", "s.txt:1: unknown command 'hover'"},
      {"key\n", "s.txt:1: 'key' needs a key, e.g. Enter or Alt+F4"},
      {"key Meta+A\n", "s.txt:1: unknown modifier 'Meta' (Alt, Ctrl or Shift)"},
      {"key F13\n", "s.txt:1: unknown key 'F13'"},
      {"wait -5\n", "s.txt:1: MS must not be negative"},
      {"drag 0 0 1 1 0\n", "s.txt:1: STEPS must be 1 to 10000"},
      {"move 1 2 3\n", "s.txt:1: too many arguments for 'move'"},
      {"type\n", "s.txt:1: 'type' needs a text"},
      {"shot\n", "s.txt:1: 'shot' needs a file name"},
  };
  // A script that parses without throwing is a failure. SCOPED_TRACE shows which script it was.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseScript(c.text, "s.txt");
      ADD_FAILURE() << "no error";
    } catch (const EScriptError& e) {
      EXPECT_EQ(e.Message(), c.error);
    }
  }
}

TEST(ScriptParse, KeyNames) {
  const struct {
    const char* name;
    UINT vk;
  } cases[] = {{"z", 'Z'}, {"7", '7'}, {"Enter", VK_RETURN}, {"escape", VK_ESCAPE}, {"PageDown", VK_NEXT},
               {"F1", VK_F1}, {"f12", VK_F12}, {"Backspace", VK_BACK}, {"Delete", VK_DELETE}, {"F0", 0},
               {"%", 0}, {"Tab", VK_TAB}};
  // Names match whatever their case ("escape", "f12"). Names that are not known, such as "F0" or
  // "%", give 0 instead of an error.
  for (const auto& c : cases) EXPECT_EQ(ScriptKeyCode(c.name), c.vk) << c.name;
}

// A small program: an edit, a check-state describer, a button that closes.
class ScriptRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetTestFontForAll(true);
    // The process id and the test name go into the directory name, so each process and each test
    // writes its own files. TearDown removes the directory.
    dir_ = std::filesystem::temp_directory_path() / ("vx_script_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    program_.Name = "probe";
    // This fills form and edit when the program creates its forms. The script's coordinates follow
    // from this layout. The form is at 50,40 and the controls sit in its client area below the
    // caption. So click 100 90 hits Edit1, click 100 125 hits CloseButton and click 190 125 hits
    // MinButton.
    program_.CreateForms = [this] {
      form = Application->CreateForm<TForm>();
      form->SetName("Probe");
      form->SetCaption("Probe window");
      form->SetBounds(50, 40, 300, 200);
      edit = new TEdit(form);
      edit->SetName("Edit1");
      edit->SetParent(form);
      edit->SetBounds(10, 10, 150, 24);
      auto* close = new TButton(form);
      close->SetName("CloseButton");
      close->SetCaption("Close");
      close->SetParent(form);
      close->SetBounds(10, 50, 80, 25);
      close->OnClick = [this](TObject*) { form->Close(); };
      auto* minimize = new TButton(form);
      minimize->SetName("MinButton");
      minimize->SetCaption("Minimize");
      minimize->SetParent(form);
      minimize->SetBounds(100, 50, 80, 25);
      minimize->OnClick = [](TObject*) { Application->Minimize(); };
    };
    // The describer adds an extra line to CloseButton's entry in dumps, and the test looks for it
    // indented under the button. The id it returns is kept so TearDown can unregister it.
    describer_ = RegisterControlDescriber([](TControl* c, TControlDescription& d) {
      if (c->Name() == "CloseButton") d.Lines.push_back("item \"extra\"");
    });
  }
  void TearDown() override {
    UnregisterControlDescriber(describer_);
    SetTestFontForAll(false);
    std::filesystem::remove_all(dir_);
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  // The script goes to s.txt and runs on a 640 x 480 screen. The tests below show the result is 0
  // for a finished or ended run, 2 for a parse error and 1 for a failing command.
  int Run(const std::string& script) {
    std::ofstream(Path("s.txt")) << script;
    return RunScriptFile(Path("s.txt"), program_, 640, 480);
  }
  // Reads the whole file into one string for substring checks.
  static std::string Read(const std::string& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  std::filesystem::path dir_;
  TProgram program_;
  int describer_ = 0;
  TForm* form = nullptr;
  TEdit* edit = nullptr;
};

// The click focuses Edit1, so "type" fills it. Each dump and shot prints its file name on its own
// line to stdout. Once the script ends the program is closed, which leaves no forms.
TEST_F(ScriptRunTest, TypesDumpsAndClosesAtTheEnd) {
  testing::internal::CaptureStdout();
  const int status = Run("click 100 90\ntype Hi there\ndump " + Path("d.txt") + "\nshot " + Path("s.png") + "\n");
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out, Path("d.txt") + "\n" + Path("s.png") + "\n");
  EXPECT_TRUE(std::filesystem::exists(Path("s.png")));
  // The form is at (50, 40); its client starts below the plain caption.
  const std::string dump = Read(Path("d.txt"));
  // Bounds are left,top,right,bottom: 50+300 and 40+200.
  EXPECT_NE(dump.find("TForm \"Probe\" 50,40,350,240 text=\"Probe window\" active=1\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("  TEdit \"Edit1\" "), std::string::npos) << dump;
  EXPECT_NE(dump.find("text=\"Hi there\" focused=1\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("  TButton \"CloseButton\" "), std::string::npos) << dump;
  EXPECT_NE(dump.find("\n    item \"extra\"\n"), std::string::npos) << dump;
  // The program was closed normally at the end: no form is left.
  EXPECT_EQ(Screen->FormCount(), 0);
}

TEST_F(ScriptRunTest, ProgramEndingDuringTheScriptIsReported) {
  testing::internal::CaptureStdout();
  const int status = Run("wait 10\n# the close button\nclick 100 125\nwait 10\nshot " + Path("never.png") + "\n");
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out, "application ended at line 3\n");
  EXPECT_FALSE(std::filesystem::exists(Path("never.png")));
}

// Nothing in the program brings a minimized program back; a left click on its
// button in the task-bar strip (below the 640 x 440 work area) does.
TEST_F(ScriptRunTest, TaskBarClickRestoresTheMinimizedProgram) {
  // MinButton minimizes the program first. A left click in the work area at 300,430 does not
  // restore it. Neither does a right click on its task-bar button at 60,470, or a click at 300,470
  // in the strip beside that button. Only a left click at 60,470 brings it back.
  testing::internal::CaptureStdout();
  const int status = Run("click 190 125\ndump " + Path("min.txt") +
                         "\nclick 300 430\nclick 60 470 right\nclick 300 470\ndump " + Path("still.txt") +
                         "\nclick 60 470\ndump " + Path("back.txt") + "\n");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 0);
  const std::string minimized = "TForm \"Probe\" -32000,-32000,";
  // rfind(prefix, 0) == 0 checks that the dump begins with the form's line.
  EXPECT_EQ(Read(Path("min.txt")).rfind(minimized, 0), 0u) << Read(Path("min.txt"));
  // A click in the work area, a right click on the button or a click in the
  // strip beside it leaves it down.
  EXPECT_EQ(Read(Path("still.txt")).rfind(minimized, 0), 0u) << Read(Path("still.txt"));
  EXPECT_EQ(Read(Path("back.txt")).rfind("TForm \"Probe\" 50,40,350,240 text=\"Probe window\" active=1\n", 0), 0u)
      << Read(Path("back.txt"));
}

// The virtual screen's task bar, driven by a script: the program's button
// minimizes the active program and brings it back, and an icon in the
// notification area gets the script's clicks as its callback messages.
TEST_F(ScriptRunTest, TaskBarButtonAndNotificationIcon) {
  // The icon's callback message. Its LParam carries the mouse message, which the wrapper records.
  constexpr UINT kCallback = WM_APP + 3;
  std::vector<LPARAM> callbacks;
  const auto create = program_.CreateForms;
  // The original CreateForms is copied into the lambda. Calling program_.CreateForms there would
  // call this lambda again.
  program_.CreateForms = [&, create] {
    create();
    const auto saved = form->WindowProc;
    // WM_MOUSEMOVE callbacks are left out so that only the clicks are checked. Every message still
    // goes on to the saved procedure, so the form behaves as before.
    form->WindowProc = [&callbacks, saved](TMessage& m) {
      if (m.Msg == kCallback && m.LParam != WM_MOUSEMOVE) callbacks.push_back(m.LParam);
      saved(m);
    };
    NOTIFYICONDATA n;
    n.hWnd = form->Handle();
    n.uID = 1;
    n.uFlags = NIF_MESSAGE | NIF_ICON;
    n.uCallbackMessage = kCallback;
    n.hIcon = TSurface::Create(16, 16, TPixelFormat::pf32bit);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) n.hIcon->Row32(y)[x] = 0xFFFF0000u;
    Shell_NotifyIcon(NIM_ADD, &n);
  };
  // 640 x 480: the strip is 440..480, the program's button at its left, the
  // icon at its right end.
  testing::internal::CaptureStdout();
  // The strip spans y 440 to 480. x 60 is the program's button and x 622 the icon. The first click
  // minimizes, the second restores. Then a left and a right click go to the icon.
  const int status = Run("click 60 460\ndump " + Path("min.txt") + "\nclick 60 460\ndump " + Path("back.txt") +
                         "\nclick 622 460\nclick 622 460 right\n");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Read(Path("min.txt")).rfind("TForm \"Probe\" -32000,-32000,", 0), 0u) << Read(Path("min.txt"));
  EXPECT_EQ(Read(Path("back.txt")).rfind("TForm \"Probe\" 50,40,350,240 text=\"Probe window\" active=1\n", 0), 0u)
      << Read(Path("back.txt"));
  // Each click arrives as its down message followed by its up message.
  EXPECT_EQ(callbacks, (std::vector<LPARAM>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP}));
}

TEST_F(ScriptRunTest, ErrorsStopTheRun) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run("wait 10\nbogus\n"), 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), Path("s.txt") + ":2: unknown command 'bogus'\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run("shot " + Path("no/such/dir/x.png") + "\n"), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find(Path("s.txt") + ":1: "), std::string::npos);
  EXPECT_EQ(Screen->FormCount(), 0);
}

}  // namespace
}  // namespace vx::test
