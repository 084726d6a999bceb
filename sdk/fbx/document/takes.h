#pragma once
// The Takes section: the current take and, per take, its name and time spans. In 6.x
// files each Take also holds the animation channels of the models (read by the importer).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/records/record.h"

namespace lodsdk::fbx {

struct TakeInfo {
    std::string name;
    std::string fileName;
    bool hasLocalTime = false;
    std::int64_t localStart = 0, localStop = 0;   // ticks
    bool hasReferenceTime = false;
    std::int64_t referenceStart = 0, referenceStop = 0;
    const Record* record = nullptr;
};

struct Takes {
    std::string current;
    std::vector<TakeInfo> takes;

    static Takes Parse(const Record& section);
    const TakeInfo* Find(const std::string& name) const;
    // The section with Current and one Take per entry (spans and file name only).
    Record ToRecord() const;
};

// The `Channel` child so named of a 6.x take entry or channel ("Transform", "T", "X", ...).
const Record* FindChannel(const Record& parent, std::string_view name);

}  // namespace lodsdk::fbx
