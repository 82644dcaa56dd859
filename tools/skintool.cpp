/*
 * Implements the skintool command line: Run answers help requests itself, then hands the words to
 * Dispatch, which checks each command's positional count and known flags before calling the
 * command. Pack builds a package from a skin INI after the validate checks. Unpack and Info decode
 * packages through LoadPackage. Validate, render, preview and keys are handed to their own
 * functions. Failures thrown anywhere below Dispatch are caught in Run and reported on err with
 * status 1, while usage errors return 2. Every output file goes through WriteFileAtomically, which
 * writes a temporary file and then renames it.
 */
#include "tools/skintool.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <new>
#include <ostream>

#include "platform/codecs/bmp.h"
#include "platform/core/exceptions.h"
#include "platform/core/inifiles.h"
#include "platform/core/streams.h"
#include "platform/core/strings.h"
#include "platform/core/sysutils.h"
#include "skin/vxSkinPackage.h"
#include "skin/vxSkinSource.h"
#include "skin/vxSkinValues.h"
#include "skin/vxStoredSkin.h"
#include "tools/skintool_keys.h"
#include "tools/skintool_preview.h"
#include "tools/skintool_validate.h"

namespace vx::skintool {

namespace {

namespace fs = std::filesystem;

// Printed when no command is given, for help with no argument, for an unknown command, and by
// UsageError when the command has no entry in kCommandHelp.
constexpr const char* kUsage =
    "usage: skintool COMMAND [ARGUMENTS]   (skintool help COMMAND for the details of one)\n"
    "\n"
    "  pack SKIN OUT.skn [--force]      pack a skin folder (or its INI file) into a package\n"
    "  unpack IN.skn FOLDER [--force]   write a package's INI file and pictures into a folder\n"
    "  info SKIN                        versions, pictures, INI size and entry counts\n"
    "  validate SKIN [--strict]         check a skin: every problem with its severity and line\n"
    "  render SKIN OUT.png              a contact sheet of the frame and every section\n"
    "  preview SKIN OUT.png [--size WxH] [--inactive] [--maximized]\n"
    "                                   a window drawn by the form component in the skin\n"
    "  keys [--markdown | --update FILE.md]\n"
    "                                   the key reference, from the definition classes\n"
    "  help [COMMAND]                   this text, or the details of one command\n"
    "\n"
    "SKIN is a skin folder, its INI file or a .skn package. Exit status: 0 on success,\n"
    "1 when a command fails (validate: when it finds an error), 2 for a usage error.\n";

struct CommandHelp {
  const char* name;
  const char* text;
};
// Looked up by exact name through HelpOf; used by "help COMMAND", by --help or -h after a command,
// and by UsageError.
const CommandHelp kCommandHelp[] = {
    {"pack",
     "usage: skintool pack SKIN OUT.skn [--force]\n"
     "Packs a skin folder into a package: the INI file and the bitmaps its [PICTURES] section\n"
     "names. SKIN is the folder (its skin.ini, or its only .ini file) or the INI file itself.\n"
     "The skin is checked as validate checks it first; warnings are printed, and a skin with\n"
     "an error (one the loader refuses or that cannot draw as written) is not packed unless\n"
     "--force is given. The package is written through a temporary file, so a failure leaves\n"
     "no half-written package.\n"},
    {"unpack",
     "usage: skintool unpack IN.skn FOLDER [--force]\n"
     "Writes FOLDER/skin.ini (the INI text byte for byte) and each picture under the name\n"
     "[PICTURES] gives it, at its own bit depth. FOLDER must be new or empty; --force writes\n"
     "into a folder that holds files (files of the same names are replaced). Names that would\n"
     "leave the folder are refused before anything is written.\n"},
    {"info",
     "usage: skintool info SKIN\n"
     "Prints the package versions and sizes, each picture with its size and bit depth, the\n"
     "size of the INI text and the number of [SKINOBJECTS] and [SKINCONTROLS] entries.\n"},
    {"validate",
     "usage: skintool validate SKIN [--strict]\n"
     "Checks everything the loader reads and prints one line per finding:\n"
     "  FILE:LINE: SEVERITY: [SECTION] key: message\n"
     "(LINE is the line of the INI text; for a package, of the INI text inside it). Severities:\n"
     "  error    the loader refuses the skin, or a part cannot draw as written (a picture,\n"
     "           rectangle or section it names does not exist)\n"
     "  warning  it loads and draws, but likely not as meant: unknown keys and sections (with\n"
     "           the nearest known name), keyword values the reader maps to its fallback,\n"
     "           empty or reversed rectangles, dropped minus signs, colours that look like\n"
     "           RGB hex, booleans other than 0 and 1, repeated keys\n"
     "  note     information: optional sections left out, control sections not declared\n"
     "A summary line follows. Exit status 1 when there is an error; with --strict also when\n"
     "there is a warning.\n"},
    {"render",
     "usage: skintool render SKIN OUT.png\n"
     "Draws a contact sheet: the window frame as the form component draws it (active at two\n"
     "sizes, inactive), the popup menu, hint and layered border, then every object and control\n"
     "section with each of its state images, labelled.\n"},
    {"preview",
     "usage: skintool preview SKIN OUT.png [--size WxH] [--inactive] [--maximized]\n"
     "Shows a form with the form skinning component in the skin on a headless screen and\n"
     "writes the window alone (shape and transparency applied). --size is the window size\n"
     "(480x320 by default; a skin's size limits may give another, which is said), --inactive\n"
     "draws it without the focus, --maximized maximized. The skin's errors (those of validate)\n"
     "are listed: the preview shows such a skin as the toolkit loads it.\n"},
    {"keys",
     "usage: skintool keys [--markdown | --update FILE.md]\n"
     "Prints every section and key the loader reads with its kind and default, taken from the\n"
     "definition classes' key tables. --markdown prints the tables of docs/skin-format.md;\n"
     "--update FILE.md regenerates the marked tables of that file in place, keeping the\n"
     "descriptions written by hand, and lists the tables and descriptions it lacks.\n"},
    {"help",
     "usage: skintool help [COMMAND]\n"
     "Prints the list of commands, or the details of one.\n"},
};

// Linear scan with a case-sensitive comparison; nullptr for an unknown name, and callers then fall
// back to kUsage.
const char* HelpOf(const std::string& command) {
  for (const CommandHelp& h : kCommandHelp)
    if (command == h.name) return h.text;
  return nullptr;
}

// A failure of a command, reported as "skintool: <message>".
struct Failure {
  // Holds the text without the "skintool: " prefix, which Run adds when it catches the Failure.
  std::string message;
};

// For example, a 32 by 16 picture at 24 bits per pixel gives "32x16, 24-bit".
std::string Describe(const TBmpImage& picture) {
  return std::to_string(picture.Width) + "x" + std::to_string(picture.Height) + ", " +
         std::to_string(picture.BitCount) + "-bit";
}

// The order of the list matters: index i names ActivePictures[i] in Unpack and in PrintPictures.
std::vector<std::string> ActivePictureNames(const TCustomIniFile& ini) {
  TStringList list;
  ReadStrings(ini, "PICTURES", "activepictures", list);
  std::vector<std::string> names;
  for (int i = 0; i < list.Count(); ++i) names.push_back(list[i]);
  return names;
}

// The comparison ignores case, so "Skin.INI" counts. Info treats any path without this extension
// as a package.
bool IsIniFileName(const std::string& path) { return SameText(ExtractFileExt(path), ".ini"); }

// A package read from a file, with its outer header for reporting.
struct LoadedPackage {
  // Stays 0 when the file is shorter than 4 bytes, and is used only for reporting.
  int32_t outerVersion = 0;
  int64_t fileSize = 0;
  int64_t compressedSize = 0;
  int64_t inflatedSize = 0;
  TvxSkinPackageContent content;
};

// Reads the leading 32-bit version for the report, then lets TvxCompressedStoredSkin load from the
// same stream. An empty result means the stream was not accepted, and that version is named in the
// error.
LoadedPackage LoadPackage(const std::string& path) {
  LoadedPackage p;
  TFileStream file(path, fmOpenRead);
  p.fileSize = file.Size();
  if (p.fileSize >= 4) p.outerVersion = file.ReadInt32();
  TvxCompressedStoredSkin stored(nullptr);
  stored.LoadFromCompressedStream(file);
  if (stored.IsEmpty())
    throw Failure{"'" + path + "' is not a skin package this tool reads: its version field is " +
                  std::to_string(p.outerVersion) + " (supported: up to " + std::to_string(kSkinPackageVersion) + ")"};
  p.compressedSize = int64_t(stored.CompressedData().Bytes().size());
  TMemoryStream inflated;
  stored.DecompressToStream(inflated);
  p.inflatedSize = inflated.Size();
  // Rewinds after decompressing so that ReadSkinContent reads the inflated content from its start.
  inflated.SetPosition(0);
  p.content = ReadSkinContent(inflated);
  return p;
}

// Refuses a file that is not a skin INI before any further work. For missing sections X and Y, the
// loop builds "[X], [Y]".
void CheckSkinIni(const std::string& iniPath) {
  TStringList lines;
  lines.LoadFromFile(iniPath);
  const std::vector<std::string> missing = MissingSkinSections(TMemIniFile(lines));
  if (missing.empty()) return;
  std::string list;
  for (const std::string& m : missing) list += (list.empty() ? "[" : ", [") + m + "]";
  throw Failure{"'" + iniPath + "' is not a skin INI file: it lacks " + list};
}

// Reads the whole file unchanged. ReadBuffer is skipped for an empty file, which then gives an
// empty string.
std::string ReadTextFileBytes(const std::string& path) {
  TFileStream f(path, fmOpenRead);
  std::string text(size_t(f.Size()), '\0');
  if (!text.empty()) f.ReadBuffer(text.data(), int64_t(text.size()));
  return text;
}

// Writes bytes to path through a temporary file, so that a failure leaves no
// half-written file behind.
void WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
  // The temporary file sits beside the target, so the rename only replaces a name within the same
  // folder.
  const std::string temp = path + ".tmp";
  {
    TFileStream f(temp, fmCreate);
    if (!bytes.empty()) f.WriteBuffer(bytes.data(), int64_t(bytes.size()));
  }
  // The non-throwing overload lets a failed rename remove the temporary file and become a Failure
  // with the system's message.
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) {
    fs::remove(temp);
    throw Failure{"cannot write '" + path + "': " + ec.message()};
  }
}

