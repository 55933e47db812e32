#pragma once

#include <string>
#include <vector>

#include "framework/controls/input_label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"

namespace Tessark::Vossel {

class AssetManifestController;

/// The search panel: a text, and the units and scenes whose asset ids hold it.
class SearchView final : public UI::AStandardView {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<SceneObject>, MainObject);
        SERIALIZED(Ref<UI::InputLabel>, InputField);
        SERIALIZED(Ref<UI::WrappedScrollRect>, UnitResultsList);
        SERIALIZED(Ref<UI::WrappedScrollRect>, EnvResultsList);
    };

    /// Each replaces its results and shows them from the top.
    void SetUnits(std::vector<std::string> unitAssetIds);
    void SetEnvironments(std::vector<std::string> envAssetIds);

    const std::vector<std::string>& UnitResults() const { return _unitAssetIDs; }
    const std::vector<std::string>& EnvironmentResults() const { return _envAssetIDs; }

    /// The ids, in their order, whose lower-cased text holds the lower-cased term.
    static std::vector<std::string> Search(std::string_view searchTerm,
                                           const std::vector<std::string>& names);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ViewShown() override;

    void Search(const std::string& searchTerm);
    void BindUnitListItem(const Ref<UI::WrappedScrollRectListItem>& listItem, int index);
    void BindEnvListItem(const Ref<UI::WrappedScrollRectListItem>& listItem, int index);
    void UnitSelected(const std::string& unitAssetId);
    void EnvironmentSelected(const std::string& envAssetId);
    Routine SelectEndOfText();

    std::vector<std::string> _envAssetIDs;
    std::vector<std::string> _unitAssetIDs;
    Inject<AssetManifestController> _manifestController{this};
};

}  // namespace Tessark::Vossel
