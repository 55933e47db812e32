#include "sdk/ads/advertising.h"

#include "sdk/bridge/java_plugin_component.h"

namespace Plosk::ZarvoAds {
namespace {

PlacementEvent PlacementEventFromString(std::string_view text) {
    const JsonResult json = AJson::ParseString(text);
    // Without an error object in the message, the event carries no error; with one, its text is
    // taken from the member "m".
    const JsonResult error = json["error"];
    return {RequiredText(json, "advertisementType"), RequiredText(json, "placement"),
            RequiredText(json, "status"),
            error.IsObject() ? OptionalError(TextOf(error["m"])) : std::nullopt};
}

Reward RewardFromString(std::string_view text) {
    const JsonResult json = AJson::ParseString(text);
    Reward reward;
    reward.Identifier = RequiredText(json, "identifier");
    reward.Placement = RequiredText(json, "placement");
    reward.AdvertisementType = RequiredText(json, "advertisementType");
    reward.Item = RequiredText(json, "item");
    reward.Amount = json["amount"].AsInt32();
    // A negative amount is refused with an exception, so no Reward built here can take something
    // away. The exception passes through both callers, GetReward and ReceiveMessage.
    if (reward.Amount < 0) {
        throw std::out_of_range("amount must be positive.");
    }
    return reward;
}

CustomAction CustomActionFromString(std::string_view text) {
    CustomAction action;
    action.Action = RequiredText(AJson::ParseString(text), "action");
    return action;
}

// Holds two connections: the Java plug-in for the ads themselves, and the native library that
// keeps the placement event ids. Initialize has to run before the ad calls, as it creates the
// plug-in.
class AndroidAdvertising final : public AJavaPluginComponent, public IAdvertising, public IMessageReceiver {
public:
    AndroidAdvertising()
        : AJavaPluginComponent({"plosk.zarvoads.EngineZarvoAdsFactory", "createAdvertising",
                                "plosk.zarvoads.EngineMarshallingUtil"}) {}

    void Initialize(const std::string& jsonConfig, const OptionalMap& runtimeConfig) {
        CreatePlugin({Name(), jsonConfig, JsonOrEmpty(runtimeConfig)});
        // Clears the native library's placement ids, so that ids from an earlier instance are not
        // matched with this one's events.
        _placementIds->Call("ZarvoAdsPlacementIdReset");
    }

private:
    void Dispose() override { DestroyComponent(); }

    bool IsLoaded(const std::string& type, const std::string& placement, const OptionalMap& extra) override {
        // The optional map travels as JSON text, here and in the calls below, so the Java side
        // receives a string in that position even when there is no map.
        return CallStatic("isLoaded", {type, placement, JsonOrEmpty(extra)}).As<bool>();
    }

    void Load(const std::string& type, const std::string& placement, const OptionalMap& extra) override {
        CallStatic("load", {type, placement, JsonOrEmpty(extra)});
    }

    void Show(const std::string& type, const std::string& placement, const OptionalMap& extra) override {
        CallStatic("show", {type, placement, JsonOrEmpty(extra)});
    }

    void OnAdvertisementImpression(const std::string& type, const std::string& identifier,
                                   const OptionalMap& extra) override {
        CallStatic("onAdvertisementImpression", {type, identifier, JsonOrEmpty(extra)});
    }

    void OnAdvertisementClick(const std::string& type, const std::string& identifier,
                              const OptionalMap& extra) override {
        CallStatic("onAdvertisementClick", {type, identifier, JsonOrEmpty(extra)});
    }

    void SetUserIdentifier(const std::string& userIdentifier, const OptionalMap& extra) override {
        CallStatic("setUserIdentifier", {userIdentifier, JsonOrEmpty(extra)});
    }

    void Discard(const std::string& type, const std::string& identifier, const OptionalMap& extra) override {
        CallStatic("discard", {type, identifier, JsonOrEmpty(extra)});
    }

    void SetCustomProperties(const OptionalMap& properties) override {
        CallStatic("setCustomProperties", {JsonOrEmpty(properties)});
    }

    std::optional<Reward> GetReward(const std::string& type, const std::string& placement) override {
        const auto text = CallStatic("getReward", {type, placement}).As<std::string>();
        // Empty text is the plug-in's way of saying there is no reward, and it must not reach the
        // JSON parser. A reward fetched this way keeps its empty PlacementEventId, since the id is
        // looked up only for rewards that arrive as messages.
        return text.empty() ? std::nullopt : std::optional(RewardFromString(text));
    }

