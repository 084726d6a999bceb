#pragma once
// One link of the Connections section. The first object is the source ("child"),
// the second the destination ("parent"); id 0 is the scene root.

#include <cstdint>
#include <string>

#include "sdk/records/record.h"

namespace lodsdk::fbx {

enum class ConnectionKind { ObjectObject, ObjectProperty, PropertyObject, PropertyProperty };

struct Connection {
    ConnectionKind kind = ConnectionKind::ObjectObject;
    std::int64_t child = 0;
    std::int64_t parent = 0;
    std::string childProperty;    // PO and PP
    std::string parentProperty;   // OP and PP
};

// "OO", "OP", "PO", "PP"; false for anything else.
bool ParseConnectionKind(const std::string& text, ConnectionKind& out);
const char* ConnectionKindText(ConnectionKind kind);
bool HasChildProperty(ConnectionKind kind);
bool HasParentProperty(ConnectionKind kind);

// The record of a connection: `C: kind, child, [property,] parent, [property]` with
// ids (7.x), or `Connect:` with the objects' names as files write them (6.x:
// "Model::name" in ASCII, "name\x00\x01Model" in binary; the root is "Model::Scene").
Record MakeConnectionRecord(const Connection& connection);
Record MakeConnectionRecord(const Connection& connection, const std::string& childName,
                              const std::string& parentName);

}  // namespace lodsdk::fbx
