/*
 * Decodes and encodes the inner skin content of a package, and builds the same content from a skin
 * folder on disk. ReadSkinContentView walks the bytes once with TContentReader and returns views
 * into the caller's buffer. ReadSkinContent gets such a buffer from a stream and turns the views
 * into TvxSkinPackageContent with ContentOf; ViewOf goes the other way. WriteSkinContent writes
 * the layout the view reader accepts, and its presence bytes mirror OptionalPicture. Read errors
 * for each picture pass through Named, so the message says which picture failed.
 */
#include "skin/vxSkinPackage.h"

#include <bit>
#include <cstring>

#include "platform/codecs/zlib_codec.h"
#include "platform/core/exceptions.h"
#include "platform/core/inifiles.h"
#include "platform/core/streams.h"
#include "platform/core/strings.h"
#include "platform/core/sysutils.h"
#include "skin/vxSkinValues.h"

namespace vx {

namespace {

// Runs a read step and puts `what` in front of the message of a read or
// graphic error, keeping the kind of the exception.
template <class F>
auto Named(const std::string& what, F&& step) {
  // Only these three kinds are caught, and each is rethrown as the same kind with the prefix, e.g.
  // "mask picture: ...". Any other exception passes through untouched.
  try {
    return step();
  } catch (const EInvalidGraphic& e) {
    throw EInvalidGraphic(what + ": " + e.what());
  } catch (const EReadError& e) {
    throw EReadError(what + ": " + e.what());
  } catch (const EFOpenError& e) {
    throw EFOpenError(what + ": " + e.what());
  }
}

// Reads skin content fields in place, front to back.
struct TContentReader {
  const uint8_t* data;
  size_t size;
  size_t pos = 0;

  int64_t Remaining() const { return int64_t(size - pos); }

  int32_t Int(const char* what) {
    if (Remaining() < 4) throw EReadError(std::string("skin content ends before its ") + what);
    int32_t v;
    std::memcpy(&v, data + pos, 4);
    pos += 4;
    return v;
  }

  TBmpView Picture(const std::string& what) {
    return Named(what, [&] {
      TBmpView view;
      // ReadBmpView is given only the bytes left and returns how many one bitmap file took, so pos
      // moves exactly past that file.
      pos += size_t(ReadBmpView(data + pos, Remaining(), view));
      return view;
    });
  }

