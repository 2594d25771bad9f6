#include "pgm_chain_element.h"

#include "devdb_image.h"
#include "pgm_device.h"

namespace {

// The device an image names: by its number, else by its name.
const PGM_DEVICE* device_of(const DEVDB_IMAGE_INFO& info)
{
    if (info.device_number)
        if (const PGM_DEVICE* device = PGM_DEVICE_INDEX::lookup_device(static_cast<DEV_DEVICE_ENUM>(*info.device_number)))
            return device;
    return info.device_name ? PGM_DEVICE_INDEX::lookup_device(*info.device_name) : nullptr;
}

}  // namespace

bool PGM_CHAIN_ELEMENT::create_chain_element(PGM_CHAIN_ELEMENT* element, bool, FIO_PATH*, bool, PGMIO_CONFIG_SCHEME, bool,
                                             bool, bool)
{
    if (element == nullptr) return false;
    element->m_provision = false;
    if (element->programming_file.empty()) return element->m_device != nullptr;
    DEVDB_IMAGE_INFO info;
    std::string reason;
    if (!DEVDB_IMAGE::read_info(element->programming_file, info, reason)) return false;
    const PGM_DEVICE* device = element->m_device != nullptr ? element->m_device : device_of(info);
    if (device == nullptr) return false;
    element->m_device = device;
    element->m_provision = (info.option_flags & DEVDB_IMAGE_OPTION_PROVISION) != 0;
    return true;
}
