/*
 * Fetches the asset manifest from an address and keeps retrying through a form until one download
 * succeeds. Execute() picks the first address and the form supplies later ones; both go through
 * DownloadManifest() and ManifestDownloaded(). A null asset manager marks the job as over, which
 * FinishExecution() and Abandon() both set.
 */
#include "tools/preview/download_manifest_job.h"

#include "engine/device/preferences.h"
#include "engine/scene/scene_object.h"
#include "framework/assets/asset_manager.h"
#include "tools/preview/asset_url_form.h"

namespace Tessark::Vossel {

DownloadManifestJob::DownloadManifestJob(Ref<AssetManager> assetManager, bool useEditorAssets)
    : _useEditorAssets(useEditorAssets), _assetManager(std::move(assetManager)) {}

void DownloadManifestJob::Execute(Action executed) {
    _executed = std::move(executed);
    if (_useEditorAssets) {
        DownloadManifest(EDITOR_ASSET_URL);
        return;
    }
    const std::string storedUrl = Preferences::GetString(ASSET_URL_PLAYER_PREF_KEY);
    if (storedUrl.empty()) {
        CreateForm();
        return;
    }
    DownloadManifest(storedUrl);
}

void DownloadManifestJob::Abandon() {
    _assetManager = nullptr;
    _executed = nullptr;
    if (const Ref<AssetUrlForm> form = std::exchange(_form, nullptr)) {
        form->Shutdown();
    }
}

void DownloadManifestJob::CreateForm() {
    _form = SceneObject::Create("AssetUrlForm")->AddComponent<AssetUrlForm>();
    _form->Initialize({this, &DownloadManifestJob::DownloadManifest});
}

// Reuses the open form, so a second failure shows its message there and does not stack another
// form.
Ref<AssetUrlForm> DownloadManifestJob::GetForm() {
    if (!_form) {
        CreateForm();
    }
    return _form;
}

void DownloadManifestJob::DownloadManifest(const std::string& assetUrl) {
    if (!_assetManager) {
        return;
    }
    if (_form) {
        _form->ShowLoading(true);
    }
    // The address is captured by value, because the answer may come after the caller's string has
    // gone.
    _assetManager->DownloadManifest(
        assetUrl, {this, [this, assetUrl](bool success) { ManifestDownloaded(assetUrl, success); }});
}

void DownloadManifestJob::ManifestDownloaded(const std::string& assetUrl, bool success) {
    if (success) {
        // Stored only after success, so a mistyped address never replaces the last one that
        // worked.
        Preferences::SetString(ASSET_URL_PLAYER_PREF_KEY, assetUrl);
        Preferences::Save();
        FinishExecution();
        return;
    }
    const Ref<AssetUrlForm> form = GetForm();
    form->ShowErrorMessage("Failed to download manifest from [" + assetUrl + "]");
    form->ShowLoading(false);
}

void DownloadManifestJob::FinishExecution() {
    _assetManager = nullptr;
    // Both members are emptied before the callback runs, so it finds the job already finished.
    const Action executed = std::exchange(_executed, nullptr);
    if (const Ref<AssetUrlForm> form = std::exchange(_form, nullptr)) {
        form->Shutdown();
        form->GetSceneObject()->DestroyNow();
    }
    executed();
}

}  // namespace Tessark::Vossel
