// The input files the conversion tests share, made fresh in each test's folder, and the texts
// of journal lines that many expected journals repeat.
#ifndef TESTS_CONVERT_INPUTS_H
#define TESTS_CONVERT_INPUTS_H

#include <string>

#include "convert_fixture.h"
#include "stored_zip.h"

namespace convert_test
{
// Two runs of data: 4 bytes at 0x00000010, 2 bytes at 0x00020000 (an extended linear address).
inline const std::string TWO_BLOCK_HEX = ":040010001122334442\n"
                                         ":020000040002F8\n"
                                         ":02000000AABB99\n"
                                         ":00000001FF\n";

// 64 hexadecimal digits: a 256-bit key, and the first 32 of them a 128-bit one.
inline const std::string KEY_DIGITS = "00112233445566778899aabbccddeeff0123456789ABCDEF0123456789abcdef";

class ConversionInputs : public ConvertTest
{
protected:
    void make_inputs()
    {
        image("top.sof", "ZK1SG280LN2", {"--prog-mode", "13"});
        image("second.sof", "ZK1SG280LN2", {"--prog-mode", "13"});
        image("comp.rbf", "ZK1SG280LN2", {"--prog-mode", "17"});
        image("cvp.sof", "ZK1SG280LN2", {"--prog-mode", "13", "--cvp", "--hps", "--periphery-size", "100"});
        image("xk.sof", "XK7A032", {"--prog-mode", "14"});
        image("lp.sof", "SV10LP016", {"--prog-mode", "17"});
        image("enc.sof", "UV4M015", {"--prog-mode", "13", "--encryption"});
        image("mask.pmsf", "ZK1SG280LN2");
        made("boot.rbf", {"--kind", "boot-info", "--device-number", "3003"}); // boot information of ZK1SG280LN2
        image("data/helpers/ZK1SG280LN2_0.rbf", "ZK1SG280LN2");
        image("data/helpers/ZK1SG280LN2_2.rbf", "ZK1SG280LN2");
        write("data.hex", TWO_BLOCK_HEX);
        write("boot.hex", TWO_BLOCK_HEX);
        write("data.bin", "raw binary data");
        write("a.puf", "puf");
        write("b.wkey", "wkey");
        write("sign.pem", "pem");
        write("root.vky", "vky");
        write("key.vek", "vek");
        write("pass.txt", "password");
        write("keys1.txt", "k1 " + KEY_DIGITS + "\n");
        write("keys2.txt", "k2\t" + KEY_DIGITS.substr(32) + KEY_DIGITS.substr(0, 32) + "\n");
        stored_zip::write(at("fs.zip"), {{"a.txt", "hello"}});
        std::filesystem::create_directories(at("db"));
        write("db/custom_flash_devices.txt", "MYQ1G 10 0x8000000\n");
    }
};

inline std::string hex(unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// The lines of an image's properties when none of its settings is set: the remote-update flag,
// the password path, and the application-image values.
inline std::string plain_properties(unsigned file_index, unsigned page)
{
    return "options.rsu_upgrade = 0\n"
           "ccf.set_password_path(, " + hex(file_index) + ", 0x00000000, " + hex(page) + ")\n"
           "ccf.app_image_only = 0\n"
           "ccf.rsu_version = 0x00000000\n"
           "ccf.firmware_only = 0\n";
}

// One key's characters, each journaled without the character, at positions 1 to count.
inline std::string key_characters(const char* key, unsigned count)
{
    std::string lines;
    for (unsigned position = 1; position <= count; ++position)
        lines += "element.set_key_char(" + std::string(key) + ", " + std::to_string(position) + ", *)\n";
    return lines;
}

// The security options at their default levels (0, and 2 for the last).
inline std::string default_security_options(unsigned file_index, unsigned page)
{
    std::string lines;
    for (unsigned option = 0; option < 11; ++option)
        lines += "ccf.set_vcrypt_security_opt(" + std::to_string(option) + ", " + hex(option == 10 ? 2 : 0) + ", " +
                 hex(file_index) + ", 0x00000000, " + hex(page) + ")\n";
    return lines;
}
} // namespace convert_test

#endif
