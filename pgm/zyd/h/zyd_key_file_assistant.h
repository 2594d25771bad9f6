#ifndef ZYD_KEY_FILE_ASSISTANT_H
#define ZYD_KEY_FILE_ASSISTANT_H

// Key files: named keys as hexadecimal text, one key per line ("name<blank or tab>key ...").
// Keys are held in clear by the file format; nothing here prints or logs a key.

#include "zyd_common_export.h"

#include <cstdint>
#include <map>
#include <string>

class ZYD_COMMON_EXPORT ZYD_KEY_FILE_ASSISTANT {
public:
    // One line: true for an empty line and a comment line (name and key then empty), and for a
    // key line whose first key_bits/4 key characters are hexadecimal digits.
    static bool parse_key_file_line(std::string line, uint32_t key_bits, std::string& name, std::string& key);

    // A whole file: true when it has at least one line and every line is accepted. The first
    // key of a name wins. On failure the entries of the lines before the bad one stay in keys.
    static bool parse_key_file(std::string path, uint32_t key_bits, std::map<std::string, std::string>& keys);
    // The same, with the reason of a failure, to follow the file's name in a sentence: it does not
    // exist, cannot be read, is of a kind or size no key file has, holds no line, or which line is
    // refused and why. Key files are read whole up to 1 MiB, from a regular file or a pipe.
    static bool parse_key_file(std::string path, uint32_t key_bits, std::map<std::string, std::string>& keys,
                               std::string& reason);

    // The key of one name, or the empty text when the file fails or has no such name.
    static std::string get_key_from_key_file(std::string path, std::string name, uint32_t key_bits);

    // Writes "name<tab>key" lines in map order, replacing the file atomically with mode 0600.
    // The entry ("", "") that empty and comment lines give on reading is skipped. False, with
    // the file left as it was, for an entry its reader would reject or misread (an empty key,
    // a key that is not hexadecimal, a name with a blank, tab or line feed or starting with
    // "#", an empty name with a key), and when opening or writing fails.
    static bool write_key_file(std::string path, std::map<std::string, std::string>& keys);
};

#endif
