// Writer library stand-in: the prechecks of input images. They read the header sections of the
// stand-in image or raw bitstream (devdb_image.h), never the payload, and find the image's
// device in the device index: by the device number when the file has one, else by its name.
#ifndef PGMIO_POFIO_UTIL_H
#define PGMIO_POFIO_UTIL_H

#include <string>

#include "fio_path.h"
#include "pgm_device.h"

class PGMIO_POFIO_UTIL_EXPORT
{
public:
    PGMIO_POFIO_UTIL_EXPORT() = delete;

    // A programmer-object-like image (.pof, .sof, .msf, .pmsf, .jic): true when it is a sound
    // stand-in image whose device the index knows; *device and device_name are then set to it.
    // On false they are left alone. The flags are taken as the system passes them (true,
    // false); the stand-in posts no messages, so they change nothing.
    static bool precheck_pof(const FIO_PATH& path, const PGM_DEVICE** device, std::string& device_name, bool flag1,
                             bool flag2);

    // The same for a raw bitstream (.rbf, .cmf), or for a boot-information file, a raw binary
    // file too, whose device is its device number (devdb_forms.h); the flag is taken as passed
    // (true).
    static bool precheck_rbf(const FIO_PATH& path, const PGM_DEVICE** device, std::string& device_name, bool flag);
};

#endif
