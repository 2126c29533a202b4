#pragma once
#include <cstddef>
#include <functional>
#include <string>

// The close of an asynchronous socket: on some systems the close notice comes while
// received bytes are still waiting. They are read and delivered first, each piece as
// its own arrival, and only then is the close reported. Portable, so it is tested
// natively with a scripted reader.
namespace parv::runtime {

enum class ReadOutcome { Data, WouldBlock, PeerClosed, Failed };

// Appends what one receive call got to `into` and says what happened.
using ReadOnce = std::function<ReadOutcome(std::string& into)>;
// One arrival of `count` new bytes; returns false when the socket was closed meanwhile.
using OnArrival = std::function<bool(std::size_t count)>;

// Reads until the peer's close (or nothing more, or a failure), delivering every piece
// through `onArrival` into `buffer`, then calls `onClose` unless an arrival stopped it.
void DrainThenClose(const ReadOnce& read, std::string& buffer, const OnArrival& onArrival,
                    const std::function<void()>& onClose);

}  // namespace parv::runtime
