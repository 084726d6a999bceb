#pragma once
// Independent pieces of one operation spread over the caller's threads. The SDK makes
// no threads of its own: whoever calls it may hand it a runner, which runs task(i) for
// every i below count, in any order and possibly at once, and returns when all have
// finished (passing on what a task threw). Header-only, below every library of the
// layer, so that each can take a runner.

#include <cstddef>
#include <functional>

namespace lodsdk {

using TaskRunner = std::function<void(std::size_t count, const std::function<void(std::size_t)>& task)>;

// Runs task(i) for every i below count through the runner, or one after another on this
// thread when there is no runner or nothing to share.
inline void RunTasks(const TaskRunner& runner, std::size_t count, const std::function<void(std::size_t)>& task) {
    if (runner && count > 1) {
        runner(count, task);
        return;
    }
    for (std::size_t i = 0; i < count; ++i) task(i);
}

}  // namespace lodsdk