// A skin given as a folder stands for its INI file.
std::string ResolveSkin(const std::string& path) {
  // The error_code overload turns a missing or unreadable path into false, so the path is returned
  // as given and fails later when it is opened.
  std::error_code ec;
  return fs::is_directory(path, ec) ? SkinFolderIniFile(path) : path;
}

// The steps run in a fixed order: resolve the folder, require an .ini name, check the sections,
// validate, then build and write. Any failure before the write leaves outPath untouched.
int Pack(const std::string& skinPath, const std::string& outPath, bool force, std::ostream& out, std::ostream& err) {
  const std::string iniPath = ResolveSkin(skinPath);
  if (!IsIniFileName(iniPath)) throw Failure{"pack takes a skin folder or its .ini file, not '" + iniPath + "'"};
  CheckSkinIni(iniPath);
  // The checks of validate, with the notes left out: a skin the loader would
  // refuse, or one that cannot draw as written, is not packed unless forced.
  TValidation checks = CheckSkin(iniPath);
  // Notes are dropped and their count is zeroed so that the printed findings and counts cover only
  // warnings and errors.
  std::erase_if(checks.Diagnostics, [](const TDiagnostic& d) { return d.Severity == TSeverity::Note; });
  checks.Notes = 0;
  if (!checks.Diagnostics.empty()) PrintDiagnostics(err, iniPath, checks);
  // For example, a skin with one error is refused with "it has 1 error", and with three errors
  // with "it has 3 errors".
  if (checks.Errors > 0 && !force)
    throw Failure{"not packing '" + iniPath + "': it has " + std::to_string(checks.Errors) +
                  (checks.Errors == 1 ? " error" : " errors") + " (--force packs it anyway)"};
  TvxCompressedStoredSkin stored(nullptr);
  stored.LoadFromIniFile(iniPath);
  TMemoryStream package;
  stored.SaveToCompressedStream(package);
  // Decode what was written: a package this tool makes must read back.
  const TvxSkinPackageContent content = stored.ReadContent();
  WriteFileAtomically(outPath, package.Bytes());
  out << "packed '" << iniPath << "' into '" << outPath << "': " << content.ActivePictures.size()
      << " active pictures, " << content.IniText.size() << " bytes of INI text, " << package.Size()
      << " bytes\n";
  return 0;
}

