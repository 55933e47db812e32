#include <gmock/gmock.h>

#include "engine/device/preferences.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text_field.h"
#include "engine/ui/text_graphic.h"
#include "support/journey.h"
#include "tools/preview/asset_url_form.h"
#include "tools/preview/download_manifest_job.h"
#include "tools/preview/main_vossel_state.h"
#include "tools/preview/vossel_installer.h"
#include "tools/preview/vossel_state_machine.h"

namespace Taviolo {
namespace {

using Tessark::Vossel::AssetUrlForm;
using Tessark::Vossel::DownloadManifestJob;
using Tessark::Vossel::MainVosselState;
using Tessark::Vossel::VosselInstaller;
using Tessark::Vossel::VosselStateMachine;

/// The developers' preview tool, started in place of the game and pointed at the sandbox's bundles.
class PreviewTool : public Journey {
protected:
    std::string AssetUrl() { return Server().Url() + "/assets/preview"; }

    Ref<AssetUrlForm> Form() const {
        const Ref<SceneObject> object = SceneObject::Find("AssetUrlForm");
        return object ? object->GetComponent<AssetUrlForm>() : nullptr;
    }

    Ref<Container> Tool() const { return VosselInstaller::Current()->VosselContainer(); }

    bool IsAtWork() const {
        const Ref<VosselStateMachine> machine = Tool()->Resolve<VosselStateMachine>();
        return !machine->IsTransitioning() && Is<MainVosselState>(machine->Current());
    }

    void WaitForForm() {
        WaitUntil([this] { return Form() && Form()->IsActiveAndEnabled(); }, "the address form");
    }

    void Submit(const std::string& address) {
        WaitForForm();
        const Ref<AssetUrlForm> form = Form();
        User().Type(form->AssetUrlInputField(), address);
        Tap(form->SubmitButton());
    }

    void StartAtWork() {
        LaunchPreviewTool();
        Submit(AssetUrl());
        WaitUntil([this] { return IsAtWork(); }, "the main state");
        WaitForView("MenuBarView");
    }
};

TEST_F(PreviewTool, AFirstStartAsksForTheAddressAndKeepsTheOneThatWorks) {
    LaunchPreviewTool();
    WaitForForm();
    EXPECT_EQ(Form()->AssetUrlInputField()->Text(), "");
    EXPECT_FALSE(Form()->ErrorText()->GetSceneObject()->IsActiveInHierarchy());
    PhotographAtEveryShape("preview_asset_url_form");

    Submit(AssetUrl() + "/");
    WaitUntil([this] { return IsAtWork(); }, "the main state");
    WaitForView("MenuBarView");
    EXPECT_FALSE(Form());
    // As typed, with its slash.
    EXPECT_EQ(Preferences::GetString(DownloadManifestJob::ASSET_URL_PLAYER_PREF_KEY), AssetUrl() + "/");
    PhotographAtEveryShape("preview_menu_bar");
}

TEST_F(PreviewTool, AnAddressThatFailsKeepsTheFormUpWithItsError) {
    LaunchPreviewTool();
    Submit("not an address");
    WaitUntil([this] { return Form()->ErrorText()->GetSceneObject()->IsActiveInHierarchy(); }, "the error");
    EXPECT_EQ(Form()->ErrorText()->Text(), "Failed to download manifest from [not an address]");
    EXPECT_FALSE(Form()->LoadingScrim()->IsActiveInHierarchy());
    PhotographAtEveryShape("preview_asset_url_failed");

    // A server that answers with garbage fails the same way.
    Server().Inject("metadata", Fault::Garble());
    Submit(AssetUrl());
    WaitUntil([this] { return !Form()->LoadingScrim()->IsActiveInHierarchy(); }, "the end of the try");
    EXPECT_EQ(Form()->ErrorText()->Text(), "Failed to download manifest from [" + AssetUrl() + "]");
    EXPECT_TRUE(Preferences::GetString(DownloadManifestJob::ASSET_URL_PLAYER_PREF_KEY).empty());

    Submit(AssetUrl());
    WaitUntil([this] { return IsAtWork(); }, "the main state");
    ExpectError("Failed to load bundle manifest from not an address");
    ExpectError("Exception while loading bundle manfiest");
}

TEST_F(PreviewTool, AStoredAddressStartsTheToolWithoutAsking) {
    StartAtWork();
    Quit();
    LaunchPreviewTool();
    WaitUntil([this] { return IsAtWork(); }, "the main state");
    EXPECT_FALSE(Form());
}

TEST_F(PreviewTool, AStoredAddressThatFailsAsksAgainAndIsKept) {
    Preferences::SetString(DownloadManifestJob::ASSET_URL_PLAYER_PREF_KEY, "http://127.0.0.1:1/gone");
    LaunchPreviewTool();
    WaitUntil([this] { return Form() && Form()->ErrorText()->GetSceneObject()->IsActiveInHierarchy(); },
              "the error");
    EXPECT_EQ(Form()->ErrorText()->Text(), "Failed to download manifest from [http://127.0.0.1:1/gone]");
    EXPECT_EQ(Form()->AssetUrlInputField()->Text(), "");
    EXPECT_EQ(Preferences::GetString(DownloadManifestJob::ASSET_URL_PLAYER_PREF_KEY),
              "http://127.0.0.1:1/gone");
    ExpectError("Failed to load bundle manifest from http://127.0.0.1:1/gone");
}

}  // namespace
}  // namespace Taviolo
