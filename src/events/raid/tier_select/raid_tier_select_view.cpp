/*
 * Shows a raid's tiers as cards in a scroll list and keeps the state they share: the open panel,
 * whether start buttons are held off, and the countdown to the raid's start. SetData stores the
 * raid and sets the card count, and the list then calls BindTier to fill each card. Changes to the
 * panel or button go to the existing cards at once and are remembered for those bound later.
 */
#include "events/raid/tier_select/raid_tier_select_view.h"

#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"

namespace Taviolo {

REGISTER_VIEW(RaidTierSelectView);

// Cards receive the scroll rect as their owner identifier. SetData needs the list and the timer
// made here, so it can only follow the loading of the asset.
void RaidTierSelectView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    fields.TierScrollRect->Initialize<RaidTierSelectListItem>(
        {this, &RaidTierSelectView::BindTier}, {this, [this](const Ref<RaidTierSelectListItem>& card) {
                                                    card->Initialize(WidgetDependencies(),
                                                                     Ref<Object>(Fields().TierScrollRect));
                                                }});
    const std::pair<Ref<Toggle>, RaidTierSelectListItem::Panel> toggles[] = {
        {fields.InfoToggle, RaidTierSelectListItem::Panel::Info},
        {fields.UnitsToggle, RaidTierSelectListItem::Panel::Units},
        {fields.SpellsToggle, RaidTierSelectListItem::Panel::Spells},
        {fields.RewardsToggle, RaidTierSelectListItem::Panel::Rewards}};
    for (const auto& [toggle, panel] : toggles) {
        toggle->ValueChanged.Add({this, [this, panel](bool on) {
                                      // Only switching on is acted upon. When the choice moves
                                      // from one toggle to another, the one going off must not
                                      // change the panel.
                                      if (on) {
                                          ShowPanel(panel);
                                      }
                                  }});
    }
    fields.InfoToggle->SetIsOn(true);
    _opensInTimer = New<TimerLabel>(fields.OpenInLabel, WidgetDependencies());
}

// The fields are touched only if they exist, so closing the view before its asset has loaded skips
// the list and toggles.
void RaidTierSelectView::ViewShuttingDown() {
    if (HasFields()) {
        SerializedFields& fields = Fields();
        fields.TierScrollRect->Shutdown();
        for (const auto& toggle :
             {fields.InfoToggle, fields.UnitsToggle, fields.SpellsToggle, fields.RewardsToggle}) {
            toggle->ValueChanged.RemoveAllOf(this);
        }
    }
    _opensInTimer = nullptr;
    AStandardView::ViewShuttingDown();
}

void RaidTierSelectView::SetData(const Message<Serverproto::RaidDefinition>& definition,
                                 const Message<Serverproto::RaidStatus>&,
                                 const Message<Serverproto::RaidTiersStatus>& tiersStatus) {
    // Both messages are stored before the card count is set, because BindTier reads them when the
    // list asks for a card.
    _raidDefinition = definition;
    _tiersStatus = tiersStatus;
    SerializedFields& fields = Fields();
    fields.TierScrollRect->SetDataCount(definition ? definition->tiers_size() : 0);
    // Without a definition the start falls back to the earliest possible time, which is never
    // upcoming, so the countdown is hidden and the list gets 0 cards.
    const DateTime start =
        definition ? Chronos::FromServerTimestampS(definition->start_timestamp()) : DateTime::Min();
    const bool upcoming = start > Chronos::SyncedRealTimeUtc();
    fields.OpenInContent->SetActive(upcoming);
    if (upcoming) {
        _opensInTimer->SetExpireTimeUtc(start);
        // Updates the label at once, so that it does not show old text until the next TickUpdate.
        _opensInTimer->TickUpdate();
    }
}

void RaidTierSelectView::TickUpdate() {
    if (_opensInTimer && HasFields() && Fields().OpenInContent->IsActiveSelf()) {
        _opensInTimer->TickUpdate();
    }
}

void RaidTierSelectView::ShowPanel(RaidTierSelectListItem::Panel panel) {
    _panel = panel;
    Fields().TierScrollRect->ForEachItem<RaidTierSelectListItem>(
        [panel](const Ref<RaidTierSelectListItem>& card) { card->ShowPanel(panel); });
}

void RaidTierSelectView::SetSelectButton(bool interactable) {
    _selectButtonActive = interactable;
    Fields().TierScrollRect->ForEachItem<RaidTierSelectListItem>(
        [interactable](const Ref<RaidTierSelectListItem>& card) { card->SetSelectButton(interactable); });
}

void RaidTierSelectView::BindTier(const Ref<RaidTierSelectListItem>& card, int index) {
    Message<Serverproto::TierStatus> status;
    // Statuses pair with tiers by index. With three tiers and two statuses, index 2 passes a null
    // status.
    if (_tiersStatus && index >= 0 && index < _tiersStatus->statuses_size()) {
        status = Share(_tiersStatus->statuses(index));
    }
    card->SetData(_raidDefinition, status, index);
    card->ShowPanel(_panel);
    // Has to come after the card's SetData, which decides the button anew and would undo an
    // earlier call. Only the held-off state needs applying, as SetData has already settled the
    // other case.
    if (!_selectButtonActive) {
        card->SetSelectButton(false);
    }
}

}  // namespace Taviolo
