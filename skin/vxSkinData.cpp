/*
 * Holds the current skin as its TvxSkinContent base and loads replacements from an INI file's
 * folder, a compressed file, a stored skin component, a skin list entry, package content or INI
 * text. Each loader builds a complete TvxSkinContent separately; Commit then swaps it in while
 * announcing the change to the registered receivers with before, change and after messages.
 * loading_ rejects any load started while an announcement is running. The setters for linked
 * components register free notifications, so Notification can clear those pointers when the
 * components go away. contentSerial_ gets a new process-wide number every time the content
 * changes.
 */
#include "skin/vxSkinData.h"

#include <atomic>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/core/exceptions.h"
#include "platform/core/inifiles.h"
#include "platform/core/sysutils.h"
#include "raster/vx_bitmap.h"
#include "skin/skin_messages.h"
#include "skin/vxResStrData.h"
#include "skin/vxSkinPackage.h"
#include "skin/vxStoredSkin.h"

namespace vx {

namespace {

// A list with no Skins() counts as zero entries, so every index check against it fails.
int SkinListCount(const TvxCompressedSkinList& list) { return list.Skins() ? list.Skins()->Count() : 0; }

void ToBitmap(const TBmpView& image, TvxBitmap& bitmap) {
  bitmap.Clear();
  if (image.Empty()) return;
  // ToBGRA writes every pixel.
  bitmap.SetSizeForOverwrite(image.Width, image.Height);
  // The row stride is four bytes per pixel, computed in 64 bits: a width of 100 gives 400 bytes
  // per row.
  image.ToBGRA(reinterpret_cast<uint8_t*>(bitmap.Bits()), int64_t(image.Width) * 4);
}

// Reads the skin of INI text into content, whose pictures are in place;
// throws on a malformed value.
void ReadSkinText(std::string_view iniText, TvxSkinContent& content) {
  TMemIniFile ini;
  ini.SetText(iniText);
  content.ReadNames(ini);
  content.ReadFormInfo(ini);
  content.ReadDefinitions(ini);
}

// Builds a complete skin from decoded package or folder content; throws on a
// malformed value and leaves nothing behind.
TvxSkinContent BuildContent(const TvxSkinPackageView& package) {
  // Built locally, so if a throw happens here the new content is destroyed and the current skin is
  // never touched.
  TvxSkinContent content;
  ToBitmap(package.Picture, *content.Picture);
  ToBitmap(package.InactivePicture, *content.InactivePicture);
  ToBitmap(package.MaskPicture, *content.MaskPicture);
  content.ActivePictures.reserve(package.ActivePictures.size());
  for (const TBmpView& image : package.ActivePictures) {
    auto picture = std::make_unique<TvxBitmap>();
    ToBitmap(image, *picture);
    content.ActivePictures.push_back(std::move(picture));
  }
  ReadSkinText(package.IniText, content);
  return content;
}

// A stored package's skin: pictures and INI text are read in place from the
// inflated bytes, which go before the skin is announced.
TvxSkinContent BuildStoredContent(const TvxCompressedStoredSkin& stored) {
  const TInflatedBytes bytes = stored.InflateContent();
  // The view handed to BuildContent points into bytes, which therefore must live until
  // BuildContent returns.
  return BuildContent(ReadSkinContentView(bytes.Data.get(), bytes.Size));
}

}  // namespace

TvxSkinData::TvxSkinData(TComponent* owner) : TComponent(owner) {}

TvxSkinData::~TvxSkinData() {
  // Calls the base ClearAll directly, so the destructor draws no new content serial.
  Empty = true;
  TvxSkinContent::ClearAll();
}

// ---- properties ----

void TvxSkinData::SetSkinnableForm(bool value) {
  // An unchanged value sends nothing; the message goes out only at run time and not while
  // streaming.
  if (value == skinnableForm_) return;
  skinnableForm_ = value;
  if (!Designing() && !Streaming()) SendSkinDataMessage(WM_CHANGEFORMSKINNABLE);
}

void TvxSkinData::SetShowLayeredBorders(bool value) {
  if (value == showLayeredBorders_) return;
  showLayeredBorders_ = value;
  if (!Designing() && !Streaming()) SendSkinDataMessage(WM_SHOWLAYEREDBORDERS);
}

void TvxSkinData::SetAeroBlurEnabled(bool value) {
  if (value == aeroBlurEnabled_) return;
  aeroBlurEnabled_ = value;
  if (!Designing() && !Streaming()) SendSkinDataMessage(WM_AEROBLURCHANGED);
}

void TvxSkinData::SetResourceStrData(TvxResourceStrData* value) {
  if (resourceStrData_ && resourceStrData_ != value) resourceStrData_->RemoveFreeNotification(this);
  resourceStrData_ = value;
  if (value) value->FreeNotification(this);
  // Unlike the flag setters, this sends even for an unchanged value and while streaming.
  if (!Designing()) SendSkinDataMessage(WM_CHANGERESSTRDATA);
}

void TvxSkinData::SetCompressedStoredSkin(TvxCompressedStoredSkin* value) {
  if (compressedStoredSkin_ && compressedStoredSkin_ != value) compressedStoredSkin_->RemoveFreeNotification(this);
  compressedStoredSkin_ = value;
  // Setting null only drops the link; the skin already loaded stays.
  if (!value) return;
  value->FreeNotification(this);
  if (!Designing()) LoadCompressedStoredSkin(value);
}

void TvxSkinData::SetSkinList(TvxCompressedSkinList* value) {
  if (skinList_ && skinList_ != value) skinList_->RemoveFreeNotification(this);
  skinList_ = value;
  if (!value) return;
  value->FreeNotification(this);
  // Loads only when the index stored earlier fits the new list: index 3 on a two-entry list loads
  // nothing.
  if (!Designing() && skinIndex_ >= 0 && skinIndex_ < SkinListCount(*value)) LoadFromList(skinIndex_);
}

void TvxSkinData::SetSkinIndex(int value) {
  if (!skinList_) {
    // With no list, the index is stored without a range check; SetSkinList checks it later.
    skinIndex_ = value;
    return;
  }
  // An index outside the list is ignored without error and leaves skinIndex_ unchanged.
  if (value < 0 || value >= SkinListCount(*skinList_)) return;
  // The same index reloads only when the current skin did not come from it
  // (after a load from a file, choosing the list's entry again must work).
  if (value == skinIndex_ && loadedFromList_ == skinList_ && loadedListIndex_ == value && !Empty) return;
  if (Designing()) {
    skinIndex_ = value;
    return;
  }
  CheckNotLoading();
  // A failed load keeps the index of the skin that stays loaded.
  const int previous = skinIndex_;
  skinIndex_ = value;
  try {
    LoadFromList(value);
  } catch (...) {
    skinIndex_ = previous;
    throw;
  }
}

void TvxSkinData::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == compressedStoredSkin_) compressedStoredSkin_ = nullptr;
  if (component == resourceStrData_) resourceStrData_ = nullptr;
  if (component == skinList_) {
    skinList_ = nullptr;
    // Forgetting where the current skin came from makes a later SetSkinIndex reload instead of
    // skipping.
    loadedFromList_ = nullptr;
    loadedListIndex_ = -1;
  }
}

