#pragma once

#include "engine/core/event.h"
#include "engine/di/container.h"
#include "engine/scene/scene_object.h"
#include "sdk/bridge/record.h"

namespace Plosk::ZarvoAds {

/// How every ad fails on a device without the plug-in.
inline constexpr const char* NO_PLUGIN_MESSAGE = "Dummy.";

inline constexpr const char* SHARED_LIBRARY_NAME = "zarvoads_shared";

/// The progress of one placement: "loadFinished", "showStarted", "showFinished" or "expired".
struct PlacementEvent final : Record {
    PlacementEvent(std::string advertisementType, std::string placement, std::string status,
                   OptionalError error = {});
    void WriteObject(JsonStringer& json) const override;

    std::string AdvertisementType;
    std::string Placement;
    std::string Status;
    OptionalError Error;
    OptionalMap Extra;
    /// Empty until the native library assigns one; absent when it has none for the event.
    OptionalText PlacementEventId = std::string();
};

/// What an ad that was shown has earned.
struct Reward final : Record {
    void WriteObject(JsonStringer& json) const override;

    std::string Identifier;
    std::string Placement;
    std::string AdvertisementType;
    std::string Item;
    int32_t Amount = 0;
    /// Of the last ad shown of that type and placement: empty until it is looked up, absent when the native
    /// library has none.
    OptionalText PlacementEventId = std::string();
};

/// What an ad asks the game to do.
struct CustomAction final : Record {
    void WriteObject(JsonStringer& json) const override;

    std::string Action;
    OptionalMap Extra;
};

/// Loads and shows ads. Without a plug-in every load and show fails at once.
class IAdvertising : public IDisposable {
public:
    virtual bool IsLoaded(const std::string& advertisementType, const std::string& placement,
                          const OptionalMap& extra = {}) {
        return false;
    }
    virtual void Load(const std::string& advertisementType, const std::string& placement,
                      const OptionalMap& extra = {}) = 0;
    virtual void Show(const std::string& advertisementType, const std::string& placement,
                      const OptionalMap& extra = {}) = 0;
    virtual void OnAdvertisementImpression(const std::string& advertisementType,
                                           const std::string& identifier, const OptionalMap& extra = {}) {}
    virtual void OnAdvertisementClick(const std::string& advertisementType, const std::string& identifier,
                                      const OptionalMap& extra = {}) {}
    virtual void SetUserIdentifier(const std::string& userIdentifier, const OptionalMap& extra = {}) {}
    virtual void Discard(const std::string& advertisementType, const std::string& identifier,
                         const OptionalMap& extra = {}) {}
    virtual void SetCustomProperties(const OptionalMap& properties) {}
    virtual std::optional<Reward> GetReward(const std::string& advertisementType,
                                            const std::string& placement) {
        return {};
    }

    Event<const CustomAction&> CustomActionReceived;
    Event<const PlacementEvent&> PlacementEventReceived;
    Event<const Reward&> RewardReceived;
};

namespace ZarvoAdsFactory {
Ref<IAdvertising> CreateAdvertising(const Ref<SceneObject>& sceneObject, const std::string& jsonConfig,
                                    const OptionalMap& runtimeConfig);
}

}  // namespace Plosk::ZarvoAds
