/*
 * Fills a popup with one offer and turns a tap on either button into an action that carries the
 * offer's id and the answer. The button handlers read the id at the tap, not when they are added,
 * so they answer whichever offer SetData stored last. Deciding only dispatches the action; Decide
 * itself does not close the popup.
 */
#include "battle/hud/battle_choice_view.h"

#include "battle/model/battle_hud_actions.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"

namespace Taviolo {

REGISTER_VIEW(BattleChoiceView);

void BattleChoiceView::SetData(uint64_t choiceId, std::string_view description,
                               std::string_view acceptDescription, std::string_view declineDescription,
                               std::string_view image) {
    _choiceId = choiceId;
    Fields().DescriptionLabel->SetText(_lm->Localize(description));
    Fields().AcceptDescriptionLabel->SetText(_lm->Localize(acceptDescription));
    Fields().DeclineDescriptionLabel->SetText(_lm->Localize(declineDescription));
    AssetUtil::LoadTextureAssetIntoRawImage(image, _assetRegistry, Fields().Image);
}

void BattleChoiceView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    Fields().AcceptButton->Clicked.Add({this, [this] { Decide(true); }});
    Fields().RejectButton->Clicked.Add({this, [this] { Decide(false); }});
}

void BattleChoiceView::Decide(bool accepted) {
    _dispatchSystem->Dispatch(DBattleChoiceDecidedAction{_choiceId, accepted});
}

}  // namespace Taviolo
