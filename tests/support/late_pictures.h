#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/collection_ways.h"

namespace Taviolo {

/// The pictures that have loaded since the content's listing began, by their asset ids.
std::set<std::string> PicturesLoadedSinceListing();

/// A view bound again to another subject while the picture of the one that it showed before is still on its
/// way: the picture that comes late must not land on the new subject, and a subject with no picture shows
/// none.
class LatePictureWays : public CollectionWays {
protected:
    /// The picture that each image below the object at `root` shows, by its path under it: the name of its
    /// texture, or nothing where it is faded out. Images that do not show are left out.
    std::map<std::string, std::string> PicturesShown(std::string_view root) const;

    /// Plays `open` from home, which shows a view at a first subject, and `rebind` there, which binds it to
    /// another, twice: first as they come, to learn which pictures the first subject loads that the second
    /// does not; then from home again with those held on their way, so that they come after the rebind.
    /// Tells each image below `root` that shows another picture once they have come than the first play
    /// showed: "Path: before => after". Empty also when the first subject loads no picture of its own.
    std::vector<std::string> PicturesThatLandLate(const std::function<void()>& open,
                                                  const std::function<void()>& rebind, std::string_view root);

    /// How many pictures the last play held.
    size_t HeldPictures() const { return _held; }

private:
    size_t _held = 0;
};

}  // namespace Taviolo
