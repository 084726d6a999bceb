#pragma once
// Typed view of a record Document: objects with their properties (template defaults
// applied), the connection graph, Definitions, GlobalSettings and Takes. Works the same
// for id-keyed (7.x) and name-keyed (6.x) documents: 6.x objects get ids from the view,
// and their name-based connections are resolved to those ids. The view points into the
// Document, which must outlive it.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "sdk/fbx/document/connection.h"
#include "sdk/fbx/document/definitions.h"
#include "sdk/fbx/document/object.h"
#include "sdk/fbx/document/property_table.h"
#include "sdk/fbx/document/takes.h"
#include "sdk/records/record.h"

namespace lodsdk::fbx {

class DocumentView {
public:
    static constexpr std::int64_t kRootId = 0;

    // Builds the view. Fails (with `error`) only when the document has no Objects
    // section; damaged objects and connections are left out and counted.
    bool Build(const Document& document, std::string& error);

    std::uint32_t Version() const { return mVersion; }
    bool Ascii() const { return mAscii; }
    bool NameKeyed() const { return mNameKeyed; }   // 6.x layout

    const std::vector<Object>& Objects() const { return mObjects; }
    const Object* FindObject(std::int64_t id) const;

    // Connections in file order; only those whose ends exist (or are the root).
    const std::vector<Connection>& Connections() const { return mConnections; }
    std::vector<const Connection*> ConnectionsTo(std::int64_t parent) const;
    std::vector<const Connection*> ConnectionsFrom(std::int64_t child) const;
    // Objects connected OO to `parent` (children) or to which `child` is connected OO.
    std::vector<const Object*> Sources(std::int64_t parent, std::string_view kind = {}) const;
    std::vector<const Object*> Destinations(std::int64_t child, std::string_view kind = {}) const;

    const Definitions& GetDefinitions() const { return mDefinitions; }
    const Takes& GetTakes() const { return mTakes; }
    const Record* Header() const { return mHeader; }                    // FBXHeaderExtension
    const Record* GlobalSettings() const { return mGlobalSettings; }  // 7.x top level or 6.x in Objects
    const PropertyTable& GlobalProperties() const { return mGlobalProperties; }
    // Records of the Objects section that are not objects (neither key shape).
    const std::vector<const Record*>& UnkeyedRecords() const { return mUnkeyed; }
    // Top-level sections the view does not interpret (Documents, References, Version5, ...).
    const std::vector<const Record*>& OtherSections() const { return mOtherSections; }

    // The id an object reference names: an id value (7.x) or a "Class::Name" string
    // (6.x; "Model::Scene" is the root). False when it names no object.
    bool Resolve(const Value& reference, std::int64_t& id) const;

    std::size_t DroppedObjects() const { return mDroppedObjects; }
    std::size_t DroppedConnections() const { return mDroppedConnections; }

private:
    void ReadObjects(const Record& section);
    void ReadConnections(const Record& section);
    void AddConnection(Connection c);

    std::uint32_t mVersion = 0;
    bool mAscii = false;
    bool mNameKeyed = false;
    std::vector<Object> mObjects;
    std::unordered_map<std::int64_t, std::size_t> mById;
    std::unordered_map<std::string, std::int64_t> mByName;   // "Class::Name" -> id (6.x)
    std::vector<Connection> mConnections;
    std::unordered_map<std::int64_t, std::vector<std::size_t>> mToParent;
    std::unordered_map<std::int64_t, std::vector<std::size_t>> mFromChild;
    Definitions mDefinitions;
    Takes mTakes;
    const Record* mHeader = nullptr;
    const Record* mGlobalSettings = nullptr;
    PropertyTable mGlobalProperties;
    std::vector<const Record*> mUnkeyed;
    std::vector<const Record*> mOtherSections;
    std::size_t mDroppedObjects = 0;
    std::size_t mDroppedConnections = 0;
};

}  // namespace lodsdk::fbx
