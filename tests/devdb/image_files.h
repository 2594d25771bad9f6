/*
 * Gives the image tests their files: a path inside a folder of this process, whole-file reading
 * and writing, and builders that put containers together byte by byte without the image writer. A
 * test joins section results, wraps them with container, stores them with write_bytes at a
 * fresh_path and hands that path to the reader.
 */
#ifndef TESTS_DEVDB_IMAGE_FILES_H
#define TESTS_DEVDB_IMAGE_FILES_H

// Small helpers for the image tests: fresh paths, raw bytes, hand-built containers, records.

#include "dset_jkq_dev_options_info.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <unistd.h>

namespace image_files {

// One folder per test process, removed when the process ends.
class TEST_FOLDER {
public:
    // The process id keeps test programs running side by side out of each other's folders.
    TEST_FOLDER() : m_path(testing::TempDir() + "devdb_" + std::to_string(getpid())) {
        std::filesystem::create_directories(m_path);
    }
    ~TEST_FOLDER() {
        // The error_code overload does not throw on a failed removal, which matters inside a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// Call it only inside a running test, whose names go into the file name. The same name in the same
// test gives the same path again and deletes the file there.
inline std::string fresh_path(const std::string& name) {
    static const TEST_FOLDER folder;
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string file = std::string(test->test_suite_name()) + "_" + test->name() + "_" + name;
    for (char& c : file)
        if (c == '/') c = '_';
    const std::string path = folder.path() + "/" + file;
    std::remove(path.c_str());
    return path;
}

// A file that cannot be opened reads as empty.
inline std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_bytes(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are there for the next
    // reader.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Lowest byte first: le(0x1234, 4) gives 34 12 00 00. At most 8 for count.
inline std::string le(uint64_t value, int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return bytes;
}

// The tag must be four characters, making a 12-byte header.
inline std::string section(const std::string& tag, const std::string& data) { return tag + le(data.size(), 8) + data; }

// Every field of a device-options record, in layout order, as one comparable value.
inline auto record_fields(const DSET_JKQ_DEV_OPTIONS_INFO& o) {
    // The tuple holds references, so the record must outlive it.
    return std::tie(o.power_on_scheme, o.enable_user_ios_weak_pullup, o.enable_user_ios_weak_pullup_2,
                    o.config_beyond_cfm0, o.isp_source, o.enable_jtag_security, o.enable_verify_protect,
                    o.enable_encrypted_pof_only, o.watchdog_value_set, o.watchdog_value, o.enable_spi_mode,
                    o.fallback_address_set, o.fallback_address, o.force_ssmclk_to_use_ismclk, o.ufm_source,
                    o.ufm_source_file, o.reserved_64, o.enable_test, o.disable_test);
}

// A version-1 container around the given sections, its size field correct.
inline std::string container(const std::string& sections, uint32_t version = 1) {
    return "ZYDIMAGE" + le(version, 4) + le(20 + sections.size(), 8) + sections;
}

}  // namespace image_files

#endif
