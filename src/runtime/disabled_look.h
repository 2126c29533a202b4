#pragma once
#include <cstdint>
#include <span>

// The look of a disabled image button: its picture turned grey and its contrast halved
// towards a light grey, so it reads as "not now" beside an enabled button of the same skin.
namespace parv::runtime {

// Pixels as 32-bit 0xAARRGGBB words (a top-down DIB section); alpha is kept.
void ApplyDisabledLook(std::span<std::uint32_t> pixels);

}  // namespace parv::runtime