// Used both to produce the bytes that are written and to compare two pictures that claim one file
// name.
std::vector<uint8_t> EncodeBmp(const TBmpImage& picture) {
  TMemoryStream m;
  WriteBmp(m, picture);
  return m.Bytes();
}

// All checks and encodings happen before the folder is created. Pictures are written first and
// skin.ini last.
int Unpack(const std::string& packagePath, const std::string& folder, bool force, std::ostream& out,
           std::ostream& err) {
  std::error_code ec;
  // Both tests use error_code overloads, so a path that cannot be examined counts as absent rather
  // than throwing.
  if (fs::exists(folder, ec) && !fs::is_directory(folder, ec))
    throw Failure{"'" + folder + "' is a file, not a folder"};
  if (!force && fs::is_directory(folder, ec) && !fs::is_empty(folder, ec))
    throw Failure{"'" + folder + "' is not empty; unpack writes into a new or empty folder (--force writes into it, "
                  "replacing files of the same names)"};
  const LoadedPackage package = LoadPackage(packagePath);
  const TvxSkinPackageContent& content = package.content;
  TMemIniFile ini;
  ini.SetText(content.IniText);

  // Every file is named and checked before anything is written.
  std::map<std::string, std::vector<uint8_t>> files;
  // Checks run in order: a name must exist, must stay inside the folder, and must not be the INI
  // file's name. Only then is the picture encoded and recorded under its normalized name.
  auto addPicture = [&](const std::string& name, const TBmpImage& picture, const std::string& what) {
    if (name.empty()) throw Failure{"the package holds the " + what + " but [PICTURES] gives it no file name"};
    if (!IsSafePictureName(name))
      throw Failure{"refusing the file name '" + name + "' of the " + what + ": it would leave the folder"};
    // "a.bmp" and "./a.bmp" are one file.
    const std::string file = fs::path(name).lexically_normal().generic_string();
    // SameText ignores case, so a picture cannot take the INI file's name in any case.
    if (SameText(file, kUnpackedIniName))
      throw Failure{"the file name '" + name + "' of the " + what + " is the name of the INI file"};
    std::vector<uint8_t> bytes = EncodeBmp(picture);
    // A repeated name is accepted only if both encodings are byte-identical. For example, picture
    // and inactivepicture both naming one bitmap with the same content give one file.
    auto [it, inserted] = files.emplace(file, std::move(bytes));
    if (!inserted && it->second != EncodeBmp(picture))
      throw Failure{"two different pictures share the file name '" + name + "'"};
  };
  // Each entry pairs a [PICTURES] key with the frame picture it names.
  const std::pair<const char*, const TBmpImage*> frame[] = {{"picture", &content.Picture},
                                                            {"inactivepicture", &content.InactivePicture},
                                                            {"mask", &content.MaskPicture}};
  for (const auto& [key, picture] : frame) {
    const std::string name = ini.ReadString("PICTURES", key, "");
    // A picture that is present must have a name. A name without a picture is only warned about,
    // since nothing would be written for it.
    if (!picture->Empty()) {
      addPicture(name, *picture, std::string(key) + " picture");
    } else if (!name.empty()) {
      err << "skintool: warning: [PICTURES] " << key << "=" << name << " but the package holds no such picture\n";
    }
  }
  const std::vector<std::string> names = ActivePictureNames(ini);
  // Too few names is an error because a picture would have no file. Extra names only draw a
  // warning and are not used.
  if (names.size() < content.ActivePictures.size())
    throw Failure{"the package holds " + std::to_string(content.ActivePictures.size()) +
                  " active pictures but [PICTURES] names only " + std::to_string(names.size())};
  if (names.size() > content.ActivePictures.size())
    err << "skintool: warning: [PICTURES] names " << names.size() << " active pictures but the package holds "
        << content.ActivePictures.size() << "\n";
  // names[i] is in range here because the check above ensured names.size() is at least the picture
  // count.
  for (size_t i = 0; i < content.ActivePictures.size(); ++i)
    addPicture(names[i], content.ActivePictures[i], "active picture " + std::to_string(i));

  const fs::path dir(folder);
  fs::create_directories(dir);
  // The root is resolved through any links so that each target's real folder can be compared with
  // it.
  const fs::path root = fs::canonical(dir);
  for (const auto& [name, bytes] : files) {
    const fs::path target = dir / name;
    fs::create_directories(target.parent_path());
    // A subfolder that is a link to elsewhere must not carry a picture out.
    const fs::path parent = fs::canonical(target.parent_path());
    // For example, with root /out, a parent /out/sub gives "sub" and is accepted. A parent /etc
    // gives "../etc" and is refused. An empty result means no relative path exists.
    const auto rel = parent.lexically_relative(root);
    if (rel.empty() || *rel.begin() == "..")
      throw Failure{"refusing the file name '" + name + "': its folder leads out of '" + folder + "'"};
    WriteFileAtomically(target.string(), bytes);
  }
  // The INI text is written byte for byte, with no re-encoding through the INI reader.
  WriteFileAtomically((dir / kUnpackedIniName).string(),
                      std::vector<uint8_t>(content.IniText.begin(), content.IniText.end()));
  out << "unpacked '" << packagePath << "' into '" << folder << "': " << files.size() << " bitmap files and "
      << kUnpackedIniName << "\n";
  return 0;
}

