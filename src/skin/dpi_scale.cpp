/*
 * Integer DPI scaling, the order in which artwork sets are tried, and the file path of a picture
 * in a larger set.
 */
#include "skin/dpi_scale.h"

#include <cstdint>
#include <iterator>
#include <string>

namespace parv::skin {

int ScaleBetween(int value, int fromDpi, int toDpi) {
  if (fromDpi <= 0) return 0;
  const std::int64_t product = static_cast<std::int64_t>(value) * toDpi;
  const std::int64_t half = fromDpi / 2;
  // A negative product is rounded on its magnitude so halves go away from zero: 5 scaled from 96
  // to 144 DPI gives (720 + 48) / 96 = 8, and -5 gives -8.
  const std::int64_t rounded = product >= 0 ? (product + half) / fromDpi : -((-product + half) / fromDpi);
  return static_cast<int>(rounded);
}

int DpiScale::operator()(int designPixels) const {
  return ScaleBetween(designPixels, kDesignDpi, dpi_);
}

std::vector<ArtworkSet> ArtworkCandidates(int dpi) {
  const ArtworkSet& base = kArtworkSets[0];
  // At 120 DPI the order is 150 %, 200 %, 100 %; at 240 DPI it is 200 %, 150 %, 100 %.
  if (dpi <= base.dpi) return {base};
  std::vector<ArtworkSet> order;
  for (const ArtworkSet& set : kArtworkSets) {
    if (set.dpi >= dpi) order.push_back(set);
  }
  for (auto it = std::rbegin(kArtworkSets); it != std::rend(kArtworkSets); ++it) {
    if (it->dpi < dpi && it->percent != base.percent) order.push_back(*it);
  }
  order.push_back(base);
  return order;
}

std::string ArtworkName(const std::string& name, int percent) {
  if (percent == kArtworkSets[0].percent) return name;
  // Both slash kinds count as separators, but the percentage folder is always joined with a
  // backslash.
  const size_t slash = name.find_last_of("\\/");
  const size_t cut = slash == std::string::npos ? 0 : slash + 1;
  return name.substr(0, cut) + std::to_string(percent) + "\\" + name.substr(cut);
}

float DesignPoints(float screenPoints, int logPixelsY) {
  if (logPixelsY < 1) return screenPoints;
  return screenPoints * static_cast<float>(logPixelsY) / static_cast<float>(kDesignDpi);
}

}  // namespace parv::skin
