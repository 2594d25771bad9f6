// Writer library stand-in: the conversion setup of one output file (PGMIO_CCF), its file options
// (PGMIO_FILE_OPTIONS) and the records the conversion hands to it.
//
// The setup keeps what it is given, for the output writers: pages with their images, chain
// elements and per-image settings, flash regions, raw files and partial-reconfiguration images.
// Its own checks are real: add_sof_file reads each image's header and keeps exactly one chain
// element per page, add_hex_file reads the whole hexadecimal file, add_rbf_file fails on a
// missing file, add_chain_element takes the element only when it answers true. Every call that
// changes the setup, and every write of a public member, goes to the stand-ins' journal while a
// test runs it; getters are not journaled. The setup releases its file options, chain elements,
// device-options record and MBR data (delete[]).
#ifndef PGMIO_CCF_H
#define PGMIO_CCF_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dset_jkq_dev_options_info.h"
#include "fio_path.h"
#include "pgmio_config_scheme.h"
#include "standin_journal.h"

class PGM_CHAIN_ELEMENT;

// How a page or region is placed.
enum PGMIO_PAGE_ADDRESS_MODE : std::uint32_t
{
    PGMIO_PAGE_ADDRESS_MODE_AUTO = 0,      // start "auto"
    PGMIO_PAGE_ADDRESS_MODE_START_END = 1, // start and end given
    PGMIO_PAGE_ADDRESS_MODE_START = 2,     // start given, end "auto"
};

// The security options of an image, in the order the conversion sets them.
enum PGM_VCRYPT_SECURITY_OPT_ENUM : std::uint32_t
{
    PGM_VCRYPT_SECURITY_OPT_NO_PR = 0,
    PGM_VCRYPT_SECURITY_OPT_NO_JTAG_KEY = 1,
    PGM_VCRYPT_SECURITY_OPT_NO_JTAG_EXT = 2,
    PGM_VCRYPT_SECURITY_OPT_EPOF_ONLY = 3,
    PGM_VCRYPT_SECURITY_OPT_NO_CONFIG = 4,
    PGM_VCRYPT_SECURITY_OPT_NO_JTAG = 5,
    PGM_VCRYPT_SECURITY_OPT_NO_HPS_JTAG = 6,
    PGM_VCRYPT_SECURITY_OPT_NO_OTP_KEY = 7,
    PGM_VCRYPT_SECURITY_OPT_NO_BATTERY_KEY = 8,
    PGM_VCRYPT_SECURITY_OPT_LOCK_BATTERY_KEY = 9,
    PGM_VCRYPT_SECURITY_OPT_SECURE = 10,
    PGM_VCRYPT_SECURITY_OPT_COUNT = 11,
};

// A file of a partition region: 1 a PUF or WKEY file, 3 one with "uds_puf", 0xFFFFFFFF a ZIP.
struct PGMIO_CCF_PARTITION_FILE_INFO
{
    std::uint32_t kind = 0;
    FIO_PATH path;
};

// A partition region: kind 10 plain, 11 PUF, 12 file system. The mode tells which addresses are
// given; an address that is not is 0xFFFFFFFF, or the base of the MBR entry for a start.
struct CCF_PARTITION
{
    std::string name;
    std::uint32_t kind = 0;
    PGMIO_PAGE_ADDRESS_MODE mode = PGMIO_PAGE_ADDRESS_MODE_AUTO;
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    std::uint32_t size = 0;
    std::vector<PGMIO_CCF_PARTITION_FILE_INFO> files;
};

// An MBR region: kind 13 data, 14 configuration; size is end - start + 1. data holds data_size
// bytes (new[]) that lie data_offset bytes into the range, the rest of which is erased, or is
// null; the setup takes it with the record.
struct CCF_MBR
{
    std::string name;
    std::uint32_t kind = 0;
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    std::uint32_t size = 0;
    unsigned char* data = nullptr;
    std::uint32_t data_offset = 0;
    std::uint32_t data_size = 0;
};

