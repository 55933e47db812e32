/*
 * Offers the environments to choose from, shows the details of the loaded one and dispatches what
 * the user asks for. AssetIds() supplies the ids and AssetSelected() turns a choice into an
 * action. The view loads nothing itself: the handler of its actions calls back to show or hide the
 * details once the result is known.
 */
#include "tools/preview/environment_view.h"

#include "engine/core/strings.h"
#include "tools/preview/asset_manifest_controller.h"
#include "tools/preview/unit_view.h"

namespace Tessark::Vossel {

class Vossel_EnvironmentViewComponent final : public UI::ViewComponent<EnvironmentView> {};
REGISTER_TYPE(Vossel_EnvironmentViewComponent);
REGISTER_TYPE(EnvironmentAssetListItem);

namespace {

constexpr std::string_view ENVIRONMENT_PREFIX = "env_";

}  // namespace

// Lowercases first, so the prefix matches in any case and inner capitals are lost:
// "ENV_dark_forest" becomes "Dark Forest" and "env_iceCave" becomes "Icecave".
std::string EnvironmentView::ParseEnvironmentName(std::string_view rawName) {
    std::string text = Strings::ToLower(rawName);
    if (text.starts_with(ENVIRONMENT_PREFIX)) {
        text.erase(0, ENVIRONMENT_PREFIX.size());
    }
    if (!text.empty()) {
        // The cast to unsigned char matters, since toupper() is undefined for negative values
        // other than EOF.
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    }
    // The bound keeps the write to the next character inside the text and lets an empty text skip
    // the loop; a final underscore stays as it is.
    for (size_t index = 0; index + 1 < text.size(); ++index) {
        if (text[index] == '_') {
            text[index] = ' ';
            text[index + 1] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[index + 1])));
        }
    }
    return text;
}

void EnvironmentView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    Fields().UnloadEnvButton->Clicked.Add(
        {this, [this] { Dispatch(DEnvironmentMenuViewAction::Type::UnloadEnv); }});
    Fields().RotateEnvButton->Clicked.Add(
        {this, [this] { Dispatch(DEnvironmentMenuViewAction::Type::Rotate); }});
    InitializeSelectList();
    HideEnvironmentDetails();
    _dispatchSystem->Register(this);
}

void EnvironmentView::ViewShuttingDown() {
    _dispatchSystem->Unregister(this);
    Fields().UnloadEnvButton->Clicked.Clear();
    Fields().EnvSelectList->Shutdown();
    AStandardView::ViewShuttingDown();
}

const std::vector<std::string>& EnvironmentView::AssetIds() const {
    return _assetManifest->GetEnvironmentAssetIds();
}

void EnvironmentView::AssetSelected(const std::string& envAssetId) {
    Dispatch(DEnvironmentMenuViewAction::Type::EnvSelected, envAssetId);
}

void EnvironmentView::Dispatch(DEnvironmentMenuViewAction::Type type, std::string assetId) {
    _dispatchSystem->Dispatch(DEnvironmentMenuViewAction{.ActionType = type, .AssetId = std::move(assetId)});
}

void EnvironmentView::ShowEnvironmenentDetails(const DEnvironmentDisplayData& displayData) {
    Fields().EnvNameLabel->SetText(displayData.Name);
    Fields().EnvVertCountLabel->SetText(FormatVertCount(displayData.VertCount));
    Fields().EnvTriCountLabel->SetText(FormatTriCount(displayData.TriCount));
    // The labels are filled before the container opens, so it does not appear with the previous
    // scene's numbers.
    Fields().EnvLoadedContainer->SetActive(true);
}

void EnvironmentView::HideEnvironmentDetails() {
    Fields().EnvLoadedContainer->SetActive(false);
}

}  // namespace Tessark::Vossel
