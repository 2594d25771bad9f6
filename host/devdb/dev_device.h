// Device numbers of the device database, as databases and image files store them.
#ifndef DEV_DEVICE_H
#define DEV_DEVICE_H

#include <cstdint>

// Two numbers stand for no device; the flash-layout rules then look device data up by family.
enum DEV_DEVICE_ENUM : std::uint32_t
{
    DEV_DEVICE_INVALID = 0,
    DEV_DEVICE_NONE = 1176,
};

inline bool dev_is_no_device(DEV_DEVICE_ENUM device)
{
    return device == DEV_DEVICE_INVALID || device == DEV_DEVICE_NONE;
}

#endif
