/*
 * Dispatches a localized text as an alert when its step of a sequence plays. Both services are
 * optional: without a dispatcher nothing is sent, and without a localization manager the text is
 * empty.
 */
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/sequencer/bound_field.h"
#include "framework/sequencer/sequence_action.h"
#include "home/model/alert_text_actions.h"

namespace Taviolo {

/// Flashes a text, as a step of a sequence.
class AlertTextSequenceAction final : public Sequencer::ASequenceAction {
public:
    void Initialize(const Sequencer::BindingList& bindings) override { InitializeFields(bindings, _locKey); }

private:
    void InternalPlay() override {
        if (!_localizedText) {
            // Looked up on the first play and kept, so later plays repeat this text without
            // reading the key again.
            _localizedText = _lm ? _lm->Localize(_locKey.Value()) : "";
        }
        if (_dispatch) {
            _dispatch->Dispatch(DAlertTextAction{*_localizedText});
        }
    }

    SERIALIZED(Sequencer::BoundString, _locKey);
    InjectOptional<DispatchSystem> _dispatch{this};
    InjectOptional<LocalizationManager> _lm{this};
    std::optional<std::string> _localizedText;
};

REGISTER_TYPE(AlertTextSequenceAction);

}  // namespace Taviolo
