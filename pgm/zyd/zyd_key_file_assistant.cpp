/*
 * Reads and writes text files of named hexadecimal keys, with a name and its key on one line,
 * parted by blanks or tabs. Reading takes the whole file into memory, cuts it into lines and each
 * line into its two fields, and stops at the first bad line with a reason. The file's text and the
 * working copy of a key are overwritten after use, while the caller's map keeps the keys. Writing
 * checks the whole map against the reader's rules before it opens the file.
 */
#include "zyd_key_file_assistant.h"

#include <openssl/crypto.h>

#include "fio_file_system.h"
#include "gen_input_file.h"
#include "vtl_stream.h"

namespace {

const char* const SEPARATORS = " \t";

bool is_hex_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// An empty text passes, which is why writable tests for emptiness first.
bool is_hex_text(const std::string& text) {
    for (char c : text)
        if (!is_hex_digit(c)) return false;
    return true;
}

// Only a '#' in the first column makes a comment; after a leading blank it would start a key name.
bool is_comment_or_empty(const std::string& line) { return line.empty() || line[0] == '#'; }

// No key file comes near this size; a larger one is refused rather than read without end.
constexpr std::size_t MAX_KEY_FILE_SIZE = std::size_t(1) << 20;

// One line; false with what is wrong with it. The reason never shows a key character.
bool read_line(const std::string& line, uint32_t key_bits, std::string& name, std::string& key, std::string& reason) {
    name.clear();
    key.clear();
    if (is_comment_or_empty(line)) return true;

    const size_t name_begin = line.find_first_not_of(SEPARATORS);
    if (name_begin == std::string::npos) {
        reason = "the line holds only blanks or tabs";
        return false;
    }
    const size_t name_end = line.find_first_of(SEPARATORS, name_begin);
    // Without a separator after the name, name_end is npos; the count is then larger than the
    // line, and substr cuts it at the line's end.
    name = line.substr(name_begin, name_end - name_begin);
    const size_t key_begin = name_end == std::string::npos ? name_end : line.find_first_not_of(SEPARATORS, name_end);
    if (key_begin == std::string::npos) {
        reason = "the key name '" + name + "' has no key after it";
        return false;
    }
    const size_t key_end = line.find_first_of(SEPARATORS, key_begin);
    // For "k1<tab>00ff" the name ends at 2, the key begins at 3 and no separator follows, so the
    // length is 7 - 3 = 4, just enough for a 16-bit key.
    const size_t key_length = (key_end == std::string::npos ? line.size() : key_end) - key_begin;

    const size_t digits = key_bits / 4;
    const std::string needed =
        "the " + std::to_string(digits) + " hexadecimal digits of a " + std::to_string(key_bits) + "-bit key";
    if (key_length < digits) {
        reason = "the key '" + name + "' is shorter than " + needed;
        return false;
    }
    // Checks and takes only as many characters as the key needs: for 128 bits the first 32,
    // whatever follows them in a longer key.
    for (size_t i = 0; i < digits; ++i) {
        const char c = line[key_begin + i];
        if (!is_hex_digit(c)) {
            // Overwritten before clear, which only sets the length to zero and would leave the
            // digits in memory.
            OPENSSL_cleanse(&key[0], key.size());
            key.clear();
            reason = "character " + std::to_string(i + 1) + " of the key '" + name + "' is no hexadecimal digit";
            return false;
        }
        key.push_back(c);
    }
    return true;
}

// The lines as std::getline gives them; false at the first bad one, with its number.
bool read_lines(const std::string& content, uint32_t key_bits, std::map<std::string, std::string>& keys,
                std::string& reason) {
    if (content.empty()) {
        reason = "holds no line";
        return false;
    }
    std::string name, key, why;
    unsigned line_number = 1;
    // A newline at the very end starts no further line: for "a<newline>" begin becomes 2, the size
    // of the content, and the loop stops after one line.
    for (size_t begin = 0; begin < content.size(); ++line_number) {
        const size_t feed = content.find('\n', begin);
        const size_t end = feed == std::string::npos ? content.size() : feed;
        // Lines before the bad one have already gone into the map, so after a failure it may hold
        // some keys; callers must go by the result.
        if (!read_line(content.substr(begin, end - begin), key_bits, name, key, why)) {
            reason = "is refused at line " + std::to_string(line_number) + ": " + why;
            return false;
        }
        // emplace keeps the first key when a name is repeated. Comment and empty lines all fall on
        // a single entry with an empty name.
        keys.emplace(name, key);
        OPENSSL_cleanse(&key[0], key.size());
        begin = end + 1;
    }
    return true;
}

// What the reader gives back for the line "name<tab>key": the same pair, or a failure.
bool writable(const std::string& name, const std::string& key) {
    if (name.empty() || key.empty()) return false;
    // Such a name would not survive reading: a leading '#' turns the line into a comment, and a
    // separator or newline splits the name.
    if (name[0] == '#' || name.find_first_of(" \t\n") != std::string::npos) return false;
    return is_hex_text(key);
}

}  // namespace

bool ZYD_KEY_FILE_ASSISTANT::parse_key_file_line(std::string line, uint32_t key_bits, std::string& name,
                                                 std::string& key) {
    std::string reason;
    return read_line(line, key_bits, name, key, reason);
}

bool ZYD_KEY_FILE_ASSISTANT::parse_key_file(std::string path, uint32_t key_bits,
                                            std::map<std::string, std::string>& keys) {
    std::string reason;
    return parse_key_file(std::move(path), key_bits, keys, reason);
}

bool ZYD_KEY_FILE_ASSISTANT::parse_key_file(std::string path, uint32_t key_bits, std::map<std::string, std::string>& keys,
                                            std::string& reason) {
    keys.clear();
    if (!FIO_FILE_SYSTEM::exists(FIO_PATH(path))) {
        reason = "does not exist";
        return false;
    }
    std::string content;
    if (!gen_read_input_file(path, GEN_INPUT_KIND::REGULAR_OR_PIPE, MAX_KEY_FILE_SIZE, content, reason)) return false;
    const bool read = read_lines(content, key_bits, keys, reason);
    // The result is held in a variable so that the file's text is overwritten after a failure as
    // well as after a success.
    OPENSSL_cleanse(&content[0], content.size());
    return read;
}

// An unreadable file and an unknown name both give an empty string. So does a bad line anywhere in
// the file, even after the wanted key, since the whole file must parse.
std::string ZYD_KEY_FILE_ASSISTANT::get_key_from_key_file(std::string path, std::string name, uint32_t key_bits) {
    std::map<std::string, std::string> keys;
    if (!parse_key_file(path, key_bits, keys)) return std::string();
    const auto found = keys.find(name);
    return found == keys.end() ? std::string() : found->second;
}

bool ZYD_KEY_FILE_ASSISTANT::write_key_file(std::string path, std::map<std::string, std::string>& keys) {
    // Refuse before opening, so that a refused map leaves the old file in place.
    for (const auto& [name, key] : keys)
        if (!(name.empty() && key.empty()) && !writable(name, key)) return false;

    VTL_ZOFSTREAM stream(nullptr, std::ios_base::out);
    stream.open(path, std::ios_base::out, false, nullptr, 16, -1, true);
    if (stream.fail()) return false;

    for (const auto& [name, key] : keys) {
        if (name.empty()) continue;  // an empty or comment line of the file read; see above
        stream << name << '\t' << key << '\n';
        stream.flush();
    }
    stream.close();
    // Asked after close, so that a failure raised while closing counts too.
    return !stream.fail();
}
