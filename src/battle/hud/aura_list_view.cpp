/*
 * Keeps one widget for each aura added, and at most one icon for an accepted choice. The
 * serialized widget serves as the first aura's icon and as the template for copies, and whether it
 * is active tells if it is taken. Initialize must come before AddAura, since it stores the
 * dependencies that each widget receives.
 */
#include "battle/hud/aura_list_view.h"

#include "battle/hud/aura_widget.h"
#include "battle/hud/battle_choice_icon_widget.h"
#include "engine/core/lists.h"
#include "framework/util/engine_util.h"

namespace Taviolo {

REGISTER_TYPE(AuraListView);

void AuraListView::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dependencies = dependencies;
    // Hiding the template marks it as free for the first aura.
    EngineUtil::SetActive(_widget, false);
    if (_choiceIconWidget) {
        _choiceIconWidget->Initialize(dependencies);
        EngineUtil::SetActive(_choiceIconWidget, false);
    }
}

void AuraListView::Shutdown() {
    for (const Ref<AuraWidget>& widget : std::exchange(_auraWidgets, {})) {
        widget->Shutdown();
    }
    if (_choiceIconWidget) {
        _choiceIconWidget->Shutdown();
    }
    _dependencies = nullptr;
}

void AuraListView::AddAura(const Gamedata::Aura* aura, const Message<BattleBootstrap::Unit>& unit,
                           int32_t abilityId) {
    // This must be read before the widget is activated below. Two auras use the template and one
    // copy; once the template's aura is removed, the next one takes the template again.
    const bool isTemplateInUse = _widget->GetSceneObject()->IsActiveSelf();
    const Ref<AuraWidget> widget = isTemplateInUse ? Clone(_widget, GetTransform()) : _widget;
    widget->Initialize(aura, _dependencies, unit, abilityId);
    EngineUtil::SetActive(widget, true);
    _auraWidgets.push_back(widget);
}

void AuraListView::RemoveAura(const Gamedata::Aura* aura) {
    const uint64_t id = Require(aura).Id();
    const auto showsAura = [id](const Ref<AuraWidget>& widget) { return widget->Aura()->Id() == id; };
    // Matching goes by id, so several widgets with the same aura all go. They are gathered first
    // because the loop removes from the list.
    for (const Ref<AuraWidget>& widget : Lists::Filter(_auraWidgets, showsAura)) {
        Lists::Remove(_auraWidgets, widget);
        EngineUtil::SetActive(widget, false);
        widget->Shutdown();
        // Only copies are destroyed; the template is needed for later auras.
        if (widget != _widget) {
            widget->GetSceneObject()->Destroy();
        }
    }
}

void AuraListView::AddBattleChoice(const BattleUpdate::BattleChoiceAccepted& choice) {
    if (_choiceIconWidget) {
        _choiceIconWidget->SetData(choice);
        EngineUtil::SetActive(_choiceIconWidget, true);
    }
}

void AuraListView::RemoveBattleChoice(uint64_t choiceId) {
    if (IsShowingChoice(choiceId)) {
        EngineUtil::SetActive(_choiceIconWidget, false);
    }
}

void AuraListView::UpdateBattleChoiceStatus(const BattleUpdate::BattleChoiceStatusUpdated& status) {
    if (IsShowingChoice(status.id())) {
        _choiceIconWidget->UpdateStatus(status.progress_current(), status.progress_goal(),
                                        status.expire_duration_remaining());
    }
}

// Comparing ids keeps news of another choice from hiding or changing the icon.
bool AuraListView::IsShowingChoice(uint64_t choiceId) const {
    return _choiceIconWidget && _choiceIconWidget->Id() == choiceId;
}

}  // namespace Taviolo
