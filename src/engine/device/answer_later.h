#pragma once

#include <utility>

#include "engine/scene/main_thread.h"

namespace Engine {

/// Calls `callback` with these values in the next frame, as the services of a device answer.
template <class Function, class... Values>
void AnswerLater(Function callback, Values... values) {
    MainThread::Post(
        [callback = std::move(callback), ... values = std::move(values)] { callback(values...); });
}

}  // namespace Engine
