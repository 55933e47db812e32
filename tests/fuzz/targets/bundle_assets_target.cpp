#include <string>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_archive.h"
#include "engine/assets/content_error.h"
#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "fuzz/targets/fuzz_targets.h"

namespace Taviolo::Fuzz {

using namespace Engine;

// A downloaded bundle whose archive is sound, with every asset in it loaded as a screen loads it: pictures
// decoded, art, meshes and sounds read, templates expanded and built into dormant trees. The game's own
// component types are linked in, so that the templates of its screens build. A damaged asset is refused with
// a `ContentError`; the fuzzer mutates the files inside the archive (fuzz/bundle_mutator.cpp). The fuzzer
// keeps one frame loop for all its inputs; the tests start one for each.
void BundleAssets(std::string_view input) {
    BundleArchive archive;
    try {
        archive = BundleArchive::Unpack(input);
    } catch (const ContentError&) {
        return;
    }
#ifdef TAVIOLO_FUZZING
    // Never destroyed, so that the built-in resources and the theme, which the end of a runtime lets go of,
    // are read once rather than for every input. At the program's exit the engine's own statics go first.
    static Runtime& frames = *new Runtime;
#else
    Runtime frames;
#endif
    const LogHook quiet([](LogSeverity, std::string_view) {});
    const Ref<AssetBundle> bundle = AssetBundle::Open(std::move(archive));
    for (const std::string& name : bundle->AssetNames()) {
        try {
            (void)bundle->LoadAsset(name);
        } catch (const ContentError&) {
        }
    }
    bundle->Unload(true);
    frames.Step();
    AssetBundle::FreeUnusedTemplates();
}

}  // namespace Taviolo::Fuzz
