// The skinned open-picture dialog: its filter, listing, folder navigation,
// preview and choice, driven as a user drives it.
#include <fstream>

#include "controls/skin_listbox.h"
#include "controls/skin_textlabel.h"
#include "platform/framework/extctrls.h"
#include "platform/framework/stdctrls.h"
#include "tests/effects/designer/designer_fixture.h"

namespace vx::test {
namespace {

// Adds a picture dialog set up like the designer's, in a folder with a.bmp 30 x 10, B.BMP 8 x 8, a
// text file, a .bmp holding text, and sub/inner.bmp 12 x 6.
class OpenPictureTest : public DesignerTest {
 protected:
  void SetUp() override {
    DesignerTest::SetUp();
    dialog = new TvxSkinOpenPictureDialog(host);
    dialog->SetFilter("*.bmp|*.bmp");
    dialog->SetSkinData(skin);
    dialog->SetCtrlSkinData(skin);
    dialog->SetStretchPicture(true);
    dialog->SetInitialDir(folder);
    WriteBitmap("a.bmp", 30, 10);
    WriteBitmap("B.BMP", 8, 8);
    std::ofstream(folder + "/c.txt") << "text";
    std::ofstream(folder + "/broken.bmp") << "not a bitmap";
    std::filesystem::create_directories(folder + "/sub");
    WriteBitmap("sub/inner.bmp", 12, 6);
  }
  // Runs the dialog with the steps (no Close click: the steps end it).
  bool Run(std::vector<Step> s) {
    steps = std::move(s);
    next = 0;
    // Execute returns only when a step closes the dialog; RunStep clicks no Close button here,
    // because no designer is open.
    const bool ok = dialog->Execute();
    EXPECT_EQ(next, steps.size()) << "not every step ran";
    // The dialog's form exists only while Execute runs.
    EXPECT_EQ(dialog->Form(), nullptr);
    return ok;
  }
  TvxSkinOpenPictureForm* F() { return dialog->Form(); }
  std::vector<std::string> Entries() {
    std::vector<std::string> out;
    for (int i = 0; i < F()->List->Items().Count(); ++i) out.push_back(F()->List->Items().Get(i));
    return out;
  }
  TPoint ItemPoint(int i) {
    const TRect r = F()->List->ListBox()->ItemRect(i);
    // Ten pixels in from the item's left edge at its vertical middle, in screen coordinates, for
    // Click and DoubleClick.
    return F()->List->ListBox()->ClientToScreen({r.Left + 10, (r.Top + r.Bottom) / 2});
  }

