#include "sdk/fbx/export/export_objects.h"

#include <set>
#include <unordered_set>

#include "sdk/scene/fbxnode.h"
#include "sdk/scene/fbxpose.h"
#include "sdk/scene/fbxscene.h"

namespace lodsdk::fbx {

namespace {

constexpr std::int64_t kFirstFreshId = 1'000'000'000;

bool is_shape_kind(const FileKind& k) {
    return k.subclass == "BlendShape" || k.subclass == "BlendShapeChannel" ||
           (k.record == "Geometry" && k.subclass == "Shape");
}

bool is_animation_kind(const FileKind& k) { return k.record.starts_with("Animation"); }

bool projected_by_light(const FbxObject& texture) {
    for (const FbxConnection& link : texture.GetDstConnections()) {
        const auto* attribute = FbxCast<FbxNodeAttribute>(link.dst);
        if (attribute && attribute->GetAttributeType() == FbxNodeAttribute::eLight) return true;
    }
    return false;
}

bool wanted(const FbxObject& object, const FileKind& kind, const ExportSettings& settings) {
    if (kind.record == "Material") return settings.material;
    if (kind.record == "Texture") return settings.texture && (settings.gobo || !projected_by_light(object));
    if (kind.record == "Video") return settings.texture;
    if (is_shape_kind(kind)) return settings.shape;
    if (is_animation_kind(kind)) return settings.animation;
    return true;
}

// Every object to consider, each once: members, poses, then what hangs below the root.
std::vector<const FbxObject*> candidates(const FbxScene& scene) {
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
std::string name_key(const std::string& name, bool ascii) {
    if (!ascii) return name;
    std::string key = name;
    for (std::size_t at = key.find("&quot;"); at != std::string::npos; at = key.find("&quot;", at + 1))
        key.replace(at, 6, "\"");
    return key;
}

}  // namespace

ExportObjects ExportObjects::collect(const FbxScene& scene, const ExportSettings& settings, bool unique_names,
                                     bool ascii) {
    ExportObjects result;
    result.root_ = scene.GetRootNode();
    for (const FbxObject* o : candidates(scene)) {
        std::optional<FileKind> kind = file_kind(*o);
        if (!kind || !wanted(*o, *kind, settings)) continue;
        result.index_.emplace(o, result.objects_.size());
        result.objects_.push_back({o, std::move(*kind), 0, o->GetName()});
    }
    result.drop_orphaned_animation();
    result.assign_ids();
    if (unique_names) result.assign_unique_names(ascii);
    return result;
}

// Curve nodes whose animated objects are all left out, and the curves of such nodes.
void ExportObjects::drop_orphaned_animation() {
    auto orphaned = [&](const ExportObject& e, const char* record, const char* kept_destination) {
        if (e.kind.record != record) return false;
        bool had = false;
        for (const FbxConnection& link : e.object->GetDstConnections()) {
            const ExportObject* dst = find(link.dst);
            if (dst && dst->kind.record == kept_destination) continue;
            if (derives_from(*link.dst, "FbxDocument")) continue;
            had = true;
            if (written(link.dst)) return false;
        }
        return had;
    };
    auto drop = [&](const char* record, const char* kept_destination) {
        std::vector<ExportObject> kept;
        for (ExportObject& e : objects_)
            if (!orphaned(e, record, kept_destination)) kept.push_back(std::move(e));
        objects_ = std::move(kept);
        index_.clear();
        for (std::size_t i = 0; i < objects_.size(); ++i) index_.emplace(objects_[i].object, i);
    };
    drop("AnimationCurveNode", "AnimationLayer");
    drop("AnimationCurve", "");
}

void ExportObjects::assign_ids() {
    std::unordered_set<std::int64_t> used{0};
    std::vector<ExportObject*> fresh;
    for (ExportObject& e : objects_) {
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
    unused_id_ = next;
}

void ExportObjects::assign_unique_names(bool ascii) {
    std::set<std::pair<std::string, std::string>> taken;
    taken.insert({"Model", "Scene"});
    // Names that the file gives back as they are come first: of two that read alike, the
    // one holding a literal &quot; is the one numbered.
    for (bool kept : {true, false})
        for (ExportObject& e : objects_) {
            if ((name_key(e.name, ascii) == e.name) != kept) continue;
            std::string name = e.name;
            for (int n = 1; !taken.insert({e.kind.class_name, name_key(name, ascii)}).second; ++n)
                name = e.name + " " + std::to_string(n);
            e.name = std::move(name);
        }
}

const ExportObject* ExportObjects::find(const FbxObject* object) const {
    auto it = index_.find(object);
    return it == index_.end() ? nullptr : &objects_[it->second];
}

std::int64_t ExportObjects::id_of(const FbxObject* object) const {
    const ExportObject* e = find(object);
    return e ? e->id : 0;
}

}  // namespace lodsdk::fbx
