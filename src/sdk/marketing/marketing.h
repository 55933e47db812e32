#pragma once

#include "engine/core/event.h"
#include "engine/di/container.h"
#include "engine/scene/scene_object.h"
#include "sdk/bridge/record.h"

namespace Plosk::ZarvoMarketing {

struct Url final : Record {
    void WriteObject(JsonStringer& json) const override;

    std::string FullUrl;
    std::string Scheme;
    std::string Host;
    std::string Path;
    TextMap Query;
};

/// The link that launched the app, and the deep link that it carries.
struct DynamicLinkEvent final : Record {
    void WriteObject(JsonStringer& json) const override;

    Url LaunchLink;
    Url DeepLink;
    OptionalError Error;
};

/// A message that the plug-in is about to show.
struct InAppMessage final : Record {
    void WriteObject(JsonStringer& json) const override;

    std::string Message;
    TextMap Extra;
};

/// One campaign that promotes another game.
class ICrossPromoLogic : public IDisposable {
public:
    virtual void LogImpression() = 0;
    virtual void HandleClick(const std::string& userData) = 0;
    virtual std::string DynamicLink(const std::string& userData) = 0;
};

/// Tells the campaign tools about the player. Without a plug-in it does nothing.
class IMarketing : public IDisposable {
public:
    virtual void LogEvent(const std::string& eventName, const OptionalMap& extra = {}) {}
    virtual void LogInAppPurchaseInUsd(const std::string& productId, Decimal price,
                                       const OptionalMap& extra = {}) {}
    virtual void SetAlias(const std::string& name, const std::string& value) {}
    virtual void SetEmail(const std::string& email) {}
    virtual void SetSubscriptionStatus(const std::string& channel, const std::string& status) {}
    virtual void SetUserAttribute(const std::string& key, bool value) {}
    virtual void SetUserAttribute(const std::string& key, double value) {}
    virtual void SetUserAttribute(const std::string& key, int64_t value) {}
    virtual void SetUserAttribute(const std::string& key, const std::string& value) {}
    virtual void SetUserAttribute(const std::string& key, const std::vector<std::string>& value) {}
    virtual void SetUserID(const std::string& userID) {}
    virtual void SetUserSocialData(const OptionalMap& userSocialData, const std::string& socialNetwork) {}
    virtual void ShowContentCards(const std::string& title) {}
    virtual void RequestContentCardsRefresh() {}
    virtual int64_t GetContentCardUnviewedCount() { return 0; }
    virtual bool IsCrossPromoLogicAvailable(const OptionalText& campaignName) { return false; }
    /// A new object each time; null when there is no such campaign.
    virtual Ref<ICrossPromoLogic> CrossPromoLogic(const OptionalText& campaignName) { return nullptr; }

    Event<const DynamicLinkEvent&> DynamicLinkEventReceived;
    Event<const InAppMessage&> InAppMessageShow;
};

namespace ZarvoMarketingFactory {
Ref<IMarketing> CreateMarketing(const Ref<SceneObject>& sceneObject, const std::string& jsonConfig,
                                const OptionalMap& runtimeConfig);
}

}  // namespace Plosk::ZarvoMarketing
