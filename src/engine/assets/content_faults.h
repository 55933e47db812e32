#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace Engine {

class Object;

/// Damage that a test puts in the way of content as it loads: a bundle, a scene or an asset that is missing,
/// damaged or slow to come, as a lost file or a broken build would show it. A fault strikes the next load of
/// its name, once. The listing tells what has loaded since it began, so that a test can damage each load in
/// turn. With neither, a load costs a look into two empty lists.
class ContentFaults {
public:
    enum class Kind { Missing, Corrupt, Slow };
    enum class What { Bundle, Scene, Template, Picture, Mesh, Asset };

    struct Load {
        /// A bundle's name, or "bundle/asset"; a scene's path has that form too.
        std::string Name;
        What Is = What::Asset;
        /// For a bundle: whether it comes from the server rather than with the app.
        bool IsDownloaded = false;

        bool operator==(const Load&) const = default;
    };

    /// A slow load ends after this long. No load from the device has a time-out that it could pass.
    static constexpr double SLOW_S = 20.0;

    static void Inject(std::string name, Kind kind);
    /// The same for every load of that name until the faults end: for a picture that several parts of a
    /// screen load each for themselves, at different times.
    static void InjectEvery(std::string name, Kind kind);
    /// Whether the fault of that name has struck since it was injected.
    static bool HasStruck(std::string_view name);

    /// Lists each load once, in the order of the first.
    static void StartListing();
    static std::vector<Load> Listing();

    /// Ends the faults and the listing.
    static void Clear();

    // For the loaders

    /// The fault for this load, which is thereby used up.
    static std::optional<Kind> Take(std::string_view name);
    static void Note(Load load);
    /// Tells what kind of asset the load gave.
    static void NoteAsset(std::string_view name, const Ref<Object>& asset);
};

}  // namespace Engine
