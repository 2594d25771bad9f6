// The setup-file reader: the schema check, then the reader, on the same file. A file the reader
// accepts must save, and what it saves must read back and save to the same text; a file the
// schema admits must be read, and its save admitted too.
//
// Built twice: fuzz_setup_file checks every input against the schema, as loading a setup does;
// fuzz_setup_reader leaves the check out, since compiling the schema for every input costs far
// more than reading it, and so reaches much deeper into the reader and the writer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "pgm_common_xml.h"
#include "pgm_common_xml_export.h"

namespace
{
std::unique_ptr<PGM_COMMON_XML_ELEMENT> read_setup(const std::string& path)
{
    return std::unique_ptr<PGM_COMMON_XML_ELEMENT>(
        PGM_COMMON_XML::parse_xml(PGM_COMMON_XML_FILE_ZYD, path, "", false, "", "", ""));
}

bool admitted(const std::string& path)
{
#ifdef ZYD_FUZZ_SCHEMA
    std::string error, warning;
    return PGM_COMMON_XML::check_xsd(path, ZYD_FUZZ_SCHEMA, error, warning);
#else
    (void)path;
    return false;
#endif
}

std::string saved(PGM_COMMON_XML_ELEMENT& root)
{
    std::string text;
    ZYD_FUZZ_CHECK(PGM_COMMON_XML::write_xml_element(&root, text, "", false, false, false));
    return text;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zyd_fuzz::one_input input;
    const std::string path = zyd_fuzz::write_file("input.zyd", data, size);
    const bool valid = admitted(path);
    const auto root = read_setup(path);
    ZYD_FUZZ_CHECK(root || !valid);
    if (!root)
        return 0;

    const std::string first = saved(*root);
    const std::string saved_path = zyd_fuzz::write_file("saved.zyd", first);
    ZYD_FUZZ_CHECK(!valid || admitted(saved_path));
    const auto reread = read_setup(saved_path);
    ZYD_FUZZ_CHECK(reread);
    ZYD_FUZZ_CHECK(saved(*reread) == first);
    return 0;
}
