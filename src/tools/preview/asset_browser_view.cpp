/*
 * Runs the list of an asset browser: rows are bound by index to the ids that the derived class
 * supplies, and a click hands the row's id back to that class. Menu toggles and typed letters
 * arrive as dispatched actions.
 */
#include "tools/preview/asset_browser_view.h"

#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "framework/assets/asset_id.h"

namespace Tessark::Vossel {

void AAssetListItem::SetData(const std::string& name, const std::string& assetId,
                             Callback<void(const std::string&)> onClick) {
    NameLabel().SetText(name);
    Button& button = SelectButton();
    // A row can be bound again to another asset; without the clearing, a click would also report
    // the earlier ones.
    button.Clicked.Clear();
    button.Clicked.Add({this, [onClick, assetId] { onClick(assetId); }});
}

void AAssetBrowserView::HandleDispatchAction(DMenuToggleAction action) {
    if (action.ToggledMenu == Menu()) {
        Show(!GetSceneObject()->IsActiveSelf());
    }
}

void AAssetBrowserView::HandleDispatchAction(DKeyPressedAction action) {
    const std::string letter = Strings::ToLower(action.Character);
    const std::vector<std::string>& assetIds = AssetIds();
    // The first match in list order wins, whatever the case of the letters; without a match the
    // list stays put.
    for (size_t index = 0; index < assetIds.size(); ++index) {
        if (Strings::ToLower(ReadableName(assetIds[index])).starts_with(letter)) {
            SelectList().GoToIndex(static_cast<int>(index));
            return;
        }
    }
}

// The row count is taken here, so the ids must be in place before the call.
void AAssetBrowserView::InitializeSelectList() {
    SelectList().Initialize<AAssetListItem>({this, &AAssetBrowserView::BindRow}, nullptr,
                                            static_cast<int>(AssetIds().size()));
}

void AAssetBrowserView::BindRow(const Ref<AAssetListItem>& row, int index) {
    const std::string& assetId = At(AssetIds(), index);
    row->SetData(ReadableName(_assetIdCache->GetAssetId(assetId).AssetName), assetId,
                 {this, &AAssetBrowserView::AssetSelected});
}

}  // namespace Tessark::Vossel
