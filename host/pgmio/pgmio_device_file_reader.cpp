/*
 * Turns the header information of an image file into a bitfield, a payload size and a device.
 * Every refusal comes before the first output is set, so a failed call changes nothing but the
 * error text.
 */
#include "pgmio_device_file_reader.h"

#include "pgmio_image_device.h"

bool PGMIO_DEVICE_FILE_READER::read_file(const FIO_PATH& path, std::uint64_t& size, PGMIO_BITFIELD** bitfield,
                                         const PGM_DEVICE** device, const FIO_PATH& /*companion_file*/,
                                         std::string* /*companion_text*/, bool read_sensitivity,
                                         PGMIO_SENSITIVITY_MAP* sensitivity_map, bool read_pr_mask,
                                         PGMIO_PR_MASK* pr_mask, bool read_region_mask,
                                         PGMIO_REGION_MASK* region_mask, FIO_PATH* /*source_file*/,
                                         bool /*verbose*/, std::string& error)
{
    if (bitfield == nullptr || device == nullptr)
    {
        error = "The reader needs a place for the bitfield and the device.";
        return false;
    }
    // A mask pointer is refused even when its flag is false, and before the file is opened.
    if (read_sensitivity || sensitivity_map || read_pr_mask || pr_mask || read_region_mask || region_mask)
    {
        error = "The stand-in reader fills no sensitivity, partial-reconfiguration or region mask.";
        return false;
    }
    DEVDB_IMAGE_INFO image;
    if (!DEVDB_IMAGE::read_info(path.fullpath(), image, error))
        return false;
    if (image.kind != DEVDB_IMAGE_KIND_CONTAINER)
    {
        error = "The file " + path.fullpath() + " is a raw bitstream, not an image.";
        return false;
    }
    // An image without a payload is still accepted, with size 0.
    size = image.payload ? image.payload->size : 0;
    // An unknown device does not fail the call, so the caller should set *device beforehand to be
    // able to tell.
    if (const PGM_DEVICE* found = pgmio_image_device(image))
        *device = found;
    *bitfield = new PGMIO_BITFIELD(
        image.prog_mode ? static_cast<PGMIO_CONFIG_SCHEME>(*image.prog_mode) : PGMIO_CONFIG_SCHEME_ILLEGAL,
        image.internal_flash_options);
    return true;
}
