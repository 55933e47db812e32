#include "battle/hud/battle_health_bar_buff_icons_component.h"

namespace Taviolo {

REGISTER_TYPE(BattleHealthBarBuffIconsComponent);

void BattleHealthBarBuffIconsComponent::SetBuffPools(Ref<BattleBuffPools> pools) {
    constexpr size_t ROOM = 8;
    _pools = std::move(pools);
    _allBuffs.reserve(ROOM);
    _known.reserve(ROOM);
    // Each buff lends the parent an icon and its stats.
    if (_iconParent) {
        _iconParent->ReserveChildren(_iconParent->ChildCount() + 2 * ROOM);
    }
}

int BattleHealthBarBuffIconsComponent::UpdateBuffIcons(uint32_t maxBuffIconCount, Effects effects,
                                                       const BattleBuffIconUiData& uiData,
                                                       LocalizationManager& lm) {
    std::vector<Message<BattleUpdate::Effect>>& known = _known;
    known.clear();
    for (const Message<BattleUpdate::Effect>& effect : effects) {
        if (uiData.HasEffectType(effect->icon_type())) {
            known.push_back(effect);
        }
    }
    Lists::SortBy(known, [&](const auto& effect) { return uiData.Get(effect->icon_type())->SortOrder; });
    SetBuffCount(std::min<size_t>(maxBuffIconCount, known.size()));

    const int count = static_cast<int>(_allBuffs.size());
    for (int index = 0; index < count; ++index) {
        const BattleBuff& buff = _allBuffs[index];
        const BattleUpdate::Effect& effect = *known[index];
        const BattleBuffIconUiDatum& datum = *uiData.Get(effect.icon_type());
        buff.IconComponent->SetupBuffIcon(effect.icon_type(), effect.icon_stack_id(), datum);
        buff.StatsComponent->Setup(datum);
        buff.StatsComponent->SetDuration(effect.is_permanent(), effect.duration_turns());
        buff.StatsComponent->SetStackCount(effect.stack_count(), lm);
        SetBuffLayoutPosition(buff, index, count);
        // All pictures first, so that none covers a neighbour's label.
        buff.IconComponent->GetTransform()->SetSiblingIndex(index);
        buff.StatsComponent->GetTransform()->SetAsLastSibling();
    }
    _moreBuffsIcon->SetActive(_allBuffs.size() < known.size());
    _moreBuffsIcon->GetTransform()->SetAsLastSibling();
    known.clear();
    return count;
}

void BattleHealthBarBuffIconsComponent::ResetState() {
    _moreBuffsIcon->SetActive(false);
    SetBuffCount(0);
}

void BattleHealthBarBuffIconsComponent::GetAllCurrentBuffTypes(std::set<uint32_t>& iconTypes) const {
    for (const BattleBuff& buff : _allBuffs) {
        iconTypes.insert(buff.IconComponent->IconType);
    }
}

Ref<RectTransform> BattleHealthBarBuffIconsComponent::GetBuffIconPointAt(uint32_t iconType) const {
    for (const BattleBuff& buff : _allBuffs) {
        if (buff.IconComponent->IconType == iconType) {
            return buff.IconComponent->GetComponent<RectTransform>();
        }
    }
    return nullptr;
}

void BattleHealthBarBuffIconsComponent::SetBuffCount(size_t count) {
    for (; _allBuffs.size() > count; _allBuffs.pop_back()) {
        _pools->DespawnBuffIconComponent(_allBuffs.back().IconComponent);
        _pools->DespawnBuffStatsComponent(_allBuffs.back().StatsComponent);
    }
    while (_allBuffs.size() < count) {
        if (!_pools) {
            LogError("Failed to create buff");
            return;
        }
        _allBuffs.push_back(
            {_pools->SpawnBuffIconComponent(_iconParent), _pools->SpawnBuffStatsComponent(_iconParent)});
    }
}

void BattleHealthBarBuffIconsComponent::SetBuffLayoutPosition(const BattleBuff& buff, int index,
                                                              int count) const {
    const Ref<RectTransform> icon = buff.IconComponent->GetComponent<RectTransform>();
    const Vector2 cell =
        icon->Size() + Vector2{static_cast<float>(_buffIconHMargin), static_cast<float>(_buffIconVMargin)};
    const int perRow = std::max(_maxBuffIconsInRow, 1);
    const int column = index % perRow;
    const int row = index / perRow;
    Vector2 position = cell * Vector2{static_cast<float>(column), -static_cast<float>(row)};
    if (_alignment == Alignments::Center) {
        const int columns = std::min(count, perRow);
        const int rows = (count + perRow - 1) / perRow;
        position +=
            cell * Vector2{0.5f - static_cast<float>(columns) / 2.0f, static_cast<float>(rows) - 0.5f};
    } else if (_alignment == Alignments::Right) {
        position.x = -position.x;
    }
    icon->SetAnchoredPosition(position);
    buff.StatsComponent->GetComponent<RectTransform>()->SetAnchoredPosition(position);
}

}  // namespace Taviolo
