// The paint box and the image control on the headless desktop.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/framework/describe.h"
#include "platform/framework/extctrls.h"
#include "tests/platform/framework/fixture.h"

namespace vx::test {
namespace {

class ExtCtrlsTest : public FrameworkTest {
 protected:
  // Maps the client point to screen coordinates and reads that pixel from a fresh screenshot of
  // the headless screen.
  TColor ScreenColor(TControl* c, int x, int y) {
    const TPoint p = c->ClientToScreen({x, y});
    const uint32_t px = screen.Screenshot()->GetPixel(p.X, p.Y);
    // The screenshot pixel keeps red in bits 16 to 23 and blue in the low byte, and this swaps
    // those two bytes while leaving green in place, so pure red 0xFF0000 becomes 0x0000FF and can
    // be compared with the TColor constants.
    return TColor(((px >> 16) & 0xFF) | (px & 0xFF00) | ((px & 0xFF) << 16));
  }
  // A w x h bitmap: the left half red, the right half blue.
  static void MakeHalves(TBitmap& b, int w, int h) {
    // With an odd width, w / 2 rounds down and the blue half gets one column more; for w = 20,
    // columns 0 to 9 are red and 10 to 19 are blue.
    b.SetSize(w, h);
    b.Canvas().Brush().SetColor(clRed);
    b.Canvas().FillRect(TRect(0, 0, w / 2, h));
    b.Canvas().Brush().SetColor(clBlue);
    b.Canvas().FillRect(TRect(w / 2, 0, w, h));
  }
};

TEST_F(ExtCtrlsTest, PaintBoxPaintsThroughOnPaintAndItsCanvasWorksOutsideAPaint) {
  form->SetColor(clWhite);
  auto* box = new TPaintBox(form);
  box->SetBounds(20, 30, 60, 40);
  box->SetParent(form);
  int paints = 0;
  box->OnPaint = [&](TObject* sender) {
    ++paints;
    EXPECT_EQ(sender, box);
    box->Canvas().Brush().SetColor(clLime);
    box->Canvas().FillRect(TRect(0, 0, 60, 40));
  };
  ShowForm();
  // Showing may paint more than once, so only at least one paint is required.
  EXPECT_GE(paints, 1);
  EXPECT_EQ(ScreenColor(box, 1, 1), clLime);
  EXPECT_EQ(ScreenColor(box, 59, 39), clLime);
  // Client x = 60 is the first column right of the 60-wide box, so it must keep the form's white.
  EXPECT_EQ(ScreenColor(box, 60, 20), clWhite);  // nothing outside the box

  // Drawing outside a paint lands on the screen at the box's place.
  box->Canvas().Brush().SetColor(clNavy);
  box->Canvas().FillRect(TRect(0, 0, 10, 10));
  // The navy fill is checked only after the device contexts are released.
  FreeDeviceContexts();
  EXPECT_EQ(ScreenColor(box, 2, 2), clNavy);
  // The next paint draws the box again.
  box->Invalidate();
  // Invalidate only marks the box, and the pump runs the paint that calls OnPaint, which refills
  // it with lime over the navy corner.
  screen.Pump();
  EXPECT_EQ(ScreenColor(box, 2, 2), clLime);
}

TEST_F(ExtCtrlsTest, ImageDrawsItsPictureAtItsSizeCentredOrStretched) {
  // Each case gives the expected DestRect and three client points to sample. When centred, (80 -
  // 20) / 2 = 30 and (40 - 10) / 2 = 15 give TRect(30, 15, 50, 25), so x = 32 is red and x = 45 is
  // blue. When stretched, the picture covers all 80 x 40, so red spans x 0 to 39 and there is no
  // background point.
  struct Case {
    bool stretch, center;
    TRect dest;
    TPoint red, blue, background;  // client points
  };
  // A 20 x 10 picture in an 80 x 40 image.
  const Case cases[] = {
      {false, false, TRect(0, 0, 20, 10), {2, 5}, {15, 5}, {40, 20}},
      {false, true, TRect(30, 15, 50, 25), {32, 20}, {45, 20}, {5, 5}},
      {true, false, TRect(0, 0, 80, 40), {5, 35}, {75, 35}, {-1, -1}},
      {true, true, TRect(0, 0, 80, 40), {38, 20}, {42, 20}, {-1, -1}},
  };
  form->SetColor(clWhite);
  ShowForm();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stretch) + std::to_string(c.center));
    auto* image = new TImage(form);
    image->SetBounds(10, 10, 80, 40);
    image->SetParent(form);
    image->SetStretch(c.stretch);
    image->SetCenter(c.center);
    // With no picture assigned, the image has nothing to place, so DestRect is empty.
    EXPECT_TRUE(image->DestRect().IsEmpty());
    TBitmap pic;
    MakeHalves(pic, 20, 10);
    image->Picture().Assign(&pic);
    screen.Pump();
    EXPECT_EQ(image->DestRect(), c.dest);
    EXPECT_EQ(ScreenColor(image, c.red.X, c.red.Y), clRed);
    EXPECT_EQ(ScreenColor(image, c.blue.X, c.blue.Y), clBlue);
    // A negative X marks the stretched cases, where no client point stays white.
    if (c.background.X >= 0) {
      EXPECT_EQ(ScreenColor(image, c.background.X, c.background.Y), clWhite);
    }
    // Deleting each image and pumping lets the form repaint white before the next case builds its
    // own image at the same place.
    delete image;
    screen.Pump();
  }
}

