/*
 * Keeps one app-wide record of the faults that tests have set and of the loads seen while listing
 * is on. A loader asks `Take` whether its load should fail and reports the load through `Note` or
 * `NoteAsset`; a test sets faults beforehand and reads `HasStruck` and `Listing` afterwards. The
 * faults and the listing work independently of each other until `Clear` resets both.
 */
#include "engine/assets/content_faults.h"

#include <algorithm>
#include <map>

#include "engine/core/app_static.h"
#include "engine/core/object.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {

struct Faults {
    // `Pending` faults are erased as they strike, while `Lasting` ones stay. `Struck` holds the
    // names of both kinds that have struck since they were last injected.
    std::map<std::string, ContentFaults::Kind, std::less<>> Pending;
    std::map<std::string, ContentFaults::Kind, std::less<>> Lasting;
    std::vector<std::string> Struck;
    bool IsListing = false;
    std::vector<ContentFaults::Load> Listing;
};

AppStatic<Faults> s_faults;

ContentFaults::What KindOfAsset(const Ref<Object>& asset) {
    if (Is<Texture>(asset) || Is<Sprite>(asset)) {
        return ContentFaults::What::Picture;
    }
    if (Is<Mesh>(asset)) {
        return ContentFaults::What::Mesh;
    }
    const Ref<SceneObject> tree = Cast<SceneObject>(asset);
    if (!tree) {
        return ContentFaults::What::Asset;
    }
    // A model is a tree of meshes in the world; a view or a piece lies on a canvas.
    const bool isModel = !Is<RectTransform>(tree->GetTransform()) &&
                         tree->GetComponentInChildren<MeshRenderer>(Search::IncludeInactive);
    return isModel ? ContentFaults::What::Mesh : ContentFaults::What::Template;
}

}  // namespace

void ContentFaults::Inject(std::string name, Kind kind) {
    // Forgets an earlier strike, so that `HasStruck` answers for the new fault alone. A second
    // fault for a name that is still waiting replaces the first.
    std::erase(s_faults->Struck, name);
    s_faults->Pending.insert_or_assign(std::move(name), kind);
}

void ContentFaults::InjectEvery(std::string name, Kind kind) {
    std::erase(s_faults->Struck, name);
    s_faults->Lasting.insert_or_assign(std::move(name), kind);
}

bool ContentFaults::HasStruck(std::string_view name) {
    return std::ranges::find(s_faults->Struck, name) != s_faults->Struck.end();
}

void ContentFaults::StartListing() {
    s_faults->IsListing = true;
    s_faults->Listing.clear();
}

std::vector<ContentFaults::Load> ContentFaults::Listing() {
    return s_faults->Listing;
}

void ContentFaults::Clear() {
    *s_faults = {};
}

std::optional<ContentFaults::Kind> ContentFaults::Take(std::string_view name) {
    if (s_faults->Pending.empty() && s_faults->Lasting.empty()) {
        return std::nullopt;
    }
    // A lasting fault goes first and leaves a pending one of the same name unused. Its name is
    // noted at the first strike only, however often it strikes.
    if (const auto lasting = s_faults->Lasting.find(name); lasting != s_faults->Lasting.end()) {
        if (!HasStruck(name)) {
            s_faults->Struck.push_back(lasting->first);
        }
        return lasting->second;
    }
    const auto found = s_faults->Pending.find(name);
    if (found == s_faults->Pending.end()) {
        return std::nullopt;
    }
    // The kind and the name are copied out before the erase, which ends the entry they come from.
    const Kind kind = found->second;
    s_faults->Struck.push_back(found->first);
    s_faults->Pending.erase(found);
    return kind;
}

void ContentFaults::Note(Load load) {
    if (!s_faults->IsListing) {
        return;
    }
    std::vector<Load>& listing = s_faults->Listing;
    // Compares names only, so a repeated load keeps the place and details of its first entry.
    if (std::ranges::find(listing, load.Name, &Load::Name) == listing.end()) {
        listing.push_back(std::move(load));
    }
}

void ContentFaults::NoteAsset(std::string_view name, const Ref<Object>& asset) {
    if (s_faults->IsListing && asset) {
        Note({.Name = std::string(name), .Is = KindOfAsset(asset)});
    }
}

}  // namespace Engine
