#pragma once

#include "engine/core/event.h"
#include "engine/di/container.h"
#include "engine/scene/scene_object.h"
#include "sdk/centralservices/central_services_records.h"
#include "sdk/centralservices/update_value_input.h"

namespace Plosk::ZarvoCentralServices {

inline constexpr const char* DLLImportName = "zarvocentralservices";

using TagCallback = Callback<void(const std::string& newTag, const std::string& tagMetadata)>;
using PayloadCallback = Callback<void(const PayloadResult& payloadResult)>;
using EVSCallback = Callback<void(const std::string& state, const std::string& errorMessage)>;
using CustomActionHandler = Callback<void(const CustomAction& action)>;
using AccountCallback = Callback<void(const AccountStatus& status)>;

class IZarvoID {
public:
    /// Links an account of the platform to the player.
    virtual void AddIdentity(const std::string& idKey, const std::string& idValue) {}
};

class IProfileService {
public:
    void SetValue(const std::string& name, const Any& val, const OptionalText& op) {
        UpdateValue(UpdateValueInput(name).Op(op).Val(val));
    }
    virtual void UpdateValue(const UpdateValueInput& val) {}
};

class ITags {
public:
    /// Asks for the player's variant of an experiment. The payload callback runs only if it has a download.
    virtual void GetTag(const std::string& tagName, const OptionalText& currentTag, TagCallback tagCallback,
                        PayloadCallback payloadCallback) = 0;
};

class IConsent {
public:
    virtual void ConsentFormOverrides(const std::optional<TextMap>& overrideText) {}
    virtual void Show(const std::string& placement) = 0;
    virtual bool IsSettingsUIInteractable() { return false; }
    virtual bool IsInternalTargetedAdsUIInteractable() { return false; }

    Event<const ShowConsentResult&> ShowConsentReceived;
    Event<const ConsentUpdateResult&> ConsentUpdateReceived;
};

/// Verifies an e-mail address by a PIN that is sent to it.
class IEVS {
public:
    virtual void RequestPin(const std::string& email, EVSCallback callback) = 0;
    virtual void VerifyPin(const std::string& pin, const std::string& email, EVSCallback callback) = 0;
    virtual void CheckState(EVSCallback callback) = 0;
};

class IAccount {
public:
    virtual void RequestAccountOperation(AccountAction action, AccountCallback callback,
                                         const std::optional<TextMap>& extraIds = {}) = 0;
};

/// The gateway to the backend: identity, consent, experiments, offers and accounts. The bodies here are what
/// holds without the library.
class IZarvoCentralServices : public IDisposable,
                              protected IZarvoID,
                              protected IProfileService,
                              protected ITags,
                              protected IConsent,
                              protected IEVS,
                              protected IAccount {
public:
    IZarvoID& ZarvoID() { return *this; }
    IProfileService& ProfileService() { return *this; }
    ITags& Tags() { return *this; }
    IConsent& Consent() { return *this; }
    IEVS& EVS() { return *this; }
    IAccount& Account() { return *this; }

    virtual void SetUserID(const std::string& userID) {}
    virtual int32_t GetDeviceTier() { return -1; }
    virtual std::string GetIdentityPin() { return {}; }
    virtual std::optional<PrivacyResponseStatus> GetPrivacyResponseStatus(PrivacyType type) { return {}; }
    /// Reports a placement. The backend may show an offer for it, which ends in a custom action.
    virtual void TriggerEvent(const std::string& evt) {}
    /// An action has one handler for the life of the component.
    virtual void RegisterCustomActionHandler(const std::string& action, CustomActionHandler h) {}

    Event<const std::string&> TriggerEventShown;
    Event<const std::string&> TriggerEventDismissed;
};

namespace ZarvoCentralServicesFactory {
/// The native component, or the dummy where the device has no library.
Ref<IZarvoCentralServices> Create(const Ref<SceneObject>& sceneObject, const std::string& jsonConfig,
                                  const OptionalMap& runtimeConfig);
Ref<IZarvoCentralServices> CreateNative(const Ref<SceneObject>& sceneObject, const std::string& jsonConfig,
                                        const OptionalMap& runtimeConfig);
Ref<IZarvoCentralServices> CreateDummy();
}  // namespace ZarvoCentralServicesFactory

}  // namespace Plosk::ZarvoCentralServices
