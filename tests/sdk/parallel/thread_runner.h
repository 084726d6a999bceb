#pragma once
// A task runner for the tests of code that takes one: every task on a thread of its own,
// started from the last index down, so that tasks overlap and end out of order.

#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace lodsdk::test {

inline void run_on_threads(std::size_t count, const std::function<void(std::size_t)>& task) {
    std::vector<std::thread> threads;
    for (std::size_t i = count; i-- > 0;) threads.emplace_back(task, i);
    for (std::thread& t : threads) t.join();
}

}  // namespace lodsdk::test
