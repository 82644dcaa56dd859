// The dialogs example in each built-in skin, used as a person would: its
// button opens the chooser in the form's skin, a double click on a package
// puts that skin on the form, Escape leaves the form as it was and the next
// opening preselects the skin chosen last.
#include <string>

#include "controls/skin_button.h"
#include "controls/skin_label.h"
#include "examples/dialogs/dialogs_form.h"
#include "form/velmora.h"
#include "tests/dialogs/chooser_fixture.h"

namespace vx::test {
namespace {

using DialogsExample = ChooserTest;

TEST_F(DialogsExample, TheChosenPackageComesOnTheFormAndEscapeKeepsIt) {
  SetTestFontForAll(false);  // the screens are for people to look at
  const std::string names[3] = {"Office2010_Black", "Office2010_Blue", "Office2010_Silver"};  // listed so
  const std::string files[3] = {kBlack, kBlue, kSilver};
  for (int i = 0; i < 3; ++i) Copy(files[i], names[i] + ".skn");
  // Started in built-in skin s (0 Silver, 1 Blue, 2 Black: entry 2 - s), another skin is chosen.
  for (int s = 0; s < 3; ++s) {
    const int entry = (3 - s) % 3;
    SCOPED_TRACE(names[entry]);
    auto* f = new dialogs_example::TDialogsForm(Application);
    f->SetSkinFolder(dir);
    f->SelectSkin(s);
    f->Show();
    screen.Pump();
    auto open = [&] {
      screen.Click(Middle(f->ChooseButton));
      screen.Pump();
    };
    bool inFormSkin = false;
    int selected = -2;
    Drive({[&](TDlg& d) {
             inFormSkin = d.Velmora()->SkinData() == f->Velmora->SkinData() && d.Velmora()->SkinInUse() &&
                          d.ListBox()->DefIndex() != -1 && d.OKButton()->DefIndex() != -1 &&
                          d.PreviewForm()->Visible();
             screen.Pump();
             screen.WriteScreenPng(std::string(VX_TEST_OUT_DIR) + "/dialogs/example-" + std::to_string(s) + ".png");
           },
           DoubleClick(entry)},
          open);
    EXPECT_TRUE(inFormSkin);
    TvxSkinData chosen(nullptr);
    chosen.LoadFromCompressedFile(files[entry]);
    EXPECT_TRUE(SameSkin(*f->Velmora->SkinData(), chosen));
    const std::string file = dir + "/" + names[entry] + ".skn";
    EXPECT_EQ(f->Status->Caption(), names[entry] + " (" + file + ")");

    Drive({[&](TDlg& d) { selected = d.ListBox()->ItemIndex(); }, Key(VK_ESCAPE)}, open);
    EXPECT_EQ(selected, entry);
    EXPECT_EQ(f->Status->Caption(), "Cancelled");
    EXPECT_TRUE(SameSkin(*f->Velmora->SkinData(), chosen));
    delete f;
  }
}

}  // namespace
}  // namespace vx::test
