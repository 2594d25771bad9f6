// The files a setup names: the paths of the files its output files write, and the stored texts
// that name the files it reads.
#include "zyd_file_assistant.h"

#include "fio_extension.h"
#include "zyd_db.h"
#include "zyd_db_util.h"

#include "zyd_file_assistant_internal.h"

using namespace zyd_file_assistant_internal;

namespace
{
// The type passes through two tables, from the XML word to a file type and from there to an
// extension kind, so the extension follows the type alone and not anything written in the name.
FIO_PATH written_file_path(const std::string& directory, const std::string& name, unsigned pass,
                           PGM_COMMON_XML_ENUM type)
{
    // Pass 0 keeps the plain name and a later pass adds its number: "top" stays "top" for pass 0
    // and becomes "top_2" for pass 2.
    const std::string stem = pass == 0 ? name : name + "_" + std::to_string(pass);
    const FIO_EXTENSION_TYPE kind = ZYD_DB::get_fio_ext_enum(ZYD_DB_UTIL::get_zyd_file_type_enum(type));
    return fio_output_file_path(directory, stem, fio_get_extension_string(kind));
}

// The file attributes of each element kind, by name and member.
template <typename ELEMENT>
struct FILE_ATTRIBUTE
{
    // Copied as a pointer into each entry, so it must outlive the result; the string literals
    // below do.
    const char* name;
    // Names the member rather than one string, so a single table serves every element of the
    // class.
    std::string ELEMENT::_attribute_::*member;
    // Set for a file that is written rather than read; among the tables below only ekp_file has
    // it.
    bool written;
    // Passed on with the text, which is not split here: the caller gets the whole attribute as one
    // entry.
    bool list;
};

using PATH = PGM_COMMON_XML_ZYD_PATH;
// The row order is the order of a path's entries in the result. The list flag belongs to the row
// and not to the name: fw_source has it here but not among the provision options.
constexpr FILE_ATTRIBUTE<PATH> PATH_FILE_ATTRIBUTES[] = {
    {"hps_path", &PATH::_attribute_::hps_path, false, false},
    {"signing_pem_file", &PATH::_attribute_::signing_pem_file, false, false},
    {"vky_file", &PATH::_attribute_::vky_file, false, false},
    {"vek_file", &PATH::_attribute_::vek_file, false, false},
    {"fw_source", &PATH::_attribute_::fw_source, false, true},
    {"ekp_file", &PATH::_attribute_::ekp_file, true, false},
    {"key_file1", &PATH::_attribute_::key_file1, false, false},
    {"key_file2", &PATH::_attribute_::key_file2, false, false},
    {"app_image", &PATH::_attribute_::app_image, false, false},
    {"app_image_hps_path", &PATH::_attribute_::app_image_hps_path, false, false},
    {"smsf_file", &PATH::_attribute_::smsf_file, false, false},
    {"password", &PATH::_attribute_::password, false, false},
    {"vlk_file", &PATH::_attribute_::vlk_file, false, false},
    {"rsu_boot_info", &PATH::_attribute_::rsu_boot_info, false, false},
    {"ccert_file", &PATH::_attribute_::ccert_file, false, false},
};

// auth_obj is left out: it may hold a hash instead of a file name.
using CCERT = PGM_COMMON_XML_ZYD_CCERT_OPTIONS;
constexpr FILE_ATTRIBUTE<CCERT> CCERT_FILE_ATTRIBUTES[] = {
    {"signing_pem_file", &CCERT::_attribute_::signing_pem_file, false, false},
    {"signing_vky_file", &CCERT::_attribute_::signing_vky_file, false, false},
    {"owner_vky_file", &CCERT::_attribute_::owner_vky_file, false, false},
    {"vek_file", &CCERT::_attribute_::vek_file, false, false},
    {"password", &CCERT::_attribute_::password, false, false},
};

using PROVISION = PGM_COMMON_XML_ZYD_PROVISION_OPTIONS;
constexpr FILE_ATTRIBUTE<PROVISION> PROVISION_FILE_ATTRIBUTES[] = {
    {"vky_file", &PROVISION::_attribute_::vky_file, false, true},
    {"fuse_file", &PROVISION::_attribute_::fuse_file, false, false},
    {"ccert_file", &PROVISION::_attribute_::ccert_file, false, true},
    {"fw_source", &PROVISION::_attribute_::fw_source, false, false},
    {"password", &PROVISION::_attribute_::password, false, false},
};

using FILE_TEXTS = std::vector<ZYD_FILE_ASSISTANT::FILE_TEXT>;

// The entry keeps the address of text, so pass the string stored in the element itself; a
// temporary would leave a dangling pointer. A null name marks the element's own text as opposed to
// an attribute.
void add_text(FILE_TEXTS& texts, PGM_COMMON_XML_ELEMENT* element, const std::string& text)
{
    if (!text.empty())
        texts.push_back({element, &text, nullptr, false, false});
}

// N is deduced from the table, so a row can be added to a table without touching this function or
// its callers.
template <typename ELEMENT, std::size_t N>
void add_attributes(FILE_TEXTS& texts, ELEMENT* element, const FILE_ATTRIBUTE<ELEMENT> (&attributes)[N])
{
    for (const FILE_ATTRIBUTE<ELEMENT>& a : attributes)
        if (!(element->attribute.*a.member).empty())
            texts.push_back({element, &(element->attribute.*a.member), a.name, a.written, a.list});
}
} // namespace

