#include "runtime/receive_drain.h"

namespace parv::runtime {

void DrainThenClose(const ReadOnce& read, std::string& buffer, const OnArrival& onArrival,
                    const std::function<void()>& onClose) {
  for (;;) {
    const std::size_t before = buffer.size();
    const ReadOutcome outcome = read(buffer);
    const std::size_t added = buffer.size() - before;
    if (added > 0 && !onArrival(added)) return;
    // Only a read that brought bytes can be followed by more; anything else is the end.
    if (outcome != ReadOutcome::Data || added == 0) break;
  }
  onClose();
}

}  // namespace parv::runtime
