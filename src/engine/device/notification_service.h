#pragma once

#include <map>
#include <string>

#include "engine/core/date_time.h"
#include "engine/core/event.h"

namespace Engine {

struct NotificationChannel {
    enum class Level { None = 0, Low = 2, Default = 3, High = 4 };
    enum class Visibility { Secret = -1, Private = 0, Public = 1 };

    std::string Id;
    std::string Name;
    std::string Description;
    Level Importance = Level::Default;
    bool CanBypassDoNotDisturb = false;
    bool CanShowBadge = true;
    bool HasLights = false;
    bool HasVibration = false;
    Visibility LockScreenVisibility = Visibility::Private;
};

struct Notification {
    int Id = 0;
    std::string ChannelId;
    std::string Title;
    std::string Text;
    std::string SmallIcon;
    std::string LargeIcon;

    /// Local time, unless its kind is UTC.
    DateTime FireTime;
    int Number = 0;
    std::string IntentData;
};

/// Local notifications: pending until their time, then shown until opened or cancelled. On a desktop they
/// last only while the process does, and showing one writes it to the log.
class NotificationService {
public:
    virtual ~NotificationService() = default;

    /// Registering a channel again updates it.
    void RegisterChannel(const NotificationChannel& channel);
    void DeleteChannel(const std::string& id);

    /// Whether the channel exists and the user has left notifications on.
    bool IsChannelEnabled(const std::string& id) const;
    void SetAllowedByUser(bool isAllowed) { _isAllowedByUser = isAllowed; }

    /// Replaces any notification with the same id.
    void Send(Notification notification);
    void Cancel(int id);
    void CancelAll();

    const std::map<std::string, NotificationChannel>& Channels() const { return _channels; }
    const std::map<int, Notification>& Pending() const { return _pending; }
    const std::map<int, Notification>& Shown() const { return _shown; }

    /// Called in every frame.
    void ShowDue();

    /// For the platform, when the user taps a shown notification: raises `Received`. False if none has that
    /// id.
    bool Open(int id);

    /// The listeners are dropped when the app ends.
    static Event<const Notification&>& Received();

protected:
    virtual void Present(const Notification& notification);

private:
    std::map<std::string, NotificationChannel> _channels;
    std::map<int, Notification> _pending;
    std::map<int, Notification> _shown;
    bool _isAllowedByUser = true;
};

}  // namespace Engine
