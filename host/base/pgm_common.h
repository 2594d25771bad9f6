// Programmer utilities: small text, byte and file helpers of the programmer layer.
#ifndef PGM_COMMON_H
#define PGM_COMMON_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class PGM_COMMON
{
public:
    // Whether the text ends in one of the extensions (each given with its dot, ".sof"), letters
    // compared in any case, so "A.SOF" matches ".sof". An empty extension matches nothing.
    static bool match_extension(const std::string& text, const std::vector<std::string>& extensions);

    // The pieces of the text between the separator characters, in order, empty pieces dropped;
    // blanks are kept. The stand-in implements the one argument set the system passes:
    // (text, separators, true, false, 0xFFFFFFFF, {}, "", true). Any other set throws
    // std::invalid_argument rather than split by rules it does not know.
    static std::vector<std::string> split_string(const std::string& text, const std::string& separators,
                                                 bool drop_empty, bool trim, std::uint32_t max_pieces,
                                                 const std::vector<std::string>& reserved_list,
                                                 const std::string& reserved_text, bool reserved_flag);

    // The 32-bit little-endian word at bytes (four bytes are read), the byte order of the
    // stand-in image files.
    static std::uint32_t get_dword(const unsigned char* bytes);

    // The text at bytes, ended by a NUL byte or after max_size bytes, whichever comes first.
    static std::string get_null_termination_string(const unsigned char* bytes, std::size_t max_size);

    // Whether two texts are equal: exactly, byte for byte, when ignore_case is false; letters in
    // any case when it is true.
    static bool compare_string(const std::string& a, const std::string& b, bool ignore_case);

    // Whole-file reads stand replaced by these two, so that a check reads only what it tests.
    // The size of the file in bytes; false when it is no regular file or cannot be examined.
    static bool get_input_bin_file_size(const std::string& path, std::uint64_t& size);
    // Reads exactly size bytes at offset into buffer; false when the file cannot be read or ends
    // before offset + size.
    static bool read_input_bin_file(const std::string& path, std::uint64_t offset, void* buffer, std::size_t size);
};

#endif
