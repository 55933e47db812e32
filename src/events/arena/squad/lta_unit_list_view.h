/*
 * Declares the row and the list of the arena's unit picker. The list holds the arena and its bonus
 * units, set through SetData, and BindListItem pushes each unit's state into a row through the
 * row's setters. The row looks up no unit data itself; it switches containers and labels, and its
 * Initialize must run before SetStaminaCooldown because it creates the countdown.
 */
#pragma once

#include <set>

#include "battle/squad/pickers/unit_list_view.h"
#include "framework/controls/label.h"

namespace Tessark::UI {
class TimerLabel;
}

namespace Taviolo {

class EventDomainController;
class GamedataDomainController;

/// A row of the arena's unit picker.
class LtaUnitListItem final : public UnitListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, Ref<Object> ownerIdentifier) override;
    void SetEligible(bool eligible) override;
    void SetUnitIsNoLongerEligible(bool noLongerEligible) override;
    // cooldownTime is a server timestamp in seconds for the end of the rest, not a duration. The
    // two counts matter only when refreshCountVisible is true.
    void SetStaminaCooldown(uint64_t cooldownTime, bool refreshCountVisible, uint64_t refreshesRemaining,
                            uint64_t totalRefreshCount, bool isRefreshed);
    void ResetStaminaCooldown();
    void SetLtaIsBonus(bool isBonus) { _isBonusContainer->SetActive(isBonus); }
    void SetEqualizationCallOutVisible(bool visible) { _equalizationCallOutContainer->SetActive(visible); }
    void TickUpdate() override;

private:
    SERIALIZED(Ref<Label>, _requirementNotMetLabel);
    SERIALIZED(Ref<SceneObject>, _bottomIneligibleContainer);
    SERIALIZED(Ref<SceneObject>, _bottomNoLongerEligibleContainer);
    SERIALIZED(Ref<SceneObject>, _staminaContainer);
    SERIALIZED(Ref<Label>, _staminaCooldownLabel);
    SERIALIZED(Ref<Label>, _staminaRefreshCountLabel);
    SERIALIZED(Ref<SceneObject>, _equalizationCallOutContainer);
    SERIALIZED(Ref<SceneObject>, _noStaminaRefreshesContainer);
    SERIALIZED(Ref<Label>, _noStaminaRefreshesLabel);
    SERIALIZED(Ref<SceneObject>, _isBonusContainer);
    SERIALIZED(Ref<Label>, _outOfStaminaLabel);
    // Null until Initialize creates it.
    Ref<TimerLabel> _staminaCooldownTimerLabel;
    Ref<LocalizationManager> _lm;
};

/// The arena's unit picker list.
class LtaUnitListView final : public UnitListView {
public:
    /// The arena's picker lays out what the shared one does.
    using LtaUnitListViewSerializedFields = UnitListView::SerializedFields;

    void SetData(const Message<Serverproto::LimitedTimeArena>& arena);
    void TickUpdate();

protected:
    void BindListItem(const Ref<UnitListItem>& listItem, int index) override;

private:
    Inject<EventDomainController> _eventDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    // Null until SetData, and null again if that is given no arena; rows then get no cooldown or
    // equalization mark.
    Message<Serverproto::LimitedTimeArena> _ltaData;
    std::set<uint64_t> _bonusUnits;
};

}  // namespace Taviolo
