/*
 * Turns the kept records of a NURBS surface into the older form by renaming, leaving lists of
 * other attributes as they are.
 */
#include "sdk/fbx/export/nurbs_6.h"

namespace lodsdk::fbx {

namespace {

constexpr const char* kSurface = "NurbsSurface";
constexpr const char* kNurb = "Nurb";
constexpr int kNurbVersion = 200;

bool IsSurfaceType(const Record& r) {
    return r.name == "Type" && !r.values.empty() && r.values[0].IsString() && r.values[0].ToString() == kSurface;
}

}  // namespace

std::string ModelSubclass6(const std::string& subclass) { return subclass == kSurface ? kNurb : subclass; }

std::vector<Record> AttributeRecords6(const std::vector<Record>& records) {
    // The whole list is scanned before anything changes, because the Type record may stand after
    // the version and order records. Order values are kept, while the version value is replaced:
    // NurbsSurfaceVersion with any value becomes NurbVersion 200.
    bool surface = false;
    for (const Record& r : records) surface = surface || IsSurfaceType(r);
    if (!surface) return records;
    std::vector<Record> out = records;
    for (Record& r : out) {
        if (IsSurfaceType(r)) {
            r.values[0] = Value::String(kNurb);
        } else if (r.name == "NurbsSurfaceVersion") {
            r.name = "NurbVersion";
            r.values = {Value::Int32(kNurbVersion)};
        } else if (r.name == "NurbsSurfaceOrder") {
            r.name = "NurbOrder";
        }
    }
    return out;
}

}  // namespace lodsdk::fbx
