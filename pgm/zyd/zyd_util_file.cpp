// Setup files: reading a .zyd file into a new model with the fix-ups of older files, and writing
// a model back.
#include <cerrno>
#include <fstream>
#include <memory>
#include <string>

#include "cfg_export.h"
#include "fio_file_system.h"
#include "gen_input_file.h"
#include "gen_util.h"
#include "pgm_common.h"
#include "pgm_common_xml.h"
#include "vtl_stream.h"
#include "zyd_db.h"
#include "zyd_file_assistant.h"
#include "zyd_util_internal.h"

using namespace zyd_util_internal;

namespace
{
constexpr const char* SCHEMA_FILE = "xsd/zyd.xsd";
constexpr const char* FACTORY_IMAGE = "FACTORY_IMAGE";
constexpr std::uint32_t FACTORY_IMAGE_MIN_EXTRA_SPACE = 0x40000;

// Older files wrote addresses relative to nothing and had no "use_relative": the file's own text
// tells, since a model read from it carries the attribute's default either way.
struct LEGACY_MARKERS
{
    bool use_relative = false;
    bool s_addr = false;
};

LEGACY_MARKERS find_legacy_markers(const std::string& zyd_file)
{
    LEGACY_MARKERS found;
    std::ifstream text(zyd_file);
    for (std::string line; std::getline(text, line);)
    {
        if (line.find("file_options") == std::string::npos)
            continue;
        found.use_relative = found.use_relative || line.find("use_relative=") != std::string::npos;
        found.s_addr = found.s_addr || line.find("s_addr=") != std::string::npos;
    }
    return found;
}

void clear_use_relative(PGM_COMMON_XML_ZYD_ZYD* root)
{
    for (auto* output_file : ZYD_FILE_ASSISTANT::get_output_file_elements(root))
        if (auto* options = ZYD_FILE_ASSISTANT::get_file_options_element(output_file))
            options->attribute.use_relative = false;
}

void upgrade_helper_secondary_files(PGM_COMMON_XML_ZYD_ZYD* root)
{
    for (auto* output_file : ZYD_FILE_ASSISTANT::get_output_file_elements(root))
        for (auto* secondary : ZYD_FILE_ASSISTANT::get_secondary_file_elements(output_file))
            if (secondary->attribute.type == PGM_COMMON_XML_ENUM_QSPI_HELPER_RBF)
                secondary->attribute.type = PGM_COMMON_XML_ENUM_HELPER_RBF;
}

// The first flash device with a FACTORY_IMAGE partition gets that partition's minimum extra
// space when its end is "auto". A refused change names the partition in sentence.
bool raise_factory_image_extra_space(PGM_COMMON_XML_ZYD_ZYD* root, std::string& sentence)
{
    for (auto* flash_device : ZYD_FILE_ASSISTANT::get_flash_device_elements(root))
    {
        for (auto* partition : ZYD_FILE_ASSISTANT::get_partition_elements(root, flash_device->attribute.id))
        {
            if (partition->attribute.id != FACTORY_IMAGE)
                continue;
            if (!ZYD_UTIL::is_auto(partition->attribute.e_addr) ||
                partition->attribute.extra_space >= FACTORY_IMAGE_MIN_EXTRA_SPACE)
                return true;
            const ZYD_FILE_ASSISTANT::PARAMS params = {
                {ZYD_CMD_PARAM_FLASH_DEVICE_ID, flash_device->attribute.id},
                {ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_ID, partition->attribute.id},
                {ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_EXTRA_SPACE,
                 ZYD_FILE_ASSISTANT::convert_dword_to_string(FACTORY_IMAGE_MIN_EXTRA_SPACE)},
            };
            if (ZYD_FILE_ASSISTANT::set(root, ZYD_CMD_OPT_FLASH_DEVICE, params))
                return true;
            sentence = BRISCA::fmt_sprintf("Cannot update the extra space of partition '%s' of flash device '%s'.",
                                           partition->attribute.id.c_str(), flash_device->attribute.id.c_str());
            return false;
        }
    }
    return true;
}

// The fix-ups of parse_post_process; sentence says why one failed.
bool post_process(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& zyd_file, std::string& sentence)
{
    const LEGACY_MARKERS markers = find_legacy_markers(zyd_file);
    if (!markers.use_relative && markers.s_addr)
        clear_use_relative(root);
    upgrade_helper_secondary_files(root);
    return raise_factory_image_extra_space(root, sentence);
}
} // namespace

std::string ZYD_UTIL::get_xsd_file()
{
    return PGM_COMMON::pgm_get_common_programmer() + SCHEMA_FILE;
}

