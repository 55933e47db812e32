#pragma once

#include <gtest/gtest.h>

#include "engine/scene/loader_thread.h"
#include "engine/scene/runtime.h"

namespace Taviolo {

/// A frame loop for a fixture that has none. As a first base it is made before the game's container and
/// goes after it. What the loader thread has been given is done, and heard of, at `AwaitTheLoader`.
struct LoaderFrames {
    void AwaitTheLoader() {
        EXPECT_TRUE(Engine::LoaderThread::Finish()) << "the loader thread did not finish what it was given";
        _runtime.Step();
    }

    Engine::Runtime _runtime;
};

}  // namespace Taviolo