// ---- lookup ----

int TvxSkinData::GetObjectIndex(std::string_view name) const {
  // Linear search by exact section name; the first match wins, and -1 means no such section.
  for (size_t i = 0; i < ObjectList.size(); ++i)
    if (ObjectList[i]->SectionName == name) return int(i);
  return -1;
}

int TvxSkinData::GetControlIndex(std::string_view name) const {
  for (size_t i = 0; i < ControlList.size(); ++i)
    if (ControlList[i]->SectionName == name) return int(i);
  return -1;
}

// ---- loading ----

void TvxSkinData::CheckNotLoading() const {
  if (loading_) throw Exception("A skin cannot be loaded while the skin change is being announced");
}

void TvxSkinData::NewContentSerial() {
  // Shared by every instance; the first value issued is 1, so 0 never names content.
  static std::atomic<uint64_t> last{0};
  contentSerial_ = ++last;
}

void TvxSkinData::ClearAll() {
  TvxSkinContent::ClearAll();
  NewContentSerial();
}

void TvxSkinData::ClearSkin() {
  TvxSkinContent::ClearSkin();
  NewContentSerial();
  Empty = true;
  // The skin no longer counts as coming from the list, so choosing the same index again reloads
  // it.
  loadedFromList_ = nullptr;
  loadedListIndex_ = -1;
}

void TvxSkinData::LoadFromFile(const std::string& iniFileName) {
  CheckNotLoading();
  {
    // The INI file is opened only to check that it is a skin and is closed before the folder is
    // read; a non-skin file returns silently and the current skin stays.
    const TMemIniFile ini(iniFileName);
    if (!IsSkinIniFile(ini)) return;
  }
  const TvxSkinPackageContent content = ReadSkinFolder(iniFileName);
  Commit(BuildContent(ViewOf(content)), nullptr, -1);
}

void TvxSkinData::LoadFromCompressedFile(const std::string& fileName) {
  CheckNotLoading();
  // A temporary stored skin with no owner; an empty file changes nothing.
  TvxCompressedStoredSkin stored(nullptr);
  stored.LoadFromCompressedFile(fileName);
  if (stored.IsEmpty()) return;
  Commit(BuildStoredContent(stored), nullptr, -1);
}