TEST_F(ExtCtrlsTest, ImageTellsEachPictureChangeOnceAndAFailedLoadChangesNothing) {
  auto* image = new TImage(form);
  image->SetParent(form);
  int changes = 0;
  image->OnChange = [&](TObject* sender) {
    ++changes;
    EXPECT_EQ(sender, image);
  };
  TBitmap pic;
  MakeHalves(pic, 8, 6);
  image->Picture().Assign(&pic);
  // One Assign must raise exactly one OnChange.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(image->Picture().Width(), 8);
  const TControlDescription d = DescribeControl(image);
  // The description holds a single key, the picture's size written as width x height.
  ASSERT_EQ(d.Keys.size(), 1u);
  EXPECT_EQ(d.Keys[0], std::make_pair(std::string("picture"), std::string("8x6")));

  // A BMP file round trip: loaded pixels, one notice.
  const std::string path = "/tmp/vx_extctrls_image_test_" + std::to_string(getpid()) + ".bmp";
  TBitmap saved;
  MakeHalves(saved, 12, 4);
  saved.SetPixelFormat(TPixelFormat::pf24bit);
  saved.SaveToFile(path);
  image->Picture().LoadFromFile(path);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(image->Picture().Width(), 12);
  EXPECT_EQ(image->Picture().Height(), 4);
  // The mask drops the top byte; x = 1 is in the red half (columns 0 to 5 of 12) and x = 10 is in
  // the blue half.
  EXPECT_EQ(image->Picture().Bitmap().Surface()->GetPixel(1, 1) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(image->Picture().Bitmap().Surface()->GetPixel(10, 1) & 0xFFFFFF, 0x0000FFu);

  // A file that is not a bitmap: the load throws, the picture stays.
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("not a bitmap", f);
  std::fclose(f);
  // The throwing load must neither notify nor replace the 12 x 4 picture loaded before.
  EXPECT_ANY_THROW(image->Picture().LoadFromFile(path));
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(image->Picture().Width(), 12);
  std::remove(path.c_str());

  // Assigning null clears the picture and still counts as one change.
  image->Picture().Assign(nullptr);
  EXPECT_EQ(changes, 3);
  EXPECT_TRUE(image->Picture().Empty());
}

}  // namespace
}  // namespace vx::test
