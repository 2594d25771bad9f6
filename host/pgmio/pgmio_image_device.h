// Private to the writer library stand-in: the device an image's header names.
#ifndef PGMIO_IMAGE_DEVICE_H
#define PGMIO_IMAGE_DEVICE_H

#include "devdb_image.h"
#include "pgm_device.h"

// The device of the image's device number when it has one, else of its device name; null when
// the index knows neither.
inline const PGM_DEVICE* pgmio_image_device(const DEVDB_IMAGE_INFO& image)
{
    if (image.device_number)
        return PGM_DEVICE_INDEX::lookup_device(static_cast<DEV_DEVICE_ENUM>(*image.device_number));
    return image.device_name ? PGM_DEVICE_INDEX::lookup_device(*image.device_name) : nullptr;
}

#endif
