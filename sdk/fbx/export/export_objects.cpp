#include "sdk/fbx/export/export_objects.h"

#include <set>
#include <unordered_set>

#include "sdk/scene/fbxnode.h"
#include "sdk/scene/fbxpose.h"
#include "sdk/scene/fbxscene.h"

namespace lodsdk::fbx {

namespace {

constexpr std::int64_t kFirstFreshId = 1'000'000'000;

bool IsShapeKind(const FileKind& k) {
    return k.subclass == "BlendShape" || k.subclass == "BlendShapeChannel" ||
           (k.record == "Geometry" && k.subclass == "Shape");
}

bool IsAnimationKind(const FileKind& k) { return k.record.starts_with("Animation"); }

bool ProjectedByLight(const FbxObject& texture) {
    for (const FbxConnection& link : texture.GetDstConnections()) {
        const auto* attribute = FbxCast<FbxNodeAttribute>(link.dst);
        if (attribute && attribute->GetAttributeType() == FbxNodeAttribute::eLight) return true;
    }
    return false;
}

bool Wanted(const FbxObject& object, const FileKind& kind, const ExportSettings& settings) {
    if (kind.record == "Material") return settings.material;
    if (kind.record == "Texture") return settings.texture && (settings.gobo || !ProjectedByLight(object));
    if (kind.record == "Video") return settings.texture;
    if (IsShapeKind(kind)) return settings.shape;
    if (IsAnimationKind(kind)) return settings.animation;
    return true;
}

// Every object to consider, each once: members, poses, then what hangs below the root.
std::vector<const FbxObject*> Candidates(const FbxScene& scene) {
    std::vector<const FbxObject*> out;
    std::unordered_set<const FbxObject*> seen{&scene, scene.GetRootNode()};
    auto visit = [&](const FbxObject* o) {
        if (o && seen.insert(o).second) out.push_back(o);
    };
    for (int i = 0; i < scene.GetMemberCount(); ++i) visit(scene.GetMember(i));
    for (int i = 0; i < scene.GetPoseCount(); ++i) visit(scene.GetPose(i));
    std::vector<const FbxObject*> pending{scene.GetRootNode()};
    pending.insert(pending.end(), out.begin(), out.end());
    while (!pending.empty()) {
        const FbxObject* o = pending.back();
        pending.pop_back();
        for (const FbxConnection& link : o->GetSrcConnections()) {
            if (link.src && seen.insert(link.src).second) {
                out.push_back(link.src);
                pending.push_back(link.src);
            }
        }
    }
    return out;
}

// ASCII files spell `"` as &quot; and read both back as `"`: such names collide.
std::string NameKey(const std::string& name, bool ascii) {
    if (!ascii) return name;
    std::string key = name;
    for (std::size_t at = key.find("&quot;"); at != std::string::npos; at = key.find("&quot;", at + 1))
        key.replace(at, 6, "\"");
    return key;
}

}  // namespace

ExportObjects ExportObjects::Collect(const FbxScene& scene, const ExportSettings& settings, bool uniqueNames,
                                     bool ascii) {
    ExportObjects result;
    result.mRoot = scene.GetRootNode();
    for (const FbxObject* o : Candidates(scene)) {
        std::optional<FileKind> kind = FileKindOf(*o);
        if (!kind || !Wanted(*o, *kind, settings)) continue;
        result.mIndex.emplace(o, result.mObjects.size());
        result.mObjects.push_back({o, std::move(*kind), 0, o->GetName()});
    }
    result.DropOrphanedAnimation();
    result.AssignIds();
    if (uniqueNames) result.AssignUniqueNames(ascii);
    return result;
}

// Curve nodes whose animated objects are all left out, and the curves of such nodes.
void ExportObjects::DropOrphanedAnimation() {
    auto orphaned = [&](const ExportObject& e, const char* record, const char* keptDestination) {
        if (e.kind.record != record) return false;
        bool had = false;
        for (const FbxConnection& link : e.object->GetDstConnections()) {
            const ExportObject* dst = Find(link.dst);
            if (dst && dst->kind.record == keptDestination) continue;
            if (DerivesFrom(*link.dst, "FbxDocument")) continue;
            had = true;
            if (Written(link.dst)) return false;
        }
        return had;
    };
    auto drop = [&](const char* record, const char* keptDestination) {
        std::vector<ExportObject> kept;
        for (ExportObject& e : mObjects)
            if (!orphaned(e, record, keptDestination)) kept.push_back(std::move(e));
        mObjects = std::move(kept);
        mIndex.clear();
        for (std::size_t i = 0; i < mObjects.size(); ++i) mIndex.emplace(mObjects[i].object, i);
    };
    drop("AnimationCurveNode", "AnimationLayer");
    drop("AnimationCurve", "");
}

void ExportObjects::AssignIds() {
    std::unordered_set<std::int64_t> used{0};
    std::vector<ExportObject*> fresh;
    for (ExportObject& e : mObjects) {
        if (e.object->HasFileId() && used.insert(e.object->GetFileId()).second) {
            e.id = e.object->GetFileId();
        } else {
            fresh.push_back(&e);
        }
    }
    std::int64_t next = kFirstFreshId;
    for (ExportObject* e : fresh) {
        while (used.count(next)) ++next;
        e->id = next;
        used.insert(next);
    }
    while (used.count(next)) ++next;
    mUnusedId = next;
}

void ExportObjects::AssignUniqueNames(bool ascii) {
    std::set<std::pair<std::string, std::string>> taken;
    taken.insert({"Model", "Scene"});
    // Names that the file gives back as they are come first: of two that read alike, the
    // one holding a literal &quot; is the one numbered.
    for (bool kept : {true, false})
        for (ExportObject& e : mObjects) {
            if ((NameKey(e.name, ascii) == e.name) != kept) continue;
            std::string name = e.name;
            for (int n = 1; !taken.insert({e.kind.className, NameKey(name, ascii)}).second; ++n)
                name = e.name + " " + std::to_string(n);
            e.name = std::move(name);
        }
}

const ExportObject* ExportObjects::Find(const FbxObject* object) const {
    auto it = mIndex.find(object);
    return it == mIndex.end() ? nullptr : &mObjects[it->second];
}

std::int64_t ExportObjects::IdOf(const FbxObject* object) const {
    const ExportObject* e = Find(object);
    return e ? e->id : 0;
}

}  // namespace lodsdk::fbx
