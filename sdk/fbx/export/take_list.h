#pragma once
// The takes of an export: one per written animation stack, with its file name and
// time spans (from the scene's take information when it has some), and the current
// take.

#include <string>
#include <vector>

#include "sdk/core/fbxtime.h"
#include "sdk/fbx/export/export_objects.h"
#include "sdk/records/record.h"

namespace lodsdk {
class FbxAnimStack;
}

namespace lodsdk::fbx {

struct TakeEntry {
    std::string name;
    std::string fileName;
    FbxTimeSpan local;
    FbxTimeSpan reference;
    const FbxAnimStack* stack = nullptr;
};

struct TakeList {
    std::string current;   // empty without takes
    std::vector<TakeEntry> takes;

    static TakeList Of(const FbxScene& scene, const ExportObjects& objects);
};

// `Take: "name" { FileName, LocalTime, ReferenceTime }`; 6.x writers add the channels.
Record TakeRecord(const TakeEntry& take);

}  // namespace lodsdk::fbx