// Frame pictures take their file name from their [PICTURES] key and show "absent" when empty.
// Active pictures are named by list index, and "(unnamed)" is shown when the list is shorter.
void PrintPictures(std::ostream& out, const TCustomIniFile& ini, const TBmpImage& picture,
                   const TBmpImage& inactive, const TBmpImage& mask, const std::vector<TBmpImage>& active) {
  const std::pair<const char*, const TBmpImage*> frame[] = {
      {"picture", &picture}, {"inactivepicture", &inactive}, {"mask", &mask}};
  for (const auto& [key, p] : frame) {
    out << key << ": ";
    if (p->Empty())
      out << "absent\n";
    else
      out << ini.ReadString("PICTURES", key, "") << " (" << Describe(*p) << ")\n";
  }
  const std::vector<std::string> names = ActivePictureNames(ini);
  out << "active pictures: " << active.size() << "\n";
  for (size_t i = 0; i < active.size(); ++i)
    out << "  " << i << ": " << (i < names.size() ? names[i] : std::string("(unnamed)")) << " ("
        << Describe(active[i]) << ")\n";
}

// The entry counts are the count values of the two sections, 0 when missing, not a count of the
// sections actually present.
void PrintIniFigures(std::ostream& out, const std::string& iniText) {
  TMemIniFile ini;
  ini.SetText(iniText);
  out << "INI text: " << iniText.size() << " bytes\n";
  out << "[SKINOBJECTS] entries: " << ini.ReadInteger("SKINOBJECTS", "count", 0) << "\n";
  out << "[SKINCONTROLS] entries: " << ini.ReadInteger("SKINCONTROLS", "count", 0) << "\n";
}

