#include "pgmio_pofio_util.h"

#include "devdb_image.h"

namespace
{
const PGM_DEVICE* device_of(const DEVDB_IMAGE_INFO& image)
{
    if (image.device_number)
        return PGM_DEVICE_INDEX::lookup_device(static_cast<DEV_DEVICE_ENUM>(*image.device_number));
    return image.device_name ? PGM_DEVICE_INDEX::lookup_device(*image.device_name) : nullptr;
}

bool precheck(const FIO_PATH& path, DEVDB_IMAGE_KIND kind, const PGM_DEVICE** device, std::string& device_name)
{
    DEVDB_IMAGE_INFO image;
    std::string reason;
    if (device == nullptr || !DEVDB_IMAGE::read_info(path.fullpath(), image, reason) || image.kind != kind)
        return false;
    const PGM_DEVICE* found = device_of(image);
    if (found == nullptr)
        return false;
    *device = found;
    device_name = found->get_name();
    return true;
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
    return precheck(path, DEVDB_IMAGE_KIND_RAW_BITSTREAM, device, device_name);
}