// A raw data file and where it goes.
struct HEX_FILE
{
    FIO_PATH path;
    std::string name;
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    bool auto_address = true; // placed from start on, at the lowest free boundary, not at start
    bool bit_order = false; // the negation of the raw file's "bitswap"
};

// How add_sof_file takes an image.
struct PGMIO_CCF_ADD_FILE_OPTIONS
{
    bool cmd_ln_file = false;  // the output is a JAM, JBC or SVF file
    bool cmd_ln_chain = false; // the same
    bool reserved_flag = false;
    FIO_PATH fw_source;
    FIO_PATH reserved_path1;
    FIO_PATH reserved_path2;
    bool rsu_boot = false;
    FIO_PATH ccert_file;
};

struct PGM_SIGNING_TOOL_SETTINGS
{
    bool signing = false;
    bool sign_later = false;
    std::string pem_file;
    std::string text2;
    std::string text3;
    std::string text4;
};

// Canonical journal texts of the records, field by field.
std::string standin_format(const PGMIO_CCF_PARTITION_FILE_INFO& file);
std::string standin_format(const CCF_PARTITION& partition);
std::string standin_format(const CCF_MBR& mbr);
std::string standin_format(const HEX_FILE& record);
std::string standin_format(const PGMIO_CCF_ADD_FILE_OPTIONS& options);
std::string standin_format(const PGM_SIGNING_TOOL_SETTINGS& settings);
std::string standin_format(const DSET_JKQ_DEV_OPTIONS_INFO* record);

// Allocation for the objects the conversion makes with new (std::nothrow): that form is
// journaled as "<OWNER::JOURNAL_OBJECT>.new()" and can be failed by the journal.
void* pgmio_allocate(std::size_t size, const char* object, bool journaled) noexcept;
void pgmio_release(void* memory) noexcept;

template <typename OWNER>
class PGMIO_JOURNALED_NEW
{
public:
    static void* operator new(std::size_t size)
    {
        if (void* memory = pgmio_allocate(size, OWNER::JOURNAL_OBJECT, false))
            return memory;
        throw std::bad_alloc();
    }
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept
    {
        return pgmio_allocate(size, OWNER::JOURNAL_OBJECT, true);
    }
    static void operator delete(void* memory) noexcept { pgmio_release(memory); }
    static void operator delete(void* memory, const std::nothrow_t&) noexcept { pgmio_release(memory); }
};

// The file options of a setup: which types are written and how. Each value starts as an
// all-default file-options element of the setup file gives it, so an output written without
// the element holds the same bytes as one with it.
class PGMIO_FILE_OPTIONS : public PGMIO_JOURNALED_NEW<PGMIO_FILE_OPTIONS>
{
public:
    PGMIO_FILE_OPTIONS();
    ~PGMIO_FILE_OPTIONS();
    PGMIO_FILE_OPTIONS(const PGMIO_FILE_OPTIONS&) = delete;
    PGMIO_FILE_OPTIONS& operator=(const PGMIO_FILE_OPTIONS&) = delete;
    static constexpr const char* JOURNAL_OBJECT = "options";

