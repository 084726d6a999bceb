#include "sdk/fbx/import/import_context.h"

#include <algorithm>

#include "sdk/scene/fbxnode.h"

namespace lodsdk::fbx {

FbxObject* ImportContext::Find(std::int64_t id) const {
    if (id == DocumentView::kRootId) return scene.GetRootNode();
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : it->second;
}

bool ImportContext::Fail(const std::string& message) {
    if (error.empty()) error = message;
    return false;
}

void ImportContext::DropChannel(std::string what) {
    if (mDroppedChannels++ == 0) mFirstDroppedChannel = std::move(what);
}

std::vector<std::string> ImportContext::Warnings() const {
    if (mDroppedChannels == 0) return {};
    std::string line = "animation channel dropped, its keys cannot be read: " + mFirstDroppedChannel;
    if (mDroppedChannels > 1) line += " (and " + std::to_string(mDroppedChannels - 1) + " more)";
    return {line};
}

bool ImportContext::ReserveShapePoints(std::size_t points) {
    constexpr std::size_t kFloorPoints = std::size_t{1} << 23;   // 256 MB of points
    const std::size_t budget = std::max(kFloorPoints, inputBytes * 2);   // 64 bytes of points per file byte
    if (points > budget - std::min(budget, mShapePoints)) return false;
    mShapePoints += points;
    return true;
}

std::string ImportContext::Where(const Object& object) {
    return object.kind + " \"" + object.name + "\": ";
}

}  // namespace lodsdk::fbx
