/*
 * Shows a raid tier's requirements and description, with highlighted entries that look alike
 * whether they come from the game data or from the server. The entry model reduces either source
 * to three strings, which the sections read through one interface. The view keeps its own copy of
 * the tiers, along with the status and the selected index, because the filter's rows are filled by
 * a callback that receives only a row and its index.
 */
#pragma once

#include <string>
#include <vector>

#include "app/kit/collapsable/collapsable_rich_element.h"
#include "app/kit/collapsable/collapsable_widget.h"
#include "engine/ui/button.h"
#include "events/raid/details/raid_details_filter_list_item.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Taviolo {

class GamedataDomainController;

/// A highlighted entry of a tier's description: a game data item, or an entry the server describes.
class RaidHighlightDescriptionRichModel final : public IRichDescriptionModel {
public:
    explicit RaidHighlightDescriptionRichModel(const Gamedata::InventoryItem& item);
    explicit RaidHighlightDescriptionRichModel(const Serverproto::RichDescriptionCustomObject& customObject);

    std::string TitleKey() const override { return _titleKey; }
    std::string DescriptionKey() const override { return _descriptionKey; }
    std::string IconPath() const override { return _iconPath; }

private:
    // The title and description are localization keys, not text for display. The model owns all
    // three strings, so its source may go away once it is built.
    std::string _titleKey;
    std::string _descriptionKey;
    std::string _iconPath;
};

/// One tier of a raid explained: its name and squad requirements over collapsible sections, and a filter
/// that switches the tier.
class RaidDetailsDetailsView final : public AStandardView {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<CollapsableWidget>, CollapsableWidget);
        SERIALIZED(Ref<RectTransform>, DescriptionContainer);
        SERIALIZED(Ref<Label>, Title);
        SERIALIZED(Ref<Button>, Scrim);
        SERIALIZED(Ref<Button>, FilterButton);
        // Shown and hidden together with the scrim, whose tap closes the filter.
        SERIALIZED(Ref<SceneObject>, FilterContainer);
        SERIALIZED(Ref<WrappedScrollRect>, FilterScrollRect);
    };

    /// `raidStatus` may be null.
    void SetData(const Message<Serverproto::RaidDefinition>& raidDefinition,
                 const Message<Serverproto::RaidStatus>& raidStatus, int tierIndex);
    // The index last given to SetData, even if it was out of range for the raid, and 0 before the
    // first call.
    int SelectedTierIndex() const { return _selectedTierIndex; }

    /// The requirements of a restriction's unit filter, as one text.
    static std::string GetDescriptionString(LocalizationManager& lm,
                                            const Gamedata::BattleRestriction* restriction);

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    void AddDescription(
        const std::string& titleKey, const std::vector<std::string>& textKeys,
        const std::vector<const Gamedata::InventoryItem*>& items,
        const google::protobuf::RepeatedPtrField<Serverproto::RichDescriptionCustomObject>& customObjects);
    void SetTitle(int tierIndex, const Serverproto::RaidTier& tier);
    void FilterClicked();
    void CloseFilter();
    void BindTier(const Ref<RaidDetailsDetailsFilterListItem>& row, int index);

    Inject<GamedataDomainController> _gamedataDC{this};
    // Read only to mark the tier being fought; when it is null, no row gets the mark.
    Message<Serverproto::RaidStatus> _raidStatus;
    // A tier's position here is both its row in the filter and the index that SetData takes.
    std::vector<Serverproto::RaidTier> _raidTiers;
    int _selectedTierIndex = 0;
    // Empty until ViewAssetLoaded creates it. SetData uses it without a check, so it may be called
    // only after the asset has loaded.
    std::optional<CollapsableWidgetLayout> _collapsableWidgetLayout;
};

}  // namespace Taviolo
