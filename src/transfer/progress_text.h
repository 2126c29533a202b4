#pragma once
#include <cstdint>
#include <string>

namespace parv::transfer {

// lblProgress's caption: the share counter/total as a whole percentage ("##0%").
std::string PercentCaption(std::int64_t counter, std::int64_t total);

}  // namespace parv::transfer
