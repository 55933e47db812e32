#include <string>

#include "engine/assets/bundle_archive.h"
#include "engine/assets/bundle_manifest.h"
#include "engine/assets/content_error.h"
#include "engine/assets/templates/template_node.h"
#include "fuzz/targets/fuzz_targets.h"

namespace Taviolo::Fuzz {

using namespace Engine;

// A downloaded bundle's file. What unpacks packs again to the same content.
void Bundle(std::string_view input) {
    BundleArchive archive;
    try {
        archive = BundleArchive::Unpack(input);
    } catch (const ContentError&) {
        return;
    }
    std::string packed;
    try {
        packed = archive.Pack();
    } catch (const ContentError&) {
        return;  // such as a name that is no UTF-8, which once was dropped unsaid
    }
    const BundleArchive again = BundleArchive::Unpack(packed);
    if (again.Name != archive.Name || again.Files != archive.Files) {
        __builtin_trap();
    }
}

// The manifest of a content version, whose dependencies may be faulty, even circular.
void BundleManifestJson(std::string_view input) {
    Ref<Engine::BundleManifest> manifest;
    try {
        manifest = Engine::BundleManifest::FromJson(input);
    } catch (const ContentError&) {
        return;
    }
    for (const std::string& name : manifest->AllBundles()) {
        (void)manifest->HashOf(name);
        (void)manifest->AllDependencies(name);
    }
    const std::string written = manifest->ToJson();
    if (Engine::BundleManifest::FromJson(written)->ToJson() != written) {
        __builtin_trap();
    }
}

// A template of a bundle, which refuses what it cannot read with a `TemplateError` that names the place.
void BundleTemplate(std::string_view input) {
    try {
        (void)TemplateNode::Parse(input, "fuzz.xml");
    } catch (const ContentError&) {
    }
}

}  // namespace Taviolo::Fuzz
