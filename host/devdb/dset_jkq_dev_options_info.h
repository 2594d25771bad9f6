#ifndef DSET_JKQ_DEV_OPTIONS_INFO_H
#define DSET_JKQ_DEV_OPTIONS_INFO_H

// The internal-flash device options of one flash device: edited by the device-options dialog,
// filled from a flash device by the setup assistant and from an image by the writer library.
// The outside libraries exchange this record by its byte layout, so the field offsets are
// pinned below; the defaults are those of a newly built record.

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>

#include "standin_journal.h"

struct DSET_JKQ_DEV_OPTIONS_INFO {
    uint32_t power_on_scheme = 0;
    bool enable_user_ios_weak_pullup = true;
    bool enable_user_ios_weak_pullup_2 = true;  // filled like the first, never written back
    bool config_beyond_cfm0 = true;             // the inverse of "config_from_cfm0_only"
    bool isp_source = false;
    bool enable_jtag_security = false;
    bool enable_verify_protect = false;
    bool enable_encrypted_pof_only = false;
    bool watchdog_value_set = false;
    uint32_t watchdog_value = 0;
    bool enable_spi_mode = false;
    bool fallback_address_set = false;
    uint32_t fallback_address = 0;
    bool force_ssmclk_to_use_ismclk = true;
    uint32_t ufm_source = 0;  // 0 CFM0, 1 CFM1, 2 a file
    std::string ufm_source_file;
    bool reserved_64 = true;  // kept for the layout; nothing here reads it
    bool enable_test = false;
    bool disable_test = true;

    // Records made with new are counted while they live (the stand-ins' journal), so tests see
    // that whoever took one released it. The layout is not touched.
    static void* operator new(std::size_t size) {
        void* memory = ::operator new(size);
        STANDIN_JOURNAL::count_live(STANDIN_LIVE_DEVICE_OPTIONS, +1);
        return memory;
    }
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
        void* memory = ::operator new(size, std::nothrow);
        if (memory != nullptr) STANDIN_JOURNAL::count_live(STANDIN_LIVE_DEVICE_OPTIONS, +1);
        return memory;
    }
    static void operator delete(void* memory) noexcept {
        if (memory != nullptr) STANDIN_JOURNAL::count_live(STANDIN_LIVE_DEVICE_OPTIONS, -1);
        ::operator delete(memory);
    }
    static void operator delete(void* memory, const std::nothrow_t&) noexcept { operator delete(memory); }
};

#if defined(__GLIBCXX__) && defined(__x86_64__)
static_assert(std::is_standard_layout<DSET_JKQ_DEV_OPTIONS_INFO>::value, "offsets below need a standard layout");
static_assert(offsetof(DSET_JKQ_DEV_OPTIONS_INFO, enable_user_ios_weak_pullup) == 4, "layout");
static_assert(offsetof(DSET_JKQ_DEV_OPTIONS_INFO, enable_user_ios_weak_pullup_2) == 5, "layout");
static_assert(offsetof(DSET_JKQ_DEV_OPTIONS_INFO, config_beyond_cfm0) == 6, "layout");
static_assert(offsetof(DSET_JKQ_DEV_OPTIONS_INFO, isp_source) == 7, "layout");
static_assert(offsetof(DSET_JKQ_DEV_OPTIONS_INFO, enable_jtag_security) == 8, "layout");
static_assert(offsetof(DSET_JKQ_DEV_OPTIONS_INFO, enable_verify_protect) == 9, "layout");
static_assert(offsetof(DSET_JKQ_DEV_OPTIONS_INFO, enable_encrypted_pof_only) == 10, "layout");
static_assert(offsetof(DSET_JKQ_DEV_OPTIONS_INFO, watchdog_value_set) == 11, "layout");
static_assert(offsetof(DSET_JKQ_DEV_OPTIONS_INFO, watchdog_value) == 12, "layout");
static_assert(offsetof(DSET_JKQ_DEV_OPTIONS_INFO, enable_spi_mode) == 16, "layout");
static_assert(offsetof(DSET_JKQ_DEV_OPTIONS_INFO, fallback_address_set) == 17, "layout");
static_assert(offsetof(DSET_JKQ_DEV_OPTIONS_INFO, fallback_address) == 20, "layout");
static_assert(offsetof(DSET_JKQ_DEV_OPTIONS_INFO, force_ssmclk_to_use_ismclk) == 24, "layout");
static_assert(offsetof(DSET_JKQ_DEV_OPTIONS_INFO, ufm_source) == 28, "layout");
static_assert(offsetof(DSET_JKQ_DEV_OPTIONS_INFO, ufm_source_file) == 32, "layout");
static_assert(offsetof(DSET_JKQ_DEV_OPTIONS_INFO, reserved_64) == 64, "layout");
static_assert(offsetof(DSET_JKQ_DEV_OPTIONS_INFO, enable_test) == 65, "layout");
static_assert(offsetof(DSET_JKQ_DEV_OPTIONS_INFO, disable_test) == 66, "layout");
#endif

#endif
