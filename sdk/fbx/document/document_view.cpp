#include "sdk/fbx/document/document_view.h"

namespace lodsdk::fbx {

namespace {

std::string NameKey(const std::string& className, const std::string& name) {
    return className + "::" + name;
}

bool IsInteger(const Value& v) {
    return v.GetType() == Value::Type::Int16 || v.GetType() == Value::Type::Int32 || v.GetType() == Value::Type::Int64;
}

}  // namespace

bool DocumentView::Build(const Document& document, std::string& error) {
    *this = DocumentView();
    mVersion = document.version;
    mAscii = document.ascii;
    const Record* objects = nullptr;
    const Record* connections = nullptr;
    for (const Record& r : document.records) {
        if (r.name == "Objects" && !objects) objects = &r;
        else if (r.name == "Connections" && !connections) connections = &r;
        else if (r.name == "Definitions") mDefinitions = Definitions::Parse(r);
        else if (r.name == "Takes") mTakes = Takes::Parse(r);
        else if (r.name == "FBXHeaderExtension") mHeader = &r;
        else if (r.name == "GlobalSettings") mGlobalSettings = &r;
        else mOtherSections.push_back(&r);
    }
    if (!objects) {
        error = "the document has no Objects section";
        return false;
    }
    ReadObjects(*objects);
    if (connections) ReadConnections(*connections);
    if (mGlobalSettings)
        if (const Record* block = FindPropertiesBlock(*mGlobalSettings))
            mGlobalProperties = PropertyTable::Parse(*block);
    return true;
}

void DocumentView::ReadObjects(const Record& section) {
    std::vector<std::size_t> unnumbered;   // name-keyed objects waiting for an id
    for (const Record& r : section.children) {
        Object object;
        bool keyedByName = false;
        if (!ReadObjectHeader(r, mAscii, object, keyedByName)) {
            if (r.name == "GlobalSettings" && !mGlobalSettings) mGlobalSettings = &r;
            else mUnkeyed.push_back(&r);
            continue;
        }
        if (!keyedByName && (object.id == kRootId || mById.count(object.id))) {
            ++mDroppedObjects;   // the root id or a repeated id names no new object
            continue;
        }
        if (const Record* block = FindPropertiesBlock(r)) object.properties = PropertyTable::Parse(*block);
        object.properties.SetDefaults(mDefinitions.TemplateFor(object.kind));
        if (keyedByName) {
            mNameKeyed = true;
            unnumbered.push_back(mObjects.size());
        } else {
            mById.emplace(object.id, mObjects.size());
        }
        mObjects.push_back(std::move(object));
    }
    std::int64_t next = 1;
    for (std::size_t i : unnumbered) {
        while (mById.count(next)) ++next;
        Object& o = mObjects[i];
        o.id = next;
        mById.emplace(next, i);
        // With repeated names the first object keeps the name.
        mByName.emplace(NameKey(o.className, o.name), next);
    }
}

bool DocumentView::Resolve(const Value& v, std::int64_t& id) const {
    if (IsInteger(v)) {
        id = v.ToInt();
        return id == kRootId || mById.count(id) != 0;
    }
    if (v.GetType() != Value::Type::String) return false;
    ObjectName n = SplitObjectName(v.ToString(), mAscii);
    if (n.className == "Model" && n.name == "Scene") {
        id = kRootId;
        return true;
    }
    auto it = mByName.find(NameKey(n.className, n.name));
    if (it == mByName.end()) return false;
    id = it->second;
    return true;
}

void DocumentView::ReadConnections(const Record& section) {
    for (const Record& r : section.children) {
        if (r.name != "C" && r.name != "Connect") continue;
        const auto& v = r.values;
        Connection c;
        if (v.empty() || !v[0].IsString() || !ParseConnectionKind(v[0].ToString(), c.kind)) {
            ++mDroppedConnections;
            continue;
        }
        std::size_t at = 1;
        auto takeProperty = [&](std::string& out) {
            if (at >= v.size() || v[at].GetType() != Value::Type::String) return false;
            out = v[at++].ToString();
            return true;
        };
        auto takeObject = [&](std::int64_t& out) { return at < v.size() && Resolve(v[at++], out); };
        bool ok = takeObject(c.child);
        if (ok && HasChildProperty(c.kind)) ok = takeProperty(c.childProperty);
        ok = ok && takeObject(c.parent);
        if (ok && HasParentProperty(c.kind)) ok = takeProperty(c.parentProperty);
        if (!ok || c.child == kRootId) {
            ++mDroppedConnections;
            continue;
        }
        AddConnection(std::move(c));
    }
}

void DocumentView::AddConnection(Connection c) {
    mToParent[c.parent].push_back(mConnections.size());
    mFromChild[c.child].push_back(mConnections.size());
    mConnections.push_back(std::move(c));
}

const Object* DocumentView::FindObject(std::int64_t id) const {
    auto it = mById.find(id);
    return it == mById.end() ? nullptr : &mObjects[it->second];
}

std::vector<const Connection*> DocumentView::ConnectionsTo(std::int64_t parent) const {
    std::vector<const Connection*> out;
    if (auto it = mToParent.find(parent); it != mToParent.end())
        for (std::size_t i : it->second) out.push_back(&mConnections[i]);
    return out;
}

std::vector<const Connection*> DocumentView::ConnectionsFrom(std::int64_t child) const {
    std::vector<const Connection*> out;
    if (auto it = mFromChild.find(child); it != mFromChild.end())
        for (std::size_t i : it->second) out.push_back(&mConnections[i]);
    return out;
}

std::vector<const Object*> DocumentView::Sources(std::int64_t parent, std::string_view kind) const {
    std::vector<const Object*> out;
    for (const Connection* c : ConnectionsTo(parent)) {
        if (c->kind != ConnectionKind::ObjectObject) continue;
        const Object* o = FindObject(c->child);
        if (o && (kind.empty() || o->kind == kind)) out.push_back(o);
    }
    return out;
}

std::vector<const Object*> DocumentView::Destinations(std::int64_t child, std::string_view kind) const {
    std::vector<const Object*> out;
    for (const Connection* c : ConnectionsFrom(child)) {
        if (c->kind != ConnectionKind::ObjectObject) continue;
        const Object* o = FindObject(c->parent);
        if (o && (kind.empty() || o->kind == kind)) out.push_back(o);
    }
    return out;
}

}  // namespace lodsdk::fbx
