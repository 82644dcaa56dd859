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

std::string ReadFile(const std::string& path) {
  TMemoryStream m;
  m.LoadFromFile(path);
  return std::string(reinterpret_cast<const char*>(m.Memory()), size_t(m.Size()));
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

TEST(SkinFormatDocument, KeyTablesMatchTheDefinitionClasses) {
  const std::string doc = ReadFile(std::string(VX_SOURCE_DIR) + "/docs/skin-format.md");
  const std::vector<std::string> problems = skintool::CompareKeyDocument(doc);
  EXPECT_TRUE(problems.empty()) << "docs/skin-format.md is behind the key tables "
                                   "(skintool keys --update docs/skin-format.md regenerates them):\n"
                                << Joined(problems);
}

// A document generated from the tables, every description filled in.
std::string CompleteDocument() {
  std::ostringstream md;
  skintool::PrintKeyTablesMarkdown(md);
  std::string text = md.str();
  for (size_t at = 0; (at = text.find("|  |\n", at)) != std::string::npos;) text.replace(at, 5, "| what it does |\n");
  return text;
}

TEST(SkinFormatDocument, ComparisonNoticesEveryDrift) {
  const std::string good = CompleteDocument();
  EXPECT_TRUE(skintool::CompareKeyDocument(good).empty()) << Joined(skintool::CompareKeyDocument(good));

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
  const std::string lost = "| `glowsize` | integer | `3` | what it does |\n";
  doc.erase(doc.find(lost), lost.size());
  const std::string generic = "| `glowcolor` | colour | `0` | what it does |";
  const std::string mine = "| `glowcolor` | colour | `0` | the glow's colour |";
  doc.replace(doc.find(generic), generic.size(), mine);

  std::vector<std::string> problems;
  const std::string updated = skintool::UpdateKeyDocument(doc, problems);
  EXPECT_EQ(updated.rfind("# Title\n\nSome prose.\n\n", 0), 0u);
  EXPECT_NE(updated.find(mine + "\n"), std::string::npos);
  EXPECT_NE(updated.find("| `glowsize` | integer | `3` |  |\n"), std::string::npos);
  EXPECT_EQ(Joined(problems), "keys: TvxDataSkinCaption: `glowsize` has no description\n");
}

}  // namespace
}  // namespace vx
