// The key reference of docs/skin-format.md against the definition classes'
// key tables: the document is current, and the comparison notices each way a
// document can fall behind.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/core/streams.h"
#include "tools/skintool_keys.h"

namespace vx {
namespace {

// Loads the whole file through TMemoryStream and copies its bytes unchanged, line endings
// included.
std::string ReadFile(const std::string& path) {
  TMemoryStream m;
  m.LoadFromFile(path);
  return std::string(reinterpret_cast<const char*>(m.Memory()), size_t(m.Size()));
}

// Ends every problem with a newline, so an empty list gives an empty string and a one-item list
// gives that item plus a newline.
std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

TEST(SkinFormatDocument, KeyTablesMatchTheDefinitionClasses) {
  const std::string doc = ReadFile(std::string(VX_SOURCE_DIR) + "/docs/skin-format.md");
  // CompareKeyDocument returns one line per mismatch, and an empty list means the document matches
  // the tables.
  const std::vector<std::string> problems = skintool::CompareKeyDocument(doc);
  EXPECT_TRUE(problems.empty()) << "docs/skin-format.md is behind the key tables "
                                   "(skintool keys --update docs/skin-format.md regenerates them):\n"
                                << Joined(problems);
}

// The meaning cell of key in the table after "<!-- keys: cls -->".
std::string Meaning(const std::string& doc, const std::string& cls, const std::string& key) {
  // Finds the marker, then bounds the search at the first blank line after it, which ends the
  // table. A key found beyond that belongs to a later table and gives an empty result, as does a
  // missing marker.
  size_t at = doc.find("<!-- keys: " + cls + " -->");
  if (at == std::string::npos) return "";
  const size_t end = doc.find("\n\n", at);
  at = doc.find("| `" + key + "` |", at);
  if (at == std::string::npos || at > end) return "";
  // When the row is the last line and has no newline, line is npos and substr takes the rest of
  // the text.
  const size_t line = doc.find('\n', at);
  const std::string row = doc.substr(at, line - at);
  // The meaning is the last cell: from after the final " | " up to the closing " |". For "| `k` |
  // kind | `0` | text |", last points at " | text |", and size - last - 5 drops the
  // three-character separator and the two-character end, leaving "text".
  const size_t last = row.rfind(" | ");
  return row.substr(last + 3, row.size() - last - 5);
}

// What an empty state rectangle shows, as the skinned controls and caption
// objects draw it, is what the reference says.
TEST(SkinFormatDocument, EveryStateRectangleSaysWhatAnEmptyOneShows) {
  const std::string doc = ReadFile(std::string(VX_SOURCE_DIR) + "/docs/skin-format.md");
  struct Row {
    const char* cls;
    const char* key;
    const char* empty;  // what follows "empty: " in the meaning
  } rows[] = {
      {"TvxDataSkinObject", "activeskinrect", "the normal image"},
      {"TvxDataSkinObject", "inactiveskinrect", "as while the window is active"},
      {"TvxDataSkinButton", "downrect", "as under the pointer"},
      {"TvxDataSkinButton", "disableskinrsect", "as when enabled"},
      {"TvxDataSkinStdButton", "restorerect", "the button's own images"},
      {"TvxDataSkinStdButton", "restoreactiverect", "`restorerect`"},
      {"TvxDataSkinStdButton", "restoredownrect", "as under the pointer"},
      {"TvxDataSkinStdButton", "restoreinactiverect", "as while the window is active"},
      {"TvxDataSkinButtonControl", "activeskinrect", "`skinrect`"},
      {"TvxDataSkinButtonControl", "downskinrect", "`activeskinrect`"},
      {"TvxDataSkinButtonControl", "focusedskinrect", "`activeskinrect`"},
      {"TvxDataSkinButtonControl", "disabledskinrect", "as when enabled"},
      {"TvxDataSkinButtonControl", "menumarkerflatrect", "`menumarkerrect`"},
      {"TvxDataSkinButtonControl", "menumarkeractiverect", "`menumarkerrect`"},
      {"TvxDataSkinButtonControl", "menumarkerdownrect", "`menumarkeractiverect`"},
      {"TvxDataSkinCheckRadioControl", "activeskinrect", "`skinrect`"},
      {"TvxDataSkinCheckRadioControl", "activecheckimagerect", "`checkimagerect`"},
      {"TvxDataSkinCheckRadioControl", "activeuncheckimagerect", "`uncheckimagerect`"},
      {"TvxDataSkinCheckRadioControl", "unenabledcheckimagerect", "`checkimagerect`"},
      {"TvxDataSkinCheckRadioControl", "unenableduncheckimagerect", "`uncheckimagerect`"},
      {"TvxDataSkinCheckRadioControl", "grayedcheckimagerect", "the check mark at half opacity"},
      {"TvxDataSkinCheckRadioControl", "activegrayedcheckimagerect", "`grayedcheckimagerect`"},
      {"TvxDataSkinScrollBarControl", "activeupbuttonrect", "the button at rest"},
      {"TvxDataSkinScrollBarControl", "downupbuttonrect", "`activeupbuttonrect`"},
      {"TvxDataSkinScrollBarControl", "activedownbuttonrect", "the button at rest"},
      {"TvxDataSkinScrollBarControl", "downdownbuttonrect", "`activedownbuttonrect`"},
      {"TvxDataSkinScrollBarControl", "activethumbrect", "`thumbrect`"},
      {"TvxDataSkinScrollBarControl", "downthumbrect", "`activethumbrect`"},
      {"TvxDataSkinScrollBarControl", "activeglyphrect", "`glyphrect`"},
      {"TvxDataSkinScrollBarControl", "downglyphrect", "`activeglyphrect`"},
      {"TvxDataSkinListBox", "activeitemrect", "`itemrect`"},
      {"TvxDataSkinListBox", "focusitemrect", "`itemrect`"},
      {"TvxDataSkinListBox", "activeupbuttonrect", "the button at rest"},
      {"TvxDataSkinListBox", "downupbuttonrect", "`activeupbuttonrect`"},
      {"TvxDataSkinListBox", "activedownbuttonrect", "the button at rest"},
      {"TvxDataSkinListBox", "downdownbuttonrect", "`activedownbuttonrect`"},
      {"TvxDataSkinListBox", "activecheckbuttonrect", "the button at rest"},
      {"TvxDataSkinListBox", "downcheckbuttonrect", "`activecheckbuttonrect`"},
      {"TvxDataSkinComboBox", "activeskinrect", "`skinrect`"},
      {"TvxDataSkinComboBox", "activeitemrect", "`itemrect`"},
      {"TvxDataSkinComboBox", "focusitemrect", "`itemrect`"},
      {"TvxDataSkinComboBox", "activebuttonrect", "the button at rest"},
      {"TvxDataSkinComboBox", "downbuttonrect", "the button at rest"},
      {"TvxDataSkinComboBox", "unenabledbuttonrect", "as when enabled"},
  };
  // A missing table or key gives an empty meaning, which fails the check with the class, the key
  // and the empty text in the message.
  for (const Row& r : rows) {
    const std::string meaning = Meaning(doc, r.cls, r.key);
    EXPECT_NE(meaning.find(std::string("empty: ") + r.empty), std::string::npos)
        << r.cls << " " << r.key << ": '" << meaning << "'";
  }
}

// A document generated from the tables, every description filled in.
std::string CompleteDocument() {
  std::ostringstream md;
  // PrintKeyTablesMarkdown leaves every meaning cell empty, ending each row with "|  |". Filling
  // them gives a document that CompareKeyDocument should accept.
  skintool::PrintKeyTablesMarkdown(md);
  std::string text = md.str();
  // The search resumes at the replacement's start, and "| what it does |\n" does not contain the
  // pattern, so the loop moves on and ends.
  for (size_t at = 0; (at = text.find("|  |\n", at)) != std::string::npos;) text.replace(at, 5, "| what it does |\n");
  return text;
}

TEST(SkinFormatDocument, ComparisonNoticesEveryDrift) {
  const std::string good = CompleteDocument();
  // The filled document is the baseline: it must give no problems, or else every drift case below
  // could pass for the wrong reason.
  EXPECT_TRUE(skintool::CompareKeyDocument(good).empty()) << Joined(skintool::CompareKeyDocument(good));

  // Replaces only the first occurrence. It fails the test when the text is absent, so a change in
  // the generated tables shows up here and not as a problem that silently goes missing.
  auto changed = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
  struct Case {
    std::string doc;
    const char* problem;
  };
  // Each case makes one drift and gives text the problem list must contain: a renamed key, a
  // changed default, an emptied description, a misnamed marker reported from both sides, and a
  // second table for one section.
  const Case cases[] = {
      {changed("| `skinrect` | rectangle | `0,0,0,0` | what it does |", "| `skinrekt` | rectangle | `0,0,0,0` | x |"),
       "is '`skinrekt` | rectangle | `0,0,0,0`', the key tables say '`skinrect` | rectangle | `0,0,0,0`'"},
      {changed("| `glowsize` | integer | `3` |", "| `glowsize` | integer | `4` |"), "the key tables say '`glowsize` | integer | `3`'"},
      {changed("| `fontname` | string | `Tahoma` | what it does |", "| `fontname` | string | `Tahoma` |  |"),
       "`fontname` has no description"},
      {changed("<!-- keys: [HINTWINDOW] -->", "<!-- keys: [HINTWINDOWS] -->"), "no table for keys: [HINTWINDOW]"},
      {changed("<!-- keys: [HINTWINDOW] -->", "<!-- keys: [HINTWINDOWS] -->"), "keys: [HINTWINDOWS] --> names no table"},
      {good + "<!-- keys: [FORMINFO] -->\n| key | kind | default | meaning |\n|---|---|---|---|\n",
       "keys: [FORMINFO]: documented twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    const std::string problems = Joined(skintool::CompareKeyDocument(c.doc));
    EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
  }
}

TEST(SkinFormatDocument, UpdateRegeneratesTablesAndKeepsDescriptions) {
  const std::string good = CompleteDocument();
  // A row lost, a description written, prose around the tables.
  std::string doc = "# Title\n\nSome prose.\n\n" + good;
  // The glowsize row is removed and the glowcolor description rewritten, so the update has to
  // restore a row and keep a hand-written meaning.
  const std::string lost = "| `glowsize` | integer | `3` | what it does |\n";
  doc.erase(doc.find(lost), lost.size());
  const std::string generic = "| `glowcolor` | colour | `0` | what it does |";
  const std::string mine = "| `glowcolor` | colour | `0` | the glow's colour |";
  doc.replace(doc.find(generic), generic.size(), mine);

  std::vector<std::string> problems;
  // UpdateKeyDocument returns the new text and appends to problems what the regenerated tables
  // still lack.
  const std::string updated = skintool::UpdateKeyDocument(doc, problems);
  // rfind at position 0 checks that the updated text still begins with the prose placed before the
  // first table.
  EXPECT_EQ(updated.rfind("# Title\n\nSome prose.\n\n", 0), 0u);
  EXPECT_NE(updated.find(mine + "\n"), std::string::npos);
  // The restored row comes back with an empty meaning, and that empty meaning is then the only
  // problem reported, under the TvxDataSkinCaption table.
  EXPECT_NE(updated.find("| `glowsize` | integer | `3` |  |\n"), std::string::npos);
  EXPECT_EQ(Joined(problems), "keys: TvxDataSkinCaption: `glowsize` has no description\n");
}

}  // namespace
}  // namespace vx
