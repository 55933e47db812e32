#pragma once

#include "app/kit/kit_installer.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/scene/runtime.h"
#include "support/framework/screen_fixture.h"

namespace Taviolo {

/// The kit's services over its real templates and English texts.
class KitFixture : public ScreenFixture {
protected:
    KitFixture() {
        InstallKit(*_container);
        for (const auto& file :
             std::filesystem::directory_iterator(TAVIOLO_SOURCE_DIR "/content/views/kit")) {
            AddViewTemplate(file.path().stem().string(), Files::Read(file.path()));
        }
        SetTexts(Files::Read(TAVIOLO_SOURCE_DIR "/content/texts/en/dialogs.txt") +
                 "BUTTON_CONFIRM|Confirm\nRPC_ERROR_TEMPORARY_BAN|Suspended\n");
    }

    ~KitFixture() override { _shutdowns(); }

    /// Initializes a service, ticks it from then on if it wants that, and shuts it down at the end.
    template <class T>
    Ref<T> Start(const Ref<T>& service) {
        service->Initialize(Note("started"));
        _shutdowns.Add({service, &T::Shutdown});
        if constexpr (requires { service->TickUpdate(); }) {
            Runtime::On(FramePhase::Update).Add({Weak{service}, &T::TickUpdate});
        }
        Settle();
        EXPECT_THAT(TakeNotes(), testing::ElementsAre("started"));
        return service;
    }

    /// A callback that leaves a note.
    Action Note(std::string note) {
        return {Unowned, [this, note] { _notes.push_back(note); }};
    }
    std::vector<std::string> TakeNotes() { return std::exchange(_notes, {}); }

private:
    std::vector<std::string> _notes;
    Event<> _shutdowns;
};

}  // namespace Taviolo
