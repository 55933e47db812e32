#include "battle/hud/battle_buff_items.h"

#include "engine/render/texture.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"

namespace Taviolo {

REGISTER_TYPE(BattleBuffIconComponent);
REGISTER_TYPE(BattleBuffStatsComponent);

namespace {

/// Every glyph that a count of turns or of stacks may have.
constexpr std::string_view NUMBER_GLYPHS = "0123456789,.";
/// The longest that either reads in a fight.
constexpr uint32_t LONGEST_NUMBER = 99;

template <class Item>
Ref<Item> Lend(ComponentArchetypePool<Item>& pool, const Ref<Transform>& parent) {
    const Ref<Item> item = pool.Spawn();
    item->GetTransform()->SetParent(parent, Keep::Local);
    item->GetSceneObject()->SetActive(true);
    return item;
}

template <class Item>
void TakeBack(ComponentArchetypePool<Item>& pool, const Ref<Item>& item, const Ref<Transform>& home) {
    item->Hide();
    item->GetTransform()->SetParent(home, Keep::Local);
    pool.Despawn(item);
}

}  // namespace

void ABattleBuffItem::Hide() {
    GetSceneObject()->SetActive(false);
}

void ABattleBuffItem::SetColor(Color color) {
    for (const Ref<Graphic>& graphic : _coloredGraphics) {
        graphic->SetColor(color);
    }
}

void BattleBuffIconComponent::SetupBuffIcon(uint32_t iconType, uint32_t stackId,
                                            const BattleBuffIconUiDatum& reference) {
    IconType = iconType;
    StackId = stackId;
    SortOrder = reference.SortOrder;
    _iconImage->SetSprite(reference.Image);
    SetColor(reference.Color);
}

void BattleBuffIconComponent::Hide() {
    IconType = 0;
    StackId = 0;
    ABattleBuffItem::Hide();
}

void BattleBuffStatsComponent::Shutdown() {
    Hide();
    _locManager = nullptr;
}

void BattleBuffStatsComponent::Setup(const BattleBuffIconUiDatum& reference, LocalizationManager& lm) {
    _locManager = &lm;
    SetColor(reference.Color);
}

void BattleBuffStatsComponent::SetDuration(bool isPermanent, uint32_t durationTurns) {
    if (isPermanent) {
        _durationLabel->SetText("");
    } else {
        TextUtil::SetNumber(_durationLabel, durationTurns);
    }
}

void BattleBuffStatsComponent::SetStackCount(uint32_t stackCount) {
    // Labels that were never set up have no texts to take the count from.
    _countLabel->SetText(
        stackCount < 2 || !_locManager ? "" : _locManager->Localize("BATTLE_EFFECT_STACK_COUNT", stackCount));
}

void BattleBuffStatsComponent::MakeReady(LocalizationManager& lm) {
    // The texts that a label remembers and the one that it shows are each left with room of their own, so
    // that the first new number of a fight takes the room of the one set longest ago rather than asking for
    // more. A blank is never laid out, so the longest stays the one shown.
    for (const Ref<Label>& label : {_durationLabel, _countLabel}) {
        label->SetText(NUMBER_GLYPHS);
        label->MakeReady();
        for (const uint32_t number : {0U, 1U}) {
            TextUtil::SetNumber(label, number);
            label->MakeReady();
        }
    }
    TextUtil::SetNumber(_durationLabel, LONGEST_NUMBER);
    _durationLabel->MakeReady();
    _countLabel->SetText(lm.Localize("BATTLE_EFFECT_STACK_COUNT", LONGEST_NUMBER));
    _countLabel->MakeReady();
    _durationLabel->SetText("");
    _countLabel->SetText("");
}

BattleBuffPools::BattleBuffPools(const Ref<Container>& diContainer,
                                 const Ref<BattleBuffIconComponent>& iconTemplate,
                                 const Ref<BattleBuffStatsComponent>& statsTemplate, Ref<Transform> home)
    : _buffIconPool(New<ComponentArchetypePool<BattleBuffIconComponent>>(diContainer, iconTemplate,
                                                                         INITIAL_BUFF_ICON_POOL_SIZE)),
      _buffStatsPool(New<ComponentArchetypePool<BattleBuffStatsComponent>>(diContainer, statsTemplate,
                                                                           INITIAL_BUFF_STATS_POOL_SIZE)),
      _home(std::move(home)) {}

Ref<BattleBuffIconComponent> BattleBuffPools::SpawnBuffIconComponent(const Ref<Transform>& parent) {
    return Lend(*_buffIconPool, parent);
}

Ref<BattleBuffStatsComponent> BattleBuffPools::SpawnBuffStatsComponent(const Ref<Transform>& parent) {
    return Lend(*_buffStatsPool, parent);
}

void BattleBuffPools::DespawnBuffIconComponent(const Ref<BattleBuffIconComponent>& icon) {
    TakeBack(*_buffIconPool, icon, _home);
}

void BattleBuffPools::DespawnBuffStatsComponent(const Ref<BattleBuffStatsComponent>& stats) {
    TakeBack(*_buffStatsPool, stats, _home);
}

void BattleBuffPools::MakeReady(const BattleBuffIconUiData& uiData, LocalizationManager& lm) {
    for (const BattleBuffIconUiDatum& datum : uiData.GetAllData()) {
        if (datum.Image && datum.Image->GetTexture()) {
            datum.Image->GetTexture()->MakeReady();
        }
    }
    // Every copy is taken out and made ready, and all go back before the fight draws a frame.
    for (int copy = 0; copy < INITIAL_BUFF_ICON_POOL_SIZE; ++copy) {
        Graphic::MakeReadyWithin(*_buffIconPool->Spawn()->GetSceneObject());
    }
    for (int copy = 0; copy < INITIAL_BUFF_STATS_POOL_SIZE; ++copy) {
        const Ref<BattleBuffStatsComponent> stats = _buffStatsPool->Spawn();
        stats->MakeReady(lm);
        Graphic::MakeReadyWithin(*stats->GetSceneObject());
    }
    _buffIconPool->DespawnAllActiveItems();
    _buffStatsPool->DespawnAllActiveItems();
}

void BattleBuffPools::Destroy() {
    _buffIconPool->Destroy();
    _buffStatsPool->Destroy();
}

}  // namespace Taviolo