    STANDIN_RECORDED<bool> rbf{"options", "rbf", false};
    STANDIN_RECORDED<bool> ttf{"options", "ttf", false};
    STANDIN_RECORDED<bool> jic{"options", "jic", false};
    STANDIN_RECORDED<bool> jam{"options", "jam", false};
    STANDIN_RECORDED<bool> jbc{"options", "jbc", false};
    STANDIN_RECORDED<bool> svf{"options", "svf", false};
    STANDIN_RECORDED<bool> rpd{"options", "rpd", false};
    STANDIN_RECORDED<bool> hex{"options", "hex", false};
    STANDIN_RECORDED<bool> pof{"options", "pof", false};
    STANDIN_RECORDED<bool> rpd_from_image{"options", "rpd_from_image", false};
    STANDIN_RECORDED<bool> hex_count_up{"options", "hex_count_up", true};
    STANDIN_RECORDED<std::uint32_t> hex_start_address{"options", "hex_start_address", 0};
    STANDIN_RECORDED<std::uint32_t> rpd_start_address{"options", "rpd_start_address", 0};
    STANDIN_RECORDED<std::uint32_t> puf_start_address{"options", "puf_start_address", 0};
    STANDIN_RECORDED<std::uint32_t> file_system_start_address{"options", "file_system_start_address", 0};
    STANDIN_RECORDED<std::uint32_t> file_system_size{"options", "file_system_size", 0};
    STANDIN_RECORDED<bool> relative_addressing{"options", "relative_addressing", true};
    STANDIN_RECORDED<std::uint32_t> svf_number{"options", "svf_number", 0};
    STANDIN_RECORDED<std::uint32_t> svf_operation{"options", "svf_operation", 0}; // program
    STANDIN_RECORDED<std::uint32_t> svf_voltage{"options", "svf_voltage", 3};     // 3.3 V
    STANDIN_RECORDED<std::uint64_t> svf_frequency{"options", "svf_frequency", 6000000};
    STANDIN_RECORDED<bool> svf_blank_check{"options", "svf_blank_check", false};
    STANDIN_RECORDED<bool> svf_second_flag{"options", "svf_second_flag", false};
    STANDIN_RECORDED<bool> rsu_upgrade{"options", "rsu_upgrade", false};
};

// The settings of one image of a page, as the per-image setters leave them.
struct PGMIO_CCF_IMAGE_SETTINGS
{
    std::string fw_source;
    std::string ccert_file;
    bool compress_bitstream = false;
    bool decompression_pr_bitstream = false;
    bool decryption_pr_bitstream = false;
    bool volatile_encryption = false;
    bool gen_kpf = false;
    FIO_PATH kpf_path;
    bool gen_vcrypt_lockto = false;
    FIO_PATH gen_vcrypt_lockto_path;
    bool use_vcrypt_lockto = false;
    FIO_PATH use_vcrypt_lockto_path;
    FIO_PATH keyf1_path;
    FIO_PATH keyf2_path;
    std::string key1_id;
    std::string key2_id;
    std::map<PGM_VCRYPT_SECURITY_OPT_ENUM, std::uint32_t> security_options;
    std::vector<PGM_SIGNING_TOOL_SETTINGS> signing_tools; // in call order
    FIO_PATH vek_path;
    FIO_PATH password_path;
    bool finalize_encryption_later = false;
};

// One page: its images (by file index), its chain and where it goes.
struct PGMIO_CCF_PAGE
{
    std::vector<FIO_PATH> images;
    std::vector<PGMIO_CCF_ADD_FILE_OPTIONS> image_options;
    std::vector<PGM_CHAIN_ELEMENT*> chain; // owned by the setup
    std::optional<std::uint32_t> page_number;
    std::string user_name;
    PGMIO_PAGE_ADDRESS_MODE mode = PGMIO_PAGE_ADDRESS_MODE_AUTO;
    std::uint32_t start = 0;
    std::uint32_t end = 0xFFFFFFFF;
    std::uint32_t extra_space = 0;
    std::optional<std::uint32_t> page_table;
};

// A partial-reconfiguration image: a mask placed in a partition, or one read whole.
struct PGMIO_CCF_PR_IMAGE
{
    FIO_PATH mask;
    std::string partition; // empty for a mask read whole (read_pmsf_file)
    PGMIO_PAGE_ADDRESS_MODE mode = PGMIO_PAGE_ADDRESS_MODE_AUTO;
    std::uint32_t start = 0;
    std::uint32_t end = 0xFFFFFFFF;
    bool compression = false;
    bool enhanced_compression = false;
    bool seu_recovery = false;
    FIO_PATH smsf;
};

