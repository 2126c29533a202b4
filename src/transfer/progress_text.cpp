/*
 * Turns counter/total into a whole-number percentage caption, rounded to the nearest; a total of
 * zero or below gives "0%".
 */
#include "transfer/progress_text.h"

#include <cmath>

namespace parv::transfer {

std::string PercentCaption(std::int64_t counter, std::int64_t total) {
  if (total <= 0) return "0%";
  const float share = static_cast<float>(counter) / static_cast<float>(total);
  return std::to_string(std::llround(static_cast<double>(share) * 100.0)) + "%";
}

}  // namespace parv::transfer
