/*
 * Shows the unit menu and turns its clicks into actions. The view loads nothing itself: a
 * selection or an unload click is dispatched, and UnitController acts on it and calls back with
 * ShowUnitDetails or HideUnitDetails. Those two swap the loaded and unloaded containers, so that
 * one is active while the other is not.
 */
#include "tools/preview/unit_view.h"

#include "engine/core/strings.h"
#include "tools/preview/asset_manifest_controller.h"

namespace Tessark::Vossel {

class Vossel_UnitViewComponent final : public UI::ViewComponent<UnitView> {};
REGISTER_TYPE(Vossel_UnitViewComponent);
REGISTER_TYPE(UnitAssetListItem);
REGISTER_TYPE(Vossel_UnitDetailsComponent);

namespace {

// Matched against lower-cased text, so it must be lower case itself.
constexpr std::string_view UNIT_PREFIX = "u_";

}  // namespace

std::string FormatVertCount(int32_t count) {
    return Format("{0} verts", count);
}

std::string FormatTriCount(int32_t count) {
    return Format("{0} tris", count);
}

// Lower-cases first, so that the prefix matches in either case, then cuts the folder and the
// prefix, then capitalises. "Units/U_Frost_Archer" becomes "u_frost_archer", "frost_archer",
// "Frost_archer" and at last "Frost Archer".
std::string UnitView::ParseUnitName(std::string_view name) {
    std::string text = Strings::ToLower(name);
    if (const size_t slash = text.rfind('/'); slash != std::string::npos) {
        text.erase(0, slash + 1);
    }
    if (text.starts_with(UNIT_PREFIX)) {
        text.erase(0, UNIT_PREFIX.size());
    }
    // A name of just "u_" is empty by now and has no first letter.
    if (!text.empty()) {
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    }
    // Looks back one character: at index 6 of "Frost_archer" the underscore at 5 turns into a
    // space and the "a" into "A".
    for (size_t index = 1; index < text.size(); ++index) {
        if (text[index - 1] == '_') {
            text[index - 1] = ' ';
            text[index] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[index])));
        }
    }
    return text;
}

void UnitView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    Fields().UnloadUnitButton->Clicked.Add({this, &UnitView::UnloadUnitClicked});
    InitializeSelectList();
    // The panel starts without a unit. Registering comes after this, once the list and the details
    // are set up.
    HideUnitDetails();
    _dispatchSystem->Register(this);
}

void UnitView::ViewShuttingDown() {
    _dispatchSystem->Unregister(this);
    Fields().UnloadUnitButton->Clicked.Clear();
    Fields().UnitSelectList->Shutdown();
    AStandardView::ViewShuttingDown();
}

const std::vector<std::string>& UnitView::AssetIds() const {
    return _assetManifest->GetUnitAssetIds();
}

void UnitView::AssetSelected(const std::string& unitAssetId) {
    _dispatchSystem->Dispatch(
        DUnitMenuViewAction{.ActionType = DUnitMenuViewAction::Type::UnitSelected, .AssetId = unitAssetId});
}

void UnitView::UnloadUnitClicked() {
    _dispatchSystem->Dispatch(DUnitMenuViewAction{.ActionType = DUnitMenuViewAction::Type::UnloadUnit});
}

void UnitView::ShowUnitDetails(const DUnitDisplayData& data) {
    Fields().UnitNameLabel->SetText(data.Name);
    Fields().UnitVertCountLabel->SetText(FormatVertCount(data.VertCount));
    Fields().UnitTriCountLabel->SetText(FormatTriCount(data.TriCount));
    Fields().UnitLoadedContainer->SetActive(true);
    Fields().UnitUnloadedContainer->SetActive(false);
}

void UnitView::HideUnitDetails() {
    Fields().UnitLoadedContainer->SetActive(false);
    Fields().UnitUnloadedContainer->SetActive(true);
}

// Writes the same texts as UnitView, but shows its own object instead of swapping two containers.
void Vossel_UnitDetailsComponent::Show(const DUnitDisplayData& data) {
    _unitNameLabel->SetText(data.Name);
    _unitVertCountLabel->SetText(FormatVertCount(data.VertCount));
    _unitTriCountLabel->SetText(FormatTriCount(data.TriCount));
    GetSceneObject()->SetActive(true);
}

void Vossel_UnitDetailsComponent::Hide() {
    GetSceneObject()->SetActive(false);
}

}  // namespace Tessark::Vossel
