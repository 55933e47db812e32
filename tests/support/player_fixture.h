#pragma once

#include <cstdint>
#include <string>

#include "player/model/player_domain_controller.h"
#include "support/gamedata_fixture.h"

namespace Taviolo {

/// A base for tests of models that need a player. Besides the game data, its container has the preferences
/// and the player's and the units' bindings. Player "p1" is signed in, at level 1 and owning nothing.
class PlayerFixture : public GamedataFixture {
protected:
    PlayerFixture();

    /// Replaces the record by one in protobuf text form: "level: 5 item_inventory {id: 1 count: 100}". Its id
    /// is "p1" unless the text gives one.
    void SignIn(const std::string& playerText);

    /// Applies an inventory delta in text form.
    void ApplyDelta(const std::string& deltaText);

    /// Sets the server's clock.
    static void SetServerTime(uint64_t unixSeconds);

    template <class T>
    static Message<T> FromText(const std::string& text) {
        const Message<T> message = NewMessage<T>();
        ParseText(text, *message);
        return message;
    }

    Ref<PlayerDomainController> _playerDC;

private:
    static void ParseText(const std::string& text, google::protobuf::Message& message);
};

}  // namespace Taviolo
