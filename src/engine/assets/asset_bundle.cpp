/*
 * Opens bundles, decodes their files on first request and settles what becomes of the results when
 * a bundle closes. Unpacked bytes become a bundle in a shared list; a request by name goes through
 * a lower-case index to a decoder, and the result is kept for later requests. Unloading empties
 * that store, and trees that are not destroyed move to a second shared list, which stays until
 * FreeUnusedTemplates is called. For a bundle file, reading and unpacking run on the loader thread
 * and registration on the main thread.
 */
#include "engine/assets/asset_bundle.h"

#include <fmt/format.h>

#include "engine/assets/asset.h"
#include "engine/assets/asset_decoder.h"
#include "engine/assets/bundle_archive.h"
#include "engine/assets/content_error.h"
#include "engine/assets/content_faults.h"
#include "engine/core/app_static.h"
#include "engine/core/encoding.h"
#include "engine/core/files.h"
#include "engine/core/reflection.h"
#include "engine/core/strings.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

// In order of opening, which Find relies on. The references keep a bundle alive when the caller of
// Open drops its own.
AppStatic<std::vector<Ref<AssetBundle>>> s_open;
// Weak, so that waiting in this list does not itself keep a template in use.
AppStatic<std::vector<Weak<SceneObject>>> s_keptTemplates;

bool IsScene(const BundleArchive::File& file) {
    return file.first.ends_with(BundleArchive::SCENE_EXTENSION);
}

int OwnersOf(const Object& object) {
    return static_cast<int>(Detail::LifetimeOf(&object)->owners);
}

/// Whether anything but the tree itself holds the root, its transform or one of its components.
bool IsInUse(SceneObject& root) {
    // The object holds itself and each component, and the scene holds the transform.
    int outsideOwners = OwnersOf(root) - 2;
    // One owner per component is expected; any further one counts as outside until the next loop
    // finds it within the tree.
    for (const Ref<Component>& component : root.Components()) {
        outsideOwners += OwnersOf(*component) - 1;
    }
    // References from inside the tree are not outside use, so each one to the root or its
    // components is taken off again. A root with three owners starts at 3 - 2 = 1; if a child's
    // component refers to it, the count falls to 0 and the tree may go. Inactive objects are
    // searched too, as a template is dormant.
    for (const Ref<Component>& component : root.GetComponentsInChildren<Component>(Search::IncludeInactive)) {
        for (const Field& field : FieldsOf(*component)) {
            field.value.ForEachReference([&](const Value& reference) {
                const Object* target = reference.GetReference();
                const auto* part = dynamic_cast<const Component*>(target);
                outsideOwners -=
                    target == &root || (part != nullptr && part->GetSceneObject() == &root) ? 1 : 0;
            });
        }
    }
    return outsideOwners != 0;
}

}  // namespace

Ref<AssetBundle> AssetBundle::Open(std::string_view bytes, std::uint32_t crc) {
    return Open(BundleArchive::Unpack(bytes, crc));
}

Ref<AssetBundle> AssetBundle::Open(BundleArchive archive) {
    return s_open->emplace_back(New<AssetBundle>(std::move(archive)));
}

Ref<AsyncOperation> AssetBundle::OpenFileAsync(std::filesystem::path path) {
    // Taken once, on the calling thread, and copied into the loader's work.
    const std::optional<ContentFaults::Kind> fault = ContentFaults::Take(path.filename().string());
    // The file is read and unpacked on the loader thread, and opened on the main thread.
    const auto read = [path, fault] {
        // No archive and no damage text is how a missing file is told apart from a damaged one:
        // the opening step then gives null instead of throwing.
        if (fault == ContentFaults::Kind::Missing) {
            return UnpackedBundle{};
        }
        std::optional<std::string> bytes = Files::TryRead(path, BundleArchive::MAX_FILE_BYTES);
        if (bytes && fault == ContentFaults::Kind::Corrupt) {
            // Bytes that are no zip archive send the simulated fault through the same unpacking
            // failure as real damage.
            bytes = "damaged";
        }
        return bytes ? UnpackedBundle::Of(*bytes) : UnpackedBundle{};
    };
    const auto open = [path = path.string()](UnpackedBundle unpacked) -> Ref<Object> {
        if (!unpacked.Damage.empty()) {
            throw ContentError(fmt::format("{}: {}", path, unpacked.Damage));
        }
        return unpacked.Archive ? Open(std::move(*unpacked.Archive)) : nullptr;
    };
    return AsyncOperation::StartOnLoader<UnpackedBundle>(
        read, {Unowned, open}, fault == ContentFaults::Kind::Slow ? ContentFaults::SLOW_S : 0.0);
}

Ref<AssetBundle> AssetBundle::Find(std::string_view name) {
    const auto found = std::find_if(s_open->rbegin(), s_open->rend(), [name](const Ref<AssetBundle>& bundle) {
        return bundle->Name() == name;
    });
    return found != s_open->rend() ? *found : nullptr;
}