bool ZYD_UTIL::parse(PGM_COMMON_XML_ZYD_ZYD** object, const std::string& zyd_file)
{
    if (object == nullptr)
    {
        internal_error("object", __LINE__);
        return false;
    }
    if (zyd_file.empty())
    {
        internal_error("zyd_file.length() > 0", __LINE__);
        return false;
    }
    if (!FIO_FILE_SYSTEM::exists(FIO_PATH(zyd_file)))
    {
        post_message(MSG_ZYD::E::FILE_IO_ERROR(zyd_file));
        return false;
    }
    // A file that is there but cannot be read is no corrupted file: say what stops it.
    GEN_INPUT_FILE readable;
    std::string reason;
    if (!readable.open(zyd_file, GEN_INPUT_KIND::REGULAR, reason))
    {
        post_message(MSG_ZYD::E::FILE_IO_ERROR(zyd_file + ": the file " + reason + "."));
        return false;
    }
    readable.close();
    debug_line(BRISCA::fmt_sprintf("Parse ZYD %s ... ", zyd_file.c_str()));

    const std::string xsd = get_xsd_file();
    if (xsd.empty())
    {
        internal_error("!xsd.empty()", __LINE__);
        return false;
    }
    std::string error, warning;
    PGM_COMMON_XML::check_xsd(zyd_file, xsd, error, warning);
    if (!error.empty() || !warning.empty())
    {
        post_message(MSG_ZYD::E::CORRUPTED_FILE_WITH_REASON(zyd_file, !error.empty() ? error : warning));
        return false;
    }

    std::unique_ptr<PGM_COMMON_XML_ZYD_ZYD> model(static_cast<PGM_COMMON_XML_ZYD_ZYD*>(
        PGM_COMMON_XML::parse_xml(PGM_COMMON_XML_FILE_ZYD, zyd_file, "", false, "", "", "")));
    if (!model)
    {
        internal_error("*object != NULL", __LINE__);
        return false;
    }
    // A model that fails its fix-up, or holds a value the system cannot use, is released here:
    // the caller owns a model only on success.
    std::string sentence;
    if (!post_process(model.get(), zyd_file, sentence) || !check_attribute_values(model.get(), sentence))
    {
        *object = nullptr;
        post_message(MSG_ZYD::E::CORRUPTED_FILE_WITH_REASON(zyd_file, sentence));
        return false;
    }
    *object = model.release();
    return true;
}

bool ZYD_UTIL::parse_post_process(PGM_COMMON_XML_ZYD_ZYD* object, std::string zyd_file)
{
    if (object == nullptr)
    {
        internal_error("object", __LINE__);
        return false;
    }
    std::string sentence;
    return post_process(object, zyd_file, sentence);
}

bool ZYD_UTIL::save(PGM_COMMON_XML_ZYD_ZYD* object, const std::string& zyd_file)
{
    if (object == nullptr)
    {
        internal_error("object", __LINE__);
        return false;
    }
    const std::vector<ZYD_FILE_TYPE> output_file_types = ZYD_FILE_ASSISTANT::get_output_file_types(object);
    if (output_file_types.empty())
    {
        internal_error("!output_file_types.empty()", __LINE__);
        return false;
    }
    const ZYD_FILE_TYPE first_type = output_file_types.front();
    if (ZYD_DB::get_cmd_only(first_type) && !cfg_is_on("ZYD_ALWAYS_ALLOW_SAVE_FILE", false))
    {
        post_message(MSG_ZYD::W::FILE_TYPE_DOES_NOT_SUPPORT_ZYD_SETUP_FILE(
            fio_get_extension_string(ZYD_DB::get_fio_ext_enum(first_type))));
        return true;
    }

    // The whole text exists before the file is touched, and replaces it only when complete.
    object->write_attribute_value("version", 1);
    std::string text, why;
    if (!PGM_COMMON_XML::write_xml_element(object, text, why))
    {
        // The catalogue's sentence names the file only; the reason follows it on the same line.
        post_message(MSG_ZYD::E::FILE_IO_ERROR(zyd_file + ": " + why + "."));
        return false;
    }
    text += '\n';
    // The stream leaves errno set to the system's reason when it fails.
    const auto post_write_failure = [&zyd_file](const char* what) {
        post_message(MSG_ZYD::E::FILE_IO_ERROR(zyd_file + ": " + gen_with_errno(what) + "."));
    };
    errno = 0;
    VTL_ZOFSTREAM stream;
    stream.open(zyd_file, std::ios_base::out, false, nullptr, 16, -1, true, VTL_FILE_ACCESS::SHARED);
    if (stream.fail())
    {
        post_write_failure("the file cannot be created");
        return false;
    }
    errno = 0;
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    stream.close();
    if (stream.fail())
    {
        post_write_failure("the write did not complete");
        return false;
    }
    post_message(MSG_ZYD::I::ZYD_SUCCESSFULLY_SAVED(zyd_file));
    return true;
}
