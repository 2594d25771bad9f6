// Conversion of a programming helper image: the helper device the setup's first output file
// names, its helper image of the output file's subtype as the one chain element of page 0, and
// the bitstream properties of the setup's first input image.
#include "zyd_util.h"

#include <memory>

#include "pgm_chain_element.h"
#include "pgm_device.h"
#include "pgmio_ccf.h"
#include "zyd_file_assistant.h"
#include "zyd_util_convert_internal.h"
#include "zyd_util_internal.h"

using namespace zyd_util_internal;
using namespace zyd_util_convert;

namespace
{
// The helper type the device database files the image under, and the kind the element keeps.
struct HELPER_SUBTYPE
{
    PGM_COMMON_XML_ENUM subtype;
    std::uint32_t helper_type;
    std::uint32_t helper_kind;
};

constexpr HELPER_SUBTYPE HELPER_SUBTYPES[] = {
    {PGM_COMMON_XML_ENUM_QSPI, 0, 1},      {PGM_COMMON_XML_ENUM_FUSE, 2, 2},  {PGM_COMMON_XML_ENUM_SDMMC, 3, 3},
    {PGM_COMMON_XML_ENUM_PROVISION, 4, 4}, {PGM_COMMON_XML_ENUM_DEBUG, 5, 5},
};

const HELPER_SUBTYPE* helper_subtype(PGM_COMMON_XML_ENUM subtype)
{
    for (const HELPER_SUBTYPE& entry : HELPER_SUBTYPES)
        if (entry.subtype == subtype)
            return &entry;
    return nullptr;
}

// The first path of the first bitstream: the setup's first input image.
PGM_COMMON_XML_ZYD_PATH* first_input_path(PGM_COMMON_XML_ZYD_ZYD* root)
{
    const std::vector<PGM_COMMON_XML_ZYD_BITSTREAM*> bitstreams = ZYD_FILE_ASSISTANT::get_bitstream_elements(root);
    return bitstreams.empty() || bitstreams.front()->path.empty() ? nullptr : bitstreams.front()->path.front();
}
} // namespace

bool ZYD_UTIL::convert_zyd_to_ccf_helper_image(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CCF* setup, ZYD_FILE_TYPE type)
{
    if (root == nullptr || setup == nullptr)
    {
        internal_error(root == nullptr ? "object" : "ccf", __LINE__);
        return false;
    }
    const std::vector<PGM_COMMON_XML_ZYD_OUTPUT_FILE*> output_files = ZYD_FILE_ASSISTANT::get_output_file_elements(root);
    if (output_files.empty())
    {
        internal_error("output_file", __LINE__);
        return false;
    }
    const auto& first = output_files.front()->attribute; // the first output file's, whichever is converted
    std::string device_name = first.device;
    setup->set_hlpr_device(&device_name);
    const PGM_DEVICE* device = PGM_DEVICE_INDEX::lookup_device(device_name, nullptr);
    if (device == nullptr)
        return post_error(BRISCA::fmt_sprintf("Unknown helper device '%s'.", device_name));
    const HELPER_SUBTYPE* subtype = helper_subtype(first.subtype);
    if (subtype == nullptr)
        return post_error(BRISCA::fmt_sprintf("Unsupported helper image subtype '%s'.",
                                              PGM_COMMON_XML_ZYD_AUTO_EXPORT::name_of(first.subtype)));
    PGM_COMMON_XML_ZYD_PATH* input = first_input_path(root);
    if (input == nullptr)
        return post_error("Missing input image for the helper image output file.");

    auto element = std::make_unique<PGM_CHAIN_ELEMENT>(device);
    FIO_PATH helper_image;
    PGM_CHAIN_ELEMENT::get_helper_filename(element->get_device(), helper_image, false, nullptr, subtype->helper_type);
    element->helper_kind = subtype->helper_kind;
    if (helper_image.fullpath().empty())
    {
        internal_error("helper_image_path.fullpath().size() > 0", __LINE__);
        return false;
    }
    element->helper_image_path = helper_image;
    element->fw_source = input->attribute.fw_source;
    element->ccert_file = input->attribute.ccert_file;
    element->qspi_cs = first.qspi_cs;
    element->use_qspi_cs = first.use_qspi_cs;
    element->alias_l1 = first.alias_l1;

    std::string error;
    bool usable = PGM_CHAIN_ELEMENT::create_chain_element(element.get(), true, nullptr, false, PGMIO_CONFIG_SCHEME(0),
                                                          false, false, false);
    if (!usable)
        error = BRISCA::fmt_sprintf("Cannot use the helper image %s of helper device %s.", helper_image.fullpath(),
                                    device_name);
    setup->set_page(0);
    if (usable && setup->add_chain_element(element.get(), 0xFFFFFFFF, 0, 0xFFFFFFFF))
        element.release(); // the setup owns it now
    else if (usable)
    {
        usable = false;
        error = BRISCA::fmt_sprintf("Fail to add the helper device %s to the device chain.", device_name);
    }
    setup->set_n_pages(1);
    if (!usable)
        return post_error(error);
    return convert_zyd_to_ccf_bitstream_properties(root, setup, input, type, 0, 0);
}
