/*
 * Shows the effect menu and turns its clicks into actions, leaving playback and the dummy to
 * whoever handles them. The ids in _effectAssetIds and the dropdown options share one order, so
 * the chosen index leads back to the full id. SetEffects() and ClearEffects() change both
 * together, while ShowStop() and ShowCreateTarget() each swap a pair of buttons.
 */
#include "tools/preview/effect_view.h"

#include "engine/core/strings.h"
#include "engine/ui/dropdown.h"
#include "framework/assets/asset_id.h"
#include "framework/util/engine_util.h"

namespace Tessark::Vossel {

class Vossel_EffectViewComponent final : public UI::ViewComponent<EffectView> {};
REGISTER_TYPE(Vossel_EffectViewComponent);

void EffectView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    Fields().PlayButton->Clicked.Add({this, &EffectView::PlayClicked});
    Fields().StopButton->Clicked.Add({this, [this] { Dispatch(DEffectMenuViewAction::Type::StopEffect); }});
    Fields().CreateTargetButton->Clicked.Add(
        {this, [this] { Dispatch(DEffectMenuViewAction::Type::CreateTarget); }});
    Fields().DestroyTargetButton->Clicked.Add(
        {this, [this] { Dispatch(DEffectMenuViewAction::Type::DestroyTarget); }});
    Fields().EffectExpireLabel->SetText(Format("{0}", DEFAULT_EXPIRE_TIME));
    ShowStop(false);
    ShowCreateTarget(true);
    ClearEffects();
    // Registered last, so a menu toggle cannot reach the view before its buttons and list are set
    // up.
    _dispatchSystem->Register(this);
}

void EffectView::ViewShuttingDown() {
    _dispatchSystem->Unregister(this);
    for (const Ref<Button>& button : {Fields().PlayButton, Fields().StopButton, Fields().CreateTargetButton,
                                      Fields().DestroyTargetButton}) {
        if (button) {
            button->Clicked.Clear();
        }
    }
    ClearEffects();
    AStandardView::ViewShuttingDown();
}

void EffectView::SetEffects(const std::vector<std::string>& effectAssetIds) {
    UpdateEffectOptions(effectAssetIds);
    // An empty list leaves the controls disabled, just as ClearEffects() does.
    EnableEffectControls(!_effectAssetIds.empty());
}

void EffectView::ClearEffects() {
    UpdateEffectOptions({});
    EnableEffectControls(false);
}

void EffectView::UpdateEffectOptions(const std::vector<std::string>& effectAssetIds) {
    _effectAssetIds.clear();
    Fields().EffectDropdown->ClearOptions();
    if (effectAssetIds.empty()) {
        return;
    }
    _effectAssetIds = effectAssetIds;
    std::vector<std::string> options;
    for (const std::string& assetId : _effectAssetIds) {
        // The options show only the asset name; two equal names still play the right effect, since
        // the index decides.
        options.push_back(_assetIdCache->GetAssetId(assetId).AssetName);
    }
    Fields().EffectDropdown->AddOptions(options);
}

void EffectView::EnableEffectControls(bool enable) {
    Fields().EffectDropdown->SetInteractable(enable);
    Fields().PlayButton->SetInteractable(enable);
}

// Visibility is separate from EnableEffectControls(): with no effects, Play can be shown and still
// not be pressed.
void EffectView::ShowStop(bool show) {
    EngineUtil::SetActive(Fields().StopButton, show);
    EngineUtil::SetActive(Fields().PlayButton, !show);
}

void EffectView::ShowCreateTarget(bool show) {
    EngineUtil::SetActive(Fields().CreateTargetButton, show);
    EngineUtil::SetActive(Fields().DestroyTargetButton, !show);
}

void EffectView::SetRemaingTime(float remainingTime) {
    Fields().EffectRemainingTimeLabel->SetText(Format("{0:0.00}", remainingTime));
}

float EffectView::ExpireTime() const {
    // Typing 1.5 gives 1.5 seconds; text that does not parse gives 2.
    return Strings::Parse<float>(Fields().EffectExpireLabel->Text()).value_or(DEFAULT_EXPIRE_TIME);
}

void EffectView::PlayClicked() {
    const int index = Fields().EffectDropdown->Value();
    // With three effects the indices 0 to 2 pass; an empty list lets none through, so there is no
    // read past the end.
    if (index < 0 || index >= static_cast<int>(_effectAssetIds.size())) {
        return;
    }
    Dispatch(DEffectMenuViewAction::Type::PlayEffect, _effectAssetIds[index], ExpireTime());
}

// Stop and the target actions use the defaults, an empty id and 0 seconds; only PlayClicked()
// fills them in.
void EffectView::Dispatch(DEffectMenuViewAction::Type type, std::string assetId, float expireTime) {
    _dispatchSystem->Dispatch(
        DEffectMenuViewAction{.ActionType = type, .AssetId = std::move(assetId), .ExpireTime = expireTime});
}

void EffectView::HandleDispatchAction(DMenuToggleAction action) {
    if (action.ToggledMenu == DMenuToggleAction::MenuType::EffectMenu) {
        Show(!GetSceneObject()->IsActiveSelf());
    }
}

}  // namespace Tessark::Vossel
