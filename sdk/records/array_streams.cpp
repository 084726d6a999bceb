#include "sdk/records/array_streams.h"

#include <span>

#include "sdk/records/zlib_codec.h"

namespace lodsdk::fbx::detail {

namespace {

std::span<const std::uint8_t> array_bytes(const Value& v)
{
    auto as_bytes = [](const auto* values) {
        using T = typename std::remove_pointer_t<decltype(values)>::value_type;
        return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(values->data()),
                                             values->size() * sizeof(T));
    };
    if (const auto* b = v.bytes()) return as_bytes(b);
    if (const auto* i = v.int32s()) return as_bytes(i);
    if (const auto* l = v.int64s()) return as_bytes(l);
    if (const auto* f = v.float32s()) return as_bytes(f);
    if (const auto* d = v.float64s()) return as_bytes(d);
    return {};
}

void collect(const Record& r, std::vector<std::span<const std::uint8_t>>& large)
{
    for (const Value& v : r.values) {
        const std::span<const std::uint8_t> bytes = v.is_array() ? array_bytes(v) : std::span<const std::uint8_t>{};
        if (bytes.size() >= kStreamedArrayBytes) large.push_back(bytes);
    }
    for (const Record& c : r.children) collect(c, large);
}

}  // namespace

ArrayStreams compress_large_arrays(const Document& doc, const TaskRunner& runner)
{
    std::vector<std::span<const std::uint8_t>> large;
    for (const Record& r : doc.records) collect(r, large);
    std::vector<std::vector<std::uint8_t>> streams(large.size());
    RunTasks(runner, large.size(), [&](std::size_t i) { streams[i] = Deflater().deflate(large[i]); });
    ArrayStreams ready;
    for (std::size_t i = 0; i < large.size(); ++i) ready.emplace(large[i].data(), std::move(streams[i]));
    return ready;
}

}  // namespace lodsdk::fbx::detail
