/*
 * Writes and reads back the tagged container. The writer collects sections with their sizes, then
 * sends header, sections and closing digest through a hashing sink in one pass, so each size must
 * be known before any byte goes out. The reader first walks the section headers, then checks the
 * digest, and only after that interprets regions, output type and metadata. It keeps offsets and
 * hashes rather than region data, and section_data goes back to the file for contents.
 */
#include "pgmio_container.h"

#include <cstring>
#include <fstream>

#include "pgm_common.h"

using namespace pgmio_container;

namespace
{
constexpr std::uint64_t MAX_READ_SECTION = 16u << 20;

std::string tag_string(const TAG& tag)
{
    return std::string(tag.data(), tag.size());
}

// Counts what passes on to the sink, so a producer's size can be held to what it declared.
class COUNTING_SINK : public PGMIO_FORWARDING_SINK
{
public:
    using PGMIO_FORWARDING_SINK::PGMIO_FORWARDING_SINK;
    using PGMIO_SINK::write;
    // Counts the bytes handed over, whether or not the next sink accepted them.
    void write(const void* data, std::size_t size) override
    {
        m_next.write(data, size);
        m_size += size;
    }
    void write_part(const PGMIO_FILE_PART& part) override
    {
        m_next.write_part(part);
        m_size += part.size;
    }
    std::uint64_t size() const { return m_size; }

private:
    std::uint64_t m_size = 0;
};
} // namespace

