/*
 * Turns the manifest text into levels, each holding backdrop shapes, pictures and parts.
 * ParseManifest cuts the text into lines, splits off notes and comments, and hands the remaining
 * words to ParseLine, which picks a branch by the first word and leans on the small parsers for
 * numbers, colours, emoji and places. The only state carried from line to line is the output
 * itself: everything after a "level" line goes into the last level added. The first bad line stops
 * the parse.
 */
#include "manifest.h"

#include <charconv>
#include <sstream>

namespace bake {
namespace {

// The token must be used up to its last character: "12" passes, while "12px" stops after two
// characters and is refused, as is an empty string.
bool ParseFloat(const std::string& s, float& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

bool ParseInt(const std::string& s, int& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

bool ParseColor(const std::string& s, Rgb& out) {
  // Six digits exactly, so that "#ff8000" reads as 0xff8000 and splits by shifts into 255, 128 and
  // 0.
  if (s.size() != 7 || s[0] != '#') return false;
  unsigned value = 0;
  auto [end, ec] = std::from_chars(s.data() + 1, s.data() + 7, value, 16);
  if (ec != std::errc() || end != s.data() + 7) return false;
  out = {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
         static_cast<std::uint8_t>(value)};
  return true;
}

// HEX[!][@x,y,size]: a code point, '!' to mirror it, and where it stands.
bool ParseEmoji(const std::string& token, EmojiPlacement& out) {
  std::string code = token, where;
  // The placement is cut off first, because '!' is recognised only as the last character of the
  // code: "1F600!@0.3,0.7,0.5" becomes "1F600!" and "0.3,0.7,0.5".
  if (auto at = token.find('@'); at != std::string::npos) {
    code = token.substr(0, at);
    where = token.substr(at + 1);
  }
  if (!code.empty() && code.back() == '!') {
    out.mirror = true;
    code.pop_back();
  }
  auto [end, ec] = std::from_chars(code.data(), code.data() + code.size(), out.codePoint, 16);
  if (ec != std::errc() || end != code.data() + code.size() || out.codePoint == 0) return false;
  // Without a placement the defaults of EmojiPlacement stay: centred and full size.
  if (where.empty()) return true;
  std::vector<std::string> parts;
  std::stringstream ss(where);
  for (std::string p; std::getline(ss, p, ',');) parts.push_back(p);
  return parts.size() == 3 && ParseFloat(parts[0], out.x) && ParseFloat(parts[1], out.y) &&
         ParseFloat(parts[2], out.size) && out.size > 0;
}

// X Y SIZE ORDER [mirror] starting at tokens[i].
bool ParsePlace(const std::vector<std::string>& tokens, std::size_t i, ScenePlace& out, std::size_t& next) {
  if (tokens.size() < i + 4) return false;
  if (!ParseFloat(tokens[i], out.x) || !ParseFloat(tokens[i + 1], out.y) ||
      !ParseFloat(tokens[i + 2], out.size) || !ParseInt(tokens[i + 3], out.order) || out.size <= 0)
    return false;
  // Tells the caller where its own tokens go on, since the optional word makes the length vary:
  // from i = 4 it is 8, or 9 with "mirror".
  next = i + 4;
  if (next < tokens.size() && tokens[next] == "mirror") {
    out.mirror = true;
    ++next;
  }
  return true;
}

// Needs at least one token, which ParseManifest ensures by skipping empty lines. Failures use the
// comma operator: `why` is assigned, then false is returned. An item joins the level only after
// its checks pass.
bool ParseLine(const std::vector<std::string>& t, const std::string& note, int lineNo, Manifest& m,
               std::string& why) {
  const std::string& kind = t[0];
  if (kind == "level") {
    if (t.size() != 2) return why = "level needs a name", false;
    m.levels.push_back({t[1], {}, {}, {}});
    return true;
  }
  if (m.levels.empty()) return why = "'level' must come first", false;
  LevelSpec& level = m.levels.back();
  if (kind == "rect" || kind == "ellipse" || kind == "poly" || kind == "vgrad") {
    Shape shape;
    shape.kind = kind;
    std::size_t colours = kind == "vgrad" ? 2 : 1;
    if (t.size() < 2 + colours) return why = "shape without colour", false;
    // Numbers lie between the kind and the trailing colours. "rect 0 0 4 3 #ff8000" has six tokens
    // and one colour, so i runs from 1 to 4.
    for (std::size_t i = 1; i + colours < t.size(); ++i) {
      float v = 0;
      if (!ParseFloat(t[i], v)) return why = "bad number '" + t[i] + "'", false;
      shape.values.push_back(v);
    }
    if (!ParseColor(t[t.size() - colours], shape.color)) return why = "bad colour", false;
    if (colours == 2 && !ParseColor(t.back(), shape.color2)) return why = "bad colour", false;
    std::size_t n = shape.values.size();
    // A polygon needs at least three points, hence six values, and an even count so that each x
    // has its y.
    bool shapeOk = (kind == "poly") ? (n >= 6 && n % 2 == 0) : n == 4;
    if (!shapeOk) return why = "wrong number of values for " + kind, false;
    level.backdrop.push_back(std::move(shape));
    return true;
  }
  if (kind == "pic") {
    PictureSpec pic;
    pic.line = lineNo;
    std::size_t next = 0;
    // Nine tokens is the least: the kind, three integers, four for the place and the ':'.
    // ParsePlace then moves `next` past "mirror" if present.
    if (t.size() < 9 || !ParseInt(t[1], pic.number) || !ParseInt(t[2], pic.grid) ||
        !ParseInt(t[3], pic.colours) || !ParsePlace(t, 4, pic.place, next))
      return why = "pic N GRID COLOURS X Y SIZE ORDER [mirror] [vVERSION] : EMOJI...", false;
    if (next < t.size() && t[next].size() > 1 && t[next][0] == 'v') {
      if (!ParseInt(t[next].substr(1), pic.version) || pic.version < 1) return why = "bad version", false;
      ++next;
    }
    // The colon must stand as a token of its own, with spaces around it.
    if (next >= t.size() || t[next] != ":") return why = "missing ':' before the emoji", false;
    pic.name = note;
    for (std::size_t i = next + 1; i < t.size(); ++i) {
      EmojiPlacement e;
      if (!ParseEmoji(t[i], e)) return why = "bad emoji '" + t[i] + "'", false;
      pic.emoji.push_back(e);
    }
    if (pic.emoji.empty()) return why = "picture without emoji", false;
    if (pic.grid < 8 || pic.grid > 256 || pic.colours < 1 || pic.colours > 64)
      return why = "grid or colours out of range", false;
    level.pictures.push_back(std::move(pic));
    return true;
  }
  if (kind == "part") {
    PartSpec part;
    part.line = lineNo;
    std::size_t next = 0;
    // Unlike a picture, a part ends with its place, so a leftover token after the optional
    // "mirror" is an error.
    if (t.size() < 7 || !ParseInt(t[2], part.element) || !ParsePlace(t, 3, part.place, next) ||
        next != t.size())
      return why = "part NAME ELEMENT X Y SIZE ORDER [mirror]", false;
    part.name = t[1];
    level.parts.push_back(std::move(part));
    return true;
  }
  return why = "unknown line kind '" + kind + "'", false;
}

}  // namespace

// Levels are appended to `out`, and those read before a failing line stay in it.
bool ParseManifest(const std::string& text, Manifest& out, std::string& error) {
  std::stringstream lines(text);
  int lineNo = 0;
  for (std::string line; std::getline(lines, line);) {
    // Counted before blank and comment lines are skipped, so the number in an error matches the
    // text.
    ++lineNo;
    // A line starting with '#' is a comment, and so is the rest of a line after "//".
    std::vector<std::string> tokens;
    std::string note;
    if (auto comment = line.find("//"); comment != std::string::npos) {
      note = line.substr(comment + 2);
      const auto first = note.find_first_not_of(" \t");
      // A blank note is handled apart because substr would throw when given npos as its start.
      note = first == std::string::npos ? std::string()
                                        : note.substr(first, note.find_last_not_of(" \t") - first + 1);
      line.erase(comment);
    }
    std::stringstream ss(line);
    for (std::string tok; ss >> tok;) tokens.push_back(tok);
    // Only the first token is tested, so an indented '#' also starts a comment while colours later
    // in a line are left alone.
    if (tokens.empty() || tokens[0][0] == '#') continue;
    std::string why;
    if (!ParseLine(tokens, note, lineNo, out, why)) {
      error = "line " + std::to_string(lineNo) + ": " + why;
      return false;
    }
  }
  return true;
}

}  // namespace bake
