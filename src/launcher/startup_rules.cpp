/*
 * Parses a launcher's start-up text without touching the system. CommandLineArguments strips the
 * program's own name, and ClassifyCommandLine sorts what is left into a start kind. For a direct
 * start it passes the name through IsPlainGameName. SoloGameName maps a vendor letter to a game
 * name.
 */
#include "launcher/startup_rules.h"

#include "launcher/game_catalogue.h"

namespace parv::launcher {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

std::string_view CommandLineArguments(std::string_view commandLine) {
  size_t end = 0;
  if (!commandLine.empty() && commandLine[0] == '"') {
    // A quoted program name runs to the closing quote (or the end when it is missing).
    const size_t close = commandLine.find('"', 1);
    // The closing quote is kept with the program name, so the scan for blanks starts after it.
    end = close == std::string_view::npos ? commandLine.size() : close + 1;
  } else {
    while (end < commandLine.size() && !IsBlank(commandLine[end])) ++end;
  }
  while (end < commandLine.size() && IsBlank(commandLine[end])) ++end;
  // "\"C:\\a b\\x.exe\"  /Hearts" gives "/Hearts".
  return commandLine.substr(end);
}

StartRequest ClassifyCommandLine(std::string_view arguments) {
  // Checked before the slash rule, so "/testing" is a test run and never a game named "testing".
  if (arguments.substr(0, 5) == "/test") return {StartKind::kTestRun, {}};
  if (arguments.empty() || arguments[0] != '/') return {};
  std::string name(arguments.substr(1));
  const StartKind kind = IsPlainGameName(name) ? StartKind::kDirectStart : StartKind::kRefusedStart;
  return {kind, std::move(name)};
}

bool IsPlainGameName(std::string_view gameName) {
  // Any "..", even inside a name such as "a..b", is refused.
  if (gameName.find("..") != std::string_view::npos) return false;
  for (const char c : gameName) {
    // Refuses bytes below 0x20 and DEL; bytes from 0x80 up pass.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) return false;
  }
  return true;
}

std::string SoloGameName(std::string_view soloLetter) {
  const std::string name = GameNameFromLetter(soloLetter);
  return name == "Crib" ? "Cribbage" : name;
}

}  // namespace parv::launcher
