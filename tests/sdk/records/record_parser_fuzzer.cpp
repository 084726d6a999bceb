// libFuzzer target: any bytes either parse or fail with an error text; whatever parses
// must survive our own writers (parse back, and a second write gives the same bytes).

#include "sdk/records/record.h"

#include <cstdint>
#include <string>

namespace {

using namespace lodsdk::fbx;

ParseLimits fuzz_limits()
{
    ParseLimits limits;
    limits.maxArrayBytes = std::size_t{1} << 22;
    limits.maxTotalArrayBytes = std::size_t{1} << 24;
    limits.maxArrayExpansion = 16;
    return limits;
}

void require(bool condition)
{
    if (!condition) __builtin_trap();
}

void check_binary_rewrite(const Document& doc, std::uint32_t version)
{
    const std::vector<std::uint8_t> first = WriteBinary(doc, version);
    Document back;
    std::string error;
    require(ParseDocument(first, back, error));
    require(WriteBinary(back, version) == first);
}

void check_ascii_rewrite(const Document& doc, std::uint32_t version)
{
    const std::string first = WriteAscii(doc, version);
    Document back;
    std::string error;
    require(ParseDocument({reinterpret_cast<const std::uint8_t*>(first.data()), first.size()}, back, error));
    require(WriteAscii(back, version) == first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Document doc;
    std::string error;
    if (!ParseDocument({data, size}, doc, error, fuzz_limits())) {
        require(!error.empty());
        return 0;
    }
    check_binary_rewrite(doc, 7500);
    check_ascii_rewrite(doc, 7300);
    return 0;
}
