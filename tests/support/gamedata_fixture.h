#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "framework/dispatch/dispatch_system.h"
#include "gamedata/aadc_status.h"
#include "gamedata/gamedata_domain_controller.h"
#include "support/sample_gamedata.h"

namespace Taviolo {

class FixedAadcStatus final : public Object, public IAadcStatus {
public:
    bool DoesAadcApply() const override { return Applies; }

    bool Applies = false;
};

/// A base for tests of models: a default container with the dispatch system and the game data lookups, which
/// start with the sample data. A test fails if it logs an error that it does not take.
class GamedataFixture : public testing::Test {
protected:
    GamedataFixture();
    ~GamedataFixture() override;

    /// The errors logged since the last call.
    std::vector<std::string> TakeErrors() { return std::exchange(_errors, {}); }

    Ref<Container> _container = New<Container>();
    Ref<FixedAadcStatus> _aadcStatus = New<FixedAadcStatus>();
    Ref<DispatchSystem> _dispatch;
    Ref<GamedataDomainController> _gamedata;

private:
    std::vector<std::string> _errors;
    LogHook _logHook;
};

}  // namespace Taviolo