void AssetBundle::UnloadAll(bool destroyLoadedObjects) {
    // The list is emptied before the loop because Unload erases from it, which would invalidate
    // the iterators of a loop over the list itself.
    for (const Ref<AssetBundle>& bundle : std::exchange(*s_open, {})) {
        bundle->Unload(destroyLoadedObjects);
    }
}

void AssetBundle::FreeUnusedTemplates() {
    for (const Weak<SceneObject>& kept : *s_keptTemplates) {
        if (kept && !IsInUse(*kept)) {
            kept->DestroyNow();
        }
    }
    std::erase(*s_keptTemplates, nullptr);
}

AssetBundle::AssetBundle(BundleArchive archive) : _archive(std::move(archive)) {
    for (const BundleArchive::File& file : _archive.Files) {
        // The pointers lead into the member `_archive`, not the moved-from parameter, and hold
        // only while its map is left unchanged. Names that differ in case or extension alone share
        // a key, and the last in map order wins: of "Hero.png" and "hero.xml", "hero" finds the
        // second.
        _files[Strings::ToLower(BundleArchive::AssetNameOf(file.first))] = &file;
    }
}

std::vector<std::string> AssetBundle::AssetNames() const {
    std::vector<std::string> names;
    for (const BundleArchive::File& file : _archive.Files) {
        if (!IsScene(file)) {
            names.emplace_back(BundleArchive::AssetNameOf(file.first));
        }
    }
    return names;
}

std::vector<std::string> AssetBundle::ScenePaths() const {
    std::vector<std::string> paths;
    for (const BundleArchive::File& file : _archive.Files) {
        if (IsScene(file)) {
            paths.push_back(fmt::format("{}/{}", Name(), BundleArchive::AssetNameOf(file.first)));
        }
    }
    return paths;
}

Ref<Object> AssetBundle::LoadAsset(std::string_view name) {
    const BundleArchive::File* file = FindFile(name);
    if (file == nullptr || IsScene(*file)) {
        return nullptr;
    }
    // Looking up a new name inserts a null entry, which reads as not loaded. An asset that was
    // destroyed tests null as well, so it is decoded again.
    if (const Ref<Object>& loaded = _loaded[file->first]) {
        return loaded;
    }
    // Marks the file as being decoded. If decoding it leads back here for the same file, the
    // insertion fails and the cycle ends in an error instead of endless recursion.
    if (!_loading.insert(file->first).second) {
        throw ContentError(fmt::format("{}/{} refers back to itself", Name(), name));
    }
    try {
        _loaded[file->first] = AssetDecoder(*this).Decode(*file);
    } catch (...) {
        // Without this, a later request for a file that failed would be reported as a cycle and
        // not with its real problem.
        _loading.erase(file->first);
        throw;
    }
    _loading.erase(file->first);
    return _loaded[file->first];
}

Ref<AsyncOperation> AssetBundle::LoadAssetAsync(std::string name) {
    const std::string id = fmt::format("{}/{}", Name(), name);
    const std::optional<ContentFaults::Kind> fault = ContentFaults::Take(id);
    const auto load = [this, name = std::move(name), id, fault]() -> Ref<Object> {
        if (fault == ContentFaults::Kind::Missing) {
            return nullptr;
        }
        // An asset that does not exist stays a null result even under a simulated corruption.
        if (fault == ContentFaults::Kind::Corrupt && FindFile(name) != nullptr) {
            throw ContentError(fmt::format("{} is damaged", id));
        }
        Ref<Object> asset = LoadAsset(name);
        ContentFaults::NoteAsset(id, asset);
        return asset;
    };
    return fault == ContentFaults::Kind::Slow
               ? AsyncOperation::StartAfter(ContentFaults::SLOW_S, {this, load})
               : AsyncOperation::Start({this, load});
}

const BundleArchive::File* AssetBundle::FindFile(std::string_view assetName) const {
    const auto found = _files.find(Strings::ToLower(assetName));
    return found != _files.end() ? found->second : nullptr;
}

void AssetBundle::Unload(bool destroyLoadedObjects) {
    // A tree is destroyed or remembered for FreeUnusedTemplates; any other asset that is not
    // destroyed here just loses this bundle's reference.
    for (const auto& [name, loaded] : std::exchange(_loaded, {})) {
        const Ref<SceneObject> tree = Cast<SceneObject>(loaded);
        const Ref<Asset> asset = Cast<Asset>(loaded);
        if (tree && destroyLoadedObjects) {
            tree->DestroyNow();
        } else if (tree) {
            s_keptTemplates->emplace_back(tree);
        } else if (asset && destroyLoadedObjects && !Is<Texture>(asset) && !Is<Mesh>(asset)) {
            // Equal textures and meshes are shared between bundles, and go with their last user.
            asset->Destroy();
        }
    }
    std::erase(*s_open, this);
    Expire();
}

}  // namespace Engine
