#include "sdk/records/record.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace lodsdk::fbx {

namespace {

// Float to integer without undefined behaviour: NaN reads as 0, out-of-range values saturate.
std::int64_t SaturatingInt(double d)
{
    if (std::isnan(d)) return 0;
    if (d >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
    if (d <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}

template <class Out, class In>
std::vector<Out> ConvertAll(const std::vector<In>& in)
{
    std::vector<Out> out;
    out.reserve(in.size());
    for (const In& v : in) {
        if constexpr (std::is_floating_point_v<In> && std::is_integral_v<Out>)
            out.push_back(SaturatingInt(v));
        else
            out.push_back(static_cast<Out>(v));
    }
    return out;
}

// The variant alternatives that hold arrays (every one but the scalars and the string).
template <class D>
constexpr bool kIsArrayData =
    !std::is_same_v<D, std::int64_t> && !std::is_same_v<D, double> && !std::is_same_v<D, std::string>;

// The elements of an array held in `data` converted to Out; empty when it holds no array.
template <class Out, class Data>
std::vector<Out> ElementsAs(const Data& data)
{
    return std::visit([](const auto& d) -> std::vector<Out> {
        if constexpr (kIsArrayData<std::decay_t<decltype(d)>>) return ConvertAll<Out>(d);
        else return {};
    }, data);
}

const std::string kEmpty;

}  // namespace

bool Value::IsArray() const
{
    switch (mType) {
    case Type::BoolArray: case Type::ByteArray: case Type::Int32Array:
    case Type::Int64Array: case Type::Float32Array: case Type::Float64Array:
        return true;
    default:
        return false;
    }
}

bool Value::IsNumber() const
{
    switch (mType) {
    case Type::Bool: case Type::Int16: case Type::Int32:
    case Type::Int64: case Type::Float32: case Type::Float64:
        return true;
    default:
        return false;
    }
}

bool Value::IsString() const { return mType == Type::String || mType == Type::Raw; }

std::int64_t Value::ToInt() const
{
    if (const auto* i = std::get_if<std::int64_t>(&mData)) return *i;
    if (const auto* d = std::get_if<double>(&mData)) return SaturatingInt(*d);
    return 0;
}

double Value::ToDouble() const
{
    if (const auto* i = std::get_if<std::int64_t>(&mData)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&mData)) return *d;
    return 0.0;
}

const std::string& Value::ToString() const
{
    if (const auto* s = std::get_if<std::string>(&mData)) return *s;
    return kEmpty;
}

std::size_t Value::ArraySize() const
{
    if (IsNumber()) return 1;
    return std::visit([](const auto& d) -> std::size_t {
        if constexpr (kIsArrayData<std::decay_t<decltype(d)>>) return d.size();
        else return 0;
    }, mData);
}

std::vector<double> Value::ToDoubles() const
{
    if (IsNumber()) return {ToDouble()};
    return ElementsAs<double>(mData);
}

std::vector<std::int64_t> Value::ToInts() const
{
    if (IsNumber()) return {ToInt()};
    return ElementsAs<std::int64_t>(mData);
}

}  // namespace lodsdk::fbx
