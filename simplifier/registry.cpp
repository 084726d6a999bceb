#include "simplifier/registry.h"

#include <cstddef>
#include <mutex>

namespace one_x_mesh {

std::vector<std::unique_ptr<Level_History>> simplers;

namespace {

std::mutex simplers_mutex;

// No slot below this one is null.
std::size_t first_free = 0;

bool is_valid(int handle) {
    return handle >= 0 && static_cast<std::size_t>(handle) < simplers.size() && simplers[handle] != nullptr;
}

}  // namespace

int register_simpler(std::unique_ptr<Level_History> mesh) {
    const std::lock_guard<std::mutex> lock(simplers_mutex);
    std::size_t slot = first_free < simplers.size() ? first_free : simplers.size();
    while (slot < simplers.size() && simplers[slot] != nullptr) {
        ++slot;
    }
    if (slot == simplers.size()) {
        simplers.emplace_back();
    }
    simplers[slot] = std::move(mesh);
    first_free = slot + 1;
    return static_cast<int>(slot);
}

Level_History* find_simpler(int handle) {
    const std::lock_guard<std::mutex> lock(simplers_mutex);
    return is_valid(handle) ? simplers[handle].get() : nullptr;
}

std::unique_ptr<Level_History> take_simpler(int handle) {
    const std::lock_guard<std::mutex> lock(simplers_mutex);
    if (!is_valid(handle)) {
        return nullptr;
    }
    if (static_cast<std::size_t>(handle) < first_free) {
        first_free = static_cast<std::size_t>(handle);
    }
    return std::move(simplers[handle]);
}

}  // namespace one_x_mesh
