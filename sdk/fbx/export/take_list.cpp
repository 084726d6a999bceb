#include "sdk/fbx/export/take_list.h"

#include <algorithm>

#include "sdk/fbx/export/record_building.h"
#include "sdk/scene/fbxanimstack.h"
#include "sdk/scene/fbxscene.h"

namespace lodsdk::fbx {

namespace {

std::string DefaultFileName(std::string name) {
    std::replace(name.begin(), name.end(), ' ', '_');
    return name + ".tak";
}

TakeEntry EntryFor(const FbxScene& scene, const FbxAnimStack& stack) {
    TakeEntry t;
    t.name = stack.GetName();
    t.stack = &stack;
    t.local = stack.GetLocalTimeSpan();
    t.reference = stack.GetReferenceTimeSpan();
    t.fileName = DefaultFileName(t.name);
    if (const FbxTakeInfo* info = scene.GetTakeInfo(FbxString(t.name)); info && !info->mFileName.IsEmpty())
        t.fileName = info->mFileName.Str();
    return t;
}

Value TimeValue(FbxTime t) { return Value::Int64(t.Get()); }

}  // namespace

TakeList TakeList::Of(const FbxScene& scene, const ExportObjects& objects) {
    TakeList list;
    for (const ExportObject& e : objects.All())
        if (const auto* stack = FbxCast<FbxAnimStack>(e.object)) list.takes.push_back(EntryFor(scene, *stack));
    auto named = [&](const std::string& name) {
        return std::any_of(list.takes.begin(), list.takes.end(), [&](const TakeEntry& t) { return t.name == name; });
    };
    const FbxAnimStack* current = scene.GetCurrentAnimationStack();
    if (named(scene.GetCurrentTakeName().Str())) list.current = scene.GetCurrentTakeName().Str();
    else if (current && named(current->GetName())) list.current = current->GetName();
    else if (!list.takes.empty()) list.current = list.takes.front().name;
    return list;
}

Record TakeRecord(const TakeEntry& take) {
    Record r;
    r.name = "Take";
    r.block = true;
    r.values.push_back(Value::String(take.name));
    AddValue(r, "FileName", Value::String(take.fileName));
    AddValues(r, "LocalTime", {TimeValue(take.local.GetStart()), TimeValue(take.local.GetStop())});
    AddValues(r, "ReferenceTime", {TimeValue(take.reference.GetStart()), TimeValue(take.reference.GetStop())});
    return r;
}

}  // namespace lodsdk::fbx
