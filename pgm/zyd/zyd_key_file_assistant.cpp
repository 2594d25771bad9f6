#include "zyd_key_file_assistant.h"

#include "fio_file_system.h"
#include "vtl_stream.h"

namespace {

const char* const SEPARATORS = " \t";

bool is_hex_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool is_hex_text(const std::string& text) {
    for (char c : text)
        if (!is_hex_digit(c)) return false;
    return true;
}

bool is_comment_or_empty(const std::string& line) { return line.empty() || line[0] == '#'; }

// What the reader gives back for the line "name<tab>key": the same pair, or a failure.
bool writable(const std::string& name, const std::string& key) {
    if (name.empty() || key.empty()) return false;
    if (name[0] == '#' || name.find_first_of(" \t\n") != std::string::npos) return false;
    return is_hex_text(key);
}

}  // namespace

bool ZYD_KEY_FILE_ASSISTANT::parse_key_file_line(std::string line, uint32_t key_bits, std::string& name,
                                                 std::string& key) {
    name.clear();
    key.clear();
    if (is_comment_or_empty(line)) return true;

    const size_t name_begin = line.find_first_not_of(SEPARATORS);
    if (name_begin == std::string::npos) return false;  // only separators: no name
    const size_t name_end = line.find_first_of(SEPARATORS, name_begin);
    name = line.substr(name_begin, name_end - name_begin);
    if (name_end == std::string::npos) return false;

    const size_t key_begin = line.find_first_not_of(SEPARATORS, name_end);
    if (key_begin == std::string::npos) return false;
    const size_t key_end = line.find_first_of(SEPARATORS, key_begin);
    const size_t key_length = (key_end == std::string::npos ? line.size() : key_end) - key_begin;

    const size_t digits = key_bits / 4;
    if (key_length < digits) return false;
    for (size_t i = 0; i < digits; ++i) {
        const char c = line[key_begin + i];
        if (!is_hex_digit(c)) {
            key.clear();
            return false;
        }
        key.push_back(c);
    }
    return true;
}

bool ZYD_KEY_FILE_ASSISTANT::parse_key_file(std::string path, uint32_t key_bits,
                                            std::map<std::string, std::string>& keys) {
    keys.clear();
    if (!FIO_FILE_SYSTEM::exists(FIO_PATH(path))) return false;

    VTL_ZIFSTREAM stream(nullptr, std::ios_base::in, nullptr, 16);
    stream.open(path, std::ios_base::in, nullptr, 16);
    if (stream.fail()) return false;

    bool result = false;
    std::string line, name, key;
    while (std::getline(stream, line)) {
        result = parse_key_file_line(line, key_bits, name, key);
        if (!result) break;
        keys.emplace(name, key);
    }
    stream.close();
    return result;
}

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
    return !stream.fail();
}
