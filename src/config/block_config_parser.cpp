#include "config/block_config_parser.h"

#include "config/string_helpers.h"

namespace parv::config {

namespace {

// True when `line` begins with `prefix`, the line's letters compared in lower case
// (`prefix` is already lower-cased).
bool StartsWithLowered(std::string_view line, std::string_view prefix) {
  return line.size() >= prefix.size() && ToLowerAscii(line.substr(0, prefix.size())) == prefix;
}

// Every occurrence of `from`, left to right and not overlapping, replaced by `to`.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  size_t start = 0;
  for (size_t found = text.find(from); found != std::string_view::npos; found = text.find(from, start)) {
    result.append(text.substr(start, found - start)).append(to);
    start = found + from.size();
  }
  result.append(text.substr(start));
  return result;
}

}  // namespace

ConfigValueParser::ConfigValueParser(std::string key)
    : key_(std::move(key)), lowerKey_(ToLowerAscii(key_)), blockEnd_(key_ + "=END BLOCK") {}

bool ConfigValueParser::Feed(std::string_view bytes) {
  for (const char c : bytes) {
    if (state_ == State::kDone) break;
    if (afterCr_) {
      afterCr_ = false;
      if (c == '\n') continue;  // the LF of a CR LF pair
    }
    if (c == '\r') {
      afterCr_ = true;
      EndLine();
    } else {
      line_.push_back(c);
    }
  }
  return state_ == State::kDone;
}

std::string ConfigValueParser::Finish() {
  // The CR of a CR LF pair already ended its line; only unterminated text is a line here.
  if (state_ != State::kDone && !line_.empty()) EndLine();
  if (state_ != State::kDone) value_.clear();  // no definition, or a block left open
  state_ = State::kDone;
  return value_;
}

void ConfigValueParser::EndLine() {
  std::string line;
  line.swap(line_);
  if (state_ == State::kSearching) {
    SearchLine(line);
  } else if (state_ == State::kInBlock) {
    if (line == blockEnd_) {
      state_ = State::kDone;
      return;
    }
    if (blockHasLines_) value_.push_back('|');
    value_.append(line);
    blockHasLines_ = true;
  }
}

void ConfigValueParser::SearchLine(const std::string& line) {
  if (StartsWithLowered(line, lowerKey_ + "=")) {
    TakeValue(line);
  } else if (StartsWithLowered(line, "\"" + lowerKey_ + "\"")) {
    state_ = State::kDone;
    const size_t open = line.find('"', lowerKey_.size() + 2);
    if (open == std::string::npos) return;
    const size_t close = line.find('"', open + 1);
    if (close == std::string::npos) return;
    value_ = line.substr(open + 1, close - open - 1);
  } else if (StartsWithLowered(line, lowerKey_ + " = ")) {
    TakeValue(ReplaceAll(line, " = ", "="));
  } else if (StartsWithLowered(line, lowerKey_ + " =")) {
    TakeValue(ReplaceAll(line, " =", "="));
  }
}

void ConfigValueParser::TakeValue(const std::string& line) {
  state_ = State::kDone;
  const size_t skip = key_.size() + 1;
  if (line.size() <= skip) return;
  std::string rest = line.substr(skip);
  if (rest == "START BLOCK") {
    state_ = State::kInBlock;
    return;
  }
  value_ = std::move(rest);
}

}  // namespace parv::config
