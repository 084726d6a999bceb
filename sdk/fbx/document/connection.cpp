#include "sdk/fbx/document/connection.h"

namespace lodsdk::fbx {

bool ParseConnectionKind(const std::string& text, ConnectionKind& out) {
    if (text == "OO") out = ConnectionKind::ObjectObject;
    else if (text == "OP") out = ConnectionKind::ObjectProperty;
    else if (text == "PO") out = ConnectionKind::PropertyObject;
    else if (text == "PP") out = ConnectionKind::PropertyProperty;
    else return false;
    return true;
}

const char* ConnectionKindText(ConnectionKind kind) {
    switch (kind) {
    case ConnectionKind::ObjectObject: return "OO";
    case ConnectionKind::ObjectProperty: return "OP";
    case ConnectionKind::PropertyObject: return "PO";
    case ConnectionKind::PropertyProperty: return "PP";
    }
    return "OO";
}

bool HasChildProperty(ConnectionKind kind) {
    return kind == ConnectionKind::PropertyObject || kind == ConnectionKind::PropertyProperty;
}

bool HasParentProperty(ConnectionKind kind) {
    return kind == ConnectionKind::ObjectProperty || kind == ConnectionKind::PropertyProperty;
}

namespace {

Record ConnectionRecord(const char* name, const Connection& c, Value child, Value parent) {
    Record r;
    r.name = name;
    r.values.push_back(Value::String(ConnectionKindText(c.kind)));
    r.values.push_back(std::move(child));
    if (HasChildProperty(c.kind)) r.values.push_back(Value::String(c.childProperty));
    r.values.push_back(std::move(parent));
    if (HasParentProperty(c.kind)) r.values.push_back(Value::String(c.parentProperty));
    return r;
}

}  // namespace

Record MakeConnectionRecord(const Connection& c) {
    return ConnectionRecord("C", c, Value::Int64(c.child), Value::Int64(c.parent));
}

Record MakeConnectionRecord(const Connection& c, const std::string& childName, const std::string& parentName) {
    return ConnectionRecord("Connect", c, Value::String(childName), Value::String(parentName));
}

}  // namespace lodsdk::fbx
