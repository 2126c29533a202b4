#pragma once
#include <string>
#include <string_view>

// What the command line and the vendor file ask of a launcher at start.
namespace parv::launcher {

// The argument text of a full command line: everything after the program's own name
// (quoted or not) and the blanks that follow it.
std::string_view CommandLineArguments(std::string_view commandLine);

enum class StartKind {
  kNormal,        // show the launcher
  kTestRun,       // "/test..." : remove the test marker and end
  kDirectStart,   // "/" + game name: start that game and end
  kRefusedStart,  // "/" + a name that is no plain game name: end without starting anything
};

struct StartRequest {
  StartKind kind = StartKind::kNormal;
  std::string gameName;  // for a direct start: the text after "/", unchanged
};

// Grammar: "/test" followed by anything is a test run (case-sensitive, only the first
// five characters count); any other text starting with "/" is a direct start of the
// game named by the rest; everything else is a normal start.
StartRequest ClassifyCommandLine(std::string_view arguments);

// A game name from outside becomes part of a file name beside the launcher, of an
// install folder's file name and of an installer's name: it must not reach another
// folder or drive, nor act as a wildcard. True when it holds none of \ / : * ? " < > |,
// no control character and no "..".
bool IsPlainGameName(std::string_view gameName);

// The game a solo launcher starts for its vendor letter (see IsSoloLetter): C gives
// "Cribbage", not the short "Crib"; an unknown letter gives "".
std::string SoloGameName(std::string_view soloLetter);

}  // namespace parv::launcher
