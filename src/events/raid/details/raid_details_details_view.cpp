/*
 * Draws one raid tier as a title with its squad requirements above a set of collapsible sections,
 * next to a filter list of the raid's tiers. ViewAssetLoaded wires the buttons, the list and the
 * section layout, and has to run before SetData, which uses them. SetData stores the raid's data,
 * refreshes the list, whose rows BindTier fills from the stored fields, and then rebuilds the
 * sections and the title. A tap on a row is not handled here: the row dispatches it, and the new
 * tier comes back through another SetData.
 */
#include "events/raid/details/raid_details_details_view.h"

#include "events/raid/model/raid_utility.h"
#include "framework/localization/localization_manager.h"
#include "gamedata/gamedata_domain_controller.h"

namespace Taviolo {

REGISTER_VIEW(RaidDetailsDetailsView);

// The strings are copied out of the item, so the model does not depend on the game data row after
// this.
RaidHighlightDescriptionRichModel::RaidHighlightDescriptionRichModel(const Gamedata::InventoryItem& item)
    : _titleKey(Str(item.NameKey())),
      _descriptionKey(Str(item.DescriptionKey())),
      _iconPath(Str(item.Icon())) {}

RaidHighlightDescriptionRichModel::RaidHighlightDescriptionRichModel(
    const Serverproto::RichDescriptionCustomObject& customObject)
    : _titleKey(customObject.title_key()),
      _descriptionKey(customObject.description_key()),
      _iconPath(customObject.icon()) {}

void RaidDetailsDetailsView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    // All of this starts hidden. The container appears once SetData has a tier in range to show,
    // and the filter and its scrim appear together when the filter button is tapped.
    fields.DescriptionContainer->GetSceneObject()->SetActive(false);
    fields.CollapsableWidget->GetSceneObject()->SetActive(false);
    fields.FilterContainer->SetActive(false);
    fields.Scrim->GetSceneObject()->SetActive(false);
    fields.Scrim->Clicked.Add({this, &RaidDetailsDetailsView::CloseFilter});
    fields.FilterButton->Clicked.Add({this, &RaidDetailsDetailsView::FilterClicked});
    fields.FilterScrollRect->Initialize<RaidDetailsDetailsFilterListItem>(
        {this, &RaidDetailsDetailsView::BindTier},
        {this, [this](const Ref<RaidDetailsDetailsFilterListItem>& row) {
             row->Initialize(WidgetDependencies(), Ref<Object>(this));
         }});
    _collapsableWidgetLayout.emplace();
    _collapsableWidgetLayout->Initialize(WidgetDependencies(), fields.CollapsableWidget,
                                         fields.DescriptionContainer->GetSceneObject());
}

void RaidDetailsDetailsView::ViewShuttingDown() {
    // Shutdown can come before the asset has loaded, and then there are no fields to unhook and no
    // layout to shut down.
    if (HasFields()) {
        Fields().FilterButton->Clicked.RemoveAllOf(this);
        Fields().Scrim->Clicked.RemoveAllOf(this);
        Fields().FilterScrollRect->Shutdown();
    }
    if (_collapsableWidgetLayout) {
        _collapsableWidgetLayout->Shutdown();
    }
    AStandardView::ViewShuttingDown();
}

void RaidDetailsDetailsView::SetData(const Message<Serverproto::RaidDefinition>& raidDefinition,
                                     const Message<Serverproto::RaidStatus>& raidStatus, int tierIndex) {
    SerializedFields& fields = Fields();
    // The index, the status and the tiers are stored before the list learns its count, because
    // BindTier reads all three when a row is filled.
    _selectedTierIndex = tierIndex;
    _raidStatus = raidStatus;
    _raidTiers.assign(raidDefinition->tiers().begin(), raidDefinition->tiers().end());
    fields.FilterScrollRect->SetDataCount(static_cast<int>(_raidTiers.size()), true);
    fields.FilterScrollRect->GoToIndex(_selectedTierIndex);
    // The old sections go before the range check, so an index out of range does not leave the
    // previous tier's sections on screen.
    _collapsableWidgetLayout->ClearData();
    // A stored choice from a raid with more tiers than this one shows nothing but the list.
    if (tierIndex < 0 || tierIndex >= static_cast<int>(_raidTiers.size())) {
        fields.Title->SetText({});
        return;
    }
    const Serverproto::RaidTier& tier = _raidTiers[static_cast<size_t>(tierIndex)];
    for (const Serverproto::RichDescriptionElement& element : tier.description()) {
        const std::vector<std::string> textKeys(element.text_keys().begin(), element.text_keys().end());
        std::vector<const Gamedata::InventoryItem*> items;
        for (const uint64_t id : element.items()) {
            // An id that the game data does not know adds no entry: with ids 5 and 9, of which
            // only 9 is known, the section gets one item.
            if (const Gamedata::InventoryItem* item = _gamedataDC->GetInventoryItem(id)) {
                items.push_back(item);
            }
        }
        AddDescription(element.title_key(), textKeys, items, element.custom_objects());
    }
    fields.DescriptionContainer->GetSceneObject()->SetActive(true);
    SetTitle(tierIndex, tier);
}

