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

    // A number text as gen_parse_number reads it: decimal, or hexadecimal after "0x", the whole
    // text, at most 0xFFFFFFFF. *ok says whether it was one; 0 when not. The stand-in knows only
    // the plain form: either flag set, or a non-null reserved pointer, is refused.
    static std::uint32_t convert_string_to_dword(const std::string& text, bool flag1, bool* ok, void* reserved,
                                                 bool flag2);

    // The bytes of a hexadecimal text: an optional "0x", then a non-zero even number of
    // hexadecimal digits, two per byte, at most max_bytes bytes. On success ok is true, length the
    // byte count and the result a new[] array the caller delete[]s; otherwise ok is
    // false, length 0 and the result null. The flag must be false, as for the number above.
    static unsigned char* convert_hex_string_to_byte_array(const std::string& text, std::uint32_t max_bytes,
                                                           unsigned int& length, bool flag, bool& ok);

    // The programmer's common data directory, always ending in "/": the environment variable
    // ZYD_DATA_DIR when it is set and not empty; else, in an installed tree, share/velmora_zyd/
    // beside the folder of the loaded libraries when it holds xsd/zyd.xsd; else the directory
    // the build compiled in.
    static std::string pgm_get_common_programmer();

    // The byte with its bit order reversed (bit 0 becomes bit 7).
    static unsigned char reverse_byte(unsigned char byte);
};

#endif
