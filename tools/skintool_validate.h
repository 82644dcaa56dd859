// skintool validate and render.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vx::skintool {

// error: the loader refuses the skin, or a part of it cannot be drawn as
// written (a picture, rectangle or section it names does not exist).
// warning: the skin loads and draws, but probably not as meant (an unknown
// key, a keyword the reader maps to its fallback, a reversed rectangle).
// note: information (an optional section left out).
enum class TSeverity { Error, Warning, Note };

// One finding: the line of the INI text it is about (0 when it is about no
// one line), the section and key, and what is wrong.
struct TDiagnostic {
  TSeverity Severity = TSeverity::Error;
  int Line = 0;
  std::string Section, Key, Message;
};

struct TValidation {
  std::vector<TDiagnostic> Diagnostics;  // lines without a number first, then by line
  int Errors = 0, Warnings = 0, Notes = 0;
};

// Checks the skin folder (path ends in ".ini") or package at path and
// reports every problem found. Faults of the skin, unreadable picture files
// included, are diagnostics; only a package or INI file that cannot be read
// at all throws.
TValidation CheckSkin(const std::string& path);

// "FILE:LINE: severity: [SECTION] key: message" lines (lines of a package are
// lines of the INI text inside it), then a summary line "FILE: ...".
void PrintDiagnostics(std::ostream& out, const std::string& path, const TValidation& validation);

// CheckSkin and PrintDiagnostics. Returns 1 when there is an error (with
// strict, also when there is a warning), else 0.
int Validate(const std::string& path, bool strict, std::ostream& out);

// The known name nearest to name (letter case ignored), or "" when none is
// close enough to be a likely typo.
std::string NearestName(const std::string& name, const std::vector<std::string>& known);

// Draws a contact sheet of the skin (the frame as the form component draws
// it, popup, hint and every object and control section in each of its
// states, labelled) and writes it as a PNG to pngPath.
int Render(const std::string& path, const std::string& pngPath, std::ostream& out);

}  // namespace vx::skintool
