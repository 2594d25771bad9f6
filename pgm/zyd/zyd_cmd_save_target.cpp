// The setup file of --save never replaces a file the run reads or writes: an image, raw file,
// certificate, key or option file, or an output or secondary file.
#include "zyd_cmd.h"

#include <sys/stat.h>

#include "pgm_common_xml_zyd_auto_export.h"
#include "zyd_cmd_internal.h"
#include "zyd_cmd_msgs.h"
#include "zyd_db_util.h"

namespace
{
// The path attributes that name a file an image setting reads.
constexpr std::string PGM_COMMON_XML_ZYD_PATH::_attribute_::*PATH_FILE_ATTRIBUTES[] = {
    &PGM_COMMON_XML_ZYD_PATH::_attribute_::app_image_hps_path,
    &PGM_COMMON_XML_ZYD_PATH::_attribute_::key_file1,
    &PGM_COMMON_XML_ZYD_PATH::_attribute_::key_file2,
    &PGM_COMMON_XML_ZYD_PATH::_attribute_::smsf_file,
    &PGM_COMMON_XML_ZYD_PATH::_attribute_::password,
    &PGM_COMMON_XML_ZYD_PATH::_attribute_::vlk_file,
    &PGM_COMMON_XML_ZYD_PATH::_attribute_::rsu_boot_info,
    &PGM_COMMON_XML_ZYD_PATH::_attribute_::vek_file,
    &PGM_COMMON_XML_ZYD_PATH::_attribute_::app_image,
    &PGM_COMMON_XML_ZYD_PATH::_attribute_::signing_pem_file,
    &PGM_COMMON_XML_ZYD_PATH::_attribute_::hps_path,
    &PGM_COMMON_XML_ZYD_PATH::_attribute_::ccert_file,
    &PGM_COMMON_XML_ZYD_PATH::_attribute_::fw_source,
    &PGM_COMMON_XML_ZYD_PATH::_attribute_::vky_file,
};

// One file and how the refusal calls it.
struct RUN_FILE
{
    FIO_PATH path;
    const char* role; // "the input file", "the option file", "the output file"
};

// The same file: by device and inode when both exist, else by full path.
bool same_file(const FIO_PATH& a, const FIO_PATH& b)
{
    struct stat first, second;
    if (stat(a.fullpath().c_str(), &first) == 0 && stat(b.fullpath().c_str(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    return a.fullpath() == b.fullpath();
}

void add_if_named(std::vector<RUN_FILE>& files, const std::string& text, const char* role)
{
    if (!text.empty())
        files.push_back({FIO_PATH(text), role});
}

// Every file the setup reads and every output and secondary file it names, as the engine names
// them: the output's folder, its name and its type's extension.
std::vector<RUN_FILE> files_of_setup(PGM_COMMON_XML_ZYD_ZYD* root)
{
    constexpr const char* INPUT = "the input file";
    constexpr const char* OUTPUT = "the output file";
    std::vector<RUN_FILE> files;
    for (const PGM_COMMON_XML_ZYD_PATH* path : ZYD_FILE_ASSISTANT::get_path_elements(root))
    {
        add_if_named(files, path->value, INPUT);
        for (const auto attribute : PATH_FILE_ATTRIBUTES)
            add_if_named(files, path->attribute.*attribute, INPUT);
        add_if_named(files, path->attribute.ekp_file, OUTPUT);
    }
    for (const PGM_COMMON_XML_ZYD_RAW_FILE* raw_file : ZYD_FILE_ASSISTANT::get_raw_file_elements(root))
        add_if_named(files, raw_file->value, INPUT);
    for (const PGM_COMMON_XML_ZYD_CERT* cert : ZYD_FILE_ASSISTANT::get_cert_elements(root))
        add_if_named(files, cert->value, INPUT);

    const std::vector<FIO_PATH> outputs = ZYD_FILE_ASSISTANT::get_output_file_path(root);
    const std::vector<PGM_COMMON_XML_ZYD_OUTPUT_FILE*> elements = ZYD_FILE_ASSISTANT::get_output_file_elements(root);
    for (std::size_t n = 0; n < outputs.size() && n < elements.size(); ++n)
    {
        files.push_back({outputs[n], OUTPUT});
        for (const PGM_COMMON_XML_ZYD_SECONDARY_FILE* secondary : ZYD_FILE_ASSISTANT::get_secondary_file_elements(elements[n]))
        {
            files.push_back({ZYD_FILE_ASSISTANT::get_secondary_file_path(elements[n], secondary, 0), OUTPUT});
        }
    }
    return files;
}
} // namespace

bool ZYD_CMD_FRAMEWORK::save_target_is_free()
{
    std::vector<RUN_FILE> files = files_of_setup(m_zyd);
    for (const FIO_PATH& option_file : m_option_files)
        files.push_back({option_file, "the option file"});
    for (const RUN_FILE& file : files)
        if (same_file(m_save_file, file.path))
        {
            zyd_cmd_internal::post(MSG_ZYD_CMD::E::INVALID_OPTIONS("The setup file given by --save \"" + m_save_file.fullpath() +
                                                 "\" would overwrite " + file.role + " \"" + file.path.fullpath() + "\"."));
            return false;
        }
    return true;
}
