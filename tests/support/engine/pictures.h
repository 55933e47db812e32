#pragma once

namespace Engine {

class Bitmap;

/// The pixels that differ by more than `tolerance` in a channel where the other picture shows no edge within
/// `reach` of them: an edge that moves by less than the reach, or a colour rounded otherwise, is no
/// difference.
int CountDifferencesAwayFromEdges(const Bitmap& one, const Bitmap& other, int reach = 1, int tolerance = 2);

/// The pixels that show anything but black.
int CountCoveredPixels(const Bitmap& picture);

}  // namespace Engine