// A name ending in .ini, including a folder resolved to its INI file, is read as a skin folder.
// Any other path is read as a package, which adds its sizes and versions to the report.
int Info(const std::string& skinPath, std::ostream& out) {
  const std::string path = ResolveSkin(skinPath);
  if (IsIniFileName(path)) {
    CheckSkinIni(path);
    const TvxSkinPackageContent content = ReadSkinFolder(path);
    TMemIniFile ini;
    ini.SetText(content.IniText);
    out << "skin folder: " << path << "\n";
    PrintPictures(out, ini, content.Picture, content.InactivePicture, content.MaskPicture, content.ActivePictures);
    PrintIniFigures(out, content.IniText);
    return 0;
  }
  const LoadedPackage p = LoadPackage(path);
  TMemIniFile ini;
  ini.SetText(p.content.IniText);
  out << "skin package: " << path << " (" << p.fileSize << " bytes)\n";
  out << "outer version: " << p.outerVersion << "\n";
  out << "compressed data: " << p.compressedSize << " bytes\n";
  out << "inflated content: " << p.inflatedSize << " bytes\n";
  out << "inner version: " << p.content.InnerVersion << "\n";
  PrintPictures(out, ini, p.content.Picture, p.content.InactivePicture, p.content.MaskPicture,
                p.content.ActivePictures);
  PrintIniFigures(out, p.content.IniText);
  return 0;
}

}  // namespace

