#pragma once

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// Asked of the store by the stamp card.
struct DStampsViewAction {
    enum class Type { PackOpening, StampReward };

    Type ActionType{};
    Message<Serverproto::StoreStampRewardInfo> StampReward{};
};

/// Shows the stamp card of a reward over the store: the stamps that a purchase has just earned, or the
/// player's progress. Its owner creates it through the container, and ticks and shuts it down.
class StampsController : public Object {
public:
    /// `finished` runs once the card's view has loaded.
    virtual void Initialize(Action finished,
                            const Message<Serverproto::StoreStampRewardInfo>& stampReward) = 0;
    virtual void TickUpdate() = 0;
    virtual void Shutdown() = 0;
};

}  // namespace Taviolo
