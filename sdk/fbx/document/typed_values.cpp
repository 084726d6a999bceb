#include "sdk/fbx/document/typed_values.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "sdk/fbx/document/value_types.h"

namespace lodsdk::fbx {

namespace {

using T = Value::Type;

bool IsReal(const Value& v) { return v.GetType() == T::Float32 || v.GetType() == T::Float64; }

bool Fits(std::int64_t v, std::int64_t low, std::int64_t high) { return v >= low && v <= high; }

// The integer a number stands for; nothing for a real with a fraction or out of range.
std::optional<std::int64_t> WholeNumber(const Value& v) {
    if (!IsReal(v)) return v.ToInt();
    const double d = v.ToDouble();
    if (!(std::trunc(d) == d && std::fabs(d) < 9.2e18)) return std::nullopt;
    return static_cast<std::int64_t>(d);
}

// One number as `type`. A number the type cannot hold, and a character value (a bare
// letter in ASCII) other than 0 and 1, stay as they are.
Value TypedNumber(const Value& v, T type) {
    if (v.GetType() == T::Bool && v.ToInt() != 0 && v.ToInt() != 1) return v;
    if (type == T::Float64) return Value::Float64(v.ToDouble());
    if (type == T::Float32) return Value::Float32(static_cast<float>(v.ToDouble()));
    const std::optional<std::int64_t> i = WholeNumber(v);
    if (!i) return v;
    if (type == T::Int16 && Fits(*i, INT16_MIN, INT16_MAX)) return Value::Int16(static_cast<std::int16_t>(*i));
    if (type != T::Int64 && Fits(*i, INT32_MIN, INT32_MAX)) return Value::Int32(static_cast<std::int32_t>(*i));
    return Value::Int64(*i);
}

void TypeNumbers(Record& r, std::size_t first, T type) {
    for (std::size_t i = first; i < r.values.size(); ++i)
        if (r.values[i].IsNumber()) r.values[i] = TypedNumber(r.values[i], type);
}

bool IsText(const Value& v) { return v.GetType() == T::String; }

// 7.x entries are name, type, label, flags, values: a 6.x source gives no label and
// may flag attribute properties 'N', which 7.x does not know.
void CompleteEntry(Record& r) {
    if (r.values.size() < 4 || !IsText(r.values[2]) || !IsText(r.values[3])) return;
    if (r.values[2].ToString().empty()) {
        const std::string_view label = PropertyLabel(r.values[0].ToString(), r.values[1].ToString());
        if (!label.empty()) r.values[2] = Value::String(std::string(label));
    }
    std::string flags = r.values[3].ToString();
    if (flags.find('N') == std::string::npos) return;
    std::erase(flags, 'N');
    r.values[3] = Value::String(std::move(flags));
}

void TypeEntry(Record& r) {
    if (r.values.size() < 2 || !IsText(r.values[0]) || !IsText(r.values[1])) return;
    if (r.name == "P") CompleteEntry(r);
    if (const std::optional<T> type = PropertyNumberType(r.values[1].ToString())) TypeNumbers(r, 2, *type);
}

std::vector<std::int32_t> Int32sOf(const std::vector<std::int64_t>& in) {
    std::vector<std::int32_t> out;
    out.reserve(in.size());
    for (std::int64_t v : in) out.push_back(static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)));
    return out;
}

// ASCII files give KeyAttrDataFloat as the bit patterns of its floats.
bool HoldsBitPatterns(const Record& r) {
    return r.name == "KeyAttrDataFloat" && std::all_of(r.values.begin(), r.values.end(), [](const Value& v) {
               return v.GetType() == T::Int32 || v.GetType() == T::Int32Array;
           });
}

std::vector<float> FloatsOf(const Record& r) {
    std::vector<float> out;
    if (HoldsBitPatterns(r)) {
        for (std::int64_t bits : r.FlatInts()) out.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
    } else {
        for (double d : r.FlatDoubles()) out.push_back(static_cast<float>(d));
    }
    return out;
}

Value ArrayOf(const Record& r, T type) {
    switch (type) {
    case T::Float64Array: return Value::Float64Array(r.FlatDoubles());
    case T::Float32Array: return Value::Float32Array(FloatsOf(r));
    case T::Int64Array: return Value::Int64Array(r.FlatInts());
    default: return Value::Int32Array(Int32sOf(r.FlatInts()));
    }
}

void TypeArray(Record& r, T type) {
    if (!r.children.empty() || (r.values.size() == 1 && r.values[0].GetType() == type)) return;
    if (std::any_of(r.values.begin(), r.values.end(), [](const Value& v) { return v.IsString(); })) return;
    r.values.assign(1, ArrayOf(r, type));
}

}  // namespace

void TypeValues(Record& record) {
    if (record.name == "P" || record.name == "Property") TypeEntry(record);
    else if (const std::optional<T> type = ArrayRecordType(record.name)) TypeArray(record, *type);
    else if (IsRealRecord(record.name)) TypeNumbers(record, 0, T::Float64);
    for (Record& child : record.children) TypeValues(child);
}

void TypeValues(Document& document) {
    for (Record& r : document.records) TypeValues(r);
}

}  // namespace lodsdk::fbx
