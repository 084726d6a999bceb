#include "sdk/records/array_streams.h"

#include <span>

#include "sdk/records/zlib_codec.h"

namespace lodsdk::fbx::detail {

namespace {

std::span<const std::uint8_t> ArrayBytes(const Value& v)
{
    auto asBytes = [](const auto* values) {
        using T = typename std::remove_pointer_t<decltype(values)>::value_type;
        return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(values->data()),
                                             values->size() * sizeof(T));
    };
    if (const auto* b = v.Bytes()) return asBytes(b);
    if (const auto* i = v.Int32s()) return asBytes(i);
    if (const auto* l = v.Int64s()) return asBytes(l);
    if (const auto* f = v.Float32s()) return asBytes(f);
    if (const auto* d = v.Float64s()) return asBytes(d);
    return {};
}

void Collect(const Record& r, std::vector<std::span<const std::uint8_t>>& large)
{
    for (const Value& v : r.values) {
        const std::span<const std::uint8_t> bytes = v.IsArray() ? ArrayBytes(v) : std::span<const std::uint8_t>{};
        if (bytes.size() >= kStreamedArrayBytes) large.push_back(bytes);
    }
    for (const Record& c : r.children) Collect(c, large);
}

ArrayStreams Compress(const std::vector<std::span<const std::uint8_t>>& large, const TaskRunner& runner)
{
    std::vector<std::vector<std::uint8_t>> streams(large.size());
    RunTasks(runner, large.size(), [&](std::size_t i) { streams[i] = Deflater().Deflate(large[i]); });
    ArrayStreams ready;
    for (std::size_t i = 0; i < large.size(); ++i) ready.emplace(large[i].data(), std::move(streams[i]));
    return ready;
}

}  // namespace

ArrayStreams CompressLargeArrays(const Document& doc, const TaskRunner& runner)
{
    std::vector<std::span<const std::uint8_t>> large;
    for (const Record& r : doc.records) Collect(r, large);
    return Compress(large, runner);
}

ArrayStreams CompressLargeArrays(const Record& record, const TaskRunner& runner)
{
    std::vector<std::span<const std::uint8_t>> large;
    Collect(record, large);
    return Compress(large, runner);
}

}  // namespace lodsdk::fbx::detail
