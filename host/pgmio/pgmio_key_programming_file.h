// The keys of a key-programming file (.ekp) this library wrote, read back for the chain writers
// that program them (STAPL and SVF files made from a key-programming file).
#ifndef PGMIO_KEY_PROGRAMMING_FILE_H
#define PGMIO_KEY_PROGRAMMING_FILE_H

#include <cstdint>
#include <string>
#include <vector>

struct PGMIO_KEY
{
    std::uint32_t type = 0; // PGM_AES_KEY_TYPE
    std::string bytes;
};

// Holds the keys while a chain file is written; every copy of a key is wiped when it goes.
class PGMIO_KEY_PROGRAMMING_FILE
{
public:
    PGMIO_KEY_PROGRAMMING_FILE() = default;
    PGMIO_KEY_PROGRAMMING_FILE(const PGMIO_KEY_PROGRAMMING_FILE&) = delete;
    PGMIO_KEY_PROGRAMMING_FILE& operator=(const PGMIO_KEY_PROGRAMMING_FILE&) = delete;
    ~PGMIO_KEY_PROGRAMMING_FILE();

    // Whether a chain element's programming file is a key-programming file, by its extension.
    static bool is_key_programming_file(const std::string& path);

    // False, with a sentence that shows no key, for a file that is no sound key-programming file
    // and for one that holds no key.
    bool read(const std::string& path, std::string& reason);

    const std::vector<PGMIO_KEY>& keys() const { return m_keys; }
    // The keys as the file stores them: per key u32 type, u32 length, the bytes.
    const std::string& stored() const { return m_stored; }

private:
    void wipe();

    std::vector<PGMIO_KEY> m_keys;
    std::string m_stored;
};

#endif
