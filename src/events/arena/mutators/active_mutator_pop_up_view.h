#pragma once

#include <string_view>

#include "events/arena/widgets/lta_battle_mutator_icon.h"
#include "framework/popups/popup_view.h"

namespace Taviolo {

/// The mutators' icon and descriptions under a header.
class ActiveMutatorPopUpView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<LtaBattleMutatorIcon>, MutatorIcon);
        SERIALIZED(Ref<Label>, MutatorDescriptions);
        SERIALIZED(Ref<Label>, MutatorHeader);
    };

    void SetData(const LtaBattleMutatorIcon::ArenaMutators& mutators);
    void SetData(const LtaBattleMutatorIcon::BattleMutators& mutators);
    /// An empty key hides the header.
    void SetHeader(std::string_view key);

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    template <class TMutators>
    void SetDescriptions(const TMutators& mutators);
};

}  // namespace Taviolo
