// The stand-in container of the closed output formats (.pof, .jic, .jam, .jbc, .ekp, .rim and the
// rest; README.md lays it out). It is the stand-in image's framing: magic, version and file size,
// then tagged sections that tile the file, with sections of its own beside the image's device
// sections, so that a container this library writes reads back wherever an image is read. Its
// last section is the SHA-256 of every byte before it.
#ifndef PGMIO_CONTAINER_H
#define PGMIO_CONTAINER_H

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "devdb_image_format.h"
#include "pgmio_sink.h"

namespace pgmio_container
{
// The stand-in image's framing and its own tags, shared with the device database's readers.
using namespace devdb_image_format;

constexpr TAG TAG_OUTPUT_TYPE = {'O', 'T', 'Y', 'P'}; // u32: the output type written
constexpr TAG TAG_METADATA = {'M', 'E', 'T', 'A'};    // text: "name=value" lines
constexpr TAG TAG_OPTION_BITS = {'O', 'P', 'T', 'B'}; // u32 flags, u32 start of the options area
constexpr TAG TAG_REGION = {'R', 'E', 'G', 'N'};      // one flash region with its data
constexpr TAG TAG_KEYS = {'K', 'E', 'Y', 'S'};        // key material (key-programming files)
constexpr TAG TAG_MEASUREMENT = {'H', 'A', 'S', 'H'}; // one input file and its SHA-384
constexpr TAG TAG_DEVICE = {'C', 'H', 'N', 'E'};      // one device of a programming chain
constexpr TAG TAG_ENCRYPTION = {'E', 'N', 'C', 'R'};  // how a payload is encrypted
constexpr TAG TAG_SIGNATURE = {'S', 'I', 'G', 'N'};   // a signature of every byte before it

constexpr std::uint32_t VERSION = 1; // of the stand-in image's framing

void put_text(std::string& out, const std::string& text); // u32 length, then the bytes
std::string u32_bytes(std::uint32_t value);
std::string section_header(const TAG& tag, std::uint64_t size);
} // namespace pgmio_container

// Builds a container: sections are declared with their sizes first, since the header states
// the file size, and written in order, a streamed section's bytes coming from its producer.
class PGMIO_CONTAINER_WRITER
{
public:
    using PRODUCER = std::function<bool(PGMIO_SINK& sink)>;

    // raw: the raw-bitstream magic, else the image magic.
    explicit PGMIO_CONTAINER_WRITER(bool raw = false) : m_raw(raw) {}

    void add(const pgmio_container::TAG& tag, std::string data);
    // Sections already framed (tag, size, data), written as they are.
    void add_framed(std::string sections);
    void add_streamed(const pgmio_container::TAG& tag, std::uint64_t size, PRODUCER producer);
    std::uint64_t size() const;

    // Writes header, sections and the closing digest into the sink; a producer that writes
    // other than its declared size fails the sink.
    bool write(PGMIO_SINK& sink) const;

private:
    struct SECTION
    {
        pgmio_container::TAG tag;
        std::uint64_t size;
        std::string data;
        PRODUCER producer;
        bool framed = false;
    };
    bool m_raw;
    std::vector<SECTION> m_sections;
};

struct PGMIO_CONTAINER_SECTION
{
    std::string tag;
    std::uint64_t offset = 0; // of the data
    std::uint64_t size = 0;
};

struct PGMIO_CONTAINER_REGION
{
    std::string name;
    std::uint32_t kind = 0;
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    std::uint64_t data_size = 0;
    std::string data_sha256; // hexadecimal
};

// Reads a container or raw bitstream this library wrote, for tests and the info mode: checks
// the framing and the closing digest, and lists what it holds.
class PGMIO_CONTAINER_READER
{
public:
    explicit PGMIO_CONTAINER_READER(std::string path) : m_path(std::move(path)) {}

    bool read();
    const std::string& get_error() const { return m_error; }

    bool is_raw_bitstream() const { return m_raw; }
    const std::vector<PGMIO_CONTAINER_SECTION>& sections() const { return m_sections; }
    const std::vector<PGMIO_CONTAINER_REGION>& regions() const { return m_regions; }
    const std::map<std::string, std::string>& metadata() const { return m_metadata; }
    // The output type of OTYP; 34 (none) without one.
    std::uint32_t output_type() const { return m_output_type; }
    // The data of every section of the tag, in file order (sections of at most 16 MiB).
    std::vector<std::string> section_data(const std::string& tag) const;

private:
    bool fail(const std::string& reason);
    bool read_region(const PGMIO_CONTAINER_SECTION& section);

    std::string m_path;
    std::string m_error;
    bool m_raw = false;
    std::uint32_t m_output_type = 34;
    std::vector<PGMIO_CONTAINER_SECTION> m_sections;
    std::vector<PGMIO_CONTAINER_REGION> m_regions;
    std::map<std::string, std::string> m_metadata;
};

#endif