  TvxSkinOpenPictureDialog* dialog = nullptr;
};

TEST_F(OpenPictureTest, FilterEntriesGiveTheMasks) {
  struct Case {
    std::string filter;
    int index;
    std::vector<std::string> masks;
  };
  // A filter holds description|masks pairs chosen by a 1-based index, masks split on ";"; an empty
  // filter gives "*.bmp", an index past the end gives the first pair, and a text without "|" is
  // taken as the mask itself.
  const Case cases[] = {
      {"", 1, {"*.bmp"}},
      {"*.bmp|*.bmp", 1, {"*.bmp"}},
      {"Bitmaps|*.bmp;*.dib|All files|*", 1, {"*.bmp", "*.dib"}},
      {"Bitmaps|*.bmp;*.dib|All files|*", 2, {"*"}},
      {"Bitmaps|*.bmp|All files|*", 7, {"*.bmp"}},  // out of range: the first entry
      {"*.png", 1, {"*.png"}},
  };
  for (const Case& c : cases) {
    dialog->SetFilter(c.filter);
    dialog->SetFilterIndex(c.index);
    EXPECT_EQ(dialog->Masks(), c.masks) << c.filter << " " << c.index;
  }
}

TEST_F(OpenPictureTest, ListsFoldersThenMatchingFilesAndNavigatesByTypedNames) {
  std::vector<std::string> first, inSub, masked;
  std::string subFolder, backFolder, message, brokenMessage, caption;
  bool upEnabledAtRoot = true;
  const bool ok = Run({
      [&] {
        ASSERT_NE(F(), nullptr);
        caption = F()->Caption();
        first = Entries();
        screen.Type("sub\n");  // a folder name opens it
      },
      [&] {
        subFolder = F()->Folder();
        inSub = Entries();
        // Up returns from sub to the test folder.
        screen.Click(Center(F()->UpButton));
      },
      [&] {
        backFolder = F()->Folder();
        screen.Click(Center(F()->NameEdit));
        screen.Type("*.txt\n");  // a mask replaces the filter
      },
      [&] {
        masked = Entries();
        screen.Type("nothing.bmp\n");  // no such file: the dialog stays
      },
      [&] {
        message = F()->Message->Caption();
        // Clears the field so that only the newly typed name is in it.
        F()->NameEdit->SetText("");
        screen.Type("broken.bmp\n");  // not a picture: the dialog stays
      },
      [&] {
        brokenMessage = F()->Message->Caption();
        // At the root there is no parent, so Up is disabled.
        F()->OpenFolder("/");
        upEnabledAtRoot = F()->UpButton->Enabled();
        F()->OpenFolder(folder);
        F()->NameEdit->SetText("");
        screen.Type("a.bmp\n");
      },
  });
  EXPECT_EQ(caption, "Open picture");
  // "[..]" comes first, then folders in brackets, then files matching "*.bmp" in any letter case:
  // B.BMP and broken.bmp are listed, c.txt is not.
  EXPECT_EQ(first, (std::vector<std::string>{"[..]", "[sub]", "a.bmp", "B.BMP", "broken.bmp"}));
  EXPECT_EQ(subFolder, folder + "/sub");
  EXPECT_EQ(inSub, (std::vector<std::string>{"[..]", "inner.bmp"}));
  EXPECT_EQ(backFolder, folder);
  EXPECT_EQ(masked, (std::vector<std::string>{"[..]", "[sub]", "c.txt"}));
  EXPECT_EQ(message, "File not found: nothing.bmp");
  EXPECT_EQ(brokenMessage, "Not a picture: broken.bmp");
  EXPECT_FALSE(upEnabledAtRoot);
  EXPECT_TRUE(ok);
  EXPECT_EQ(dialog->FileName(), folder + "/a.bmp");
}

// Clicking a file shows it in the preview and puts its name in the field;
// double-clicking a folder opens it, double-clicking a file chooses it.
TEST_F(OpenPictureTest, TheMouseSelectsPreviewsOpensAndChooses) {
  // What the dialog shows after a click: the name field, the size caption and the preview's width.
  struct Seen {
    std::string name, size;
    int width = 0;
  };
  // List indexes: 0 "[..]", 1 "[sub]", 2 a.bmp, 4 broken.bmp; inside sub, index 1 is inner.bmp.
  Seen a, broken;
  std::string folderAfterDoubleClick;
  const bool ok = Run({
      [&] { screen.Click(ItemPoint(2)); },  // a.bmp
      [&] {
        a = {F()->NameEdit->Text(), F()->PictureSize->Caption(), F()->Preview->Picture().Width()};
        screen.Click(ItemPoint(4));  // broken.bmp
      },
      [&] {
        broken = {F()->NameEdit->Text(), F()->PictureSize->Caption(), F()->Preview->Picture().Width()};
        screen.DoubleClick(ItemPoint(1));  // [sub]
      },
      [&] {
        folderAfterDoubleClick = F()->Folder();
        screen.DoubleClick(ItemPoint(1));  // inner.bmp
      },
  });
  EXPECT_EQ(a.name, "a.bmp");
  EXPECT_EQ(a.size, "30 x 10");
  EXPECT_EQ(a.width, 30);
  EXPECT_EQ(broken.name, "broken.bmp");
  EXPECT_EQ(broken.size, "Not a picture");
  EXPECT_EQ(broken.width, 0);
  EXPECT_EQ(folderAfterDoubleClick, folder + "/sub");
  EXPECT_TRUE(ok);
  EXPECT_EQ(dialog->FileName(), folder + "/sub/inner.bmp");
}

TEST_F(OpenPictureTest, CancelAndEscapeChooseNothing) {
  // The same dialog runs twice, and neither way of cancelling changes the file name it keeps.
  dialog->SetFileName("kept.bmp");
  EXPECT_FALSE(Run({[&] { screen.Press(VK_ESCAPE); }}));
  EXPECT_FALSE(Run({[&] { screen.Click(Center(F()->CancelButton)); }}));
  EXPECT_EQ(dialog->FileName(), "kept.bmp");
}

TEST_F(OpenPictureTest, StartsInTheFolderOfTheFileName) {
  // With no initial folder, the dialog starts in the folder of the file name and shows that
  // picture, 12 pixels wide.
  dialog->SetInitialDir("");
  dialog->SetFileName(folder + "/sub/inner.bmp");
  std::string start, name;
  int previewWidth = 0, typedPreviewWidth = 0;
  EXPECT_TRUE(Run({
      [&] {
        start = F()->Folder();
        name = F()->NameEdit->Text();
        previewWidth = F()->Preview->Picture().Width();
        F()->NameEdit->SetText("");
        // Resolved from sub, "../a.bmp" names a.bmp, and the preview shows it (30 wide) before
        // Enter is pressed.
        screen.Type("../a.bmp");  // a typed name of a picture shows it
      },
      [&] {
        typedPreviewWidth = F()->Preview->Picture().Width();
        screen.Press(VK_RETURN);
      },
  }));
  EXPECT_EQ(start, folder + "/sub");
  EXPECT_EQ(name, "inner.bmp");
  EXPECT_EQ(previewWidth, 12);
  EXPECT_EQ(typedPreviewWidth, 30);
  EXPECT_EQ(dialog->FileName(), folder + "/a.bmp");
}

}  // namespace
}  // namespace vx::test
