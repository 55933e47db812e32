/*
 * Fills one shared tooltip panel from a pressed card, an aura or a battle choice, places it beside
 * what was pressed and plays its pop-in. ShowTooltip is called directly while the other requests
 * arrive as dispatched actions, and both routes end in ShowAtLocation once icon and texts are set.
 * _data holds the card last explained and is null for auras and choices, so the despawn and icon
 * handlers can tell whether an action concerns this tooltip. Offsets sent by other sources lower
 * the top of the area the panel is kept inside.
 */
#include "battle/hud/battle_ability_tooltip_view.h"

#include <algorithm>

#include "app/kit/tween_util.h"
#include "battle/hud/battle_ability_card_widget.h"
#include "battle/model/battle_bar_actions.h"
#include "engine/render/screen.h"
#include "engine/ui/input.h"
#include "engine/ui/layout.h"
#include "framework/util/engine_util.h"
#include "units/services/ability_description_format_util.h"

namespace Taviolo {
namespace {

// The result points into the unit's own ability list, so it must not outlive the unit or a change
// to that list. Null means that the unit has no ability with this id.
const BattleBootstrap::Ability* FindAbility(const BattleBootstrap::Unit& unit, int32_t abilityId) {
    const auto found = std::ranges::find_if(
        unit.abilities(), [&](const auto& ability) { return std::cmp_equal(ability.id(), abilityId); });
    return found == unit.abilities().end() ? nullptr : &*found;
}

}  // namespace

REGISTER_VIEW(BattleAbilityTooltipView);

// Letting go of everything closes the tooltip, whichever route opened it, so it does not depend on
// a hide action.
void BattleAbilityTooltipView::TickUpdate() {
    if (IsShowing() && Input::TouchCount() == 0 && !Input::IsAnyKeyHeld()) {
        Show(false);
    }
}

void BattleAbilityTooltipView::ShowTooltip(const Ref<BattleAbilityCardWidget>& card) {
    if (!card || !card->AbilityCardData()) {
        return;
    }
    // Kept beyond this call: the despawn and icon handlers compare later actions with it.
    _data = card->AbilityCardData();
    SetAbility(*_data);
    ShowAtLocation(*card->GetRectTransform());
}

void BattleAbilityTooltipView::ViewAssetLoaded() {
    Fields().AbilityCard->Initialize(WidgetDependencies());
    _popInSequence = TweenUtil::CreatePopInSequence(Fields().TweenRoot);
    _dispatchSystem->Register(this);
}

void BattleAbilityTooltipView::ViewShuttingDown() {
    // Unregistering comes first, so that no action can reach ShowAtLocation after its sequence has
    // been killed.
    _dispatchSystem->Unregister(this);
    KillTween(_popInSequence);
    _offsets.clear();
    Fields().AbilityCard->Shutdown();
}

void BattleAbilityTooltipView::HandleDispatchAction(DShowAuraAction action) {
    const Gamedata::Aura& aura = Require(action.Aura);
    SetBadge(Str(aura.AssetId()), Str(aura.AuraNameLocKey()));
    if (action.Unit) {
        const BattleBootstrap::Ability* ability = FindAbility(*action.Unit, action.AbilityId);
        // SetBadge has just cleared the special image, so an ability that is not found leaves the
        // card without one.
        if (ability != nullptr) {
            Fields().AbilityCard->SetSpecialImage(ability->special_icon_path());
        }
        _descFormatUtil->SetBattleAbilityDescription(Fields().AbilityDescriptionLabel, ability);
    } else {
        Fields().AbilityDescriptionLabel->SetText(_lm->Localize(Str(aura.AuraDescriptionLocKey())));
    }
    ShowAtLocation(*action.Position);
}

void BattleAbilityTooltipView::HandleDispatchAction(DHideAurasAction) {
    Show(false);
}

void BattleAbilityTooltipView::HandleDispatchAction(DShowBattleChoiceIconAction action) {
    SetBadge(action.AssetId, action.NameKey);
    Fields().AbilityDescriptionLabel->SetText(DescribeChoice(action));
    ShowAtLocation(*action.Position);
}

void BattleAbilityTooltipView::HandleDispatchAction(DTooltipOffsetAction action) {
    // A source has one entry at most: its old one goes before the new one is added, and an offset
    // of zero only withdraws it. The largest claim wins. With 120 from one source and 80 from
    // another the area's top moves by -120; once the first sends 0 it moves by -80.
    std::erase_if(_offsets,
                  [&](const SafeAreaOffset& offset) { return offset.Source.Get() == action.Source.Get(); });
    if (action.TopOffset != 0.0f) {
        _offsets.push_back({action.TopOffset, action.Source});
    }
    float largest = 0.0f;
    for (const SafeAreaOffset& offset : _offsets) {
        largest = std::max(largest, offset.TopOffset);
    }
    Fields().SafeArea->SetOffsetMax({0.0f, -largest});
}

void BattleAbilityTooltipView::HandleDispatchAction(DBattleUnitsControllerAction action) {
    // An aura or choice has no _data, so a despawning unit does not close its tooltip.
    if (action.Action == DBattleUnitsControllerAction::ActionType::Despawn && _data &&
        _data->Unit == action.BattleUnit) {
        Show(false);
    }
}

// A card dealt before its icon came explains itself with the sign of a picture on its way, until the icon
// comes: then the explanation shows it, as the card does.
void BattleAbilityTooltipView::HandleDispatchAction(DAbilityCardIconLoadedAction action) {
    // _data survives hiding, so an icon that arrives after the tooltip has closed is still put on
    // the card.
    if (_data && _data->PrimaryAbility == action.Ability) {
        Fields().AbilityCard->SetAbilityIcon(action.IconTexture);
    }
}

void BattleAbilityTooltipView::SetAbility(const BattleAbilityCardData& card) {
    const Message<BattleBootstrap::Ability>& ability = card.Ability();
    if (card.UseGenericTooltipText) {
        Fields().AbilityNameLabel->SetText(_lm->Localize("GENERIC_ABILITY_NAME"));
        Fields().AbilityDescriptionLabel->SetText(_lm->Localize("GENERIC_ABILITY_DESC"));
    } else {
        Fields().AbilityNameLabel->SetText(_lm->Localize(ability->name_key()));
        _descFormatUtil->SetBattleAbilityDescription(Fields().AbilityDescriptionLabel, ability.Get());
    }

    AbilityCardWidget& shown = *Fields().AbilityCard;
    // Charge is set against mana cost for a unit's ability alone; any other source skips this
    // step.
    if (card.BattleAbilityId.SourceType == AbilitySourceType::Unit) {
        shown.SetCharge(card.Charge, ability->mana_cost());
    }
    shown.SetAbilityIcon(card.PrimaryAbilityIcon, card.IsPrimaryAbilityIconComing);
    shown.SetSpecialImage(card.SpecialIconPath);
    shown.SetAbilitySourceType(card.BattleAbilityId.SourceType);
}

// The card widget is shared with SetAbility, so the source type and special image of the card
// shown before are overwritten here. Clearing _data stops that card's late icon from replacing the
// badge. A caller with a special image of its own must set it after this call.
void BattleAbilityTooltipView::SetBadge(std::string_view iconPath, std::string_view nameKey) {
    _data = nullptr;
    Fields().AbilityCard->SetAbilityIcon(iconPath);
    Fields().AbilityCard->SetAbilitySourceType(AbilitySourceType::Player);
    Fields().AbilityCard->SetSpecialImage({});
    Fields().AbilityNameLabel->SetText(_lm->Localize(nameKey));
}

// A status needs both its text and a number other than zero. Progress is capped at its goal, so 7
// of 5 reads as 5 of 5. There can be no more than two statuses, which is why the last branch can
// index both.
std::string BattleAbilityTooltipView::DescribeChoice(const DShowBattleChoiceIconAction& choice) {
    std::vector<std::string> statuses;
    if (!choice.ProgressDescription.empty() && choice.ProgressGoal != 0) {
        statuses.push_back(_lm->Localize(choice.ProgressDescription,
                                         std::min(choice.ProgressCurrent, choice.ProgressGoal),
                                         choice.ProgressGoal));
    }
    if (!choice.ExpireDurationRemainingDescription.empty() && choice.ExpireDurationRemaining != 0) {
        statuses.push_back(
            _lm->Localize(choice.ExpireDurationRemainingDescription, choice.ExpireDurationRemaining));
    }

    const std::string description = _lm->Localize(choice.DescriptionKey);
    if (statuses.empty()) {
        return description;
    }
    return statuses.size() == 1
               ? _lm->Localize("BATTLE_CHOICE_ONE_STATUS", description, statuses[0])
               : _lm->Localize("BATTLE_CHOICE_TWO_STATUS", description, statuses[0], statuses[1]);
}

// Icon and texts must be set before this call, because the rebuilt layout gives the size from
// which the position is worked out.
void BattleAbilityTooltipView::ShowAtLocation(const RectTransform& anchor) {
    const Ref<RectTransform> panel = Fields().AbilityTooltipRoot;
    Show(true);
    // The panel is measured at its full size, wherever the last pop-in has stopped.
    _popInSequence->Complete();
    Layout::ForceRebuild(*panel);
    panel->SetPosition(PanelCentreBeside(anchor));
    // The preferred place may stick out of the safe area, so the panel is pushed back inside only
    // after it has been placed.
    EngineUtil::RestrictToRectTransformBounds(panel, Fields().SafeArea);
    _popInSequence->Restart();
}

// An anchor in the left half of the screen gets the panel above it, centred on its x. In the lower
// right the panel is above with right edges aligned, and in the upper right it is to the left with
// tops aligned. Take a 400 by 200 panel at scale 1 with padding 30: an anchor 100 high and centred
// at (300, 500) on the left gives (300, 500 + 50 + 100 + 30) = (300, 680).
Vector3 BattleAbilityTooltipView::PanelCentreBeside(const RectTransform& anchor) const {
    const RectTransform& panel = *Fields().AbilityTooltipRoot;
    // Sizes and padding are in the panel's own units, while the anchor's corners are in world
    // units, so both are scaled before they are added.
    const Vector3 scale = panel.WorldScale();
    const Vector2 half{panel.Width() * scale.x / 2.0f, panel.Height() * scale.y / 2.0f};
    const Vector2 gap{Fields().OuterPadding * scale.x, Fields().OuterPadding * scale.y};
    const auto [bottomLeft, topLeft, topRight, bottomRight] = anchor.WorldCorners();
    const Vector3 position = anchor.Position();

    if (position.x <= static_cast<float>(Screen::Width() / 2)) {
        return {position.x, position.y + (topRight.y - bottomRight.y) / 2.0f + half.y + gap.y, position.z};
    }
    if (position.y < static_cast<float>(Screen::Height() / 2)) {
        return {topRight.x - half.x, topRight.y + half.y + gap.y, topRight.z};
    }
    return {topLeft.x - half.x - gap.x, topLeft.y - half.y, topLeft.z};
}

}  // namespace Taviolo