  // A presence byte and, when it is 0, one bitmap file.
  TBmpView OptionalPicture(const std::string& what) {
    if (Remaining() < 1) throw EReadError("skin content ends before the " + what);
    if (data[pos++] != 0) return TBmpView{};
    return Picture(what);
  }
};

void WriteOptionalPicture(TStream& s, const TBmpImage& picture) {
  // This is the inverse of OptionalPicture: a 1 with nothing after it for an empty picture, or a 0
  // followed by the bitmap file.
  s.WriteUInt8(picture.Empty() ? 1 : 0);
  if (!picture.Empty()) WriteBmp(s, picture);
}

TBmpImage LoadBitmapFile(const std::string& fileName, const std::string& what) {
  return Named(what + " '" + fileName + "'", [&] {
    TFileStream file(fileName, fmOpenRead);
    return ReadBmp(file);
  });
}

}  // namespace

std::vector<std::string> MissingSkinSections(const TCustomIniFile& ini) {
  std::vector<std::string> missing;
  for (const char* section : kSkinSections)
    if (!ini.SectionExists(section)) missing.emplace_back(section);
  return missing;
}

bool IsSkinIniFile(const TCustomIniFile& ini) { return MissingSkinSections(ini).empty(); }

TvxSkinPackageView ReadSkinContentView(const uint8_t* data, size_t size) {
  static_assert(std::endian::native == std::endian::little, "content integers are read as little-endian words");
  TContentReader s{data, size};
  TvxSkinPackageView content;
  content.InnerVersion = s.Int("version");
  // Any version below 4 passes. Only version 2 changes the layout, as handled below.
  if (content.InnerVersion >= 4)
    throw EReadError("skin content version " + std::to_string(content.InnerVersion) +
                     " is not supported (at most " + std::to_string(kSkinContentVersion) + ")");
  content.Picture = s.OptionalPicture("main picture");
  content.InactivePicture = s.OptionalPicture("inactive picture");
  content.MaskPicture = s.OptionalPicture("mask picture");
  // Version 2 stores two more optional pictures. They are read only to step past them and are not
  // kept.
  if (content.InnerVersion == 2) {
    s.OptionalPicture("first extra picture of version 2");
    s.OptionalPicture("second extra picture of version 2");
  }
  const int32_t count = s.Int("picture count");
  if (count < 0) throw EReadError("skin content has a negative picture count (" + std::to_string(count) + ")");
  const int64_t remaining = s.Remaining();
  // No bitmap file is shorter than kMinBitmapFileSize, so a count above remaining / 54 cannot fit.
  // For example, 200 bytes left allow at most 200 / 54 = 3 pictures, and a count of 4 throws
  // before reserve could allocate for it.
  if (count > remaining / kMinBitmapFileSize)
    throw EReadError("skin content declares " + std::to_string(count) + " pictures but only " +
                     std::to_string(remaining) + " bytes follow");
  // One by one: a count that passes the check above may still run out early.
  content.ActivePictures.reserve(size_t(count));
  for (int32_t i = 0; i < count; ++i) content.ActivePictures.push_back(s.Picture("active picture " + std::to_string(i)));
  // Everything after the last active picture is the INI text. It may be empty, and it points into
  // data like the pictures do.
  content.IniText = std::string_view(reinterpret_cast<const char*>(data + s.pos), size - s.pos);
  return content;
}

TvxSkinPackageContent ReadSkinContent(TStream& s) {
  const int64_t start = s.Position();
  const int64_t size = s.Remaining();
  std::vector<uint8_t> copy;
  const uint8_t* bytes = nullptr;
  // A memory stream already holds the bytes, so they are viewed in place; any other stream is read
  // into copy. With size 0, bytes stays null and the view reader throws on the missing version.
  if (auto* memory = dynamic_cast<TMemoryStream*>(&s); memory && size > 0) {
    bytes = memory->Memory() + start;
  } else if (size > 0) {
    copy.resize(size_t(size));
    s.ReadBuffer(copy.data(), size);
    bytes = copy.data();
  }
  // The views may point into copy, which is destroyed on return, so ContentOf builds the result as
  // TBmpImage values and a std::string.
  TvxSkinPackageContent content = ContentOf(ReadSkinContentView(bytes, size_t(size)));
  // The in-place path reads nothing through the stream, so the position is set here; both paths
  // then leave the stream after the content.
  s.SetPosition(start + size);
  return content;
}

// The returned views point into content, so content must outlive them.
TvxSkinPackageView ViewOf(const TvxSkinPackageContent& content) {
  TvxSkinPackageView view;
  view.InnerVersion = content.InnerVersion;
  view.Picture = content.Picture.View();
  view.InactivePicture = content.InactivePicture.View();
  view.MaskPicture = content.MaskPicture.View();
  view.ActivePictures.reserve(content.ActivePictures.size());
  for (const TBmpImage& picture : content.ActivePictures) view.ActivePictures.push_back(picture.View());
  view.IniText = content.IniText;
  return view;
}

TvxSkinPackageContent ContentOf(const TvxSkinPackageView& view) {
  // An absent picture is a default view, whose image is a default image.
  TvxSkinPackageContent content;
  content.InnerVersion = view.InnerVersion;
  content.Picture = view.Picture.ToImage();
  content.InactivePicture = view.InactivePicture.ToImage();
  content.MaskPicture = view.MaskPicture.ToImage();
  content.ActivePictures.reserve(view.ActivePictures.size());
  for (const TBmpView& picture : view.ActivePictures) content.ActivePictures.push_back(picture.ToImage());
  content.IniText = view.IniText;
  return content;
}

void WriteSkinContent(TStream& s, const TvxSkinPackageContent& content) {
  // The version written is always kSkinContentVersion, so the version 2 extras are never written.
  s.WriteInt32(kSkinContentVersion);
  WriteOptionalPicture(s, content.Picture);
  WriteOptionalPicture(s, content.InactivePicture);
  WriteOptionalPicture(s, content.MaskPicture);
  s.WriteInt32(int32_t(content.ActivePictures.size()));
  for (const TBmpImage& picture : content.ActivePictures) WriteBmp(s, picture);
  // The text has no length or terminator. Readers take every byte after the last active picture,
  // so nothing may follow it.
  if (!content.IniText.empty()) s.WriteBuffer(content.IniText.data(), int64_t(content.IniText.size()));
}

TvxSkinPackageContent ReadSkinFolder(const std::string& iniFileName) {
  TStringList lines;
  lines.LoadFromFile(iniFileName);
  TMemIniFile ini(lines);
  const std::vector<std::string> missing = MissingSkinSections(ini);
  if (!missing.empty()) {
    std::string names;
    for (const std::string& m : missing) names += (names.empty() ? "[" : ", [") + m + "]";
    throw EReadError("'" + iniFileName + "' is not a skin: it lacks " + names);
  }
  const std::string folder = ExtractFilePath(iniFileName);
  TvxSkinPackageContent content;
  // Each INI key is paired with the field it fills. A missing or empty name leaves that picture
  // empty, so it is written as absent.
  const std::pair<const char*, TBmpImage*> frame[] = {
      {"picture", &content.Picture}, {"inactivepicture", &content.InactivePicture}, {"mask", &content.MaskPicture}};
  for (const auto& [key, picture] : frame) {
    const std::string name = ini.ReadString("PICTURES", key, "");
    if (!name.empty()) *picture = LoadBitmapFile(folder + name, key);
  }
  TStringList names;
  ReadStrings(ini, "PICTURES", "activepictures", names);
  for (int i = 0; i < names.Count(); ++i) {
    const std::string what = "active picture " + std::to_string(i);
    // Unlike the frame pictures above, an empty entry throws instead of being skipped, so
    // ActivePictures holds one image per listed entry.
    if (names[i].empty()) throw EReadError(what + " has no file name in [PICTURES]");
    content.ActivePictures.push_back(LoadBitmapFile(folder + names[i], what));
  }
  content.IniText = lines.Text();
  return content;
}

TInflatedBytes InflateSkinContent(const uint8_t* data, size_t size) {
  return ZInflate(data, size, kMaxSkinContentSize);
}

}  // namespace vx
