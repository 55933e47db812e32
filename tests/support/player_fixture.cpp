/*
 * Sets up a signed-in player for tests by binding services, then sending protobuf messages parsed
 * from text through the dispatcher as actions. The bindings come first because the controller is
 * resolved from them, and it is initialized before the first sign-in.
 */
#include "support/player_fixture.h"

#include <google/protobuf/text_format.h>

#include "app/services/telemetry_translator.h"
#include "framework/time/chronos.h"
#include "player/player_installer.h"
#include "units/units_installer.h"

namespace Taviolo {

PlayerFixture::PlayerFixture() {
    _container->Bind<AccountPrefs>();
    _container->Bind<TelemetryTranslator>();
    InstallPlayer(*_container);
    InstallUnits(*_container);
    _playerDC = _container->Resolve<PlayerDomainController>();
    _playerDC->Initialize();
    SignIn("level: 1");
}

void PlayerFixture::SignIn(const std::string& playerText) {
    const auto player = FromText<Serverproto::Player>(playerText);
    // An unset id reads as empty in protobuf, so "level: 1" signs in as "p1".
    if (player->id().empty()) {
        player->set_id("p1");
    }
    _dispatch->Dispatch(DPlayerChangeAction{player});
}

void PlayerFixture::ApplyDelta(const std::string& deltaText) {
    _dispatch->Dispatch(DInventoryDeltaAction{FromText<Serverproto::InventoryDelta>(deltaText)});
}

void PlayerFixture::SetServerTime(uint64_t unixSeconds) {
    Chronos::SetTimeSync(TimeSync(unixSeconds));
}

void PlayerFixture::ParseText(const std::string& text, google::protobuf::Message& message) {
    // Parsing fails on bad syntax or an unknown field name, so a typo in a test's text throws here
    // with the type and the text. Empty text parses to a message with nothing set.
    if (!google::protobuf::TextFormat::ParseFromString(text, &message)) {
        throw std::invalid_argument("Not a " + message.GetTypeName() + ": " + text);
    }
}

}  // namespace Taviolo
