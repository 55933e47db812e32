#pragma once

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

struct DCampaignProgressUpdatedAction {
    Message<Serverproto::CampaignProgress> CampaignProgress{};

    Message<Serverproto::CampaignIdentifier> CampaignIdentifier() const {
        return Share(CampaignProgress->campaign_identifier());
    }
};

struct DCampaignFirstTimeCompletedAction {
    Message<Serverproto::CampaignIdentifier> CampaignIdentifier{};
};

}  // namespace Taviolo
