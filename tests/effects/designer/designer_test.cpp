// The animation designer: its lists, loading and writing the settings, the
// preview and the bitmap, in the modal dialog that ShowDesigner opens.
#include <sstream>

#include "effects/zt_bitmap.h"
#include "effects/zt_effect.h"
#include "form/velmora.h"
#include "platform/backend/app/dump.h"
#include "platform/framework/extctrls.h"
#include "tests/effects/designer/designer_fixture.h"

namespace vx::test {
namespace {

// Returns the text of the selected entry, or an empty string when ItemIndex is negative, so the
// cases can write "no selection" as "".
std::string Selected(TvxSkinComboBox* c) {
  const int i = c->ItemIndex();
  return i < 0 ? std::string() : c->Items().Get(i);
}

TEST_F(DesignerTest, ListsHoldTheEffectsAndTheOfferedValues) {
  // The form is built directly rather than through ShowDesigner, so no modal loop runs; the effect
  // list is filled by hand before it is read, and the form is freed at the end.
  auto* d = new TztSkinAnimationDesignerForm(Application, skin);
  d->FillEffectList();
  const std::vector<const TztProcItem*> procs = EffectProcs();
  // 59 registered effects: the effect list's 61 entries are these plus the random and bitmap
  // entries that come first.
  ASSERT_EQ(procs.size(), 59u);
  struct Case {
    const char* name;
    TvxSkinComboBox* list;
    int count;
    std::string first, second, last, selected;
  };
  // Time has 98 entries because (5000 - 150) / 50 + 1 = 98; resolution and tile count offer "1" to
  // "20"; only time ("650") and resolution and tile count ("1") start with a selection.
  const Case cases[] = {
      {"effect", d->EffectList, 61, kRandomEffectName, kBitmapEffectName, procs.back()->DisplayName, ""},
      {"time", d->TimeList, 98, "150", "200", "5000", "650"},
      {"rotation", d->RotationList, 4, "Default", "Rotate 90", "Rotate 270", ""},
      {"resolution", d->ResolutionList, 20, "1", "2", "20", "1"},
      {"tile count", d->TileCountList, 20, "1", "2", "20", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.list->Items().Count(), c.count);
    EXPECT_EQ(c.list->Items().Get(0), c.first);
    EXPECT_EQ(c.list->Items().Get(1), c.second);
    EXPECT_EQ(c.list->Items().Get(c.count - 1), c.last);
    EXPECT_EQ(Selected(c.list), c.selected);
  }
  // The registry's names follow the two special entries in registration order.
  for (size_t i = 0; i < procs.size(); ++i) EXPECT_EQ(d->EffectList->Items().Get(int(i) + 2), procs[i]->DisplayName);
  EXPECT_EQ(d->EffectList->DropDownCount(), 14);
  EXPECT_EQ(d->RotationList->Items().Get(2), "Rotate 180");
  // Every multiple of 50 from 150 to 5000.
  for (int i = 0; i < 98; ++i) EXPECT_EQ(d->TimeList->Items().Get(i), std::to_string(150 + 50 * i));
  d->Free();
}

TEST_F(DesignerTest, LoadingSelectsTheAnimationsSettings) {
  // The same registered effect is used in three spellings: its display name, its bare Name() for
  // the "without prefix" case, and an upper-cased copy of the display name.
  const std::string fade = EffectProcs()[3]->DisplayName;
  const std::string fadeBare = EffectProcs()[3]->Name();
  std::string fadeOtherCase = fade;
  // The cast to unsigned char keeps std::toupper defined for characters with the high bit set.
  for (char& ch : fadeOtherCase) ch = char(std::toupper(static_cast<unsigned char>(ch)));
  struct Case {
    const char* name;
    std::string effect;
    int time, resolution, tiles;
    TztRotation rotation;
    std::string effectShown, timeShown, resolutionShown, tilesShown, rotationShown;
  };
  // Time 420 is not a multiple of 50, and 50 lies below the first entry 150, so neither has an
  // entry to select and the time list shows "".
  const Case cases[] = {
      // A default animation: "400", not the "650" selected at creation.
      {"default", kRandomEffectName, 400, 1, 1, krNone, kRandomEffectName, "400", "1", "1", "Default"},
      {"bitmap", kBitmapEffectName, 5000, 10, 20, krRotate270, kBitmapEffectName, "5000", "10", "20", "Rotate 270"},
      {"registry name", fade, 150, 3, 7, krRotate90, fade, "150", "3", "7", "Rotate 90"},
      // Values the lists do not offer leave them without a selection.
      {"off the lists", "No such effect", 420, 1, 1, krRotate180, "", "", "1", "1", "Rotate 180"},
      {"time 50", fade, 50, 1, 1, krNone, fade, "", "1", "1", "Default"},
      // Names the registry resolves show its entry.
      {"other letter case", fadeOtherCase, 400, 1, 1, krNone, fade, "400", "1", "1", "Default"},
      {"without prefix", fadeBare, 400, 1, 1, krNone, fade, "400", "1", "1", "Default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    anim->SetEffect(c.effect);
    anim->SetTime(c.time);
    anim->SetResolution(c.resolution);
    anim->SetTileCount(c.tiles);
    anim->SetRotation(c.rotation);
    // A fresh form per case: the animation is attached, the effect list filled, then the settings
    // loaded, so the effect can be matched against the filled list.
    auto* d = new TztSkinAnimationDesignerForm(Application, skin);
    d->SetAnimation(anim);
    d->FillEffectList();
    d->LoadFromAnimation();
    // The loading flag is cleared again once LoadFromAnimation returns.
    EXPECT_FALSE(d->Loading());
    EXPECT_EQ(Selected(d->EffectList), c.effectShown);
    EXPECT_EQ(Selected(d->TimeList), c.timeShown);
    EXPECT_EQ(Selected(d->ResolutionList), c.resolutionShown);
    EXPECT_EQ(Selected(d->TileCountList), c.tilesShown);
    EXPECT_EQ(Selected(d->RotationList), c.rotationShown);
    // Loading writes nothing back.
    EXPECT_EQ(anim->Effect(), c.effect);
    EXPECT_EQ(anim->Time(), c.time);
    d->Free();
  }
}

// Every change writes the settings at once; a list without a selection keeps
// its setting instead of storing an empty text.
TEST_F(DesignerTest, ChangesWriteTheSettingsAndKeepWhatAListDoesNotShow) {
  const std::string fade = EffectProcs()[3]->DisplayName;
  std::string lower = fade;
  // Lower-cases the display name so the "effect in another case" case stores a name the list does
  // not hold verbatim; the unsigned char cast keeps std::tolower defined.
  for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  struct Case {
    const char* name;
    std::string effect;
    int time;
    std::function<void(TztSkinAnimationDesignerForm&)> change;
    std::string effectAfter;
    int timeAfter, resolutionAfter, tilesAfter;
    TztRotation rotationAfter;
  };
  // Index picks: tile count 19 is "20", tile count 4 is "5", rotation 1, 2 and 3 are Rotate 90,
  // 180 and 270, effect 1 is the bitmap entry.
  const Case cases[] = {
      {"time", kRandomEffectName, 400, [](auto& d) { d.TimeList->SetItemIndex(d.TimeList->Items().IndexOf("1000")); },
       kRandomEffectName, 1000, 1, 1, krNone},
      // Resolution 15 is stored as 10 (the animation's limit).
      {"resolution 15", kRandomEffectName, 400,
       [](auto& d) { d.ResolutionList->SetItemIndex(d.ResolutionList->Items().IndexOf("15")); }, kRandomEffectName,
       400, 10, 1, krNone},
      {"tile count", kRandomEffectName, 400, [](auto& d) { d.TileCountList->SetItemIndex(19); }, kRandomEffectName,
       400, 1, 20, krNone},
      {"rotation", kRandomEffectName, 400, [](auto& d) { d.RotationList->SetItemIndex(2); }, kRandomEffectName, 400,
       1, 1, krRotate180},
      {"effect", kRandomEffectName, 400, [](auto& d) { d.EffectList->SetItemIndex(1); }, kBitmapEffectName, 400, 1, 1,
       krNone},
      // The effect in another letter case: the entry the registry plays is written, never "".
      {"effect in another case", lower, 400, [](auto& d) { d.RotationList->SetItemIndex(1); }, fade, 400, 1, 1,
       krRotate90},
      // An effect the registry does not know stays as it is.
      {"unknown effect", "No such effect", 400, [](auto& d) { d.TileCountList->SetItemIndex(4); }, "No such effect",
       400, 1, 5, krNone},
      // A time the list does not offer stays (its entry has no text to convert).
      {"time off the list", kRandomEffectName, 420, [](auto& d) { d.RotationList->SetItemIndex(3); },
       kRandomEffectName, 420, 1, 1, krRotate270},
  };
  // Every case resets resolution, tile count and rotation to 1, 1 and krNone, so only the changed
  // list and the effect and time under test differ from this baseline.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    anim->SetEffect(c.effect);
    anim->SetTime(c.time);
    anim->SetResolution(1);
    anim->SetTileCount(1);
    anim->SetRotation(krNone);
    auto* d = new TztSkinAnimationDesignerForm(Application, skin);
    d->SetAnimation(anim);
    d->FillEffectList();
    d->LoadFromAnimation();
    // The write happens inside SetItemIndex: the settings are read right after it with no message
    // loop between, and lists left without a selection must not throw while their empty text is
    // skipped.
    EXPECT_NO_THROW(c.change(*d));
    EXPECT_EQ(anim->Effect(), c.effectAfter);
    EXPECT_EQ(anim->Time(), c.timeAfter);
    EXPECT_EQ(anim->Resolution(), c.resolutionAfter);
    EXPECT_EQ(anim->TileCount(), c.tilesAfter);
    EXPECT_EQ(anim->Rotation(), c.rotationAfter);
    d->Free();
  }
}

// In the modal dialog: a change is stored at once and kept after Close; the
// next opening shows it (resolution "15" comes back as "10").
TEST_F(DesignerTest, ShowDesignerKeepsEveryChangeAfterClose) {
  // The stored default time that the first opening is expected to show selected.
  ASSERT_EQ(anim->Time(), 400);
  std::string timeShown, captionShown;
  TztRotation rotationWhileOpen = krNone;
  // One step runs inside the modal loop; once it has run, the fixture's RunStep clicks the
  // dialog's Close button.
  RunDesigner({
      [&] {
        TztSkinAnimationDesignerForm* d = OpenDesigner();
        ASSERT_NE(d, nullptr);
        captionShown = d->Caption();
        timeShown = Selected(d->TimeList);
        d->RotationList->SetItemIndex(d->RotationList->Items().IndexOf("Rotate 180"));
        // Read while the dialog is still open, to show that the rotation was stored at once and
        // not on Close.
        rotationWhileOpen = anim->Rotation();
        d->ResolutionList->SetItemIndex(d->ResolutionList->Items().IndexOf("15"));
      },
  });
  EXPECT_EQ(captionShown, "Animation editor");
  EXPECT_EQ(timeShown, "400");
  EXPECT_EQ(rotationWhileOpen, krRotate180);
  EXPECT_EQ(anim->Rotation(), krRotate180);
  EXPECT_EQ(anim->Resolution(), 10);

  std::string resolutionShown, rotationShown;
  // A second opening reads back what the first one stored.
  RunDesigner({[&] {
    TztSkinAnimationDesignerForm* d = OpenDesigner();
    ASSERT_NE(d, nullptr);
    resolutionShown = Selected(d->ResolutionList);
    rotationShown = Selected(d->RotationList);
  }});
  EXPECT_EQ(resolutionShown, "10");
  EXPECT_EQ(rotationShown, "Rotate 180");
  EXPECT_EQ(anim->Resolution(), 10);
}

TEST_F(DesignerTest, TheDialogIsACentredSkinnedFormOfTheGivenSizeAndItsDumpShowsTheControls) {
  TRect bounds;
  std::string dump;
  bool skinned = false;
  RunDesigner({[&] {
    TztSkinAnimationDesignerForm* d = OpenDesigner();
    ASSERT_NE(d, nullptr);
    bounds = d->BoundsRect();
    // Counted as skinned only when the form's skin component uses the fixture's skin and shows no
    // border icons.
    skinned = d->Velmora->SkinData() == skin && d->Velmora->BorderIcons() == 0;
    // The dump is taken while the dialog is on screen, so every control in it is listed.
    dump = ScreenDump();
  }});
  EXPECT_TRUE(skinned);
  EXPECT_EQ(bounds.Width(), 400);
  EXPECT_EQ(bounds.Height(), 350);
  // Centred in the work area of the 1280 x 800 screen (taskbar 40).
  EXPECT_EQ(bounds.Left, (1280 - 400) / 2);
  EXPECT_NEAR(bounds.Top, (760 - 350) / 2, 1);
  // Each text must appear somewhere in the dump; a failure prints the whole dump.
  for (const char* text : {"\"Animation editor\"", "TvxSkinComboBox", "text=\"Execute\"", "text=\"Browse...\"",
                           "text=\"Close\"", "text=\"Preview:\"", "text=\"Settings:\"", "TPaintBox", "TImage",
                           "text=\"Time (ms):\"", "text=\"Tile Count:\""})
    EXPECT_NE(dump.find(text), std::string::npos) << text << "\n" << dump;
}

// "Execute" plays the effect in the preview box with its button disabled,
// enables it again and leaves picture B shown until the box is repainted.
TEST_F(DesignerTest, ExecutePlaysInThePreviewBoxAndEndsOnPictureB) {
  // ScreenColor turns each screenshot pixel into a TColor by swapping its red and blue bytes, so
  // these colors compare directly.
  const TColor white = clWhite, blue = RGB(0, 0, 255), black = clBlack;
  // The first registered effect at 150 ms, the shortest time the list offers; the fixture's clock
  // jumps from timer to timer, so the effect ends without real waiting.
  anim->SetEffect(EffectProcs()[0]->DisplayName);
  anim->SetTime(150);
  int starts = 0, finishes = 0, playingIdles = 0;
  bool enabledWhilePlaying = false;
  anim->OnStart = [&](TObject*) { ++starts; };
  anim->OnFinish = [&](TObject*) { ++finishes; };
  // RunStep calls this at every idle while the animation plays and runs no step then, so the
  // second step waits until the effect has finished.
  onPlaying = [&] {
    ++playingIdles;
    if (TztSkinAnimationDesignerForm* d = OpenDesigner(); d && d->ExecuteButton->Enabled()) enabledWhilePlaying = true;
  };
  TColor before = clNone, border = clNone, after = clNone, repainted = clNone;
  bool enabledAfter = false;
  TztSkinAnimationDesignerForm* d = nullptr;
  RunDesigner({
      [&] {
        d = OpenDesigner();
        ASSERT_NE(d, nullptr);
        // (3, 3) lies inside the box, (0, 0) on its border.
        before = ScreenColor(d->PreviewBox, 3, 3);
        border = ScreenColor(d->PreviewBox, 0, 0);
        // The click is queued input; RunStep reports it ran a step, so the loop handles the click
        // before time moves on.
        screen.Click(Center(d->ExecuteButton));
      },
      [&] {
        enabledAfter = d->ExecuteButton->Enabled();
        after = ScreenColor(d->PreviewBox, 3, 3);
        // After the repaint the box shows white again, the fill of picture A, where it ended on
        // blue, the fill of picture B.
        d->PreviewBox->Invalidate();
      },
      [&] { repainted = ScreenColor(d->PreviewBox, 3, 3); },
  });
  EXPECT_EQ(before, white);
  EXPECT_EQ(border, black);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(finishes, 1);
  EXPECT_GE(playingIdles, 1);
  EXPECT_FALSE(enabledWhilePlaying);
  EXPECT_TRUE(enabledAfter);
  EXPECT_EQ(after, blue);
  EXPECT_EQ(repainted, white);
  // The pictures belong to the dialog: the animation keeps neither.
  EXPECT_EQ(anim->BeforeImage(), nullptr);
  EXPECT_EQ(anim->AfterImage(), nullptr);
}

TEST_F(DesignerTest, PreviewPicturesAreABlueAOnWhiteAndAYellowBOnBlue) {
  auto* d = new TztSkinAnimationDesignerForm(Application, skin);
  struct Case {
    const TztBitmap* picture;
    uint32_t fill, ink;
  };
  // Pixels are compared as 0xAARRGGBB with full alpha: A is blue ink on white, B is yellow ink on
  // blue, and both have a black outline.
  for (Case c : {Case{&d->PictureA(), 0xFFFFFFFFu, 0xFF0000FFu}, Case{&d->PictureB(), 0xFF0000FFu, 0xFFFFFF00u}}) {
    ASSERT_EQ(c.picture->Width(), 165);
    ASSERT_EQ(c.picture->Height(), 145);
    EXPECT_EQ(c.picture->Pixel(0, 0), 0xFF000000u);      // the outline
    EXPECT_EQ(c.picture->Pixel(164, 144), 0xFF000000u);  // the outline
    EXPECT_EQ(c.picture->Pixel(5, 5), c.fill);
    // The letter's ink lies inside the 10-pixel margin, around the middle.
    int ink = 0, inkOutside = 0;
    // Counts pixels exactly equal to the ink color; with the 10-pixel margin, ink must stay within
    // x 10 to 154 and y 10 to 134.
    for (int y = 0; y < 145; ++y)
      for (int x = 0; x < 165; ++x)
        if (c.picture->Pixel(x, y) == c.ink) {
          ++ink;
          if (x < 10 || x >= 155 || y < 10 || y >= 135) ++inkOutside;
        }
    EXPECT_GT(ink, 500);
    EXPECT_EQ(inkOutside, 0);
  }
  d->Free();
}

// "Browse..." runs the picture dialog; the chosen bitmap is shown and copied
// into the animation's Bitmap at once.
TEST_F(DesignerTest, BrowseLoadsTheChosenBitmapIntoTheImageAndTheAnimation) {
  // 40 x 20 gives red columns 0 to 19 and blue columns 20 to 39, hence red at (2, 2) and blue at
  // (38, 18) below.
  WriteBitmap("threshold.bmp", 40, 20);
  std::filesystem::create_directories(folder + "/more");
  std::string pictureFolder;
  int imagePictureWidth = 0;
  RunDesigner({
      [&] {
        TztSkinAnimationDesignerForm* d = OpenDesigner();
        ASSERT_NE(d, nullptr);
        // The picture dialog the designer uses stretches its preview and offers only .bmp files.
        EXPECT_TRUE(d->PictureDialog->StretchPicture());
        EXPECT_EQ(d->PictureDialog->Filter(), "*.bmp|*.bmp");
        // Set before the click, so the picture dialog opens in the test folder, which
        // pictureFolder checks.
        d->PictureDialog->SetInitialDir(folder);
        screen.Click(Center(d->BrowseButton));
      },
      [&] {
        TztSkinAnimationDesignerForm* d = OpenDesigner();
        ASSERT_NE(d, nullptr);
        ASSERT_NE(d->PictureDialog->Form(), nullptr);
        pictureFolder = d->PictureDialog->Form()->Folder();
        // As a user: type the name and press Enter.
        screen.Type("threshold.bmp\n");
      },
      [&] { imagePictureWidth = OpenDesigner()->BitmapImage->Picture().Width(); },
  });
  EXPECT_EQ(pictureFolder, folder);
  EXPECT_EQ(imagePictureWidth, 40);
  ASSERT_EQ(anim->Bitmap().Width(), 40);
  ASSERT_EQ(anim->Bitmap().Height(), 20);
  // The alpha byte is masked off; what remains is 0xRRGGBB, red on the left half and blue on the
  // right.
  EXPECT_EQ(anim->Bitmap().Surface()->GetPixel(2, 2) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(anim->Bitmap().Surface()->GetPixel(38, 18) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(DesignerTest, CancellingThePictureDialogKeepsTheBitmap) {
  TBitmap old(6, 4);
  // A 6-pixel-wide bitmap set before the dialog opens; the check after cancelling is on this
  // width.
  anim->SetBitmap(&old);
  bool dialogOpen = false;
  RunDesigner({
      [&] {
        TztSkinAnimationDesignerForm* d = OpenDesigner();
        d->PictureDialog->SetInitialDir(folder);
        screen.Click(Center(d->BrowseButton));
      },
      [&] {
        // Form() is non-null only while the picture dialog is shown; Escape then closes it without
        // a choice.
        dialogOpen = OpenDesigner()->PictureDialog->Form() != nullptr;
        screen.Press(VK_ESCAPE);
      },
  });
  EXPECT_TRUE(dialogOpen);
  EXPECT_EQ(anim->Bitmap().Width(), 6);
}

}  // namespace
}  // namespace vx::test
