/*
 * Registers the SDK controller and the five revenue classes that work beside it, so the container
 * can resolve what they inject of one another, as the purchases do the marketing.
 */
#include "sdk/sdk_installer.h"

#include "engine/di/container.h"
#include "sdk/revenue/sdk_ads.h"
#include "sdk/revenue/sdk_analytics.h"
#include "sdk/revenue/sdk_marketing.h"
#include "sdk/revenue/sdk_placements.h"
#include "sdk/revenue/sdk_purchases.h"

namespace Taviolo {

void InstallSdk(Container& container) {
    container.Bind<KelvoSdkController>().AlsoAs<IAnalyticsIds, IAadcStatus>();
    container.Bind<SdkAds>();
    container.Bind<SdkAnalytics>();
    container.Bind<SdkMarketing>();
    container.Bind<SdkPlacements>();
    container.Bind<SdkPurchases>();
}

}  // namespace Taviolo
