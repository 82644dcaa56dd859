// skintool preview: a form with the form skinning component, shown on a
// headless screen in the given skin and written as a PNG of the window alone.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace vx {
class THeadlessScreen;
class TSurface;
class TvxSkinData;
}  // namespace vx

namespace vx::skintool {

struct PreviewOptions {
  int Width = 480;
  int Height = 320;
  bool Inactive = false;
  bool Maximized = false;
};

// Parses the options after "<skin> <out.png>": --size WxH, --inactive,
// --maximized. Returns false with a message in error for anything else.
bool ParsePreviewOptions(const std::vector<std::string>& args, PreviewOptions& options, std::string& error);

// The window alone (region and alpha applied) and whether it was active.
struct PreviewImage {
  std::shared_ptr<TSurface> Image;
  bool Active = false;
};

// Shows, on a headless screen, a form with the form skinning component in the
// skin that load puts into the form's skin data, in the state options ask
// for, and returns the window. caption names the window when the skin has no
// name. Exceptions from load pass through; nothing is drawn then. Without a
// screen a fresh one is made for the call; a caller that previews many skins
// (a fuzz target) passes its own, which is resized to what the preview needs
// and left without windows afterwards. Without skinData the form gets a skin
// data of its own; a caller's skin data is loaded instead and outlives the
// form (a fuzz target keeps one with decoded pictures for many texts).
PreviewImage RenderPreview(const std::function<void(TvxSkinData&)>& load, const std::string& caption,
                           const PreviewOptions& options, THeadlessScreen* screen = nullptr,
                           TvxSkinData* skinData = nullptr);

// RenderPreview of a skin file written to pngPath. Returns 0 on success;
// throws the loaders' exceptions for a skin that cannot be loaded. The skin's
// errors (as validate finds them) and a window size other than the one asked
// for go to err.
int Preview(const std::string& skinPath, const std::string& pngPath, const PreviewOptions& options,
            std::ostream& out, std::ostream& err);

}  // namespace vx::skintool
