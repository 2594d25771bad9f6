/*
 * Hands a fuzz target its input as a real file and turns a broken rule into an abort. write_file
 * puts the bytes under folder(), so a later input of the same name replaces the earlier one. A
 * one_input object brackets one run: its constructor clears the captured messages, and its
 * destructor passes recorded internal errors to finding, which does not return.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "msg_capture.h"

namespace zyd_fuzz
{
namespace
{
struct private_folder
{
    std::string path;

    private_folder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zyd_fuzz_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
        {
            std::perror("zyd_fuzz: cannot make a temporary folder");
            std::abort();
        }
        path = pattern;
    }

    ~private_folder()
    {
        // The error_code overload reports a file-system failure without throwing, since an
        // exception leaving a destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};
} // namespace

const std::string& folder()
{
    // Destroyed at normal exit only: abort skips static destructors, so after a finding the folder
    // stays on disk.
    static const private_folder made;
    return made.path;
}

std::string write_file(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    const std::string path = folder() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Buffered bytes may be written only on closing, so the stream is tested afterwards.
    out.close();
    if (!out)
        finding(("cannot write the input file " + path).c_str(), __FILE__, __LINE__);
    return path;
}

std::string write_file(const std::string& name, const std::string& text)
{
    return write_file(name, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void finding(const char* what, const char* file, int line)
{
    std::fprintf(stderr, "zyd_fuzz: %s (%s:%d)\n", what, file, line);
    std::abort();
}

one_input::one_input()
{
    msg_capture::clear();
}

one_input::~one_input()
{
    const auto errors = msg_capture::internal_errors();
    if (errors.empty())
        return;
    for (const msg_capture::internal_error& error : errors)
        std::fprintf(stderr, "zyd_fuzz: internal error \"%s\" in %s, %s:%d\n", error.condition.c_str(),
                     error.module.c_str(), error.file.c_str(), error.line);
    finding("the input reached an internal error", __FILE__, __LINE__);
}
} // namespace zyd_fuzz
