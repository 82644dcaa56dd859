// Skinning a window in one call: a built-in skin by name, a skin file, a
// second call switching the skin, and sources that hold no skin refused with
// a clear message, leaving the form as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "form/skin_form.h"
#include "form/velmora.h"
#include "platform/backend/headless/headless.h"
#include "platform/core/exceptions.h"
#include "platform/core/streams.h"
#include "platform/core/strings.h"
#include "platform/framework/forms.h"
#include "platform/win/window.h"
#include "skin/vxMessages.h"
#include "skin/vxSkinData.h"
#include "skin/vxSkinSource.h"
#include "skins/builtin_skins.h"
#include "skins/skin_gen.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Exception& e) {
    return e.what();
  }
  return "";
}

TEST(SkinMyWindow, BuiltinSkinsLoadByName) {
  TvxSkinData data(nullptr);
  for (const char* name : {"Office2010_Silver", "Office2010_Blue", "Office2010_Black"}) {
    LoadBuiltinSkin(data, name);
    EXPECT_FALSE(data.Empty);
    EXPECT_EQ(data.SkinName, name);
  }
  // Names match without regard to letter case, as skin names and keys do: a
  // program that asks IsBuiltinSkin first does not take "office2010_blue"
  // for a file that is missing.
  EXPECT_TRUE(IsBuiltinSkin("office2010_blue"));
  LoadBuiltinSkin(data, "office2010_blue");
  EXPECT_EQ(data.SkinName, "Office2010_Blue");
  EXPECT_FALSE(IsBuiltinSkin("Office2010"));
  const std::string error = ErrorOf([&] { LoadBuiltinSkin(data, "Office2010"); });
  EXPECT_NE(error.find("no built-in skin named 'Office2010' (built-in skins: Office2010_Silver, "
                       "Office2010_Blue, Office2010_Black)"),
            std::string::npos)
      << error;
  EXPECT_EQ(data.SkinName, "Office2010_Blue");
}

class SkinFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::string(VX_TEST_OUT_DIR) + "/skins/skinform-" + std::to_string(getpid()) + "/";
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    form_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  TForm& MakeForm() {
    form_.reset(new TForm(Application));
    form_->SetBounds(20, 20, 300, 200);
    form_->Show();
    screen_.Pump();
    return *form_;
  }
  bool Skinned() { return SendMessage(form_->Handle(), VXM_ISSKINNEDFORM, 0, 0) == kSkinnedFormAnswer; }
  THeadlessScreen screen_{640, 480};
  std::unique_ptr<TForm> form_;
  std::string dir_;
};

TEST_F(SkinFormTest, OneCallSkinsTheFormAndASecondSwitchesTheSkin) {
  TForm& form = MakeForm();
  EXPECT_FALSE(Skinned());
  TvxVelmora* velmora = SkinForm(form, BuiltinSkin("Office2010_Blue"));
  screen_.Pump();
  ASSERT_NE(velmora, nullptr);
  EXPECT_TRUE(Skinned());
  EXPECT_EQ(velmora->Form(), &form);
  ASSERT_NE(velmora->SkinData(), nullptr);
  EXPECT_EQ(velmora->SkinData()->Owner(), &form);
  EXPECT_EQ(velmora->SkinData()->SkinName, "Office2010_Blue");
  EXPECT_TRUE(velmora->SkinInUse());
  const int components = form.ComponentCount();

  // A file skin: the same components, the new skin.
  const std::string ini = skins::WriteFixtureSkin(dir_ + "fixture");
  EXPECT_EQ(SkinForm(form, SkinFile(ini)), velmora);
  EXPECT_EQ(form.ComponentCount(), components);
  EXPECT_EQ(velmora->SkinData()->SkinName, "Fixture");
}

TEST_F(SkinFormTest, ASourceWithoutASkinLeavesTheFormAsItWas) {
  {
    TStringList lines;
    lines.Add("[VERSION]");
    lines.Add("[PICTURES]");
    lines.SaveToFile(dir_ + "notaskin.ini");
    TFileStream v4(dir_ + "v4.skn", fmCreate);
    v4.WriteInt32(4);
    v4.WriteInt32(0);
  }
  struct Case {
    TvxSkinSource source;
    const char* message;
  };
  const Case cases[] = {
      {SkinFile(dir_ + "notaskin.ini"), "is not a skin: it lacks [FORMINFO], [SKINOBJECTS], [SKINCONTROLS]"},
      {SkinFile(dir_ + "v4.skn"), "holds no skin package of a version this toolkit reads"},
      {SkinFile(dir_ + "missing.skn"), "missing.skn"},
  };
  TForm& form = MakeForm();
  const int plain = form.ComponentCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const std::string error = ErrorOf([&] { SkinForm(form, c.source); });
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(form.ComponentCount(), plain);
    EXPECT_FALSE(Skinned());
  }
  // Skinned once, a failing switch keeps the skin.
  TvxVelmora* velmora = SkinForm(form, BuiltinSkin("Office2010_Silver"));
  EXPECT_NE(ErrorOf([&] { SkinForm(form, cases[0].source); }), "");
  EXPECT_EQ(velmora->SkinData()->SkinName, "Office2010_Silver");
  EXPECT_TRUE(Skinned());
}

}  // namespace
}  // namespace vx
