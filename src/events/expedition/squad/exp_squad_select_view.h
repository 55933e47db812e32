#pragma once

#include <optional>

#include "battle/squad/squad_select_view.h"
#include "engine/ui/button.h"

namespace Taviolo {

/// A button of the expedition's squad screen.
struct DExpSquadSelectViewAction {
    enum class Type : int32_t { BattleIsActive = 0 };

    Type ActionType = Type::BattleIsActive;
};

/// The shared squad screen, with a busy button in place of the Battle button while a club mate fights the
/// room.
class ExpSquadSelectView final : public SquadSelectView {
public:
    VIEW_FIELDS(SquadSelectView) { SERIALIZED(Ref<Button>, BattleBusyButton); };
    using ExpSquadSelectViewSerializedFields = SerializedFields;

    void SetExpBattleData(bool availableToJoin);
    std::optional<bool> AvailableToJoin() const { return _availableToJoin; }

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    void BattleButtonClickedWhenActive();

    std::optional<bool> _availableToJoin;
};

}  // namespace Taviolo