// A raw data file as added: the call's start and end, not the record's.
struct PGMIO_CCF_RAW_FILE
{
    HEX_FILE record;
    std::uint32_t start = 0;
    std::uint32_t end = 0;
};

class PGMIO_CCF : public PGMIO_JOURNALED_NEW<PGMIO_CCF>
{
public:
    // Takes the file options for its whole life. The other arguments are recorded; this
    // stand-in selects nothing by them.
    PGMIO_CCF(FIO_PATH source, std::string revision, PGMIO_FILE_OPTIONS* options, unsigned width, unsigned reserved,
              bool reserved_flag1, double reserved_value1, double reserved_value2, bool reserved_flag2,
              bool reserved_flag3);
    virtual ~PGMIO_CCF();
    PGMIO_CCF(const PGMIO_CCF&) = delete;
    PGMIO_CCF& operator=(const PGMIO_CCF&) = delete;
    static constexpr const char* JOURNAL_OBJECT = "ccf";

    // Getters.
    PGMIO_FILE_OPTIONS* get_file_options() const { return m_options; }
    FIO_PATH get_output_file() const { return m_output_file; }
    unsigned get_n_pages() const { return static_cast<unsigned>(m_pages.size()); }
    // The chain of the page; an empty chain for a page the setup does not have.
    std::vector<PGM_CHAIN_ELEMENT*>& get_device_chain(unsigned chain, unsigned page);

    // Mode and targets.
    void set_passive_prog_mode(PGMIO_CONFIG_SCHEME scheme);
    void set_output_file(FIO_PATH* path);
    void set_hlpr_device(std::string* device);
    void set_hlpr_file(FIO_PATH* path);
    void set_device(std::string* flash_device_type);
    // Adds the element to the chain of the page (0xFFFFFFFF: the page set by set_page), which
    // is made when missing. True when taken: the setup owns the element from then on.
    bool add_chain_element(PGM_CHAIN_ELEMENT* element, unsigned position, unsigned chain, unsigned page);

    // Flash regions and raw files.
    void add_partition(unsigned position, CCF_PARTITION partition);
    void add_mbr(unsigned position, CCF_MBR mbr);
    void add_cmf_data(unsigned page);
    // The hexadecimal file is read whole and must be sound; the binary file must exist.
    bool add_hex_file(HEX_FILE* record, unsigned position, unsigned start, unsigned end);
    bool add_rbf_file(HEX_FILE* record, unsigned position, unsigned start, unsigned end);

    // Pages.
    void set_width(unsigned width);
    void set_n_pages(unsigned pages);
    void set_page(unsigned page);
    // Adds the image as image file_index of the page. The image's header must be sound; the
    // page's one chain element is made from its first image.
    bool add_sof_file(FIO_PATH* image, unsigned file_index, unsigned chain, unsigned page,
                      PGMIO_CCF_ADD_FILE_OPTIONS* options);
    void set_fw_source(std::string path, unsigned file_index, unsigned chain, unsigned page);
    void set_ccert_file(std::string path, unsigned file_index, unsigned chain, unsigned page);
    // False for a page the setup does not have and for a number another page holds.
    bool set_page_number(unsigned page_number, unsigned page);
    void set_page_user_name(std::string name, unsigned page);
    void set_addr_scheme(unsigned page, PGMIO_PAGE_ADDRESS_MODE mode);
    void set_start_address(unsigned address, unsigned page);
    void set_end_address(unsigned address, unsigned page);
    void set_requested_extra_space(unsigned size, unsigned page);
    void set_page_table(unsigned page_number, unsigned page);
    // The mask's header must be sound.
    bool add_pr_sof_file(FIO_PATH* mask, unsigned position, PGMIO_PAGE_ADDRESS_MODE mode, unsigned start,
                         unsigned end, std::string partition);

