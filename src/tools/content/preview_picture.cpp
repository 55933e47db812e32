/*
 * Turns one template from a content folder into a picture file. A runtime comes up first, then the
 * folder's resources and bundles are opened, because the decoding that follows looks its files up
 * in them. The decoded tree gets placeholders, joins the active scene and is stepped before the
 * screenshot.
 */
#include "tools/content/preview_picture.h"

#include <fmt/format.h>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/asset_decoder.h"
#include "engine/assets/content_error.h"
#include "engine/assets/resources.h"
#include "engine/core/strings.h"
#include "engine/render/screenshot.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_graphic.h"
#include "tools/content/content_tree.h"

namespace Taviolo::Content {
namespace {

using namespace Engine;

Ref<SceneObject> Build(const std::string& xml) {
    return Cast<SceneObject>(AssetDecoder(Resources::Bundle()).Decode({"preview.xml", xml}));
}

// An id such as "a/b" means file "b" in bundle "a". A bare name gets its bundle from the content
// tree, and as npos + 1 wraps to 0, the substr then keeps the whole name. Without a bundle the
// full text is looked up in the resources; if no file is found, it becomes the name of an empty
// element to build.
Ref<SceneObject> Load(const std::string& asset) {
    const std::size_t slash = asset.find('/');
    const Ref<AssetBundle> bundle = AssetBundle::Find(
        slash != std::string::npos ? asset.substr(0, slash) : ContentTree::BundleOfView(asset));
    const BundleArchive::File* file =
        bundle ? bundle->FindFile(asset.substr(slash + 1)) : Resources::Bundle().FindFile(asset);
    if (file == nullptr) {
        return Build(fmt::format("<{}/>", asset));
    }
    return Cast<SceneObject>(AssetDecoder(bundle ? *bundle : Resources::Bundle()).Decode(*file));
}

/// Shows the room that code will fill.
void ShowPlaceholders(const SceneObject& tree) {
    // The walk includes inactive parts, or an archetype that is switched off would never be
    // reached to be switched on.
    for (const Ref<Transform>& part : tree.GetComponentsInChildren<Transform>(Search::IncludeInactive)) {
        if (Strings::ContainsIgnoreCase(part->Name(), "archetype")) {
            part->GetSceneObject()->SetActive(true);
        }
        if (const Ref<TextGraphic> label = part->GetComponent<TextGraphic>();
            label && label->Text().empty()) {
            label->SetText(label->Name());
        }
    }
}

}  // namespace

void SavePreviewPicture(const std::filesystem::path& sourceFolder, std::string_view asset,
                        const std::filesystem::path& file) {
    Runtime runtime;
    const ContentTree content = ContentTree::Read(sourceFolder);
    Resources::Replace(content.Resources);
    for (const auto& [name, bundle] : content.Bundles) {
        AssetBundle::Open(bundle.Archive);
    }

    const Ref<SceneObject> tree = Load(std::string(asset));
    if (!tree) {
        throw ContentError(fmt::format("{} is no template", asset));
    }
    ShowPlaceholders(*tree);
    Scene::Active()->Add(tree);
    if (Is<RectTransform>(tree->GetTransform())) {
        const Ref<SceneObject> backdrop = Build(R"(<Screen sorting-order="-1"><Backdrop/></Screen>)");
        Scene::Active()->Add(backdrop);
        // A tree with a canvas of its own stays a root; another rect tree goes under the
        // backdrop's screen, keeping its local placement.
        if (!tree->GetComponent<Canvas>()) {
            tree->GetTransform()->SetParent(backdrop->GetTransform(), Keep::Local);
        }
    }
    runtime.Step();
    runtime.Step();
    SaveScreenshot(file);
}

}  // namespace Taviolo::Content
