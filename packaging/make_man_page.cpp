// Writes hueville(6) from its template, with the OPTIONS section made from the same option table
// as --help, so the manual lists every option the program takes.
//
//   make-man-page TEMPLATE OUTPUT      (the line MARKER in TEMPLATE becomes the options)
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/command_line.h"

namespace {

// roff: a backslash is written doubled, a minus as \-, and a line may not start with a control
// character.
std::string Roff(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

std::string Options() {
  std::string out;
  const app::CommandLine commandLine;
  for (const app::CommandLine::Option& option : commandLine.options()) {
    out += ".TP\n\\fB" + Roff(option.name) + "\\fR";
    for (const std::string& argument : option.arguments) out += " \\fI" + Roff(argument) + "\\fR";
    std::string help = option.help;
    if (!help.empty()) help[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(help[0])));
    out += "\n" + Roff(help) + ".\n";
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make-man-page TEMPLATE OUTPUT\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  std::stringstream text;
  text << in.rdbuf();
  std::string page = text.str();
  const std::string marker = ".\\\" The options: made from the option table of --help by make-man-page.\n";
  const auto at = page.find(marker);
  if (!in || at == std::string::npos) {
    std::fprintf(stderr, "make-man-page: %s has no line for the options\n", argv[1]);
    return 1;
  }
  page.replace(at, marker.size(), Options());
  std::ofstream out(argv[2], std::ios::binary);
  out << page;
  return out.good() ? 0 : 1;
}
