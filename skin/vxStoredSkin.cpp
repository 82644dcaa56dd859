/*
 * Keeps a skin package as its bare zlib stream in a memory stream and converts it to and from the
 * forms it travels in. Those forms are a packed skin folder, a package file whose 8-byte header
 * (version, then length) is stripped on load and added on save, and the bare stream used by
 * component streaming. Inflating the package never changes the held data. A list item owns one
 * stored skin and forwards its file-name setters to it, using the design state of the component
 * that owns its collection.
 */
#include "skin/vxStoredSkin.h"

#include "platform/codecs/zlib_codec.h"
#include "platform/core/exceptions.h"
#include "platform/core/inifiles.h"
#include "platform/core/strings.h"
#include "platform/core/sysutils.h"

namespace vx {

// ---- TvxCompressedStoredSkin ----

TvxCompressedStoredSkin::TvxCompressedStoredSkin(TComponent* owner) : TComponent(owner) {}

TvxCompressedStoredSkin::~TvxCompressedStoredSkin() = default;

bool TvxCompressedStoredSkin::LoadsOnNameChange(const TComponent* component) {
  // A null component never loads. Otherwise loading happens only at design time, and not while the
  // component is being loaded or read, so restoring saved names from a form opens no files.
  return component && component->HasState(csDesigning) && !component->HasState(csLoading | csReading);
}

void TvxCompressedStoredSkin::SetFileName(const std::string& value) {
  // Loading runs before the name is stored, so a load that throws keeps both the data and the old
  // name. On success only the file-name part of the path is kept.
  if (LoadsOnNameChange(this)) {
    LoadFromIniFile(value);
    fileName_ = ExtractFileName(value);
  } else {
    fileName_ = value;
  }
}

void TvxCompressedStoredSkin::SetCompressedFileName(const std::string& value) {
  if (LoadsOnNameChange(this)) {
    LoadFromCompressedFile(value);
    compressedFileName_ = ExtractFileName(value);
  } else {
    compressedFileName_ = value;
  }
}

void TvxCompressedStoredSkin::LoadFromIniFile(const std::string& iniFileName) {
  TStringList lines;
  lines.LoadFromFile(iniFileName);
  // A text that is not a skin INI returns here with data_ untouched.
  if (!IsSkinIniFile(TMemIniFile(lines))) return;
  const TvxSkinPackageContent content = ReadSkinFolder(iniFileName);
  TMemoryStream raw;
  WriteSkinContent(raw, content);
  // Readers refuse content past the cap, so a package must not hold more.
  if (uint64_t(raw.Size()) > kMaxSkinContentSize)
    throw EWriteError("skin '" + iniFileName + "' makes " + std::to_string(raw.Size()) +
                      " bytes of package content; a package holds at most " + std::to_string(kMaxSkinContentSize));
  std::vector<uint8_t> packed = ZCompress(raw.Memory(), size_t(raw.Size()), 9);
  // data_ is cleared only once packing and compression have succeeded, so any throw above keeps
  // the previous package.
  data_.Clear();
  data_.WriteBuffer(packed.data(), int64_t(packed.size()));
  data_.SetPosition(0);
}

void TvxCompressedStoredSkin::LoadFromCompressedFile(const std::string& fileName) {
  TFileStream file(fileName, fmOpenRead);
  LoadFromCompressedStream(file);
}

void TvxCompressedStoredSkin::LoadFromCompressedStream(TStream& stream) {
  // Always reads from position 0, whatever position the caller left, and checks the bytes left
  // before each field.
  stream.SetPosition(0);
  if (stream.Remaining() < 4) throw EReadError("skin package is too short for its version");
  const int32_t version = stream.ReadInt32();
  // A newer format is not an error: the skin becomes empty and nothing more is read.
  if (version > kSkinPackageVersion) {
    data_.Clear();
    return;
  }
  if (stream.Remaining() < 4) throw EReadError("skin package is too short for its length field");
  const int32_t length = stream.ReadInt32();
  if (length <= 0) throw EReadError("skin package holds no compressed data (length " + std::to_string(length) + ")");
  const int64_t remaining = stream.Remaining();
  // For example, a declared length of 100 with only 60 bytes following throws; bytes beyond the
  // declared length stay unread.
  if (length > remaining)
    throw EReadError("skin package declares " + std::to_string(length) + " bytes of compressed data but only " +
                     std::to_string(remaining) + " follow");
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  stream.ReadBuffer(bytes.data(), length);
  data_.Bytes() = std::move(bytes);
  data_.SetPosition(0);
}

void TvxCompressedStoredSkin::SaveToCompressedStream(TStream& stream) const {
  // An empty skin writes only the header with length 0, which ReadSkin of a list item takes as no
  // skin.
  stream.WriteInt32(kSkinPackageVersion);
  stream.WriteInt32(int32_t(data_.Bytes().size()));
  WriteCompressedData(stream);
}

void TvxCompressedStoredSkin::DecompressToStream(TStream& stream) const {
  if (IsEmpty()) return;
  const TInflatedBytes content = InflateContent();
  if (content.Size > 0) stream.WriteBuffer(content.Data.get(), int64_t(content.Size));
}

TvxSkinPackageContent TvxCompressedStoredSkin::ReadContent() const {
  const TInflatedBytes content = InflateContent();
  return ContentOf(ReadSkinContentView(content.Data.get(), content.Size));
}

TInflatedBytes TvxCompressedStoredSkin::InflateContent() const {
  if (IsEmpty()) throw EReadError("the stored skin holds no package");
  return InflateSkinContent(data_.Memory(), data_.Bytes().size());
}

void TvxCompressedStoredSkin::ReadCompressedData(TStream& stream) {
  // No header is read here: all bytes from the current position to the end become the data, and no
  // bytes give an empty skin.
  const int64_t size = stream.Remaining();
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (size > 0) stream.ReadBuffer(bytes.data(), size);
  data_.Bytes() = std::move(bytes);
  data_.SetPosition(0);
}

void TvxCompressedStoredSkin::WriteCompressedData(TStream& stream) const {
  if (!IsEmpty()) stream.WriteBuffer(data_.Memory(), int64_t(data_.Bytes().size()));
}

void TvxCompressedStoredSkin::Assign(const TPersistent* source) {
  // Sources of another type go to the base class, and a self-assignment changes nothing.
  auto* src = dynamic_cast<const TvxCompressedStoredSkin*>(source);
  if (!src) {
    TComponent::Assign(source);
    return;
  }
  if (src == this) return;
  description_ = src->description_;
  fileName_ = src->fileName_;
  compressedFileName_ = src->compressedFileName_;
  data_.Bytes() = src->data_.Bytes();
  data_.SetPosition(0);
}

// ---- TvxSkinListItem ----

TvxSkinListItem::TvxSkinListItem(TCollection* collection)
    : TCollectionItem(collection), storedSkin_(std::make_unique<TvxCompressedStoredSkin>(nullptr)) {
  // The index is read once: the third item is named "vxSkin2" and keeps that name when items move.
  name_ = "vxSkin" + std::to_string(Index());
}

TvxSkinListItem::~TvxSkinListItem() = default;

const TComponent* TvxSkinListItem::OwnerComponent() const {
  // No collection, or an owner that is not a component, gives null, so the setters only store the
  // name.
  return Collection() ? dynamic_cast<const TComponent*>(Collection()->Owner()) : nullptr;
}

void TvxSkinListItem::SetFileName(const std::string& value) {
  if (TvxCompressedStoredSkin::LoadsOnNameChange(OwnerComponent())) {
    storedSkin_->LoadFromIniFile(value);
    fileName_ = ExtractFileName(value);
  } else {
    fileName_ = value;
  }
}

void TvxSkinListItem::SetCompressedFileName(const std::string& value) {
  if (TvxCompressedStoredSkin::LoadsOnNameChange(OwnerComponent())) {
    storedSkin_->LoadFromCompressedFile(value);
    compressedFileName_ = ExtractFileName(value);
  } else {
    compressedFileName_ = value;
  }
}

void TvxSkinListItem::Assign(const TPersistent* source) {
  auto* src = dynamic_cast<const TvxSkinListItem*>(source);
  if (!src) {
    TCollectionItem::Assign(source);
    return;
  }
  if (src == this) return;
  description_ = src->description_;
  fileName_ = src->fileName_;
  compressedFileName_ = src->compressedFileName_;
  name_ = src->name_;
  storedSkin_->Assign(src->storedSkin_.get());
}

void TvxSkinListItem::ReadSkin(TStream& stream) {
  // An item without a skin is written as a bare header with length 0; that
  // reads back as no skin rather than as a broken package.
  stream.SetPosition(0);
  // The reads short-circuit: a valid version with length 0 leaves the position at 8, so
  // ReadCompressedData finds no bytes and empties the skin. Any other stream, for example length 5
  // in 8 bytes, goes to LoadFromCompressedStream, which rewinds and throws because 5 bytes are
  // declared and none follow.
  if (stream.Remaining() == 8 && stream.ReadInt32() <= kSkinPackageVersion && stream.ReadInt32() == 0) {
    storedSkin_->ReadCompressedData(stream);
    return;
  }
  storedSkin_->LoadFromCompressedStream(stream);
}

// ---- TvxSkinListItems, TvxCompressedSkinList ----

TvxSkinListItems::TvxSkinListItems(TPersistent* owner)
    : TCollection(TCollection::ItemClass<TvxSkinListItem>(), owner) {}

// This component owns the collection, and it is what each item's OwnerComponent finds when its
// setters decide whether to load.
TvxCompressedSkinList::TvxCompressedSkinList(TComponent* owner)
    : TComponent(owner), skins_(std::make_unique<TvxSkinListItems>(this)) {}

TvxCompressedSkinList::~TvxCompressedSkinList() = default;

}  // namespace vx
