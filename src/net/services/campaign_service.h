#pragma once

#include "net/stubs/campaign_service_stub.h"

namespace Serverproto {

/// Campaign details and the paid refresh of limited attempts.
class CampaignService final : public ACampaignService {
private:
    void BuyPveRefreshServiceSuccess(const Message<BuyPveRefreshResponse>& response,
                                     bool isCachedResponse) override;
};

}  // namespace Serverproto
