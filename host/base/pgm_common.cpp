/*
 * Offers stateless helpers for matching and splitting text, decoding bytes and numbers, reading
 * parts of binary files and finding the data directory. Conversions and file reads report failure
 * through a result or an ok flag, whereas split_string throws on arguments outside its one
 * accepted set. Number and digit rules come from gen_util, and opening a file for reading from
 * GEN_INPUT_FILE. The directory search caches nothing, so a changed environment takes effect at
 * the next call.
 */
#include "pgm_common.h"

#include "gen_input_file.h"
#include "gen_util.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <dlfcn.h>
#include <limits>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>

namespace
{
bool same_letter(char a, char b)
{
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

bool ends_with_in_any_case(const std::string& text, const std::string& ending)
{
    // The sizes are compared first because the subtraction below would wrap for an ending longer
    // than the text.
    if (ending.empty() || ending.size() > text.size())
        return false;
    const std::size_t start = text.size() - ending.size();
    for (std::size_t i = 0; i < ending.size(); ++i)
        if (!same_letter(text[start + i], ending[i]))
            return false;
    return true;
}

} // namespace

bool PGM_COMMON::match_extension(const std::string& text, const std::vector<std::string>& extensions)
{
    for (const std::string& extension : extensions)
        if (ends_with_in_any_case(text, extension))
            return true;
    return false;
}

std::vector<std::string> PGM_COMMON::split_string(const std::string& text, const std::string& separators, bool drop_empty,
                                                  bool trim, std::uint32_t max_pieces,
                                                  const std::vector<std::string>& reserved_list,
                                                  const std::string& reserved_text, bool reserved_flag)
{
    if (!drop_empty || trim || max_pieces != 0xFFFFFFFFu || !reserved_list.empty() || !reserved_text.empty() ||
        !reserved_flag)
        throw std::invalid_argument("PGM_COMMON::split_string: argument set not implemented by the stand-in");
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= text.size())
    {
        // Without a further separator find_first_of gives npos. The cap at text.size() makes the
        // rest the last piece and lets start pass the end, where npos + 1 would wrap to 0 and loop
        // for good. "a;;b" split at ";" gives "a" (0 to 1), an empty piece at 2 that is dropped,
        // and "b" (3 to 4).
        const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
        if (end > start)
            pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::uint32_t PGM_COMMON::get_dword(const unsigned char* bytes)
{
    // Widening each byte before the shift keeps its top bit out of the sign bit of int, and
    // reading by bytes works at any alignment. The bytes 78 56 34 12 give 0x12345678.
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::string PGM_COMMON::get_null_termination_string(const unsigned char* bytes, std::size_t max_size)
{
    std::size_t size = 0;
    // The bound is tested before the byte, so a field filled to max_size without a NUL is not read
    // past its end.
    while (size < max_size && bytes[size] != 0)
        ++size;
    return std::string(reinterpret_cast<const char*>(bytes), size);
}

bool PGM_COMMON::compare_string(const std::string& a, const std::string& b, bool ignore_case)
{
    if (!ignore_case || a.size() != b.size())
        return a == b;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!same_letter(a[i], b[i]))
            return false;
    return true;
}

bool PGM_COMMON::get_input_bin_file_size(const std::string& path, std::uint64_t& size)
{
    struct stat status;
    // stat does not open the file, so a named pipe cannot block here. On failure size is left as
    // it was.
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    size = static_cast<std::uint64_t>(status.st_size);
    return true;
}

bool PGM_COMMON::read_input_bin_file(const std::string& path, std::uint64_t offset, void* buffer, std::size_t size)
{
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()))
        return false;
    GEN_INPUT_FILE file;
    std::string reason;
    return file.open(path, GEN_INPUT_KIND::REGULAR, reason) && file.read_at(offset, buffer, size) == size;
}

std::uint32_t PGM_COMMON::convert_string_to_dword(const std::string& text, bool flag1, bool* ok, void* reserved,
                                                  bool flag2)
{
    std::uint64_t value = 0;
    const bool read = !flag1 && !flag2 && reserved == nullptr && gen_parse_number(text, UINT32_MAX, value);
    if (ok != nullptr)
        *ok = read;
    return read ? static_cast<std::uint32_t>(value) : 0;
}

unsigned char* PGM_COMMON::convert_hex_string_to_byte_array(const std::string& text, std::uint32_t max_bytes,
                                                            unsigned int& length, bool flag, bool& ok)
{
    length = 0;
    ok = false;
    const std::size_t first = text.compare(0, 2, "0x") == 0 ? 2 : 0;
    const std::size_t digits = text.size() - first;
    // Bounding the count by max_bytes, a 32-bit number, also makes the cast to length below
    // lossless.
    if (flag || digits == 0 || digits % 2 != 0 || digits / 2 > max_bytes)
        return nullptr;
    // The unique_ptr frees the array when a bad digit ends the loop early; release() hands it to
    // the caller once all bytes are decoded. "0x1AF0" has first 2 and 4 digits, giving 0x1A (1 *
    // 16 + 10) and 0xF0.
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[digits / 2]);
    for (std::size_t i = 0; i < digits / 2; ++i)
    {
        const int high = gen_digit_value(text[first + 2 * i], 16);
        const int low = gen_digit_value(text[first + 2 * i + 1], 16);
        if (high < 0 || low < 0)
            return nullptr;
        bytes[i] = static_cast<unsigned char>(high * 16 + low);
    }
    length = static_cast<unsigned int>(digits / 2);
    ok = true;
    return bytes.release();
}

namespace
{
constexpr const char* INSTALLED_DATA_DIR = "../share/velmora_zyd/";
constexpr const char* DATA_DIR_MARK = "xsd/zyd.xsd";

// The installed tree's data directory beside the folder this library was loaded from (the core
// library's folder: they are installed together), when it holds the schema; else empty. The
// folder is taken as loaded, so a moved tree finds its own data.
std::string installed_data_dir()
{
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&PGM_COMMON::pgm_get_common_programmer), &info) == 0 ||
        info.dli_fname == nullptr)
        return std::string();
    const std::string library = info.dli_fname;
    const auto slash = library.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    // A library loaded as /opt/a/lib/x.so gives "/opt/a/lib/../share/velmora_zyd/".
    const std::string directory = library.substr(0, slash + 1) + INSTALLED_DATA_DIR;
    struct stat st;
    return stat((directory + DATA_DIR_MARK).c_str(), &st) == 0 && S_ISREG(st.st_mode) ? directory : std::string();
}
} // namespace

std::string PGM_COMMON::pgm_get_common_programmer()
{
    const char* from_environment = std::getenv("ZYD_DATA_DIR");
    std::string directory = from_environment != nullptr && *from_environment != '\0' ? from_environment : "";
    if (directory.empty())
        directory = installed_data_dir();
    if (directory.empty())
        directory = ZYD_BUILT_IN_DATA_DIR;
    // empty() is tested first because back() on an empty string is undefined.
    if (directory.empty() || directory.back() != '/')
        directory += '/';
    return directory;
}

unsigned char PGM_COMMON::reverse_byte(unsigned char byte)
{
    unsigned char reversed = 0;
    // Bit n moves to bit 7 - n: 0x13 (bits 0, 1 and 4) becomes 0xC8 (bits 7, 6 and 3).
    for (int bit = 0; bit < 8; ++bit)
        if (byte & (1u << bit))
            reversed |= static_cast<unsigned char>(0x80u >> bit);
    return reversed;
}
