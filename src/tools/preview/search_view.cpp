/*
 * Filters the manifest's unit and environment ids by the typed text and shows the matches in two
 * lists. A change in the input field runs the search, which replaces the stored ids and resets
 * each list's row count; the lists then bind rows by index into those ids. Choosing a row
 * dispatches the same kind of selection action as the matching browser's menu and hides the panel.
 */
#include "tools/preview/search_view.h"

#include "engine/core/strings.h"
#include "engine/ui/input.h"
#include "tools/preview/asset_manifest_controller.h"
#include "tools/preview/environment_view.h"
#include "tools/preview/unit_view.h"
#include "tools/preview/vossel_actions.h"

namespace Tessark::Vossel {

class Vossel_SearchComponent final : public UI::ViewComponent<SearchView> {};
REGISTER_TYPE(Vossel_SearchComponent);

std::vector<std::string> SearchView::Search(std::string_view searchTerm,
                                            const std::vector<std::string>& names) {
    const std::string term = Strings::ToLower(searchTerm);
    std::vector<std::string> found;
    for (const std::string& name : names) {
        // Only the comparison is in lower case: the term "FOREST" finds "ENV_forest_night", and
        // the id is returned in its original spelling, as later lookups need it.
        if (Strings::Contains(Strings::ToLower(name), term)) {
            found.push_back(name);
        }
    }
    return found;
}

void SearchView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    // Both lists use the environment browser's row type, which needs only a name, an id and a
    // callback, so units fit it as well.
    Fields().UnitResultsList->Initialize<EnvironmentAssetListItem>({this, &SearchView::BindUnitListItem});
    Fields().EnvResultsList->Initialize<EnvironmentAssetListItem>({this, &SearchView::BindEnvListItem});
    Fields().InputField->ValueChanged.Add({this, [this](const std::string& text) { Search(text); }});
}

void SearchView::ViewShuttingDown() {
    AStandardView::ViewShuttingDown();
    Fields().UnitResultsList->Shutdown();
    Fields().EnvResultsList->Shutdown();
}

void SearchView::ViewShown() {
    AStandardView::ViewShown();
    const Ref<UI::InputLabel>& field = Fields().InputField;
    // The field's object is activated before it is given the focus.
    field->GetSceneObject()->SetActive(true);
    field->Focus();
    // What was typed in this very frame, as the Tab that opened the panel; normally nothing.
    std::string typed;
    for (const Keystroke& keystroke : Input::Keystrokes()) {
        typed += keystroke.Text;
    }
    // This replaces the text of the previous search, so the panel opens afresh each time.
    field->SetText(typed);
    _component->StartRoutine(SelectEndOfText());
}

Routine SearchView::SelectEndOfText() {
    // The caret is moved a frame after the focus was requested. The view may have lost its fields
    // by then, hence the check that follows.
    co_await Wait::NextFrame{};
    if (HasFields()) {
        Fields().InputField->MoveCaretToEnd();
        // The lists show what the field holds, even when opening left its text as it was.
        Search(Fields().InputField->Text());
    }
}

void SearchView::Search(const std::string& searchTerm) {
    // Both lists are searched with the same term, and the ids are fetched from the manifest anew
    // each time.
    SetUnits(Search(searchTerm, _manifestController->GetUnitAssetIds()));
    SetEnvironments(Search(searchTerm, _manifestController->GetEnvironmentAssetIds()));
}

void SearchView::SetUnits(std::vector<std::string> unitAssetIds) {
    // The ids are stored before the count is set, because binding a row reads them by index.
    _unitAssetIDs = std::move(unitAssetIds);
    Fields().UnitResultsList->SetDataCount(static_cast<int>(_unitAssetIDs.size()), true);
}

void SearchView::SetEnvironments(std::vector<std::string> envAssetIds) {
    _envAssetIDs = std::move(envAssetIds);
    Fields().EnvResultsList->SetDataCount(static_cast<int>(_envAssetIDs.size()), true);
}

void SearchView::BindUnitListItem(const Ref<UI::WrappedScrollRectListItem>& listItem, int index) {
    const std::string& assetId = At(_unitAssetIDs, index);
    // The row shows the readable name but carries the full id, which is what UnitSelected
    // receives.
    Cast<EnvironmentAssetListItem>(listItem)->SetData(UnitView::ParseUnitName(assetId), assetId,
                                                      {this, &SearchView::UnitSelected});
}

void SearchView::BindEnvListItem(const Ref<UI::WrappedScrollRectListItem>& listItem, int index) {
    const std::string& assetId = At(_envAssetIDs, index);
    // Named as the environment browser names it, from the asset's own name without its bundle's.
    const std::string_view assetName = std::string_view(assetId).substr(assetId.rfind('/') + 1);
    Cast<EnvironmentAssetListItem>(listItem)->SetData(EnvironmentView::ParseEnvironmentName(assetName),
                                                      assetId, {this, &SearchView::EnvironmentSelected});
}

void SearchView::UnitSelected(const std::string& unitAssetId) {
    _dispatchSystem->Dispatch(
        DUnitMenuViewAction{.ActionType = DUnitMenuViewAction::Type::UnitSelected, .AssetId = unitAssetId});
    Show(false);
}

void SearchView::EnvironmentSelected(const std::string& envAssetId) {
    _dispatchSystem->Dispatch(DEnvironmentMenuViewAction{
        .ActionType = DEnvironmentMenuViewAction::Type::EnvSelected, .AssetId = envAssetId});
    Show(false);
}

}  // namespace Tessark::Vossel
