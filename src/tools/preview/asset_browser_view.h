#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/view.h"
#include "tools/preview/vossel_actions.h"

namespace Tessark {
class AssetIdCache;
}

namespace Tessark::Vossel {

class AssetManifestController;

/// One asset in a browser's list: its readable name on a button that reports its id.
class AAssetListItem : public UI::WrappedScrollRectListItem {
public:
    void SetData(const std::string& name, const std::string& assetId,
                 Callback<void(const std::string&)> onClick);

protected:
    virtual UI::Label& NameLabel() const = 0;
    virtual Button& SelectButton() const = 0;
};

/// What the unit and the environment browsers share: their list of the asset server's ids by readable name, a
/// menu toggle that shows and hides them, and a typed letter that jumps to the first name beginning with it.
class AAssetBrowserView : public UI::AStandardView, public Handles<DMenuToggleAction, DKeyPressedAction> {
public:
    void HandleDispatchAction(DMenuToggleAction action) final;
    void HandleDispatchAction(DKeyPressedAction action) final;

protected:
    /// Gives the list a row for each asset id.
    void InitializeSelectList();

    /// The toggle that shows and hides this browser.
    virtual DMenuToggleAction::MenuType Menu() const = 0;
    virtual const std::vector<std::string>& AssetIds() const = 0;
    virtual std::string ReadableName(std::string_view assetName) const = 0;
    virtual UI::WrappedScrollRect& SelectList() const = 0;
    virtual void AssetSelected(const std::string& assetId) = 0;

    Inject<AssetManifestController> _assetManifest{this};
    Inject<AssetIdCache> _assetIdCache{this};

private:
    void BindRow(const Ref<AAssetListItem>& row, int index);
};

}  // namespace Tessark::Vossel
