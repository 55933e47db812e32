#pragma once

#include "engine/core/event.h"
#include "engine/di/container.h"
#include "engine/scene/scene_object.h"
#include "sdk/bridge/record.h"

namespace Plosk::ZarvoCustomerSupport {

/// Who logs in to the help desk. The token is a secret.
struct UserInfo final : Record {
    void WriteObject(JsonStringer& json) const override;

    std::string UserID;
    std::string UserName;
    std::string UserEmail;
    std::string JwtToken;
};

/// The number of unread messages.
struct QueryNotificationCountEvent final : Record {
    void WriteObject(JsonStringer& json) const override;

    int64_t Count = 0;
    OptionalError Error;
};

/// Fields of a support request by name, each with exactly a "type" and a "value".
using CustomFields = std::vector<std::pair<std::string, TextMap>>;

/// The help desk. Without a plug-in it shows nothing, and has no unread messages.
class ICustomerSupport : public IDisposable {
public:
    /// Whether the help desk has screens of its own to show here; without a plug-in it has none.
    virtual bool HasScreens() const { return false; }
    virtual void Login(const UserInfo& info) {}
    virtual void Logout() {}
    virtual void QueryNotificationCount() { QueryNotificationCountEventReceived({}); }
    virtual void ShowDefault(const OptionalMap& options = {}) {}
    virtual void ShowFAQs(const OptionalMap& options = {}) {}
    virtual void ShowSingleFAQ(const std::string& faqID, const OptionalMap& options = {}) {}
    virtual void ShowFAQSection(const std::string& sectionID, const OptionalMap& options = {}) {}
    virtual void ShowConversation(const OptionalMap& options = {}) {}
    virtual void Close() {}
    /// What accompanies a request. The engine's version is added.
    virtual void SetMetadata(JsonMap metadata, const std::optional<JsonList>& tags,
                             const CustomFields& fields) {}
    virtual void SetLanguageCode(const OptionalText& languageCode) {}
    virtual void LogUserAction(const std::string& action) {}
    virtual void ClearUserActions() {}

    Event<const QueryNotificationCountEvent&> QueryNotificationCountEventReceived;
};

namespace ZarvoCustomerSupportFactory {
Ref<ICustomerSupport> CreateCustomerSupport(const Ref<SceneObject>& sceneObject,
                                            const std::string& jsonConfig, const OptionalMap& runtimeConfig);
}

}  // namespace Plosk::ZarvoCustomerSupport
