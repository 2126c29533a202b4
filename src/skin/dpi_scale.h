#pragma once
#include <string>
#include <vector>

// High-DPI arithmetic of the skinned windows. Every size and place is designed at 96 pixels
// per inch; a window at another DPI shows that figure scaled by one factor, dpi / 96. The
// artwork comes in sets drawn for 100 %, 150 % and 200 %; a window takes the set drawn for its
// DPI, else the nearest larger one scaled down (or, with none larger, the nearest smaller one
// scaled up).
namespace parv::skin {

inline constexpr int kDesignDpi = 96;

// The one scale factor of a window: design pixels (at 96 DPI) to the window's pixels.
class DpiScale {
 public:
  constexpr DpiScale() = default;
  // A DPI below 1 (unknown) counts as the design DPI.
  explicit constexpr DpiScale(int dpi) : dpi_(dpi > 0 ? dpi : kDesignDpi) {}
  constexpr int Dpi() const { return dpi_; }
  // A design length in the window's pixels: value x dpi / 96, to the nearest integer with
  // halves away from zero (as MulDiv). The identity at 96 DPI.
  int operator()(int designPixels) const;

 private:
  int dpi_ = kDesignDpi;
};

// value x toDpi / fromDpi rounded as DpiScale does; 0 when fromDpi is not positive.
int ScaleBetween(int value, int fromDpi, int toDpi);

// An artwork set: the percentage it is drawn for and the DPI that percentage means.
struct ArtworkSet {
  int percent;
  int dpi;
};
inline constexpr ArtworkSet kArtworkSets[] = {{100, 96}, {150, 144}, {200, 192}};

// The sets to try for a window at `dpi`, best first. At 96 DPI or below only the 100 % set
// (the pictures as named); above it the sets drawn for at least that DPI from the nearest up,
// then the smaller ones from the nearest down, the 100 % set last.
std::vector<ArtworkSet> ArtworkCandidates(int dpi);

// The data file name of a picture in a set: the 100 % set is the name itself; a larger set
// sits in a folder named by its percentage beside the picture ("\Images\bun_H.gif" at 200 % is
// "\Images\200\bun_H.gif").
std::string ArtworkName(const std::string& name, int percent);

// Caption font: the painter's size in points for the screen's logical resolution, turned back
// into points at the 96-DPI design (so that realised at the window's DPI it scales with it).
float DesignPoints(float screenPoints, int logPixelsY);

}  // namespace parv::skin
