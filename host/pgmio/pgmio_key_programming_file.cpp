/*
 * Reads the keys out of a key-programming file and keeps them both as stored bytes and as a parsed
 * list. read() checks the container and its type, loads a keys section, then splits it into
 * entries. wipe() clears both forms before a new read, after a read that finds no key, and on
 * destruction.
 */
#include "pgmio_key_programming_file.h"

#include <openssl/crypto.h>

#include "fio_path.h"
#include "pgm_common.h"
#include "pgmio_container.h"

namespace
{
constexpr std::uint32_t EKP_TYPE = 25;
constexpr std::uint64_t MAX_KEYS_SECTION = 1 << 16;
} // namespace

PGMIO_KEY_PROGRAMMING_FILE::~PGMIO_KEY_PROGRAMMING_FILE()
{
    wipe();
}

void PGMIO_KEY_PROGRAMMING_FILE::wipe()
{
    for (PGMIO_KEY& key : m_keys)
        OPENSSL_cleanse(key.bytes.data(), key.bytes.size());
    OPENSSL_cleanse(m_stored.data(), m_stored.size());
    m_keys.clear();
    m_stored.clear();
}

bool PGMIO_KEY_PROGRAMMING_FILE::is_key_programming_file(const std::string& path)
{
    return !path.empty() && FIO_PATH(path).extension() == "ekp";
}

bool PGMIO_KEY_PROGRAMMING_FILE::read(const std::string& path, std::string& reason)
{
    using namespace pgmio_container;
    wipe();
    PGMIO_CONTAINER_READER reader(path);
    if (!reader.read())
    {
        reason = "the key-programming file " + reader.get_error();
        return false;
    }
    if (reader.output_type() != EKP_TYPE)
    {
        reason = "'" + path + "' is no key-programming file";
        return false;
    }
    for (const PGMIO_CONTAINER_SECTION& section : reader.sections())
    {
        // The first non-empty keys section that can be read wins; one larger than 65,536 bytes is
        // passed over.
        if (section.tag != std::string(TAG_KEYS.data(), TAG_KEYS.size()) || !m_stored.empty() || section.size > MAX_KEYS_SECTION)
            continue;
        m_stored.assign(static_cast<std::size_t>(section.size), '\0');
        if (!PGM_COMMON::read_input_bin_file(path, section.offset, m_stored.data(), m_stored.size()))
            m_stored.clear();
    }
    // Per key: u32 type, u32 length, the bytes; a key that runs past the section ends the list.
    for (std::size_t at = 0; at + 8 <= m_stored.size();)
    {
        const auto type = static_cast<std::uint32_t>(get_le(m_stored.data() + at, 4));
        const std::uint64_t length = get_le(m_stored.data() + at + 4, 4);
        // The loop condition guarantees at + 8 fits, so the subtraction cannot wrap. A 16-byte key
        // at 0 moves the next entry to 24; a zero length ends the list.
        if (length == 0 || length > m_stored.size() - at - 8)
            break;
        m_keys.push_back({type, m_stored.substr(at + 8, static_cast<std::size_t>(length))});
        at += 8 + static_cast<std::size_t>(length);
    }
    if (m_keys.empty())
    {
        wipe();
        reason = "the key-programming file '" + path + "' holds no key to program";
        return false;
    }
    return true;
}
