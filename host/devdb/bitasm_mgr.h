#ifndef BITASM_MGR_H
#define BITASM_MGR_H

// Bitstream tools: the reader of SRAM object files and the integrity checks of raw bitstreams,
// compact certificates and boot-information files. This stand-in reads its own forms
// (devdb_image.h, devdb_forms.h): the header sections of an image, and the whole of a file only
// to verify its trailing digest; it never decodes a real bitstream.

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

// What an analysis learns of a sound file.
struct BITASM_BITSTREAM_INFO {
    std::string form;   // "raw bitstream", "compact certificate" or "boot information"
    uint64_t size = 0;  // the file's size in bytes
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

    // Verifies a raw bitstream or a compact certificate: its form, every length against the file
    // size and its trailing digest, streaming the file in fixed blocks. Empty for a sound file,
    // else one sentence naming the file and the fault; a file of any other form is refused.
    // Level 1 is the only level this stand-in knows; any other is refused.
    static std::string check_bitstream_integrity(const std::string& path, int level);

    // Writes to output a copy of the image container at input with the HPS boot loader, an I32HEX
    // file, as its "HPSB" section (replacing an earlier one; README.md). The copy is streamed to a
    // temporary file beside output and renamed into place, so a failure leaves no partial file.
    // Empty on success, else one sentence naming the file and the reason. Journaled; the journal
    // can fail it.
    static std::string embedded_bootloader_into_sof(const std::string& input, const std::string& output,
                                                    const std::string& boot_loader);

    // The same checks for a raw bitstream, a compact certificate or a boot-information file;
    // fills info for a sound file. The data list is left unchanged: this stand-in reads no blocks.
    static std::string analyze_bitstream(const std::string& file, std::vector<BITASM_DATA>& data,
                                         BITASM_BITSTREAM_INFO& info);
};

#endif
