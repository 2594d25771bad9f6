// The setup-file reader. A file that loads must save, and what it saves must load again and
// save to the same text.
//
// Built twice: fuzz_setup_file loads as the program does (ZYD_UTIL::parse: the schema check, the
// reader, the fix-ups of older files and the value check; a file the schema admits and the reader
// refuses is an internal error there); fuzz_setup_reader runs the reader alone, since compiling
// the schema for every input costs far more than reading it, and so reaches much deeper into the
// reader and the writer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "pgm_common_xml.h"
#include "pgm_common_xml_export.h"
#ifdef ZYD_FUZZ_LOAD
#include "pgm_common_xml_zyd_auto_export.h"
#include "zyd_util.h"
#endif

namespace
{
std::unique_ptr<PGM_COMMON_XML_ELEMENT> load(const std::string& path)
{
#ifdef ZYD_FUZZ_LOAD
    PGM_COMMON_XML_ZYD_ZYD* model = nullptr;
    const bool loaded = ZYD_UTIL::parse(&model, path);
    ZYD_FUZZ_CHECK(loaded == (model != nullptr));
    return std::unique_ptr<PGM_COMMON_XML_ELEMENT>(model);
#else
    return std::unique_ptr<PGM_COMMON_XML_ELEMENT>(
        PGM_COMMON_XML::parse_xml(PGM_COMMON_XML_FILE_ZYD, path, "", false, "", "", ""));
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
    const auto root = load(zyd_fuzz::write_file("input.zyd", data, size));
    if (!root)
        return 0;
    const std::string first = saved(*root);
    const auto reread = load(zyd_fuzz::write_file("saved.zyd", first));
    ZYD_FUZZ_CHECK(reread);
    ZYD_FUZZ_CHECK(saved(*reread) == first);
    return 0;
}