    // Entry point for what the plug-in sends. The method names must match the sender's letter for
    // letter; a message with any other name is dropped silently.
    void ReceiveMessage(std::string_view method, std::string_view text) override {
        if (method == "AndroidAdvertisingOnCustomActionReceived") {
            CustomActionReceived(CustomActionFromString(text));
        } else if (method == "AndroidAdvertisingOnPlacementEvent") {
            OnPlacementEvent(PlacementEventFromString(text));
        } else if (method == "AndroidAdvertisingOnRewardReceived") {
            OnRewardReceived(RewardFromString(text));
        }
    }

    // Takes the event by value to fill in the id before any listener sees it. The status is part
    // of the lookup, so "loadFinished" and "showFinished" of one placement are separate queries.
    void OnPlacementEvent(PlacementEvent event) {
        const NativeArguments arguments{event.AdvertisementType, event.Placement, event.Status};
        event.PlacementEventId =
            _placementIds->Call("ZarvoAdsPlacementIdTrackIDFor", arguments).TryAs<std::string>();
        PlacementEventReceived(event);
    }

    // A reward has no status to look up by, so it gets the id of the last ad shown for its type
    // and placement. A reward for one placement is therefore not tied to an ad shown in another.
    void OnRewardReceived(Reward reward) {
        const NativeArguments arguments{reward.AdvertisementType, reward.Placement};
        reward.PlacementEventId =
            _placementIds->Call("ZarvoAdsPlacementIdGetLastShownIDFor", arguments).TryAs<std::string>();
        RewardReceived(reward);
    }

    // Fetched while the object is constructed, so the library is at hand when Initialize resets
    // the ids. It requires a native platform to be installed by then.
    const std::shared_ptr<INativeLibrary> _placementIds =
        NativePlatform::Installed().Library(SHARED_LIBRARY_NAME);
};

/// Its texts are never absent, so it has no arguments to refuse; expiring lets go of its listeners.
class DummyAdvertising final : public Object, public IAdvertising {
    void Dispose() override { Expire(); }

    // The failure is raised inside the call itself, before Load returns, so a listener has to be
    // attached beforehand to hear it.
    void Load(const std::string& type, const std::string& placement, const OptionalMap&) override {
        PlacementEventReceived({type, placement, "loadFinished", PluginError(NO_PLUGIN_MESSAGE)});
    }

    // Goes straight to "showFinished" with an error; "showStarted" is not raised, so listeners
    // cannot rely on the two coming as a pair.
    void Show(const std::string& type, const std::string& placement, const OptionalMap&) override {
        PlacementEventReceived({type, placement, "showFinished", PluginError(NO_PLUGIN_MESSAGE)});
    }
};

}  // namespace

// Leaves Extra and PlacementEventId at their defaults. The id is filled in later by
// OnPlacementEvent, and the dummy's events keep the empty text.
PlacementEvent::PlacementEvent(std::string advertisementType, std::string placement, std::string status,
                               OptionalError error)
    : AdvertisementType(std::move(advertisementType)),
      Placement(std::move(placement)),
      Status(std::move(status)),
      Error(std::move(error)) {}

// An ad's texts are never left out for being empty: only an absent one is.
void PlacementEvent::WriteObject(JsonStringer& json) const {
    WriteMembers(json,
                 {{"AdvertisementType", AdvertisementType},
                  {"Placement", Placement},
                  {"Status", Status},
                  {"Error", Error},
                  {"Extra", Extra},
                  {"PlacementEventId", PlacementEventId}},
                 EmptyTexts::Write);
}

void Reward::WriteObject(JsonStringer& json) const {
    // An id that was never looked up is empty text and is written; one the library did not have is
    // absent and is left out.
    WriteMembers(json,
                 {{"Identifier", Identifier},
                  {"Placement", Placement},
                  {"AdvertisementType", AdvertisementType},
                  {"Item", Item},
                  {"PlacementEventId", PlacementEventId},
                  {"Amount", Amount}},
                 EmptyTexts::Write);
}

void CustomAction::WriteObject(JsonStringer& json) const {
    // Unlike the two records above, this one does not ask for empty texts to be written and takes
    // the default of WriteMembers.
    WriteMembers(json, {{"Action", Action}, {"Extra", Extra}});
}

Ref<IAdvertising> ZarvoAdsFactory::CreateAdvertising(const Ref<SceneObject>& sceneObject,
                                                     const std::string& jsonConfig,
                                                     const OptionalMap& runtimeConfig) {
    // The caller sees only IAdvertising, whichever of the two classes stands behind it. The
    // configurations are passed in the order AndroidAdvertising::Initialize takes them, so the two
    // lists must be changed together.
    return CreateComponent<IAdvertising, AndroidAdvertising, DummyAdvertising>(sceneObject, jsonConfig,
                                                                               runtimeConfig);
}

}  // namespace Plosk::ZarvoAds