    // Per-image settings: the value, then the file index, the chain and the page.
    void set_compress_bitstream(unsigned file_index, unsigned chain, unsigned page);
    void set_decompression_pr_bitstream(unsigned file_index, unsigned chain, unsigned page);
    void set_decryption_pr_bitstream(unsigned file_index, unsigned chain, unsigned page);
    void set_volatile_encryption(bool on, unsigned file_index, unsigned chain, unsigned page);
    // With 0xFFFFFFFF for file index and page: for the whole setup (a key-programming file).
    void set_gen_kpf(bool on, unsigned file_index, unsigned chain, unsigned page);
    void set_kpf_path(FIO_PATH& path, unsigned file_index, unsigned chain, unsigned page);
    void set_gen_vcrypt_lockto(bool on, unsigned file_index, unsigned chain, unsigned page);
    void set_gen_vcrypt_lockto_path(FIO_PATH& path, unsigned file_index, unsigned chain, unsigned page);
    void set_use_vcrypt_lockto(bool on, FIO_PATH path, unsigned file_index, unsigned chain, unsigned page);
    void set_keyf1_path(FIO_PATH& path, unsigned file_index, unsigned chain, unsigned page);
    void set_keyf2_path(FIO_PATH& path, unsigned file_index, unsigned chain, unsigned page);
    void set_key1_id(std::string id, unsigned file_index, unsigned chain, unsigned page);
    void set_key2_id(std::string id, unsigned file_index, unsigned chain, unsigned page);
    void set_vcrypt_security_opt(PGM_VCRYPT_SECURITY_OPT_ENUM option, unsigned value, unsigned file_index,
                                 unsigned chain, unsigned page);
    void set_signing_tool(PGM_SIGNING_TOOL_SETTINGS settings, unsigned file_index, unsigned chain, unsigned page);
    void set_vek_path(const FIO_PATH& path, unsigned file_index, unsigned chain, unsigned page);
    void set_password_path(const FIO_PATH& path, unsigned file_index, unsigned chain, unsigned page);
    void set_finalize_encryption_later(bool on, unsigned file_index, unsigned chain, unsigned page);

    // The key-programming files asked for: one for each image whose settings ask, at its path,
    // and one at the output path when the whole setup asks, each created for the owner alone
    // with the keys of its page's chain element (README.md). True, and nothing written, when none
    // is asked for. source names the image the keys belong to and is only read. False, with the
    // reason posted and in get_error, when a file cannot be written or has no key.
    bool generate_key_prog_file(FIO_PATH source);
    const std::string& get_error() const { return m_error; }

    // What the setup was given, for the output writers.
    PGMIO_CONFIG_SCHEME get_passive_prog_mode() const { return m_scheme; }
    const std::string& get_hlpr_device() const { return m_helper_device; }
    const FIO_PATH& get_hlpr_file() const { return m_helper_file; }
    const std::string& get_device() const { return m_flash_device; }
    unsigned get_width() const { return m_width; }
    const std::vector<PGMIO_CCF_PAGE>& get_pages() const { return m_pages; }
    const std::vector<CCF_PARTITION>& get_partitions() const { return m_partitions; }
    const std::vector<CCF_MBR>& get_mbrs() const { return m_mbrs; }
    const std::vector<unsigned>& get_cmf_data() const { return m_cmf_data; }
    const std::vector<PGMIO_CCF_RAW_FILE>& get_hex_files() const { return m_hex_files; }
    const std::vector<PGMIO_CCF_RAW_FILE>& get_rbf_files() const { return m_rbf_files; }
    const std::vector<PGMIO_CCF_PR_IMAGE>& get_pr_images() const { return m_pr_images; }
    // The settings of image file_index of the page; null when no setter named it.
    const PGMIO_CCF_IMAGE_SETTINGS* get_image_settings(unsigned file_index, unsigned page) const;
    bool get_gen_kpf_for_setup() const { return m_gen_kpf_for_setup; }

