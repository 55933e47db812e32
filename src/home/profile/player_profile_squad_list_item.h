#pragma once

#include <vector>

#include "engine/ui/button.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Taviolo {

class SpellListItem;
class UnitListItem;

/// One saved squad of a profile, for the game mode its template gives: its units and spells, its power,
/// and the hill challenge where the squad defends.
class PlayerProfileSquadListItem final : public WrappedScrollRectListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    /// Shows as many as there are cells, from the first, and counts only those in the power.
    void SetData(const std::vector<Message<Serverproto::Unit>>& units,
                 const std::vector<Message<Serverproto::Spell>>& spells);
    void ShowChallengeButton(bool show);
    void Shutdown() override;

    Gamedata::GameMode Mode() const { return _mode; }
    const Ref<Button>& ChallengeButton() const { return _challengeButton; }

private:
    Ref<LocalizationManager> _lm;
    Ref<DispatchSystem> _dispatch;

    SERIALIZED(std::vector<Ref<UnitListItem>>, _unitListItems);
    SERIALIZED(std::vector<Ref<SpellListItem>>, _spellListItems);
    SERIALIZED(Ref<Label>, _deckPowerTextField);
    SERIALIZED(Gamedata::GameMode, _mode);
    SERIALIZED(Ref<Button>, _challengeButton);
    SERIALIZED(Ref<Label>, _challengeButtonText);
};

}  // namespace Taviolo
