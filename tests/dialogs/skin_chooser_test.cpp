// The skin chooser: which files it lists and how, what it preselects and
// previews, where its controls are, and what Execute hands back for each way
// the window is left.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controls/skin_button.h"
#include "form/velmora.h"
#include "platform/backend/app/dump.h"
#include "platform/core/files.h"
#include "platform/core/sysutils.h"
#include "skin/vxResStrData.h"
#include "tests/dialogs/chooser_fixture.h"
#include "tests/support/builtin_skin.h"

namespace vx::test {
namespace {

namespace fs = std::filesystem;
using SkinChooser = ChooserTest;

// ---- the list --------------------------------------------------------------------------

// Files of any case whose last extension is the one asked for, by name with
// case ignored; the list shows a name without that extension and the entry
// keeps the file's own name. Directories, other extensions and names without
// one are left out.
TEST_F(SkinChooser, ListsThePackagesOfTheFolderByNameWithTheirFilesKept) {
  for (const char* f : {"Zeta.skn", "Blue.SKN", "alpha.skn", "x.sknold.skn", "skn", "noext", "readme.txt",
                        "old.skn.bak", "b.Skn"})
    Write(f);
  fs::create_directory(dir + "/dir.skn");
  struct Case {
    const char* folder;  // appended to the test folder
    const char* ext;
    std::vector<std::string> texts, files;
  };
  const Case cases[] = {
      {"", "skn", {"alpha", "b", "Blue", "x.sknold", "Zeta"},
       {"alpha.skn", "b.Skn", "Blue.SKN", "x.sknold.skn", "Zeta.skn"}},
      {"/", "SKN", {"alpha", "b", "Blue", "x.sknold", "Zeta"},
       {"alpha.skn", "b.Skn", "Blue.SKN", "x.sknold.skn", "Zeta.skn"}},
      {"", "txt", {"readme"}, {"readme.txt"}},
      {"", "bak", {"old.skn"}, {"old.skn.bak"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " " + c.ext);
    TDlg d(nullptr, nullptr, dir + c.folder, "", c.ext);
    EXPECT_EQ(d.Folder(), dir + PathDelim);
    EXPECT_EQ(d.Extension(), c.ext);
    EXPECT_EQ(ListTexts(d), c.texts);
    EXPECT_EQ(ListFiles(d), c.files);
    EXPECT_EQ(d.ListBox()->ItemIndex(), 0);
    EXPECT_EQ(d.SelectedFileName(), dir + PathDelim + c.files[0]);
  }
}

// The entry named LastSkinName in any case is selected; of two entries that
// differ in case only, the one spelled the same. Else the first entry.
TEST_F(SkinChooser, PreselectsTheLastSkinNameWithoutRegardToCase) {
  for (const char* f : {"Azure.skn", "blue.skn", "Blue.skn", "Zinc.SKN"}) Write(f);
  struct Case {
    const char* last;
    int index;
  };
  for (Case c : {Case{"BLUE", 1}, Case{"blue", 2}, Case{"Blue", 1}, Case{"zinc", 3}, Case{"zinc.skn", 0},
                 Case{"", 0}, Case{"Red", 0}}) {
    SCOPED_TRACE(c.last);
    TDlg d(nullptr, nullptr, dir, c.last, "skn");
    EXPECT_EQ(d.ListBox()->ItemIndex(), c.index);
    EXPECT_EQ(d.ActiveControl(), d.ListBox()->ListBox());
  }
}

// An empty folder, one without packages and one that is not there give an
// empty list with nothing selected and no preview; OK then returns false.
TEST_F(SkinChooser, NoPackagesGiveAnEmptyListAndOKReturnsFalse) {
  fs::create_directory(dir + "/empty");
  fs::create_directory(dir + "/other");
  std::ofstream(dir + "/other/readme.txt") << "text";
  fs::create_directory(dir + "/other/dir.skn");
  ASSERT_TRUE(Run({DoubleClick(0)}, ""));  // the results of a confirmed run stay
  for (const char* sub : {"/empty", "/other", "/missing"}) {
    SCOPED_TRACE(sub);
    const std::string before = dialog->FileName();
    bool emptyList = false, noSelection = false, noPreview = false;
    EXPECT_FALSE(Run({[&](TDlg& d) {
                        emptyList = d.ListBox()->Items().Count() == 0;
                        noSelection = d.ListBox()->ItemIndex() == -1 && d.SelectedFileName().empty();
                        noPreview = !d.PreviewForm()->Visible() && d.PreviewSkinData()->Empty;
                        screen.Click(Middle(d.OKButton()));
                      }},
                     dir + sub));
    EXPECT_TRUE(emptyList);
    EXPECT_TRUE(noSelection);
    EXPECT_TRUE(noPreview);
    EXPECT_EQ(dialog->FileName(), before);
  }
}

// ---- the window ------------------------------------------------------------------------

// The controls' places and texts: the built-in texts without a string table,
// the table's when the controls' skin data has one (empty for a key it lacks).
TEST_F(SkinChooser, ControlsArePlacedAndCaptionedFromTheStringTable) {
  Copy(kBlue, "Blue.skn");
  auto* ctrl = new TvxSkinData(dialog.get());
  auto* table = new TvxResourceStrData(dialog.get());
  TStringList lines;
  for (const char* l : {"MSG_BTN_OK=Use", "MSG_BTN_CANCEL=Keep", "MSG_PREVIEWSKIN=Look", "MSG_PREVIEWBUTTON=Sample"})
    lines.Add(l);
  struct Case {
    const char* name;
    bool withData, withTable, tableLines;
    std::vector<std::string> captions;  // OK, Cancel, preview, sample button
  };
  const Case cases[] = {
      {"no skin data", false, false, false, {"OK", "Cancel", "Preview", "Button"}},
      {"no table", true, false, false, {"OK", "Cancel", "Preview", "Button"}},
      {"default table", true, true, false, {"OK", "Cancel", "Preview", "Button"}},
      {"replaced table", true, true, true, {"Use", "Keep", "Look", "Sample"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.tableLines) table->SetResStrings(lines);
    ctrl->SetResourceStrData(c.withTable ? table : nullptr);
    TDlg d(nullptr, c.withData ? ctrl : nullptr, dir, "", "skn");
    EXPECT_EQ(BoundsOf(d.ListBox()), Bounds(10, 10, 170, 170));
    EXPECT_EQ(BoundsOf(d.OKButton()), Bounds(260, 200, 70, 25));
    EXPECT_EQ(BoundsOf(d.CancelButton()), Bounds(340, 200, 70, 25));
    EXPECT_EQ(BoundsOf(d.PreviewForm()), Bounds(190, 10, 220, 170));
    EXPECT_EQ(BoundsOf(d.PreviewButton()), Bounds(20, 20, 100, 25));
    EXPECT_EQ(d.PreviewButton()->Parent(), d.PreviewForm());
    EXPECT_EQ(d.PreviewForm()->Parent(), &d);
    EXPECT_FALSE(d.PreviewForm()->Enabled());
    EXPECT_EQ(d.PreviewVelmora()->Form(), d.PreviewForm());
    EXPECT_TRUE(d.PreviewVelmora()->PreviewMode());
    EXPECT_EQ(d.PreviewVelmora()->SkinData(), d.PreviewSkinData());
    EXPECT_EQ(d.PreviewButton()->SkinData(), d.PreviewSkinData());
    EXPECT_EQ(d.PreviewSkinData()->ResourceStrData(), c.withTable ? table : nullptr);
    EXPECT_TRUE(d.OKButton()->Default());
    EXPECT_EQ(d.OKButton()->ModalResult(), mrOk);
    EXPECT_TRUE(d.CancelButton()->Cancel());
    EXPECT_EQ(d.CancelButton()->ModalResult(), mrCancel);
    EXPECT_EQ(d.Position(), poScreenCenter);
    EXPECT_EQ(d.BorderStyle(), bsSingle);
    const std::vector<std::string> captions = {d.OKButton()->Caption(), d.CancelButton()->Caption(),
                                               d.PreviewForm()->Caption(), d.PreviewButton()->Caption()};
    EXPECT_EQ(captions, c.captions);
  }
  // A table without the keys: no texts.
  table->ResStrings().Clear();
  TDlg d(nullptr, ctrl, dir, "", "skn");
  EXPECT_EQ(d.OKButton()->Caption(), "");
  EXPECT_EQ(d.PreviewForm()->Caption(), "");
}

// Execute gives the window the component's title, skins, font and blending,
// no caption buttons, and a client area of 420 x 240 at least: exactly that
// without a skin, the frame's minimum when the skin asks for more.
TEST_F(SkinChooser, ExecuteSizesAndSkinsTheWindow) {
  Copy(kBlue, "Blue.skn");
  auto* frameSkin = new TvxSkinData(dialog.get());
  auto* ctrlSkin = new TvxSkinData(dialog.get());
  LoadBuiltinSkin(*ctrlSkin, 2);
  dialog->SetTitle("Pick one");
  dialog->SetCtrlSkinData(ctrlSkin);
  dialog->SetAlphaBlendAnimation(true);
  dialog->SetAlphaBlendValue(180);
  TFont font;
  font.SetName("Arial");
  font.SetHeight(14);
  dialog->SetDefaultFont(font);
  struct Case {
    const char* name;
    TvxSkinData* frame;
    int skin;  // built-in skin loaded into it, -1 none
  };
  for (Case c : {Case{"no skin data", nullptr, -1}, Case{"empty skin data", frameSkin, -1},
                 Case{"silver", frameSkin, 0}, Case{"black", frameSkin, 2}}) {
    SCOPED_TRACE(c.name);
    if (c.skin >= 0) LoadBuiltinSkin(*frameSkin, c.skin);
    dialog->SetSkinData(c.frame);
    TSize client, minimum;
    std::string caption;
    bool bound = false, fonts = false;
    TvxBorderIcons icons = 0xFF;
    Run({[&](TDlg& d) {
           client = {d.ClientWidth(), d.ClientHeight()};
           TvxVelmora* v = d.Velmora();
           minimum = {v->GetMinWidth(), v->GetMinHeight()};
           caption = d.Caption();
           icons = v->BorderIcons();
           bound = v->SkinData() == c.frame && v->MenusSkinData() == ctrlSkin && !v->AlphaBlend() &&
                   v->AlphaBlendAnimation() && v->AlphaBlendValue() == 180 &&
                   d.OKButton()->SkinData() == ctrlSkin && d.CancelButton()->SkinData() == ctrlSkin &&
                   d.ListBox()->SkinData() == ctrlSkin;
           fonts = true;
           for (TFont* f : {&d.OKButton()->DefaultFont(), &d.CancelButton()->DefaultFont(),
                            &d.ListBox()->DefaultFont()})
             fonts = fonts && f->Name() == "Arial" && f->Height() == 14;
         }},
        dir);
    if (c.skin < 0) {
      EXPECT_EQ(client, TSize(420, 240));
    } else {
      EXPECT_EQ(client, TSize(std::max(420, minimum.cx), std::max(240, minimum.cy)));
    }
    EXPECT_EQ(caption, "Pick one");
    EXPECT_EQ(icons, 0);
    EXPECT_TRUE(bound);
    EXPECT_TRUE(fonts);
  }
}

// ---- preview ---------------------------------------------------------------------------

// A click previews the entry (the keys too); a package that cannot be read
// leaves the preview as it was, without a message; a list whose selected
// entry never loaded shows no preview.
TEST_F(SkinChooser, AClickPreviewsTheEntryAndABrokenPackageKeepsThePreview) {
  Copy(kBlue, "a_blue.skn");
  Write("b_broken.skn");
  Copy(kBlack, "c_black.skn");
  Write("d_empty.skn", "");
  {  // a package cut short after its header
    std::ifstream in(kSilver, std::ios::binary);
    std::string bytes(4000, '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    Write("e_cut.skn", bytes);
  }
  TvxSkinData blue(nullptr), black(nullptr);
  blue.LoadFromCompressedFile(kBlue);
  black.LoadFromCompressedFile(kBlack);
  int forms = -1;  // the dialog and its preview
  std::vector<std::string> seen;  // after each step: blue, black, none or hidden
  auto look = [&](TDlg& d) {
    const TvxSkinData& p = *d.PreviewSkinData();
    seen.push_back(!d.PreviewForm()->Visible() ? "hidden"
                   : SameSkin(p, blue)         ? "blue"
                   : SameSkin(p, black)        ? "black"
                                               : "other");
    if (forms < 0) forms = Screen->FormCount();
    EXPECT_EQ(Screen->FormCount(), forms) << "a message window";
  };
  auto then = [&](TStep s) {
    return [s, look](TDlg& d) {
      look(d);
      s(d);
    };
  };
  Run({then(Click(1)), then(Click(2)), then(Click(1)), then(Click(3)), then(Click(4)), then(Key(VK_UP)),
       then(Key(VK_HOME)), then(Key(VK_ESCAPE))},
      dir);
  EXPECT_EQ(seen, (std::vector<std::string>{"blue", "blue", "black", "black", "black", "black", "black", "blue"}));
  // Opened on a broken package: no preview until an entry loads.
  seen.clear();
  Run({then(Click(3)), then(Click(2)), then(Key(VK_ESCAPE))}, dir, "b_broken");
  EXPECT_EQ(seen, (std::vector<std::string>{"hidden", "hidden", "black"}));
}

// ---- results ---------------------------------------------------------------------------

// A double click, OK or Enter confirms the selected entry: its name as listed
// and its file as it is on disk.
TEST_F(SkinChooser, ConfirmingReturnsTheEntryAndItsFile) {
  Copy(kBlue, "Blue.SKN");
  Copy(kBlack, "x.sknold.skn");
  Copy(kSilver, "silver.skn");
  struct Case {
    const char* name;
    std::function<std::vector<TStep>()> steps;
    const char* skinName;
    const char* file;
  };
  const Case cases[] = {
      {"double click", [&] { return std::vector<TStep>{DoubleClick(0)}; }, "Blue", "Blue.SKN"},
      {"click and OK",
       [&] {
         return std::vector<TStep>{Click(2), [&](TDlg& d) { screen.Click(Middle(d.OKButton())); }};
       },
       "x.sknold", "x.sknold.skn"},
      {"enter", [&] { return std::vector<TStep>{Key(VK_DOWN), Key(VK_RETURN)}; }, "silver", "silver.skn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Run(c.steps(), dir));
    EXPECT_EQ(dialog->SkinName(), c.skinName);
    EXPECT_EQ(dialog->FileName(), dir + PathDelim + c.file);
    EXPECT_TRUE(FileExists(dialog->FileName()));
  }
}

// Cancel, Escape, closing the window and a run that ends without input all
// return false and keep the results of the last confirmed run, also after
// another entry was highlighted.
TEST_F(SkinChooser, LeavingWithoutOKKeepsThePreviousResults) {
  Copy(kBlue, "blue.skn");
  Copy(kBlack, "black.skn");
  EXPECT_EQ(dialog->SkinName(), "");
  EXPECT_EQ(dialog->FileName(), "");
  ASSERT_TRUE(Run({DoubleClick(1)}, dir));
  ASSERT_EQ(dialog->SkinName(), "blue");
  struct Case {
    const char* name;
    TStep leave;
  };
  const Case cases[] = {
      {"cancel button", [&](TDlg& d) { screen.Click(Middle(d.CancelButton())); }},
      {"escape", Key(VK_ESCAPE)},
      {"close", [](TDlg& d) { d.Close(); }},
      {"window closed", [](TDlg& d) { PostMessage(d.Handle(), WM_CLOSE, 0, 0); }},
      {"alt+f4",
       [&](TDlg&) {
         screen.KeyDown(VK_MENU);
         screen.Press(VK_F4);
         screen.KeyUp(VK_MENU);
       }},
      {"no input", [](TDlg&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Run({Click(0), c.leave}, dir, "blue"));
    EXPECT_EQ(dialog->SkinName(), "blue");
    EXPECT_EQ(dialog->FileName(), dir + PathDelim + "blue.skn");
  }
}

// Without a folder the dialog lists the packages beside the program (the
// build puts a built-in package next to this test).
TEST_F(SkinChooser, NoFolderListsThePackagesBesideTheProgram) {
  const std::string exeDir = ExtractFilePath(ExecutablePath());
  ASSERT_TRUE(FileExists(exeDir + "Office2010_Black.skn"));
  std::vector<std::string> texts;
  bool previewed = false;
  ASSERT_TRUE(Run({[&](TDlg& d) {
                     texts = ListTexts(d);
                     previewed = d.PreviewForm()->Visible();
                   },
                   DoubleClick(0)},
                  "", "office2010_black"));
  EXPECT_EQ(texts, std::vector<std::string>{"Office2010_Black"});
  EXPECT_TRUE(previewed);
  EXPECT_EQ(dialog->SkinName(), "Office2010_Black");
  EXPECT_EQ(dialog->FileName(), exeDir + "Office2010_Black.skn");
}

// The screen dump lists the dialog's controls like any form's.
TEST_F(SkinChooser, TheScreenDumpShowsTheDialogsControls) {
  Copy(kBlue, "Blue.skn");
  std::string dump;
  Run({[&](TDlg&) { dump = ScreenDump(); }}, dir);
  for (const char* s : {"TvxSelectSkinsFromFoldersDlgForm", "TvxSkinListBox", "text=\"OK\"", "text=\"Cancel\"",
                        "text=\"Preview\"", "text=\"Button\"", "count=1"})
    EXPECT_NE(dump.find(s), std::string::npos) << s << "\n" << dump;
}

// The skin data components are forgotten when they go.
TEST_F(SkinChooser, ForgetsSkinDataThatIsFreed) {
  for (bool same : {false, true}) {
    auto* a = new TvxSkinData(nullptr);
    auto* b = same ? a : new TvxSkinData(nullptr);
    dialog->SetSkinData(a);
    dialog->SetCtrlSkinData(b);
    delete a;
    EXPECT_EQ(dialog->SkinData(), nullptr);
    EXPECT_EQ(dialog->CtrlSkinData(), same ? nullptr : b);
    if (!same) delete b;
    EXPECT_EQ(dialog->CtrlSkinData(), nullptr);
  }
}

}  // namespace
}  // namespace vx::test
