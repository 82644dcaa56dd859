// libFuzzer target for skinned painting: the input (preview_input.h) becomes
// the skin of a form with the form skinning component, which is drawn headless
// the way skintool preview draws it. What does not change between inputs is
// made once: the headless screen (each preview resizes it and leaves no
// window behind) and the decoded pictures of the built-in skins, which an INI
// input is drawn with. A skin that does not load (a vx::Exception from the
// loader) is an accepted outcome. Painting must never throw, crash, leak or
// allocate without bound, whatever the rectangles, indexes, frame counts and
// fonts of the skin say.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/skin/preview_input.h"
#include "platform/backend/headless/headless.h"
#include "platform/core/exceptions.h"
#include "platform/core/streams.h"
#include "skin/vxSkinData.h"
#include "skin/vxSkinPackage.h"
#include "skin/vxStoredSkin.h"
#include "skins/builtin_skins.h"
#include "tools/skintool_preview.h"

namespace {

// The pictures of each built-in skin, decoded once. An INI input is loaded
// (LoadSkinText) into a fresh skin data that holds one skin's pictures for
// the preview and gives them back afterwards, so that every input allocates
// and frees alike (as the leak check expects) without converting pictures.
// Never destroyed, as the screen below.
const std::vector<vx::TvxSkinContent*>& BasePictures() {
  static const std::vector<vx::TvxSkinContent*>* bases = [] {
    auto* v = new std::vector<vx::TvxSkinContent*>;
    for (const vx::TvxBuiltinSkin& skin : vx::BuiltinSkins()) {
      vx::TMemoryStream in(std::vector<uint8_t>(skin.Data, skin.Data + skin.Size));
      vx::TvxCompressedStoredSkin stored(nullptr);
      stored.LoadFromCompressedStream(in);
      vx::TvxSkinData decoded(nullptr);
      decoded.LoadSkinContent(stored.ReadContent());
      v->push_back(new vx::TvxSkinContent);
      vx::SwapSkinPictures(*v->back(), decoded);
    }
    return v;
  }();
  return *bases;
}

// Lends a skin's pictures to a skin data for its lifetime. Loading and
// drawing must hand them all back: a lost picture would quietly change what
// every later input draws.
class TLentPictures {
 public:
  TLentPictures(vx::TvxSkinContent* pictures, vx::TvxSkinData& skinData)
      : pictures_(pictures), skinData_(skinData), picture_(pictures ? pictures->Picture.get() : nullptr),
        count_(pictures ? pictures->ActivePictures.size() : 0) {
    if (pictures_) vx::SwapSkinPictures(*pictures_, skinData_);
  }
  ~TLentPictures() {
    if (!pictures_) return;
    vx::SwapSkinPictures(*pictures_, skinData_);
    if (pictures_->Picture.get() != picture_ || pictures_->ActivePictures.size() != count_) {
      std::fprintf(stderr, "the pictures lent to the skin data did not come back\n");
      std::abort();
    }
  }
  TLentPictures(const TLentPictures&) = delete;
  TLentPictures& operator=(const TLentPictures&) = delete;

 private:
  vx::TvxSkinContent* pictures_;
  vx::TvxSkinData& skinData_;
  const vx::TvxBitmap* picture_;
  size_t count_;
};

// Made on the first input and kept to the end of the process (never
// destroyed: nothing must run after the fuzzer's own exit handling).
vx::THeadlessScreen& Screen() {
  static vx::THeadlessScreen* screen = new vx::THeadlessScreen(512, 512, {}, 0);
  return *screen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vx::fuzz;
  if (size < kPreviewHeaderSize) return 0;
  const uint8_t flags = data[0];
  vx::skintool::PreviewOptions options;
  options.Inactive = (flags & kPreviewInactive) != 0;
  options.Maximized = (flags & kPreviewMaximized) != 0;
  options.Width = PreviewSide(data[1]);
  options.Height = PreviewSide(data[2]);

  vx::TvxSkinPackageContent whole;
  std::string iniText;
  vx::TvxSkinContent* pictures = nullptr;
  if (flags & kPreviewWholeContent) {
    vx::TMemoryStream in(std::vector<uint8_t>(data + kPreviewHeaderSize, data + size));
    try {
      whole = vx::ReadSkinContent(in);
    } catch (const vx::Exception&) {
      return 0;
    }
  } else {
    const std::vector<vx::TvxSkinContent*>& bases = BasePictures();
    pictures = bases[data[3] % bases.size()];
    iniText.assign(reinterpret_cast<const char*>(data + kPreviewHeaderSize), size - kPreviewHeaderSize);
  }

  vx::TvxSkinData skinData(nullptr);
  const TLentPictures lent(pictures, skinData);
  bool loadFailed = false;
  try {
    const vx::skintool::PreviewImage preview = vx::skintool::RenderPreview(
        [&](vx::TvxSkinData& loaded) {
          try {
            if (pictures) loaded.LoadSkinText(iniText);
            else loaded.LoadSkinContent(whole);
          } catch (const vx::Exception&) {
            loadFailed = true;
            throw;
          }
        },
        "fuzz", options, &Screen(), &skinData);
    if (!preview.Image) {
      std::fprintf(stderr, "the previewed window has no image\n");
      std::abort();
    }
  } catch (const vx::Exception& e) {
    if (!loadFailed) {
      std::fprintf(stderr, "painting threw: %s\n", e.what());
      std::abort();
    }
  }
  return 0;
}
