#pragma once

#include <map>
#include <set>
#include <vector>

#include "battle/squad/squad_select_view.h"
#include "events/arena/squad/lta_squad_select_scene.h"
#include "events/arena/widgets/lta_footer_view.h"

namespace Taviolo {

/// The arena's squad screen: the shared slots over the arena's stage, with the arena footer in place of the
/// shared battle button, squad power and entry cost.
class LtaSquadSelectView final : public SquadSelectView {
public:
    VIEW_FIELDS(SquadSelectView) {
        SERIALIZED(Ref<LtaFooterView>, FooterView);
        SERIALIZED_OPTIONAL(Ref<SceneObject>, SpellContainer);
    };
    using LtaSquadSelectViewSerializedFields = SerializedFields;

    void Initialize(int maxUnitsInSquad, int maxSpellsInSquad, SquadActionMode actionMode,
                    Gamedata::GameMode gameMode,
                    const std::vector<SquadSelectScene::WorldSlotMarker>& worldSlotMarkers,
                    Action finished) override;
    void TickUpdate() override;
    void ShowUnitCountRestriction(int, int) override {}
    void SetCanBattle(bool canBattle) override;
    void ShowEntryCost(const Gamedata::InventoryItem*, uint64_t) override {}
    void UpdateUi() override;

    /// Before `Initialize`: the arena's part of each place.
    void SetLtaWorldSlotMarkers(std::vector<LtaSquadSelectScene::LtaWorldSlotMarker> markers) {
        _ltaWorldSlotMarkers = std::move(markers);
    }
    const Ref<LtaFooterView>& FooterView() const { return Fields().FooterView; }
    void InitializeFooter();
    void UpdateFooterState(const LtaFooterView::Context& context);
    void SetLtaData(const Message<Serverproto::LimitedTimeArena>& arena,
                    const std::map<uint64_t, uint64_t>& unitStaminaCosts,
                    const std::map<uint64_t, uint64_t>& unitGemCosts);
    void PlayStaminaRefreshVfxForUnits(const std::vector<uint64_t>& unitIds);
    /// The unit ids of the slots, in order; 0 for an empty one.
    std::vector<uint64_t> SlotUnitIds() const;

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId) override;

private:
    std::set<uint64_t> _bonusUnits;
    std::vector<LtaSquadSelectScene::LtaWorldSlotMarker> _ltaWorldSlotMarkers;
};

}  // namespace Taviolo
