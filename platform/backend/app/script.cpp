/*
 * Parses input scripts into commands and turns each command into queued input. ParseScript splits
 * the text into lines and blank-separated words, keeps a 'type' line as written and cuts other
 * lines at '#'. It then checks each command's arguments through TLineReader, which throws
 * EScriptError with a file:line prefix on the first bad word. LoadScript reads a file whole and
 * hands it to ParseScript. InjectScriptCommand replays one parsed command through the Inject
 * functions, and shot and dump queue nothing there.
 */
#include "platform/backend/app/script.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/core/sysutils.h"
#include "platform/win/window.h"

namespace vx {

namespace {

struct TNamedKey {
  const char* name;
  UINT vk;
};

constexpr TNamedKey kKeys[] = {
    {"enter", VK_RETURN}, {"return", VK_RETURN}, {"escape", VK_ESCAPE}, {"esc", VK_ESCAPE},
    {"tab", VK_TAB},      {"space", VK_SPACE},   {"backspace", VK_BACK}, {"delete", VK_DELETE},
    {"del", VK_DELETE},   {"insert", VK_INSERT}, {"up", VK_UP},          {"down", VK_DOWN},
    {"left", VK_LEFT},    {"right", VK_RIGHT},   {"home", VK_HOME},      {"end", VK_END},
    {"pageup", VK_PRIOR}, {"pagedown", VK_NEXT},
};

// Splits on spaces and tabs only; runs of blanks give no empty words, so "  move   1 2" gives
// move, 1, 2.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

// Reads the words of one script line by index. It holds the file name by reference, so it must not
// outlive the string it was given.
class TLineReader {
 public:
  TLineReader(const std::string& file, int line, std::vector<std::string_view> words)
      : file_(file), line_(line), w_(std::move(words)) {}

  [[noreturn]] void Fail(const std::string& what) const {
    throw EScriptError(file_ + ":" + std::to_string(line_) + ": " + what);
  }
  size_t Count() const { return w_.size(); }
  // The whole word must be a decimal int: "12px" fails because from_chars stops before the end,
  // and an out-of-range word fails through its error code.
  int Int(size_t i, const char* what) const {
    if (i >= w_.size()) Fail(std::string("missing ") + what);
    int v = 0;
    const char* b = w_[i].data();
    const char* e = b + w_[i].size();
    auto r = std::from_chars(b, e, v);
    if (r.ec != std::errc() || r.ptr != e)
      Fail(std::string("'") + std::string(w_[i]) + "' is not a number (" + what + ")");
    return v;
  }
  // A missing button word means left (0); the word is compared without case.
  int Button(size_t i) const {
    if (i >= w_.size()) return 0;
    const std::string b = LowerCase(w_[i]);
    if (b == "left") return 0;
    if (b == "right") return 1;
    if (b == "middle") return 2;
    Fail("unknown button '" + std::string(w_[i]) + "' (left, right or middle)");
  }
  // n counts the arguments after the command word, so MaxArgs(2) allows three words in all.
  void MaxArgs(size_t n) const {
    if (w_.size() > n + 1) Fail("too many arguments for '" + std::string(w_[0]) + "'");
  }

