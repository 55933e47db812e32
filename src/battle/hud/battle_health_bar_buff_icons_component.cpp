/*
 * Shows a unit's effects as a grid of pooled pairs, one icon and one set of labels per effect.
 * Both pairs of pool delegates have to be set before the first update, which calls them. An update
 * filters and sorts the effects, fills the pairs already held, borrows more if they run out and
 * returns what is left over. _allBuffs holds just the pairs on loan, so the queries and ResetState
 * work from it alone.
 */
#include "battle/hud/battle_health_bar_buff_icons_component.h"

namespace Taviolo {

REGISTER_TYPE(BattleHealthBarBuffIconsComponent);

namespace {

/// Room for as many effects as a bar commonly shows.
constexpr size_t ROOM = 8;

}  // namespace

void BattleHealthBarBuffIconsComponent::SetBuffIconPoolDelegates(
    BattleHealthBarsView::SpawnBattleBuffIcon spawn, BattleHealthBarsView::DespawnBattleBuffIcon despawn) {
    _spawnBuffIcon = std::move(spawn);
    _despawnBuffIcon = std::move(despawn);
    // Clearing or popping a vector keeps its capacity, so this room lasts through later updates
    // and resets.
    _allBuffs.reserve(ROOM);
    _effects.reserve(ROOM);
    // Each buff lends the parent an icon and its labels.
    if (_iconParent) {
        _iconParent->ReserveChildren(_iconParent->ChildCount() + 2 * ROOM);
    }
}

void BattleHealthBarBuffIconsComponent::SetBuffStatsPoolDelegates(
    BattleHealthBarsView::SpawnBattleBuffStats spawn, BattleHealthBarsView::DespawnBattleBuffStats despawn) {
    _spawnBuffStats = std::move(spawn);
    _despawnBuffStats = std::move(despawn);
}

int BattleHealthBarBuffIconsComponent::UpdateBuffIcons(uint32_t maxBuffIconCount, Effects effects,
                                                       const BattleBuffIconUiData& uiData,
                                                       LocalizationManager& lm) {
    _effects.clear();
    for (const Message<BattleUpdate::Effect>& effect : effects) {
        if (uiData.HasEffectType(effect->icon_type())) {
            _effects.push_back(effect);
        }
    }
    Lists::Sort(_effects, [&](const auto& left, const auto& right) {
        const BattleBuffIconUiDatum* leftDatum = uiData.Get(left->icon_type());
        const BattleBuffIconUiDatum* rightDatum = uiData.Get(right->icon_type());
        // If either effect lacks a datum there is no sort order to compare, and the icon types
        // decide instead.
        return leftDatum != nullptr && rightDatum != nullptr
                   ? Lists::Compare(leftDatum->SortOrder, rightDatum->SortOrder)
                   : Lists::Compare(left->icon_type(), right->icon_type());
    });

    // A limit of 0 gives a count of 0: every pair goes back below, and the marker alone stands for
    // the effects.
    const int count = static_cast<int>(std::min<size_t>(maxBuffIconCount, _effects.size()));
    size_t used = 0;
    for (int index = 0; index < count; ++index) {
        // Pairs from the last update are filled again in order, and the pools are asked only once
        // those are used up.
        if (used == _allBuffs.size()) {
            const Ref<BattleBuffIconComponent> icon = _spawnBuffIcon(_iconParent);
            const Ref<BattleBuffStatsComponent> stats = _spawnBuffStats(_iconParent);
            if (!icon || !stats) {
                LogError("Failed to create buff");
                // The half that came is not kept from its pool.
                if (icon) {
                    icon->Hide();
                    _despawnBuffIcon(icon);
                }
                if (stats) {
                    stats->Hide();
                    _despawnBuffStats(stats);
                }
                // The slot in _allBuffs stays unused, so the next effect tries to spawn again, but
                // index moves on and this effect's grid cell stays empty.
                continue;
            }
            _allBuffs.push_back({icon, stats});
        }
        const BattleBuff& buff = _allBuffs[used++];
        const BattleUpdate::Effect& effect = *_effects[index];
        if (const BattleBuffIconUiDatum* datum = uiData.Get(effect.icon_type())) {
            buff.IconComponent->SetupBuffIcon(effect.icon_type(), effect.icon_stack_id(), *datum);
            buff.StatsComponent->Setup(*datum, lm);
        } else {
            LogError("Buff icon data not found for icon type: " + std::to_string(effect.icon_type()));
        }
        buff.StatsComponent->SetDuration(effect.is_permanent(), effect.duration_turns());
        buff.StatsComponent->SetStackCount(effect.stack_count());
        SetBuffLayoutPosition(buff, index, count);
        // All pictures first, so that none covers a neighbour's labels.
        buff.IconComponent->GetTransform()->SetSiblingIndex(index);
        // With three effects the pictures ask for places 0 to 2 and the labels for places 3 to 5.
        buff.StatsComponent->GetTransform()->SetSiblingIndex(count + index);
    }
    // Pairs beyond those filled belong to effects that have ended or no longer fit. Taking them
    // from the back leaves the filled ones where they are.
    while (_allBuffs.size() > used) {
        ReturnBuff(_allBuffs.back());
        _allBuffs.pop_back();
    }
    // The marker depends on the limit alone: an effect skipped because a spawn failed does not
    // raise it. cmp_less compares the signed count with the unsigned size without a conversion.
    const bool more = std::cmp_less(count, _effects.size());
    _moreBuffsIcon->SetActive(more);
    if (more) {
        _moreBuffsIcon->GetTransform()->SetAsLastSibling();
    }
    return static_cast<int>(_allBuffs.size());
}

void BattleHealthBarBuffIconsComponent::ResetState() {
    _moreBuffsIcon->SetActive(false);
    _effects.clear();
    while (!_allBuffs.empty()) {
        ReturnBuff(_allBuffs.back());
        _allBuffs.pop_back();
    }
}

// The caller has to drop the entry from _allBuffs straight afterwards, or the pair would be
// returned twice.
void BattleHealthBarBuffIconsComponent::ReturnBuff(const BattleBuff& buff) {
    buff.IconComponent->Hide();
    buff.StatsComponent->Hide();
    _despawnBuffIcon(buff.IconComponent);
    _despawnBuffStats(buff.StatsComponent);
}

void BattleHealthBarBuffIconsComponent::GetAllCurrentBuffTypes(std::set<uint32_t>& iconTypes) const {
    for (const BattleBuff& buff : _allBuffs) {
        iconTypes.insert(buff.IconComponent->IconType);
    }
}

// Gives null when no shown pair carries this type, which includes an effect cut off by the limit.
Ref<RectTransform> BattleHealthBarBuffIconsComponent::GetBuffIconPointAt(uint32_t iconType) const {
    for (const BattleBuff& buff : _allBuffs) {
        if (buff.IconComponent->IconType == iconType) {
            return buff.IconComponent->GetComponent<RectTransform>();
        }
    }
    return nullptr;
}

// Works in cells of icon size plus margin, filling rows from the top down. The total count matters
// only for centring.
void BattleHealthBarBuffIconsComponent::SetBuffLayoutPosition(const BattleBuff& buff, int index,
                                                              int count) const {
    const Ref<RectTransform> icon = buff.IconComponent->GetComponent<RectTransform>();
    const Vector2 cell =
        icon->Size() + Vector2{static_cast<float>(_buffIconHMargin), static_cast<float>(_buffIconVMargin)};
    // A setting of 0 or less counts as one column, which keeps the divisions below valid.
    const int perRow = std::max(_maxBuffIconsInRow, 1);
    const int column = index % perRow;
    const int row = index / perRow;
    Vector2 position = cell * Vector2{static_cast<float>(column), -static_cast<float>(row)};
    if (_alignment == Alignments::Center) {
        const int columns = std::min(count, perRow);
        const int rows = (count + perRow - 1) / perRow;
        // Centres the block across and puts its bottom row half a cell above the anchor. Six icons
        // at four per row give 4 columns and 2 rows, a shift of (-1.5, 1.5) cells, so index 5 at
        // column 1, row 1 lands at (-0.5, 0.5). A short last row still starts at the block's left
        // edge.
        position +=
            cell * Vector2{0.5f - static_cast<float>(columns) / 2.0f, static_cast<float>(rows) - 0.5f};
    } else if (_alignment == Alignments::Right) {
        // Mirrors the columns, so the first icon stays at the anchor and later ones run to the
        // left.
        position.x = -position.x;
    }
    icon->SetAnchoredPosition(position);
    buff.StatsComponent->GetComponent<RectTransform>()->SetAnchoredPosition(position);
}

}  // namespace Taviolo
