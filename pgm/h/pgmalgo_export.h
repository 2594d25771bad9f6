// Programming algorithms: the builders of the data regions the flash conversion places, the
// classic MBR sector and the file-system image.
#ifndef PGMALGO_EXPORT_H
#define PGMALGO_EXPORT_H

#include <string>

#define PGMALGO_API __attribute__((visibility("default")))

// Partition entries of an MBR sector, 16 bytes each.
constexpr unsigned PGMALGO_MBR_PARTITION_COUNT = 4;
constexpr unsigned PGMALGO_MBR_PARTITION_ENTRY_SIZE = 16;

// Builds one classic MBR sector from its four partition entries.
class PGMALGO_API PGMALGO_MBR_INFO
{
public:
    PGMALGO_MBR_INFO(); // four entries of zero bytes

    // Stores the 16 bytes at entry as entry number index; false, nothing stored, for an index
    // of PGMALGO_MBR_PARTITION_COUNT or more.
    bool set_partition_entry(unsigned index, const unsigned char* entry);
    const unsigned char* get_partition_entry(unsigned index) const;

    // The sector: 446 zero bytes, the four entries in order, then 0x55 0xAA (512 bytes). *data
    // receives a new[] array the caller releases with delete[], *size its length. False, both
    // untouched, with the reason in get_error.
    bool get_mbr_data(unsigned char** data, unsigned* size);
    const std::string& get_error() const { return m_error; }

private:
    unsigned char m_entries[PGMALGO_MBR_PARTITION_COUNT][PGMALGO_MBR_PARTITION_ENTRY_SIZE];
    std::string m_error;
};

class PGMALGO_UTILITY;

// Builds the image of a file-system region from a ZIP archive of its files.
class PGMALGO_API PGMALGO_DO_SDM_FILE_SYSTEM
{
public:
    // The utility is the algorithm framework's; callers pass none.
    explicit PGMALGO_DO_SDM_FILE_SYSTEM(PGMALGO_UTILITY* utility);

    // Fills all size bytes of buffer with the image of the archive at zip_path, or of no
    // archive when the path is empty. False, with the reason in get_error, for a file that is
    // missing, unreadable or no ZIP archive, and for an image that does not fit.
    bool create_virtual_image(unsigned char* buffer, unsigned size, std::string zip_path);
    // The bytes at the start of the image of a region of region_size bytes that the archive at
    // zip_path fills, at most region_size: the rest of the image is erased (0xFF), so a buffer
    // of this size holds the whole image. An archive that cannot be sized counts as none here;
    // create_virtual_image then says why.
    unsigned get_image_size(unsigned region_size, const std::string& zip_path) const;
    const std::string& get_error() const { return m_error; }

private:
    bool fail(const std::string& reason);

    PGMALGO_UTILITY* m_utility;
    std::string m_error;
};

#endif