 private:
  const std::string& file_;
  int line_;
  std::vector<std::string_view> w_;
};

// Any value other than 1 or 2 falls back to the left button.
TMouseButton MouseButtonOf(int b) {
  return b == 1 ? TMouseButton::Right : b == 2 ? TMouseButton::Middle : TMouseButton::Left;
}

void PressKey(UINT vk, char32_t ch = 0) {
  InjectKey(vk, true, ch);
  InjectKey(vk, false);
}

}  // namespace

UINT ScriptKeyCode(std::string_view name) {
  // A single character maps only if it is a letter or digit: "q" and "Q" both give 'Q', "7" gives
  // '7', and anything else such as "+" gives 0.
  if (name.size() == 1) {
    const char c = name[0];
    if (c >= 'a' && c <= 'z') return UINT(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return UINT(c);
    return 0;
  }
  const std::string n = LowerCase(name);
  // "f5" gives VK_F1 + 4. "f0", "f13" or "fx" fall through to the named keys and then to 0.
  if (n.size() >= 2 && n[0] == 'f') {
    int f = 0;
    auto r = std::from_chars(n.data() + 1, n.data() + n.size(), f);
    if (r.ec == std::errc() && r.ptr == n.data() + n.size() && f >= 1 && f <= 12) return UINT(VK_F1 + f - 1);
  }
  for (const TNamedKey& k : kKeys)
    if (n == k.name) return k.vk;
  return 0;
}

std::vector<TScriptCommand> ParseScript(std::string_view text, const std::string& file) {
  std::vector<TScriptCommand> out;
  int lineNo = 0;
  size_t pos = 0;
  // The <= lets a last line without a newline be read, and the end == text.size() checks leave the
  // loop after it. An empty text is one empty line and yields no commands.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The typed text keeps its '#' characters; elsewhere '#' starts a comment.
    std::vector<std::string_view> words = Words(line);
    // Here '#' is a comment only at the start of the first word; later '#' characters are cut
    // below, but not on 'type' lines.
    if (words.empty() || words[0][0] == '#') {
      if (end == text.size()) break;
      continue;
    }
    const std::string op = LowerCase(words[0]);
    TScriptCommand c;
    c.Line = lineNo;
    if (op == "type") {
      // The rest of the line after one blank, exactly as written.
      const size_t at = size_t(words[0].data() - line.data()) + words[0].size();
      c.Op = TScriptOp::Type;
      c.Text = std::string(at < line.size() ? line.substr(at + 1) : std::string_view());
      if (c.Text.empty()) TLineReader(file, lineNo, words).Fail("'type' needs a text");
      out.push_back(std::move(c));
      if (end == text.size()) break;
      continue;
    }
    const size_t hash = line.find('#');
    // The words are split again from the text before '#', so "move 10 20 # corner" keeps three
    // words; op was taken before the cut.
    if (hash != std::string_view::npos) words = Words(line.substr(0, hash));
    TLineReader r(file, lineNo, words);
    if (op == "move") {
      c.Op = TScriptOp::Move;
      r.MaxArgs(2);
      c.P1 = {r.Int(1, "X"), r.Int(2, "Y")};
    } else if (op == "down" || op == "up") {
      c.Op = op == "down" ? TScriptOp::Down : TScriptOp::Up;
      r.MaxArgs(1);
      c.Button = r.Button(1);
    } else if (op == "click") {
      c.Op = TScriptOp::Click;
      r.MaxArgs(3);
      c.P1 = {r.Int(1, "X"), r.Int(2, "Y")};
      c.Button = r.Button(3);
    } else if (op == "dblclick") {
      c.Op = TScriptOp::DblClick;
      r.MaxArgs(2);
      c.P1 = {r.Int(1, "X"), r.Int(2, "Y")};
    } else if (op == "drag") {
      c.Op = TScriptOp::Drag;
      r.MaxArgs(5);
      c.P1 = {r.Int(1, "X1"), r.Int(2, "Y1")};
      c.P2 = {r.Int(3, "X2"), r.Int(4, "Y2")};
      // Steps keeps its default of 4 when the sixth word is absent; the range check applies either
      // way.
      if (r.Count() > 5) c.Steps = r.Int(5, "STEPS");
      if (c.Steps < 1 || c.Steps > 10000) r.Fail("STEPS must be 1 to 10000");
    } else if (op == "wheel") {
      c.Op = TScriptOp::Wheel;
      r.MaxArgs(1);
      c.Amount = r.Int(1, "DELTA");
    } else if (op == "wait") {
      c.Op = TScriptOp::Wait;
      r.MaxArgs(1);
      c.Amount = r.Int(1, "MS");
      if (c.Amount < 0) r.Fail("MS must not be negative");
    } else if (op == "key") {
      c.Op = TScriptOp::Key;
      r.MaxArgs(1);
      if (r.Count() < 2) r.Fail("'key' needs a key, e.g. Enter or Alt+F4");
      // Strips "Mod+" prefixes one at a time: "ctrl+shift+a" sets Ctrl and Shift and leaves "a"
      // ('A'). A '+' as the last character stops the loop, so "Ctrl+" stays whole and fails as an
      // unknown key. A repeated modifier only sets its flag again.
      std::string_view combo = words[1];
      for (;;) {
        const size_t plus = combo.find('+');
        if (plus == std::string_view::npos || plus + 1 == combo.size()) break;
        const std::string mod = LowerCase(combo.substr(0, plus));
        if (mod == "alt") c.Alt = true;
        else if (mod == "ctrl" || mod == "control") c.Ctrl = true;
        else if (mod == "shift") c.Shift = true;
        else r.Fail("unknown modifier '" + std::string(combo.substr(0, plus)) + "' (Alt, Ctrl or Shift)");
        combo.remove_prefix(plus + 1);
      }
      c.Vk = ScriptKeyCode(combo);
      if (!c.Vk) r.Fail("unknown key '" + std::string(combo) + "'");
    } else if (op == "shot" || op == "dump") {
      c.Op = op == "shot" ? TScriptOp::Shot : TScriptOp::Dump;
      r.MaxArgs(1);
      if (r.Count() < 2) r.Fail("'" + op + "' needs a file name");
      // The file name is kept exactly as written; the runner writes it.
      c.Text = std::string(words[1]);
    } else {
      r.Fail("unknown command '" + std::string(words[0]) + "'");
    }
    out.push_back(std::move(c));
    if (end == text.size()) break;
  }
  return out;
}

std::vector<TScriptCommand> LoadScript(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw EScriptError(fileName + ": cannot open the script");
  std::ostringstream ss;
  ss << in.rdbuf();
  return ParseScript(ss.str(), fileName);
}

void InjectScriptCommand(const TScriptCommand& c) {
  // Button is converted for every command but used only by Down, Up and Click; DblClick and Drag
  // always use the left button.
  const TMouseButton b = MouseButtonOf(c.Button);
  switch (c.Op) {
    case TScriptOp::Move: InjectMouseMove(c.P1); break;
    case TScriptOp::Down: InjectMouseButton(b, true); break;
    case TScriptOp::Up: InjectMouseButton(b, false); break;
    case TScriptOp::Click:
      InjectMouseMove(c.P1);
      InjectMouseButton(b, true);
      InjectMouseButton(b, false);
      break;
    case TScriptOp::DblClick:
      InjectMouseMove(c.P1);
      for (int i = 0; i < 2; ++i) {
        InjectMouseButton(TMouseButton::Left, true);
        InjectMouseButton(TMouseButton::Left, false);
      }
      break;
    case TScriptOp::Drag:
      InjectMouseMove(c.P1);
      InjectMouseButton(TMouseButton::Left, true);
      for (int i = 1; i <= c.Steps; ++i)
        InjectMouseMove({c.P1.X + (c.P2.X - c.P1.X) * i / c.Steps, c.P1.Y + (c.P2.Y - c.P1.Y) * i / c.Steps});
      InjectMouseButton(TMouseButton::Left, false);
      break;
    case TScriptOp::Wheel: InjectMouseWheel(c.Amount); break;
    case TScriptOp::Key:
      // Modifiers go down in Ctrl, Alt, Shift order and come up in reverse, so the key is pressed
      // while all of them are held.
      if (c.Ctrl) InjectKey(VK_CONTROL, true);
      if (c.Alt) InjectKey(VK_MENU, true);
      if (c.Shift) InjectKey(VK_SHIFT, true);
      // No character is passed, so the key press carries character 0.
      PressKey(c.Vk);
      if (c.Shift) InjectKey(VK_SHIFT, false);
      if (c.Alt) InjectKey(VK_MENU, false);
      if (c.Ctrl) InjectKey(VK_CONTROL, false);
      break;
    case TScriptOp::Type: InjectText(c.Text); break;
    case TScriptOp::Wait: InjectWait(uint32_t(c.Amount)); break;
    case TScriptOp::Shot:
    case TScriptOp::Dump: break;
  }
}

}  // namespace vx