// Gives one path per output file, in stored order, for pass 0. Secondary files are not included;
// their paths come from get_secondary_file_path.
std::vector<FIO_PATH> ZYD_FILE_ASSISTANT::get_output_file_path(PGM_COMMON_XML_ZYD_ZYD* root)
{
    std::vector<FIO_PATH> paths;
    for (const PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file : get_output_file_elements(root))
        paths.push_back(get_output_file_path(output_file, 0));
    return paths;
}

FIO_PATH ZYD_FILE_ASSISTANT::get_output_file_path(const PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, unsigned pass)
{
    if (output_file == nullptr)
    {
        internal_error("output_file", __LINE__);
        return FIO_PATH();
    }
    const auto& a = output_file->attribute;
    return written_file_path(a.directory, a.name, pass, a.type);
}

// The directory comes from the output file, the type from the secondary file, and the name from
// the secondary file unless it is empty. For an output file "top" and an unnamed secondary file,
// pass 1 gives the stem "top_1" in the output file's directory.
FIO_PATH ZYD_FILE_ASSISTANT::get_secondary_file_path(const PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file,
                                                     const PGM_COMMON_XML_ZYD_SECONDARY_FILE* secondary, unsigned pass)
{
    if (output_file == nullptr || secondary == nullptr)
    {
        // When both pointers are null, the output file is the one reported.
        internal_error(output_file == nullptr ? "output_file" : "secondary_file", __LINE__);
        return FIO_PATH();
    }
    const std::string& name = secondary->attribute.name.empty() ? output_file->attribute.name : secondary->attribute.name;
    return written_file_path(output_file->attribute.directory, name, pass, secondary->attribute.type);
}

FIO_PATH ZYD_FILE_ASSISTANT::get_boot_loader_copy_path(const FIO_PATH& image)
{
    const std::string extension = image.extension();
    // The dot is put back only before a non-empty extension; otherwise an image without one would
    // be given a lone ".".
    return fio_derived_file_path(image, "_hps_auto", extension.empty() ? extension : "." + extension);
}

// The entries point at strings inside the tree, so they hold only as long as those elements live
// and stay in place. Empty texts and attributes give no entry.
std::vector<ZYD_FILE_ASSISTANT::FILE_TEXT> ZYD_FILE_ASSISTANT::get_file_texts(PGM_COMMON_XML_ZYD_ZYD* root)
{
    FILE_TEXTS texts;
    // Tested once here, since each getter below would otherwise report the same null root again.
    if (!root_given(root, __LINE__))
        return texts;
    for (PGM_COMMON_XML_ZYD_PATH* path : get_path_elements(root))
    {
        add_text(texts, path, path->value);
        add_attributes(texts, path, PATH_FILE_ATTRIBUTES);
    }
    for (PGM_COMMON_XML_ZYD_RAW_FILE* raw_file : get_raw_file_elements(root))
        add_text(texts, raw_file, raw_file->value);
    for (PGM_COMMON_XML_ZYD_CERT* cert : get_cert_elements(root))
        add_text(texts, cert, cert->value);
    for (PGM_COMMON_XML_ZYD_FLASH_DEVICE* flash_device : get_flash_device_elements(root))
        if (!flash_device->attribute.ufm_source_file.empty())
            texts.push_back({flash_device, &flash_device->attribute.ufm_source_file, "ufm_source_file", false, false});
    // Only the option elements are read here; the output file's own name and directory are left to
    // get_output_file_path.
    for (PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file : get_output_file_elements(root))
    {
        for (PGM_COMMON_XML_ZYD_CCERT_OPTIONS* options : output_file->ccert_options)
            add_attributes(texts, options, CCERT_FILE_ATTRIBUTES);
        for (PGM_COMMON_XML_ZYD_PROVISION_OPTIONS* options : output_file->provision_options)
            add_attributes(texts, options, PROVISION_FILE_ATTRIBUTES);
    }
    return texts;
}
