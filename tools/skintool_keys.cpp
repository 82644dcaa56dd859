/*
 * Builds the skin format's key reference from the definition classes' key tables and writes it
 * three ways: as plain text, as marked Markdown tables, or merged into an existing document.
 * GeneratedTables is the single source of the tables. PrintKeyTablesMarkdown prints them.
 * UpdateKeyDocument replaces each marked table of a document with its generated rows while keeping
 * the hand-written last cell of each row. CompareKeyDocument checks a document against them
 * without changing it. DocTables finds a document table as a marker comment followed by
 * consecutive lines starting with '|'; the first two of those lines are the header and separator.
 */
#include "tools/skintool_keys.h"

#include <map>
#include <ostream>
#include <set>
#include <sstream>

#include "platform/core/sysutils.h"
#include "skin/vxSkinKeyInfo.h"

namespace vx::skintool {

namespace {

// A generated table: its marker text and its rows of generated cells; the
// first cell of a row is what the hand-written cell is kept by.
struct Table {
  std::string Marker;  // "keys: [FORMINFO]", "keys: TvxDataSkinButton", "types: SKINOBJECTS"
  // True for a type list; Header then writes the type columns instead of the key columns.
  bool Types = false;
  std::vector<std::vector<std::string>> Rows;
};

std::string Code(const std::string& s) { return "`" + s + "`"; }

// The three generated cells of a key row; a key without a default shows the plain word empty
// rather than an empty code span.
std::vector<std::string> KeyRow(const TvxSkinKeyInfo& k) {
  return {Code(k.Name), SkinKeyKindName(k.Kind), k.Default.empty() ? "empty" : Code(k.Default)};
}

// Order of the result: fixed sections first, then for objects and then controls a type table
// followed by the key tables of that pass's definition classes.
std::vector<Table> GeneratedTables() {
  std::vector<Table> tables;
  for (const TvxSkinSectionInfo& s : SkinFixedSections()) {
    Table t{"keys: [" + s.Name + "]", false, {}};
    for (const TvxSkinKeyInfo& k : s.Keys) t.Rows.push_back(KeyRow(k));
    tables.push_back(std::move(t));
  }
  // Shared by both passes, so a class whose keys several types read, object or control, gets one
  // key table, at its first appearance.
  std::set<std::string> classes;
  for (int pass = 0; pass < 2; ++pass) {
    const std::vector<TvxSkinTypeInfo> types = pass == 0 ? SkinObjectTypes() : SkinControlTypes();
    Table list{std::string("types: ") + (pass == 0 ? "SKINOBJECTS" : "SKINCONTROLS"), true, {}};
    for (const TvxSkinTypeInfo& type : types) {
      std::string groups;
      // The group classes joined with ", ", e.g. "`A`, `B`"; a type with no groups gets an empty
      // cell.
      for (const TvxSkinKeyGroup& g : type.Groups) groups += (groups.empty() ? "" : ", ") + Code(g.ClassName);
      list.Rows.push_back({Code(type.Keyword), Code(type.ClassName), groups});
    }
    tables.push_back(std::move(list));
    for (const TvxSkinTypeInfo& type : types)
      for (const TvxSkinKeyGroup& g : type.Groups) {
        if (!classes.insert(g.ClassName).second) continue;
        Table t{"keys: " + g.ClassName, false, {}};
        for (const TvxSkinKeyInfo& k : g.Keys) t.Rows.push_back(KeyRow(k));
        tables.push_back(std::move(t));
      }
  }
  return tables;
}

// Splits a Markdown row into trimmed cells, e.g. "| `a` | bool | x |" gives `a`, bool and x; an
// empty line gives one empty cell, and a '|' inside a cell splits it.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::string t = Trim(line);
  if (!t.empty() && t.front() == '|') t.erase(0, 1);
  if (!t.empty() && t.back() == '|') t.pop_back();
  size_t start = 0;
  while (true) {
    const size_t bar = t.find('|', start);
    cells.push_back(Trim(t.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return cells;
}

std::string Header(bool types) {
  return types ? "| type | class | reads the keys of | used for |\n|---|---|---|---|\n"
               : "| key | kind | default | meaning |\n|---|---|---|---|\n";
}

// Appends the hand-written cell as the fourth column, e.g. cells `a`, bool, empty with hand x give
// "| `a` | bool | empty | x |".
std::string RowText(const std::vector<std::string>& cells, const std::string& hand) {
  std::string s = "|";
  for (const std::string& c : cells) s += " " + c + " |";
  return s + " " + hand + " |\n";
}

// A marked table of the document: its rows' cells and where it is.
struct DocTable {
  std::string Marker;
  size_t Begin = 0, End = 0;  // the table's lines, after the marker line
  std::vector<std::vector<std::string>> Rows;
};

// Returns the text inside an HTML comment when it starts with "keys:" or "types:", e.g. "<!--
// keys: [FORMINFO] -->" gives "keys: [FORMINFO]"; anything else gives "".
std::string MarkerOf(const std::string& line) {
  const std::string t = Trim(line);
  // At least seven characters, so the opening and closing marks cannot overlap.
  if (t.rfind("<!--", 0) != 0 || t.size() < 7 || t.compare(t.size() - 3, 3, "-->") != 0) return "";
  const std::string inner = Trim(t.substr(4, t.size() - 7));
  return inner.rfind("keys:", 0) == 0 || inner.rfind("types:", 0) == 0 ? inner : "";
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<DocTable> DocTables(const std::vector<std::string>& lines) {
  std::vector<DocTable> tables;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string marker = MarkerOf(lines[i]);
    if (marker.empty()) continue;
    // Begin and End both start on the line after the marker; a marker with no '|' lines after it
    // yields an empty table at that spot.
    DocTable t{marker, i + 1, i + 1, {}};
    size_t j = i + 1;
    while (j < lines.size() && Trim(lines[j]).rfind('|', 0) == 0) {
      // The header and its separator are not rows.
      if (j >= i + 3) t.Rows.push_back(Cells(lines[j]));
      ++j;
    }
    t.End = j;
    tables.push_back(std::move(t));
    // Resumes after the table lines, since the loop's increment brings i to j.
    i = j - 1;
  }
  return tables;
}

// The first generated table with that marker, or null.
const Table* FindTable(const std::vector<Table>& tables, const std::string& marker) {
  for (const Table& t : tables)
    if (t.Marker == marker) return &t;
  return nullptr;
}

// Joins the first n cells with " | ", so comparisons ignore the hand-written column and, through
// Cells, the spacing.
std::string Describe(const std::vector<std::string>& cells, size_t n) {
  std::string s;
  for (size_t i = 0; i < n && i < cells.size(); ++i) s += (i ? " | " : "") + cells[i];
  return s;
}

}  // namespace

// Fixed-section keys first, then each type's line followed by the keys of all its groups,
// indented; a group read by several types is listed under each.
void PrintKeys(std::ostream& out) {
  for (const TvxSkinSectionInfo& s : SkinFixedSections())
    for (const TvxSkinKeyInfo& k : s.Keys)
      out << "[" << s.Name << "] " << k.Name << " " << SkinKeyKindName(k.Kind) << " " << k.Default << "\n";
  for (int pass = 0; pass < 2; ++pass) {
    for (const TvxSkinTypeInfo& type : pass == 0 ? SkinObjectTypes() : SkinControlTypes()) {
      out << (pass == 0 ? "[SKINOBJECTS] type " : "[SKINCONTROLS] type ") << type.Keyword << " " << type.ClassName
          << "\n";
      for (const TvxSkinKeyGroup& g : type.Groups)
        for (const TvxSkinKeyInfo& k : g.Keys)
          out << "  " << type.Keyword << " " << k.Name << " " << SkinKeyKindName(k.Kind) << " " << k.Default << "\n";
    }
  }
}

void PrintKeyTablesMarkdown(std::ostream& out) {
  for (const Table& t : GeneratedTables()) {
    out << "<!-- " << t.Marker << " -->\n" << Header(t.Types);
    for (const auto& row : t.Rows) out << RowText(row, "");
    out << "\n";
  }
}

std::string UpdateKeyDocument(const std::string& markdown, std::vector<std::string>& problems) {
  const std::vector<Table> generated = GeneratedTables();
  const std::vector<std::string> lines = Lines(markdown);
  const std::vector<DocTable> doc = DocTables(lines);
  std::string result;
  size_t next = 0;
  std::set<std::string> seen;
  for (const DocTable& d : doc) {
    // Copies every line before the table, the marker line included; the table's own lines are
    // skipped by moving next to End.
    for (; next < d.Begin; ++next) result += lines[next] + "\n";
    next = d.End;
    const Table* t = FindTable(generated, d.Marker);
    if (t == nullptr) {
      problems.push_back("<!-- " + d.Marker + " --> names no table; it is left as it is");
      for (size_t i = d.Begin; i < d.End; ++i) result += lines[i] + "\n";
      continue;
    }
    seen.insert(d.Marker);
    std::map<std::string, std::string> hand;
    for (const auto& row : d.Rows)
      if (row.size() > 3) hand[row[0]] = row[3];
    result += Header(t->Types);
    for (const auto& row : t->Rows) {
      // A generated row with no matching document row gets an empty hand cell; document rows whose
      // key is no longer generated are dropped.
      const std::string text = hand.count(row[0]) ? hand[row[0]] : "";
      if (text.empty()) problems.push_back(d.Marker + ": " + row[0] + " has no description");
      result += RowText(row, text);
    }
  }
  // Lines after the last table are copied unchanged; every line comes out ending in "\n".
  for (; next < lines.size(); ++next) result += lines[next] + "\n";
  for (const Table& t : generated)
    if (!seen.count(t.Marker)) problems.push_back("no table for " + t.Marker + " (add a line <!-- " + t.Marker + " -->)");
  return result;
}

std::vector<std::string> CompareKeyDocument(const std::string& markdown) {
  std::vector<std::string> problems;
  const std::vector<Table> generated = GeneratedTables();
  const std::vector<DocTable> doc = DocTables(Lines(markdown));
  std::set<std::string> seen;
  for (const DocTable& d : doc) {
    const Table* t = FindTable(generated, d.Marker);
    if (t == nullptr) {
      problems.push_back("<!-- " + d.Marker + " --> names no table");
      continue;
    }
    if (!seen.insert(d.Marker).second) problems.push_back(d.Marker + ": documented twice");
    // Number of generated cells to compare; 3 when the table has no rows.
    const size_t n = t->Rows.empty() ? 3 : t->Rows.front().size();
    // Walks the longer of the two tables, so extra or missing rows show as "(no row)" on one side.
    for (size_t i = 0; i < std::max(t->Rows.size(), d.Rows.size()); ++i) {
      const std::string want = i < t->Rows.size() ? Describe(t->Rows[i], n) : "(no row)";
      const std::string have = i < d.Rows.size() ? Describe(d.Rows[i], n) : "(no row)";
      if (want != have) {
        problems.push_back(d.Marker + ": row " + std::to_string(i + 1) + " is '" + have + "', the key tables say '" +
                           want + "'");
        // Only the first mismatching row of a table is reported.
        break;
      }
      // The hand-written description is the cell just after the n compared cells.
      if (d.Rows[i].size() <= n || d.Rows[i][n].empty())
        problems.push_back(d.Marker + ": " + d.Rows[i][0] + " has no description");
    }
  }
  for (const Table& t : generated)
    if (!seen.count(t.Marker)) problems.push_back("no table for " + t.Marker);
  return problems;
}

}  // namespace vx::skintool