// Rejects empty names, embedded NULs, names starting with either slash, and a drive letter before
// a colon. It also rejects any component that is exactly "..". For example, "sub/../x.bmp" is
// refused, while "..x.bmp" is accepted because its only component is not "..".
bool IsSafePictureName(const std::string& name) {
  if (name.empty() || name.find('\0') != std::string::npos) return false;
  if (name[0] == '/' || name[0] == '\\') return false;
  if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter
  size_t start = 0;
  // Using <= lets a trailing separator produce one last, empty component. "a/" checks "a" and then
  // "", and the loop stops at start 3.
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

namespace {

// A command's words split into positional arguments and the flags it knows;
// a flag that takes a value (--size, --update) keeps it next to it.
struct Args {
  // Positional arguments keep their order, so Dispatch can take p[0] and p[1].
  std::vector<std::string> Positional;
  // A value flag is followed directly by its value in this list, as Keys and ParsePreviewOptions
  // expect.
  std::vector<std::string> Flags;
};

// words[0] is the command and is skipped. A word starting with '-' and longer than one character
// is an option, so a lone "-" is positional. A value flag takes the next word even if that word
// starts with '-'. For example, "preview a b --size 640x480" gives Positional {a, b} and Flags
// {--size, 640x480}.
bool SplitArgs(const std::vector<std::string>& words, const std::vector<std::string>& flags,
               const std::vector<std::string>& valueFlags, Args& args, std::string& error) {
  for (size_t i = 1; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w.size() > 1 && w[0] == '-') {
      if (std::find(valueFlags.begin(), valueFlags.end(), w) != valueFlags.end()) {
        if (i + 1 >= words.size()) {
          error = w + " needs a value";
          return false;
        }
        args.Flags.push_back(w);
        args.Flags.push_back(words[++i]);
      } else if (std::find(flags.begin(), flags.end(), w) != flags.end()) {
        args.Flags.push_back(w);
      } else {
        error = "unknown option '" + w + "' of " + words[0];
        return false;
      }
    } else {
      args.Positional.push_back(w);
    }
  }
  return true;
}

bool Has(const Args& a, const char* flag) { return std::find(a.Flags.begin(), a.Flags.end(), flag) != a.Flags.end(); }

// Prints the message and then the command's own help when it has one, otherwise the general usage,
// and returns the usage exit status 2.
int UsageError(const std::string& command, const std::string& message, std::ostream& err) {
  err << "skintool: " << message << "\n";
  if (const char* help = HelpOf(command)) err << help;
  else err << kUsage;
  return 2;
}

// Chooses among three modes: markdown tables, in-place update, or plain listing. The element after
// "--update" is its value, which SplitArgs guarantees is present. Problems are printed after the
// file is rewritten and do not change the exit status.
int Keys(const Args& a, std::ostream& out, std::ostream& err) {
  if (Has(a, "--markdown")) {
    PrintKeyTablesMarkdown(out);
    return 0;
  }
  const auto update = std::find(a.Flags.begin(), a.Flags.end(), "--update");
  if (update == a.Flags.end()) {
    PrintKeys(out);
    return 0;
  }
  const std::string file = *(update + 1);
  std::vector<std::string> problems;
  const std::string text = UpdateKeyDocument(ReadTextFileBytes(file), problems);
  WriteFileAtomically(file, std::vector<uint8_t>(text.begin(), text.end()));
  for (const std::string& p : problems) err << file << ": " << p << "\n";
  out << "updated the key tables of '" << file << "'" << (problems.empty() ? "" : "; see the lines above") << "\n";
  return 0;
}

int Dispatch(const std::string& command, const std::vector<std::string>& words, std::ostream& out,
             std::ostream& err) {
  // Each shape gives a command's exact positional count, its plain flags and its flags that take a
  // value.
  struct Shape {
    const char* name;
    size_t positional;
    std::vector<std::string> flags, valueFlags;
  };
  // "help" has no shape because Run handles it before Dispatch.
  static const Shape shapes[] = {
      {"pack", 2, {"--force"}, {}},
      {"unpack", 2, {"--force"}, {}},
      {"info", 1, {}, {}},
      {"validate", 1, {"--strict"}, {}},
      {"render", 2, {}, {}},
      {"preview", 2, {"--inactive", "--maximized"}, {"--size"}},
      {"keys", 0, {"--markdown"}, {"--update"}},
  };
  const Shape* shape = nullptr;
  for (const Shape& sh : shapes)
    if (command == sh.name) shape = &sh;
  if (shape == nullptr) {
    err << "skintool: unknown command '" << command << "'\n" << kUsage;
    return 2;
  }
  Args a;
  std::string error;
  if (!SplitArgs(words, shape->flags, shape->valueFlags, a, error)) return UsageError(command, error, err);
  // For example, "info takes 1 argument" or "pack takes 2 arguments".
  if (a.Positional.size() != shape->positional)
    return UsageError(command,
                      command + " takes " + std::to_string(shape->positional) + " argument" +
                          (shape->positional == 1 ? "" : "s"),
                      err);
  if (command == "keys" && Has(a, "--markdown") && Has(a, "--update"))
    return UsageError(command, "--markdown and --update exclude each other", err);
  PreviewOptions options;
  // Preview options are parsed before any work, so a bad --size is a usage error with status 2
  // rather than a failure with status 1.
  if (command == "preview" && !ParsePreviewOptions(a.Flags, options, error)) return UsageError(command, error, err);
  const std::vector<std::string>& p = a.Positional;
  if (command == "pack") return Pack(p[0], p[1], Has(a, "--force"), out, err);
  if (command == "unpack") return Unpack(p[0], p[1], Has(a, "--force"), out, err);
  // Validate, render and preview get a folder resolved to its INI file here. Pack and Info resolve
  // it themselves, and unpack takes a package path.
  if (command == "validate") return Validate(ResolveSkin(p[0]), Has(a, "--strict"), out);
  if (command == "render") return Render(ResolveSkin(p[0]), p[1], out);
  if (command == "preview") return Preview(ResolveSkin(p[0]), p[1], options, out, err);
  if (command == "keys") return Keys(a, out, err);
  // Only "info" reaches this line, because the shape lookup has already rejected every other name.
  return Info(p[0], out);
}

}  // namespace

