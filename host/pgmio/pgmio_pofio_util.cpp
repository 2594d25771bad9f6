#include "pgmio_pofio_util.h"

#include "pgmio_image_device.h"

namespace
{
bool precheck(const FIO_PATH& path, DEVDB_IMAGE_KIND kind, const PGM_DEVICE** device, std::string& device_name)
{
    DEVDB_IMAGE_INFO image;
    std::string reason;
    if (device == nullptr || !DEVDB_IMAGE::read_info(path.fullpath(), image, reason) || image.kind != kind)
        return false;
    const PGM_DEVICE* found = pgmio_image_device(image);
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
