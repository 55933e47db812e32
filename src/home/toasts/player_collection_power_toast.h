/*
 * Declares the toast that counts a player's power from an old total to a new one.
 */
#pragma once

#include "home/widgets/tally_toast.h"

namespace Taviolo {

/// Tells that the collection has grown stronger.
class PlayerCollectionPowerToast final : public ATallyToast {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies) override;
    void SetData(const IToastData& data) override;
    // Takes the two totals, not a difference; SetData passes OldValue first and NewValue second.
    void BeginTween(uint64_t start, uint64_t end) { PlayTally(start, end); }

private:
    SERIALIZED(Ref<TallyLabelUnsigned>, _currentPowerLabel);
    SERIALIZED(Ref<TallyLabelUnsigned>, _powerDiffLabel);
    SERIALIZED(Ref<Label>, _title);
};

}  // namespace Taviolo