// args[0] is the command, with no program name before it.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::string command = args.empty() ? "" : args[0];
  if (command.empty()) {
    err << kUsage;
    return 2;
  }
  if (command == "--help" || command == "-h" || command == "help") {
    if (args.size() > 2) return UsageError("help", "help takes at most one command", err);
    if (args.size() == 1) {
      out << kUsage;
      return 0;
    }
    const char* help = HelpOf(args[1]);
    if (help == nullptr) {
      err << "skintool: unknown command '" << args[1] << "'\n" << kUsage;
      return 2;
    }
    out << help;
    return 0;
  }
  // --help or -h anywhere after a known command prints that command's help instead of running it.
  // For an unknown command, control falls through to Dispatch, which reports the unknown name.
  if (std::find(args.begin() + 1, args.end(), "--help") != args.end() ||
      std::find(args.begin() + 1, args.end(), "-h") != args.end()) {
    if (const char* help = HelpOf(command)) {
      out << help;
      return 0;
    }
  }
  // Filesystem errors come from the throwing std::filesystem calls in Unpack, such as
  // create_directories and canonical. Exceptions of other types are not caught here.
  try {
    return Dispatch(command, args, out, err);
  } catch (const Failure& f) {
    err << "skintool: " << f.message << "\n";
  } catch (const Exception& e) {
    err << "skintool: " << e.what() << "\n";
  } catch (const fs::filesystem_error& e) {
    err << "skintool: " << e.what() << "\n";
  } catch (const std::bad_alloc&) {
    err << "skintool: out of memory\n";
  }
  return 1;
}

}  // namespace vx::skintool
