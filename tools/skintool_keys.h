// skintool keys: the key reference of the skin format, taken from the
// definition classes' own key tables (skin/vxSkinKeyInfo.h), as plain text,
// as the Markdown tables of docs/skin-format.md, or merged into that file.
//
// In the document each generated table follows a marker line:
//   <!-- keys: [FORMINFO] -->                a section with a fixed name
//   <!-- keys: TvxDataSkinButtonControl -->  the keys one definition class adds
//   <!-- types: SKINCONTROLS -->             the type keywords of a list section
// Key tables have the columns key | kind | default | meaning, type tables
// type | class | reads the keys of | used for; the last column of each is
// written by hand and kept when the tables are regenerated.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vx::skintool {

// One line per key: "[SECTION] key kind default" and "<class> key kind default".
void PrintKeys(std::ostream& out);
// Every table, each after its marker, with empty hand-written columns.
void PrintKeyTablesMarkdown(std::ostream& out);

// The document with every marked table regenerated (hand-written cells kept
// by key or type). `problems` gets one line per table the document lacks, per
// marker that names no table and per row whose hand-written cell is empty.
std::string UpdateKeyDocument(const std::string& markdown, std::vector<std::string>& problems);

// What is out of date in the document: tables missing or unknown, and rows
// whose key, kind or default differ from the key tables (empty when none).
std::vector<std::string> CompareKeyDocument(const std::string& markdown);

}  // namespace vx::skintool
