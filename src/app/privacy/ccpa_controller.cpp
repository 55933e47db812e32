/*
 * Loads the privacy popup's view, hands it the player's PIN, and opens a web address from the game
 * data constants when the view dispatches an action.
 */
#include "app/privacy/ccpa_controller.h"

#include "app/kit/outside_links.h"
#include "gamedata/gamedata_domain_controller.h"
#include "sdk/kelvo_sdk_controller.h"

namespace Taviolo {

REGISTER_TYPE(CCPAController);

void CCPAController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    LoadView<CCPAView>({this, [this, completed](const Ref<CCPAView>& view) {
                            // The PIN is written before this callback reports completion, so the
                            // label has its text by then.
                            view->SetPin(_kelvoSdkController->GetUserIdentityPin());
                            completed();
                        }});
}

void CCPAController::HandleDispatchAction(DCCPAViewAction action) {
    const Gamedata::Constants& constants = Gamedata::OrEmpty(_gamedataDC->GetConstants());
    // Each type other than `OpenPrivacyPolicy` opens the agreement, so a new type needs a branch
    // here.
    const std::string url(Gamedata::Str(action.ActionType == DCCPAViewAction::Type::OpenPrivacyPolicy
                                            ? constants.PrivacyPolicyUrl()
                                            : constants.LegalUserAgreementUrl()));
    _outsideLinks->Open(url);
}

}  // namespace Taviolo
