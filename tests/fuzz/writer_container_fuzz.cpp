// The reader of the writer's own output container (and of raw bitstreams in the same framing).
// It checks the closing digest before it looks inside any section, which no mutation gets past,
// so each input is also read sealed: its stated file size made true and a digest of everything
// before it appended. A refusal gives its reason; what a read lists lies inside the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include <openssl/sha.h>

#include "fuzz_support.h"
#include "pgmio_container.h"

namespace
{
using namespace pgmio_container;

std::string sealed(const std::uint8_t* data, std::size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    bytes += section_header(TAG_DIGEST, SHA256_DIGEST_LENGTH);
    std::string stated;
    put_u64(stated, bytes.size() + SHA256_DIGEST_LENGTH);
    bytes.replace(12, 8, stated);
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    return bytes.append(reinterpret_cast<const char*>(digest), sizeof digest);
}

void read_container(const std::string& path, std::uint64_t file_size)
{
    PGMIO_CONTAINER_READER reader(path);
    if (!reader.read())
    {
        ZYD_FUZZ_CHECK(!reader.get_error().empty());
        return;
    }
    for (const PGMIO_CONTAINER_SECTION& section : reader.sections())
        ZYD_FUZZ_CHECK(section.offset <= file_size && section.size <= file_size - section.offset);
    for (const PGMIO_CONTAINER_REGION& region : reader.regions())
        ZYD_FUZZ_CHECK(region.data_size <= file_size);
    reader.section_data("DNAM");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zyd_fuzz::one_input input;
    read_container(zyd_fuzz::write_file("input.pof", data, size), size);
    if (size < HEADER_SIZE)
        return 0;
    const std::string closed = sealed(data, size);
    read_container(zyd_fuzz::write_file("sealed.pof", closed), closed.size());
    return 0;
}
