#include "sdk/fbx/export/connection_records.h"

#include <algorithm>

namespace lodsdk::fbx {

namespace {

const char* LinkKind(const FbxConnection& link) {
    if (link.srcProperty.empty()) return link.dstProperty.empty() ? "OO" : "OP";
    return link.dstProperty.empty() ? "PO" : "PP";
}

Value NameOf(const FbxObject* object, const ExportObjects& objects, bool ascii) {
    if (objects.IsRoot(object)) return Value::String(JoinObjectName("Scene", "Model", ascii));
    const ExportObject* e = objects.Find(object);
    return Value::String(JoinObjectName(e->name, e->kind.className, ascii));
}

template <class End>
Record ConnectionRecord(const FbxConnection& link, const char* recordName, End end) {
    Record r;
    r.name = recordName;
    r.values.push_back(Value::String(LinkKind(link)));
    r.values.push_back(end(link.src));
    if (!link.srcProperty.empty()) r.values.push_back(Value::String(link.srcProperty));
    r.values.push_back(end(link.dst));
    if (!link.dstProperty.empty()) r.values.push_back(Value::String(link.dstProperty));
    return r;
}

}  // namespace

std::vector<const FbxConnection*> WrittenLinks(const ExportObjects& objects, const FbxObject* root) {
    std::vector<const FbxConnection*> links;
    auto gather = [&](const FbxObject* dst) {
        for (const FbxConnection& link : dst->GetSrcConnections())
            if (link.src && !objects.IsRoot(link.src) && objects.Find(link.src)) links.push_back(&link);
    };
    if (root) gather(root);
    for (const ExportObject& e : objects.All()) gather(e.object);
    std::sort(links.begin(), links.end(), [](const FbxConnection* a, const FbxConnection* b) { return a->order < b->order; });
    return links;
}

Record ConnectionRecord7(const FbxConnection& link, const ExportObjects& objects) {
    return ConnectionRecord(link, "C", [&](const FbxObject* o) { return Value::Int64(objects.IdOf(o)); });
}

Record ConnectionRecord6(const FbxConnection& link, const ExportObjects& objects, bool ascii) {
    return ConnectionRecord(link, "Connect", [&](const FbxObject* o) { return NameOf(o, objects, ascii); });
}

}  // namespace lodsdk::fbx
