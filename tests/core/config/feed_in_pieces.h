#pragma once
// Feeds a parser of the block configuration format as the file reader does: `text` in pieces
// of `piece` bytes (0: all at once), stopping once the parser has decided.
#include <cstddef>
#include <string_view>

template <typename Parser>
void FeedInPieces(Parser& parser, std::string_view text, std::size_t piece) {
  const std::size_t step = piece == 0 ? text.size() + 1 : piece;
  for (std::size_t at = 0; at < text.size(); at += step)
    if (parser.Feed(text.substr(at, step))) break;
}