// The length is stored low byte first: "ab" becomes 2, 0, 0, 0 and the two letters.
void pgmio_container::put_text(std::string& out, const std::string& text)
{
    put_u32(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

std::string pgmio_container::u32_bytes(std::uint32_t value)
{
    std::string bytes;
    put_u32(bytes, value);
    return bytes;
}

// The size counts the data alone, without these 12 bytes of tag and length.
std::string pgmio_container::section_header(const TAG& tag, std::uint64_t size)
{
    std::string head(tag.data(), tag.size());
    put_u64(head, size);
    return head;
}

void PGMIO_CONTAINER_WRITER::add(const TAG& tag, std::string data)
{
    // Taken before data is moved from, after which its size can no longer be relied on.
    const std::uint64_t size = data.size();
    m_sections.push_back({tag, size, std::move(data), nullptr});
}

void PGMIO_CONTAINER_WRITER::add_framed(std::string sections)
{
    const std::uint64_t size = sections.size();
    // The tag stays unused, and size already includes the headers inside the text, so neither
    // size() nor write() adds another.
    m_sections.push_back({TAG{}, size, std::move(sections), nullptr, true});
}

void PGMIO_CONTAINER_WRITER::add_streamed(const TAG& tag, std::uint64_t size, PRODUCER producer)
{
    m_sections.push_back({tag, size, std::string(), std::move(producer)});
}

std::uint64_t PGMIO_CONTAINER_WRITER::size() const
{
    // Even an empty container has a header and a digest section: 20 + 12 + 32 = 64 bytes. Adding a
    // section of 10 data bytes makes it 64 + 12 + 10 = 86.
    std::uint64_t total = HEADER_SIZE + SECTION_HEADER_SIZE + DIGEST_SIZE;
    for (const auto& section : m_sections)
        total += (section.framed ? 0 : SECTION_HEADER_SIZE) + section.size;
    return total;
}

bool PGMIO_CONTAINER_WRITER::write(PGMIO_SINK& sink) const
{
    PGMIO_DIGEST_SINK digest(sink);
    std::string header(m_raw ? RAW_MAGIC : MAGIC, sizeof MAGIC);
    put_u32(header, VERSION);
    put_u64(header, size());
    digest.write(header);
    for (const auto& section : m_sections)
    {
        if (!digest.ok())
            break;
        if (!section.framed)
            digest.write(section_header(section.tag, section.size));
        if (!section.producer)
        {
            digest.write(section.data);
            continue;
        }
        // The header has already stated the file size, so a producer is held to its declared size.
        // The comparison is made only if it returned true; its false is not kept, so a failing
        // producer must fail the sink itself.
        COUNTING_SINK counted(digest);
        if (section.producer(counted) && counted.size() != section.size)
            counted.fail("section " + tag_string(section.tag) + " is not of its declared size");
    }
    // The digest covers every byte before it, its own section header included.
    digest.write(section_header(TAG_DIGEST, DIGEST_SIZE));
    if (!digest.ok())
        return false;
    // Written past the hashing sink, since the digest does not include its own bytes.
    sink.write(digest.digest());
    return sink.ok();
}

// ---------------------------------------------------------------------------------------------

bool PGMIO_CONTAINER_READER::fail(const std::string& reason)
{
    m_error = "'" + m_path + "': " + reason;
    return false;
}

bool PGMIO_CONTAINER_READER::read()
{
    // The lists are emptied so that a repeated read does not append to the earlier result.
    m_sections.clear();
    m_regions.clear();
    m_metadata.clear();
    std::uint64_t file_size = 0;
    unsigned char header[HEADER_SIZE];
    if (!PGM_COMMON::get_input_bin_file_size(m_path, file_size) || file_size < HEADER_SIZE ||
        !PGM_COMMON::read_input_bin_file(m_path, 0, header, sizeof header))
        return fail("not a container");
    const bool image = std::memcmp(header, MAGIC, sizeof MAGIC) == 0;
    m_raw = std::memcmp(header, RAW_MAGIC, sizeof RAW_MAGIC) == 0;
    if (!image && !m_raw)
        return fail("not a container");
    if (get_le(reinterpret_cast<const char*>(header) + 8, 4) != VERSION)
        return fail("another version");
    if (get_le(reinterpret_cast<const char*>(header) + 12, 8) != file_size)
        return fail("truncated or padded");

    // Each pass moves on by at least a section header, so the walk ends even with sections of size
    // 0.
    for (std::uint64_t at = HEADER_SIZE; at < file_size;)
    {
        char section[SECTION_HEADER_SIZE];
        if (file_size - at < SECTION_HEADER_SIZE ||
            !PGM_COMMON::read_input_bin_file(m_path, at, section, sizeof section))
            return fail("a section header is cut off");
        const std::uint64_t size = get_le(section + 4, 8);
        // The room for a header was checked above, so the subtraction cannot wrap, whereas adding
        // a huge size to at could. In a 100-byte file with a section at 80, at most 8 data bytes
        // fit.
        if (size > file_size - at - SECTION_HEADER_SIZE)
            return fail("a section runs past the end");
        m_sections.push_back({std::string(section, 4), at + SECTION_HEADER_SIZE, size});
        at += SECTION_HEADER_SIZE + size;
    }
    if (m_sections.empty() || m_sections.back().tag != tag_string(TAG_DIGEST) || m_sections.back().size != DIGEST_SIZE)
        return fail("no closing digest");

    PGMIO_NULL_SINK counted;
    PGMIO_DIGEST_SINK digest(counted);
    // Hashing stops where the digest's data begins, so its section header is covered, as in
    // write(). A 64-byte file is hashed over its first 52 bytes.
    const std::uint64_t digested = m_sections.back().offset;
    std::string stored(DIGEST_SIZE, '\0');
    if (!pgmio_copy_file(m_path, 0, digested, digest) ||
        !PGM_COMMON::read_input_bin_file(m_path, m_sections.back().offset, stored.data(), stored.size()) ||
        digest.digest() != stored)
        return fail("the digest does not match");

    // Contents are interpreted only once the digest has matched.
    for (const auto& section : m_sections)
    {
        if (section.tag == tag_string(TAG_REGION) && !read_region(section))
            return false;
        if (section.tag == tag_string(TAG_OUTPUT_TYPE) && section.size == 4)
            m_output_type = static_cast<std::uint32_t>(get_le(section_data("OTYP").front().data(), 4));
    }
    for (const std::string& text : section_data(tag_string(TAG_METADATA)))
    {
        std::size_t begin = 0;
        while (begin < text.size())
        {
            // The last line may lack its newline.
            std::size_t end = text.find('\n', begin);
            if (end == std::string::npos)
                end = text.size();
            const std::string line = text.substr(begin, end - begin);
            const auto equals = line.find('=');
            // Splits at the first equals sign, so "id=a=b" gives the value "a=b". A line without
            // one is ignored, and a repeated name keeps its last value.
            if (equals != std::string::npos)
                m_metadata[line.substr(0, equals)] = line.substr(equals + 1);
            begin = end + 1;
        }
    }
    return true;
}

bool PGMIO_CONTAINER_READER::read_region(const PGMIO_CONTAINER_SECTION& section)
{
    constexpr std::uint64_t FIXED = 4 + 4 + 4 + 4 + 8;
    char length[4];
    if (section.size < FIXED || !PGM_COMMON::read_input_bin_file(m_path, section.offset, length, 4))
        return fail("a region is cut off");
    const std::uint64_t name_size = get_le(length, 4);
    // Checked before the name's length sizes a buffer; the section holds at least FIXED bytes
    // here, so nothing wraps.
    if (name_size > section.size - FIXED)
        return fail("a region is cut off");
    // The length is already read, leaving the name and 20 bytes of numbers. For the name "AB" that
    // is 22 bytes, and the data starts 26 bytes into the section.
    std::string fields(static_cast<std::size_t>(name_size + FIXED - 4), '\0');
    if (!PGM_COMMON::read_input_bin_file(m_path, section.offset + 4, fields.data(), fields.size()))
        return fail("a region is cut off");
    PGMIO_CONTAINER_REGION region;
    const char* at = fields.data();
    region.name.assign(at, static_cast<std::size_t>(name_size));
    at += name_size;
    region.kind = static_cast<std::uint32_t>(get_le(at, 4));
    region.start = static_cast<std::uint32_t>(get_le(at + 4, 4));
    region.end = static_cast<std::uint32_t>(get_le(at + 8, 4));
    region.data_size = get_le(at + 12, 8);
    const std::uint64_t data_offset = section.offset + FIXED + name_size;
    // The data has to fill the rest of the section exactly.
    if (region.data_size != section.size - FIXED - name_size)
        return fail("region " + region.name + " is not of its stated size");
    PGMIO_NULL_SINK counted;
    PGMIO_DIGEST_SINK digest(counted);
    if (!pgmio_copy_file(m_path, data_offset, region.data_size, digest))
        return fail("region " + region.name + " cannot be read");
    region.data_sha256 = pgmio_hex_text(digest.digest());
    m_regions.push_back(region);
    return true;
}

std::vector<std::string> PGMIO_CONTAINER_READER::section_data(const std::string& tag) const
{
    std::vector<std::string> data;
    for (const auto& section : m_sections)
    {
        // Oversized sections are passed over, and so are those that fail to read, so the result
        // can have fewer entries than the file has sections of this tag.
        if (section.tag != tag || section.size > MAX_READ_SECTION)
            continue;
        std::string bytes(static_cast<std::size_t>(section.size), '\0');
        if (PGM_COMMON::read_input_bin_file(m_path, section.offset, bytes.data(), bytes.size()))
            data.push_back(bytes);
    }
    return data;
}