void TvxSkinData::LoadCompressedStoredSkin(const TvxCompressedStoredSkin* storedSkin) {
  CheckNotLoading();
  if (!storedSkin || storedSkin->IsEmpty()) return;
  Commit(BuildStoredContent(*storedSkin), nullptr, -1);
}

void TvxSkinData::LoadSkinContent(const TvxSkinPackageContent& content) {
  CheckNotLoading();
  Commit(BuildContent(ViewOf(content)), nullptr, -1);
}

void TvxSkinData::LoadSkinText(const std::string& iniText) {
  CheckNotLoading();
  // The definitions are read with the pictures in place; the current skin
  // has them back while the change is announced, until the new one is swapped in.
  TvxSkinContent content;
  SwapSkinPictures(content, *this);
  try {
    ReadSkinText(iniText, content);
  } catch (...) {
    SwapSkinPictures(content, *this);
    throw;
  }
  SwapSkinPictures(content, *this);
  // keepPictures makes Commit swap the pictures back after the content swap, so the new
  // definitions keep the current pictures.
  Commit(std::move(content), nullptr, -1, true);
}

void TvxSkinData::LoadFromList(int index) {
  CheckNotLoading();
  if (!skinList_ || index < 0 || index >= SkinListCount(*skinList_)) return;
  const TvxCompressedStoredSkin& stored = skinList_->Skins()->Items(index)->StoredSkin();
  if (stored.IsEmpty()) return;
  // Remembering the list and index lets SetSkinIndex skip reloading the same entry.
  Commit(BuildStoredContent(stored), skinList_, index);
}

void TvxSkinData::Commit(TvxSkinContent&& content, const TvxCompressedSkinList* fromList, int listIndex,
                         bool keepPictures) {
  CheckNotLoading();
  loading_ = true;
  const bool wasEmpty = Empty;
  bool swapped = false;
  try {
    // Receivers of the before message see the skin as empty and changing.
    Empty = true;
    SkinChanging = true;
    SendSkinDataMessage(WM_BEFORECHANGESKINDATA);
    // Only the TvxSkinContent base is swapped; the old skin ends up in content and is destroyed
    // with it.
    std::swap(static_cast<TvxSkinContent&>(*this), content);
    if (keepPictures) SwapSkinPictures(*this, content);
    NewContentSerial();
    swapped = true;
    loadedFromList_ = fromList;
    loadedListIndex_ = listIndex;
    Empty = false;
    if (OnLoadData) OnLoadData(this);
    SendSkinDataMessage(WM_CHANGESKINDATA);
    SkinChanging = false;
    SendSkinDataMessage(WM_AFTERCHANGESKINDATA);
  } catch (...) {
    // A receiver failed: the skin is either still the old one or completely
    // the new one, never half of each.
    if (!swapped) Empty = wasEmpty;
    SkinChanging = false;
    loading_ = false;
    throw;
  }
  loading_ = false;
}

// ---- announcing ----

void TvxSkinData::SendSkinDataMessage(uint32_t msg) {
  // wParam carries this object's address, so a receiver can tell which skin data sent the message.
  const uintptr_t wParam = reinterpret_cast<uintptr_t>(this);
  std::vector<int> order;
  int ownerCookie = 0;
  for (int cookie : TvxSkinMessageReceivers::Cookies()) {
    auto receiver = TvxSkinMessageReceivers::Find(cookie);
    if (!receiver) continue;
    // When layered borders are off, only the first receiver of the owner form is held back, so it
    // can be sent first.
    if (!showLayeredBorders_ && Owner() && receiver->Form == Owner() && ownerCookie == 0) {
      ownerCookie = cookie;
      continue;
    }
    // Receivers of the form layer window class never get these messages.
    if (receiver->ClassName == kFormLayerWindowClassName) continue;
    order.push_back(cookie);
  }
  auto send = [&](int cookie) {
    // Skip a receiver removed by an earlier one while this message travels.
    if (auto receiver = TvxSkinMessageReceivers::Find(cookie); receiver && receiver->Send)
      receiver->Send(msg, wParam, kSkinMessageLParam);
  };
  if (ownerCookie) send(ownerCookie);
  if (showLayeredBorders_ && LayerFrame.pictureindex != -1) {
    // With layered borders and a layer frame picture, the other receivers get the message in the
    // reverse of the order Cookies lists them.
    for (auto it = order.rbegin(); it != order.rend(); ++it) send(*it);
  } else {
    for (int cookie : order) send(cookie);
  }
}

}  // namespace vx
