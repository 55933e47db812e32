#pragma once

#include <string>

#include "framework/jobs/job.h"
#include "framework/logging/log.h"

namespace Tessark {
class AssetManager;
}

namespace Tessark::Vossel {

class AssetUrlForm;

/// Installs the bundle manifest of the asset server that the tool shows. It tries the address from the last
/// success and asks for one, with the address form, when there is none or it fails; it reports only once a
/// download has worked.
class DownloadManifestJob final : public Object, public IJob, public Loggable<LogCategory::Asset> {
public:
    static constexpr const char* ASSET_URL_PLAYER_PREF_KEY = "vossel-asset-url";
    /// A development asset server on this machine.
    static constexpr const char* EDITOR_ASSET_URL = "http://127.0.0.1:8000";

    DownloadManifestJob(Ref<AssetManager> assetManager, bool useEditorAssets);

    void Execute(Action executed) override;
    /// The tool is going before an address has worked: the job will not report, and lets go of the boot
    /// queue that waits for it.
    void Abandon();

    /// Null unless the form is up.
    const Ref<AssetUrlForm>& Form() const { return _form; }

private:
    void DownloadManifest(const std::string& assetUrl);
    void ManifestDownloaded(const std::string& assetUrl, bool success);
    void CreateForm();
    Ref<AssetUrlForm> GetForm();
    void FinishExecution();

    bool _useEditorAssets;
    Ref<AssetManager> _assetManager;
    Action _executed;
    Ref<AssetUrlForm> _form;
};

}  // namespace Tessark::Vossel