void RaidDetailsDetailsView::AddDescription(
    const std::string& titleKey, const std::vector<std::string>& textKeys,
    const std::vector<const Gamedata::InventoryItem*>& items,
    const google::protobuf::RepeatedPtrField<Serverproto::RichDescriptionCustomObject>& customObjects) {
    // The count is taken before the new section is added, so it is the section's own position.
    // With three elements it is 0, 1 and 2: the first section starts open and the other two start
    // collapsed.
    const int before = _collapsableWidgetLayout->WidgetCount();
    const Ref<CollapsableWidget> section = _collapsableWidgetLayout->AddWidget();
    section->SetTitleLocKey(titleKey);
    for (const std::string& key : textKeys) {
        section->AddLocKeyElement(key);
    }
    for (const Gamedata::InventoryItem* item : items) {
        section->AddRichElement(RaidHighlightDescriptionRichModel(*item));
    }
    for (const Serverproto::RichDescriptionCustomObject& custom : customObjects) {
        section->AddRichElement(RaidHighlightDescriptionRichModel(custom));
    }
    section->SetContentCollapsedByDefault(before > 0);
}

// Joins a text for each limit that is set, in the order rarity, gear tier, level. A limit below 1
// means no requirement and adds nothing: rarity 5, gear tier 0 and level 30 give the stars text
// directly followed by the level text. A null restriction, or one without a unit filter, gives an
// empty text.
std::string RaidDetailsDetailsView::GetDescriptionString(LocalizationManager& lm,
                                                         const Gamedata::BattleRestriction* restriction) {
    const Gamedata::UnitFilter* filter = restriction != nullptr ? restriction->UnitFilter() : nullptr;
    if (filter == nullptr) {
        return {};
    }
    std::string text;
    if (filter->Rarity() >= 1) {
        text += lm.Localize("RAID_N_STARS_REQUIRED", filter->Rarity());
    }
    if (filter->GearTier() >= 1) {
        text += lm.Localize("RAID_GEAR_LEVEL_N", filter->GearTier());
    }
    if (filter->Level() >= 1) {
        text += lm.Localize("RAID_LEVEL_N", filter->Level());
    }
    return text;
}

void RaidDetailsDetailsView::SetTitle(int tierIndex, const Serverproto::RaidTier& tier) {
    // A tier without a restriction is no miss of the game data.
    const Gamedata::BattleRestriction* restriction =
        tier.battle_restriction() != 0 ? _gamedataDC->GetBattleRestriction(tier.battle_restriction())
                                       : nullptr;
    std::string requirement;
    if (restriction != nullptr) {
        const std::string_view key = Str(restriction->DescriptionKey());
        // A restriction's own description wins, and the text built from its unit filter is used
        // only when it has no description key.
        requirement = key.empty() ? GetDescriptionString(*_lm, restriction) : _lm->Localize(key);
    }
    std::string header = _lm->Localize("RAID_DETAILS_HEADER");
    // The header is a pattern that takes the tier's name first and the requirement second. The
    // requirement may be empty, as for a tier without a restriction.
    if (!header.empty()) {
        header = Format(header, RaidUtility::TierName(*_lm, tier, tierIndex), requirement);
    }
    Fields().Title->SetText(header);
}

void RaidDetailsDetailsView::FilterClicked() {
    SerializedFields& fields = Fields();
    // The container's own active flag tells whether the filter is open, so the same button opens
    // and closes it.
    if (fields.FilterContainer->IsActiveSelf()) {
        CloseFilter();
        return;
    }
    fields.FilterContainer->SetActive(true);
    fields.Scrim->GetSceneObject()->SetActive(true);
}

void RaidDetailsDetailsView::CloseFilter() {
    Fields().FilterContainer->SetActive(false);
    Fields().Scrim->GetSceneObject()->SetActive(false);
}

void RaidDetailsDetailsView::BindTier(const Ref<RaidDetailsDetailsFilterListItem>& row, int index) {
    const Serverproto::RaidTier& tier = At(_raidTiers, index);
    // Without a status no row is marked as the active tier. The active tier and the selected one
    // are independent, so a row can be either, both or neither.
    const bool active = _raidStatus && index == _raidStatus->currently_active_tier_index();
    row->SetData(index, index == _selectedTierIndex, active, tier.title_override());
    row->SetHighlighted(index == _selectedTierIndex);
}

}  // namespace Taviolo
