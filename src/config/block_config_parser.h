#pragma once
#include <string>
#include <string_view>

// Parser of the block configuration format (the vendor file), fed with the file's bytes
// in any split. Portable: the shell only reads the file and feeds it here.
//
// Grammar (8-bit text in the ANSI code page):
//   file  = { line end } [ line ]
//   end   = CR LF | CR                 (a lone LF is an ordinary character of the line)
//   A line defines key K when it begins, in its first column, with (tried in this order;
//   K compared without regard to ASCII case, the rest exactly):
//     1. K "="        value: the rest of the line
//     2. '"' K '"'    value: the text between the next two '"' on the line (else empty)
//     3. K " = "      every " = " of the line becomes "=", then as form 1
//     4. K " ="       every " =" of the line becomes "=", then as form 1
//   A form 1/3/4 value that is exactly "START BLOCK" opens a block: the following lines up
//   to the line that is exactly K "=END BLOCK" (K as the caller spelled it, case
//   significant) are the value, joined with "|".
//   Values are never trimmed. Any other line is passed over.
// The first line that defines K decides; later lines are not read.
//
// Recovery: there is no invalid input. Bytes of any value (NUL included) are line
// characters; an undefined key, a missing closing quote or a line of just K "=" give the
// empty string. A block whose end line never comes (a cut or damaged file) also gives the
// empty string: a partial block would pass for a complete value.
// Memory: the current line and the block read so far, both bounded by the input's size.
namespace parv::config {

class ConfigValueParser {
 public:
  explicit ConfigValueParser(std::string key);

  // Feeds the next bytes of the file. Returns true once the value is decided and no
  // further bytes are needed.
  bool Feed(std::string_view bytes);

  // Ends the input (the last line may lack its line end) and returns the value.
  std::string Finish();

 private:
  enum class State { kSearching, kInBlock, kDone };

  void EndLine();
  void SearchLine(const std::string& line);
  void TakeValue(const std::string& line);

  std::string key_;
  std::string lowerKey_;
  std::string blockEnd_;
  State state_ = State::kSearching;
  std::string line_;
  bool afterCr_ = false;
  bool blockHasLines_ = false;
  std::string value_;
};

}  // namespace parv::config
