#ifndef BITASM_MGR_H
#define BITASM_MGR_H

// Bitstream tools: the reader of SRAM object files. This stand-in reads the stand-in image
// container (devdb_image.h) and only its header sections; it never decodes a real bitstream.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The device information of an image: its device name and its named 32-bit values.
struct BITASM_SOF_DEVICE_INFO {
    std::string device_name;
    std::map<std::string, uint32_t> values;
};

// A block of bitstream data. This stand-in reads none.
struct BITASM_DATA {
    std::string name;
    std::vector<unsigned char> bytes;
};

// A message of the bitstream tools, for example why an image was refused.
struct BITASM_MSG {
    std::string text;
};

class BITASM_MGR {
public:
    // Reads the device information of the image at path into *info: "prog_mode" (only when the
    // image has one), "device_number" and "family" (when present), and one value per option flag
    // ("sof_option_encryption", "sof_option_compression", "sof_option_hps", "sof_option_cvp", 0 or 1).
    // Returns info, or null when the image was refused; messages then holds the reason.
    //
    // Not done by this stand-in: a non-empty second text, and reading payload or boot-info data;
    // asking for them is refused. The data vectors are left unchanged (they may be one object).
    static const BITASM_SOF_DEVICE_INFO* get_sof_reader_ptr(const std::string& path, const std::string& revision,
                                                            BITASM_SOF_DEVICE_INFO* info, bool read_payload,
                                                            bool read_boot_info, bool verbose,
                                                            std::vector<BITASM_DATA>& payload,
                                                            std::vector<BITASM_DATA>& boot_info,
                                                            std::vector<BITASM_MSG>& messages, void* reserved);
};

#endif
