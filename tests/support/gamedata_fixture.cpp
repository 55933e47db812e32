/*
 * Gathers errors through a log hook that lasts as long as the fixture, and takes the container
 * apart in stages: dispatch shut down, container disposed, references dropped, then garbage and
 * app statics cleared.
 */
#include "support/gamedata_fixture.h"

#include <gmock/gmock.h>

namespace Taviolo {

GamedataFixture::GamedataFixture()
    : _logHook([this](LogSeverity severity, std::string_view text) {
          if (severity >= LogSeverity::Error) {
              _errors.emplace_back(text);
          }
      }) {
    _container->MakeDefault();
    _container->Bind<DispatchSystem>();
    _container->Bind<GamedataDomainController>();
    _container->BindInstance<IAadcStatus>(_aadcStatus);
    _dispatch = _container->Resolve<DispatchSystem>();
    _gamedata = _container->Resolve<GamedataDomainController>();
    _gamedata->SetGamedata(SampleGamedata());
}

GamedataFixture::~GamedataFixture() {
    // A non-fatal check, so the teardown below still runs when errors are left.
    EXPECT_THAT(_errors, testing::IsEmpty());
    _dispatch->Shutdown();
    _container->Dispose();
    _gamedata.Reset();
    _dispatch.Reset();
    _aadcStatus.Reset();
    _container.Reset();
    CollectGarbage();
    ResetAppStatics();
}

}  // namespace Taviolo