    // A mask read whole by PGMIO_PR_INTERFACE::read_pmsf_file.
    void keep_pr_image(PGMIO_CCF_PR_IMAGE image) { m_pr_images.push_back(std::move(image)); }

    // Members written directly by the conversion.
    STANDIN_RECORDED<DSET_JKQ_DEV_OPTIONS_INFO*> internal_configuration_options{"ccf", "internal_configuration_options",
                                                                                nullptr};
    STANDIN_RECORDED<std::uint32_t> options_area_flags{"ccf", "options_area_flags", 0};
    STANDIN_RECORDED<std::uint32_t> options_area_start_address{"ccf", "options_area_start_address", 0};
    STANDIN_RECORDED<FIO_PATH> boot_info_path{"ccf", "boot_info_path"};
    STANDIN_RECORDED<FIO_PATH> app_image_path{"ccf", "app_image_path"};
    STANDIN_RECORDED<FIO_PATH> app_image_hps_path{"ccf", "app_image_hps_path"};
    STANDIN_RECORDED<bool> app_image_only{"ccf", "app_image_only", false};
    STANDIN_RECORDED<std::uint32_t> rsu_version{"ccf", "rsu_version", 0};
    STANDIN_RECORDED<bool> firmware_only{"ccf", "firmware_only", false};
    STANDIN_RECORDED<bool> map_flag{"ccf", "map_flag", false};
    STANDIN_RECORDED<FIO_PATH> map_file_path{"ccf", "map_file_path"};
    STANDIN_RECORDED<bool> sec_rpd_flag{"ccf", "sec_rpd_flag", false};
    STANDIN_RECORDED<FIO_PATH> sec_rpd_path{"ccf", "sec_rpd_path"};
    STANDIN_RECORDED<bool> helper_image_flag{"ccf", "helper_image_flag", false};
    // Raw programming data keep the bit order unless told to swap it, as the file options' default.
    STANDIN_RECORDED<bool> rpd_bit_order{"ccf", "rpd_bit_order", true};
    STANDIN_RECORDED<bool> jic_option_flag{"ccf", "jic_option_flag", false};
    STANDIN_RECORDED<bool> cvp_flag{"ccf", "cvp_flag", false};
    STANDIN_RECORDED<bool> hps_iocsr_flag{"ccf", "hps_iocsr_flag", false};
    STANDIN_RECORDED<std::uint32_t> alias_key_tweak{"ccf", "alias_key_tweak", 0};

private:
    PGMIO_CCF_PAGE* page_at(unsigned page);
    PGMIO_CCF_IMAGE_SETTINGS& settings_of(unsigned file_index, unsigned page);
    void resize_pages(std::size_t pages);

    PGMIO_FILE_OPTIONS* m_options;
    PGMIO_CONFIG_SCHEME m_scheme = PGMIO_CONFIG_SCHEME_ILLEGAL;
    FIO_PATH m_output_file;
    std::string m_helper_device;
    FIO_PATH m_helper_file;
    std::string m_flash_device;
    unsigned m_width = 1;
    unsigned m_current_page = 0;
    std::vector<PGMIO_CCF_PAGE> m_pages;
    std::vector<PGM_CHAIN_ELEMENT*> m_no_chain;
    std::vector<CCF_PARTITION> m_partitions;
    std::vector<CCF_MBR> m_mbrs;
    std::vector<unsigned> m_cmf_data;
    std::vector<PGMIO_CCF_RAW_FILE> m_hex_files;
    std::vector<PGMIO_CCF_RAW_FILE> m_rbf_files;
    std::vector<PGMIO_CCF_PR_IMAGE> m_pr_images;
    std::map<std::pair<unsigned, unsigned>, PGMIO_CCF_IMAGE_SETTINGS> m_image_settings;
    bool m_gen_kpf_for_setup = false;
    std::string m_error;
};

#endif
