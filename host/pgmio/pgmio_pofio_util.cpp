/*
 * Finds out which device an image file is made for, before anything else is done with it. Each
 * public precheck passes the container or raw-bitstream kind it expects to a shared helper, which
 * reads the image header and looks the device up. Both outputs are set together, in found_device,
 * and only after a lookup succeeded.
 */
#include "pgmio_pofio_util.h"

#include "devdb_forms.h"
#include "pgmio_image_device.h"

namespace
{
bool found_device(const PGM_DEVICE* found, const PGM_DEVICE** device, std::string& device_name)
{
    if (found == nullptr)
        return false;
    *device = found;
    device_name = found->get_name();
    return true;
}

bool precheck(const FIO_PATH& path, DEVDB_IMAGE_KIND kind, const PGM_DEVICE** device, std::string& device_name)
{
    DEVDB_IMAGE_INFO image;
    std::string reason;
    // The null test comes first because found_device writes through device unchecked.
    if (device == nullptr || !DEVDB_IMAGE::read_info(path.fullpath(), image, reason) || image.kind != kind)
        return false;
    return found_device(pgmio_image_device(image), device, device_name);
}

bool precheck_boot_info(const FIO_PATH& path, const PGM_DEVICE** device, std::string& device_name)
{
    std::uint32_t number = 0;
    return device != nullptr && DEVDB_FORMS::read_boot_info_device(path.fullpath(), number) &&
           found_device(PGM_DEVICE_INDEX::lookup_device(static_cast<DEV_DEVICE_ENUM>(number)), device, device_name);
}
} // namespace

bool PGMIO_POFIO_UTIL_EXPORT::precheck_pof(const FIO_PATH& path, const PGM_DEVICE** device, std::string& device_name,
                                           bool /*flag1*/, bool /*flag2*/)
{
    return precheck(path, DEVDB_IMAGE_KIND_CONTAINER, device, device_name);
}

bool PGMIO_POFIO_UTIL_EXPORT::precheck_rbf(const FIO_PATH& path, const PGM_DEVICE** device, std::string& device_name,
                                           bool /*flag*/)
{
    // The boot-information form is tried only when the header reading fails, which is harmless as
    // a failed precheck leaves both outputs untouched.
    return precheck(path, DEVDB_IMAGE_KIND_RAW_BITSTREAM, device, device_name) ||
           precheck_boot_info(path, device, device_name);
}
