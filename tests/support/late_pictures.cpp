/*
 * Finds images that end up different when pictures wanted only by a screen's first binding arrive
 * after its rebind. A normal pass of open and rebind notes which pictures each step loads and how
 * the images end. A second pass slows the pictures that only the opening loaded, and the two end
 * states are compared by image path.
 */
#include "support/late_pictures.h"

#include "engine/assets/content_faults.h"
#include "engine/core/format.h"
#include "engine/render/texture.h"
#include "engine/ui/raw_image.h"

namespace Taviolo {
namespace {

using Engine::ContentFaults;

/// Below this an image shows nothing.
constexpr float MIN_SHOWN_ALPHA = 0.05f;
/// Long enough for a rebind's entrance and its pictures' loads to end.
constexpr float SETTLE_S = 0.6f;

// Climbs from the image and puts each parent's name in front, leaving out the root: an Icon in a
// Panel gives "Panel/Icon", and the root itself gives an empty path.
std::string PathUnder(const Ref<Transform>& root, const Ref<Transform>& at) {
    std::string path;
    for (Ref<Transform> step = at; step && step != root; step = step->Parent()) {
        path = step->GetSceneObject()->Name() + (path.empty() ? "" : "/" + path);
    }
    return path;
}

}  // namespace

std::set<std::string> PicturesLoadedSinceListing() {
    std::set<std::string> pictures;
    for (const ContentFaults::Load& load : ContentFaults::Listing()) {
        if (load.Is == ContentFaults::What::Picture) {
            pictures.insert(load.Name);
        }
    }
    return pictures;
}

// An inactive image has no entry, while an active one with no texture, or too faint to see, has an
// empty name. A root that isn't found gives an empty map.
std::map<std::string, std::string> LatePictureWays::PicturesShown(std::string_view root) const {
    std::map<std::string, std::string> shown;
    const Ref<Component> top = Find(root);
    if (!top) {
        return shown;
    }
    for (const Ref<RawImage>& image : top->GetComponentsInChildren<RawImage>()) {
        if (!image->IsActiveAndEnabled()) {
            continue;
        }
        std::string key = PathUnder(top->GetTransform(), image->GetTransform());
        // Siblings may share a name, so the second "Icon" becomes "Icon#2" and the third "Icon#3",
        // rather than being dropped by emplace.
        for (int twin = 2; shown.contains(key); ++twin) {
            key = Format("{0}#{1}", PathUnder(top->GetTransform(), image->GetTransform()), twin);
        }
        const Ref<Texture>& texture = image->GetTexture();
        shown.emplace(key, texture && image->GetColor().a > MIN_SHOWN_ALPHA ? texture->Name() : "");
    }
    return shown;
}

std::vector<std::string> LatePictureWays::PicturesThatLandLate(const std::function<void()>& open,
                                                               const std::function<void()>& rebind,
                                                               std::string_view root) {
    ContentFaults::Clear();
    ContentFaults::StartListing();
    open();
    Wait(SETTLE_S);
    const std::set<std::string> first = PicturesLoadedSinceListing();
    // Starting the listing again keeps the rebind's loads apart from those of the opening.
    ContentFaults::StartListing();
    rebind();
    Wait(SETTLE_S);
    const std::set<std::string> second = PicturesLoadedSinceListing();
    const std::map<std::string, std::string> before = PicturesShown(root);
    ContentFaults::Clear();

    std::vector<std::string> held;
    for (const std::string& picture : first) {
        // A picture that the rebind loads as well is left at full speed, since landing late it
        // could still be the right one.
        if (!second.contains(picture)) {
            held.push_back(picture);
        }
    }
    // Stored ahead of the early return, so that a run with nothing to slow records 0.
    _held = held.size();
    if (held.empty()) {
        return {};
    }
    ComeBackHome();
    for (const std::string& picture : held) {
        ContentFaults::InjectEvery(picture, ContentFaults::Kind::Slow);
    }
    open();
    Wait(SETTLE_S);
    rebind();
    Wait(SETTLE_S);
    ContentFaults::Clear();
    // Counted from after the rebind, the wait covers a slow load's full length, so the held
    // pictures have time to land before the images are read.
    Wait(static_cast<float>(ContentFaults::SLOW_S) + SETTLE_S);
    const std::map<std::string, std::string> after = PicturesShown(root);

    std::vector<std::string> findings;
    // Keys of both passes are joined, so an image that shows in only one of them is compared too,
    // with "(hidden)" for the other.
    std::set<std::string> keys;
    for (const auto& [key, picture] : before) {
        keys.insert(key);
    }
    for (const auto& [key, picture] : after) {
        keys.insert(key);
    }
    const auto seen = [](const std::map<std::string, std::string>& pictures, const std::string& key) {
        const auto found = pictures.find(key);
        return found == pictures.end() ? std::string("(hidden)") : "texture=" + found->second;
    };
    for (const std::string& key : keys) {
        if (seen(before, key) != seen(after, key)) {
            findings.push_back(Format("{0}: {1} => {2}", key, seen(before, key), seen(after, key)));
        }
    }
    return findings;
}

}  // namespace Taviolo
