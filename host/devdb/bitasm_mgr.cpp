#include "bitasm_mgr.h"

#include "devdb_image.h"

namespace {

struct OPTION_VALUE {
    const char* name;
    uint32_t flag;
};

constexpr OPTION_VALUE OPTION_VALUES[] = {
    {"sof_option_encryption", DEVDB_IMAGE_OPTION_ENCRYPTION},
    {"sof_option_compression", DEVDB_IMAGE_OPTION_COMPRESSION},
    {"sof_option_hps", DEVDB_IMAGE_OPTION_HPS},
    {"sof_option_cvp", DEVDB_IMAGE_OPTION_CVP},
};

void fill(const DEVDB_IMAGE_INFO& image, BITASM_SOF_DEVICE_INFO& info) {
    info.device_name = image.device_name.value_or(std::string());
    if (image.prog_mode) info.values["prog_mode"] = *image.prog_mode;
    if (image.device_number) info.values["device_number"] = *image.device_number;
    if (image.family) info.values["family"] = *image.family;
    for (const auto& option : OPTION_VALUES) info.values[option.name] = (image.option_flags & option.flag) ? 1 : 0;
}

}  // namespace

const BITASM_SOF_DEVICE_INFO* BITASM_MGR::get_sof_reader_ptr(const std::string& path, const std::string& revision,
                                                             BITASM_SOF_DEVICE_INFO* info, bool read_payload,
                                                             bool read_boot_info, bool /*verbose*/,
                                                             std::vector<BITASM_DATA>& /*payload*/,
                                                             std::vector<BITASM_DATA>& /*boot_info*/,
                                                             std::vector<BITASM_MSG>& messages, void* /*reserved*/) {
    if (info == nullptr) {
        messages.push_back({"No device information record was given for '" + path + "'."});
        return nullptr;
    }
    *info = BITASM_SOF_DEVICE_INFO();
    if (!revision.empty() || read_payload || read_boot_info) {
        messages.push_back({"The stand-in reader reads only the header sections of '" + path + "'."});
        return nullptr;
    }
    DEVDB_IMAGE_INFO image;
    std::string reason;
    if (!DEVDB_IMAGE::read_info(path, image, reason)) {
        messages.push_back({reason});
        return nullptr;
    }
    fill(image, *info);
    return info;
}
