#include "pve/raid/widgets/raid_important_mutator_widget.h"

#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/util/engine_util.h"

namespace Taviolo {

REGISTER_TYPE(RaidImportantMutatorWidget);

void RaidImportantMutatorWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _iconRegistry = dependencies->CreateNewSingleAssetRegistry();
}

void RaidImportantMutatorWidget::Shutdown() {
    if (_iconRegistry) {
        _iconRegistry->Unload();
        _iconRegistry = nullptr;
    }
}

void RaidImportantMutatorWidget::SetData(const ImportantMutatorData& data) {
    SetActive(data.Active);
    SetData(data.IconPath);
}

void RaidImportantMutatorWidget::SetData(std::string_view iconPath) {
    AssetUtil::LoadTextureAssetIntoRawImage(iconPath, _iconRegistry, _icon);
}

void RaidImportantMutatorWidget::SetActive(bool active) {
    _icon->SetColor(active ? Color::White() : _inactiveIconTint);
    _outline->SetColor(active ? _activeColor : _inactiveColor);
    _glow->SetColor(_outline->GetColor());
    _arrow->SetActive(active);
    EngineUtil::SetActive(_glowEffect, active);
}

void ShowMutators(const std::vector<Ref<RaidImportantMutatorWidget>>& widgets,
                  const std::vector<ImportantMutatorData>& entries) {
    for (size_t index = 0; index < widgets.size(); ++index) {
        // A slot with nothing to show is hidden, for a raid's modifiers as for an expedition's auras: left
        // as built, it would stand in the row as an empty icon that opens nothing of its own.
        EngineUtil::SetActive(widgets[index], index < entries.size());
        if (index < entries.size()) {
            widgets[index]->SetData(entries[index]);
        }
    }
}

}  // namespace Taviolo
