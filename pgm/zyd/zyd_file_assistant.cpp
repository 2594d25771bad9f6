/*
 * Edits and queries the element tree of a programming-file setup, driven by lists of pairs that
 * each join a parameter to a text. The set, get and remove dispatchers pick a handler by option; a
 * writer finds or appends the element its identity parameter names, then writes the pairs that
 * PARAM_TABLE assigns to that element. That table decides the element, the attribute and the
 * conversion for each parameter, so writers and readers agree on them. The tree under the root is
 * the only state kept between calls, and the lookups return pointers into it. Removers work on one
 * part of the tree and then drop a container that has become empty.
 */
#include "zyd_file_assistant.h"

#include <cstddef>
#include <iterator>
#include <memory>

#include "bitasm_mgr.h"
#include "brisca_fmt.h"
#include "fio_extension.h"
#include "fio_path.h"
#include "gen_util.h"
#include "msg_export.h"
#include "pgm_common.h"
#include "zyd_db.h"
#include "zyd_db_util.h"
#include "zyd_msgs.h"

namespace
{
using PARAMS = ZYD_FILE_ASSISTANT::PARAMS;

// Serves both as the tag of internal errors and as the name under which the dump asks whether its
// debug lines are wanted.
constexpr const char* MODULE_TAG = "ZYD_COMMON";
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_file_assistant";
// debug_line and the probe in dump_lines_enabled share this level, so ordinary debug lines and
// dump lines are asked for at the same depth.
constexpr MSG_D_LEVEL DEBUG_LEVEL = 2;

// The caller passes its own __LINE__, because the macro expanded here would always name this
// function. Reporting does not replace the failure path: callers still return false, null or an
// empty value themselves.
void internal_error(const char* condition, int line)
{
    MSG_INTERNAL_ERROR::report(condition, MODULE_TAG, SOURCE_UNIT, line);
}

void debug_line(const std::string& text)
{
    // The text travels as an argument of "%s", so a percent sign inside it is printed and not read
    // as a conversion.
    msg_vdebug_impl(DEBUG_LEVEL, "%s", text.c_str());
}

// Which element a parameter writes, relative to the element its writer works on. The identity
// parameters that a writer handles apart from its walk have targets of their own.
enum class TARGET
{
    // Rows with this target are passed over by write_pairs, since no writer asks for it.
    // "use_qspi_cs" has such a row because the QSPI_CS kind writes that attribute together with
    // "qspi_cs". set_settings and set_raw_file count such a pair as unrecognized.
    NONE,
    CERT,
    RAW_FILE,
    // The raw-file reference inside an assignment. Its address mode and offset are written for
    // ordinary partitions only; the "PUF" partition takes just the reference texts.
    RAW_FILE_ID,
    ASSIGNMENT_BITSTREAM_ID,
    ASSIGNMENT,
    // Kept apart from ASSIGNMENT because the partition id is written once, when the assignment is
    // created, while the page is written on each call that carries it.
    ASSIGNMENT_ID,
    SETTINGS,
    PROVISION_OPTIONS,
    SECONDARY_FILE_OPTIONS,
    // Kept apart from SECONDARY_FILE because the type must be on the element before it joins the
    // tree, whereas the name is written afterwards.
    SECONDARY_FILE_TYPE,
    SECONDARY_FILE,
    FILE_OPTIONS,
    CCERT_OPTIONS,
    // Kept apart from CCERT_OPTIONS because its presence is what makes the writer touch these
    // options at all, and it is written ahead of the others.
    CCERT_TYPE,
    FLASH_DEVICE_ID,
    OUTPUT_BITSTREAM_ID,
    OUTPUT_FILE,
    // Identifies the output file, so it is written only when one is created; an output file found
    // by its type holds it already.
    OUTPUT_FILE_TYPE,
    FLASH_LOADER,
    // A partition directly under a flash device. It has the same attribute names as MBR_PARTITION,
    // and the separate targets let one list describe both without mixing their values.
    PARTITION,
    MBR_PARTITION,
    MBR,
    FLASH_DEVICE,
    // The text of the path element, written by itself before the PATH settings that belong to it.
    PATH_ID,
    PATH,
    BITSTREAM,
};

// How a value text is converted and written.
enum class KIND
{
    NONE,     // not written
    TEXT,     // the element's text
    STRING,   // a string write, whatever the attribute's type
    BOOL,     // 0 or 1 from "ON", "on" or "1"
    DWORD,    // a number
    ENUM,     // the decimal number of an enumeration value
    QSPI_CS,  // the number, and "use_qspi_cs" set to 1
    ALIAS_L1, // set to 1 whatever the text says
};

// Ties a command parameter to the place and form of its value. Writers select rows by target and
// convert by kind; read_value uses the attribute name and the type the element declares for it.
struct PARAM_INFO
{
    // Repeats the row's index, which lets rows_in_parameter_order prove at compile time that the
    // table can be indexed by parameter.
    PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param;
    TARGET target;
    KIND kind;
    const char* attribute; // null for the text
};

// One row per command parameter, in parameter order.
constexpr PARAM_INFO PARAM_TABLE[] = {
    {ZYD_CMD_PARAM_INVALID, TARGET::NONE, KIND::NONE, nullptr},
    {ZYD_CMD_PARAM_CERT_CERT, TARGET::CERT, KIND::TEXT, nullptr},
    {ZYD_CMD_PARAM_RAW_FILE_RAW_FILE, TARGET::RAW_FILE, KIND::TEXT, nullptr},
    {ZYD_CMD_PARAM_RAW_FILE_BITSWAP, TARGET::RAW_FILE, KIND::BOOL, "bitswap"},
    {ZYD_CMD_PARAM_RAW_FILE_TYPE, TARGET::RAW_FILE, KIND::ENUM, "type"},
    {ZYD_CMD_PARAM_RAW_FILE_ID, TARGET::RAW_FILE, KIND::STRING, "id"},
    {ZYD_CMD_PARAM_RAW_FILE_UDS_PUF, TARGET::RAW_FILE, KIND::BOOL, "uds_puf"},
    {ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID, TARGET::RAW_FILE_ID, KIND::TEXT, nullptr},
    {ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID_ADDR_MODE, TARGET::RAW_FILE_ID, KIND::ENUM, "addr_mode"},
    {ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID_ADDR_OFFSET, TARGET::RAW_FILE_ID, KIND::STRING, "addr_offset"},
    {ZYD_CMD_PARAM_ASSIGNMENT_BITSTREAM_ID, TARGET::ASSIGNMENT_BITSTREAM_ID, KIND::TEXT, nullptr},
    {ZYD_CMD_PARAM_ASSIGNMENT_BITSTREAM_ID_SECTION, TARGET::ASSIGNMENT_BITSTREAM_ID, KIND::ENUM, "section"},
    {ZYD_CMD_PARAM_ASSIGNMENT_PAGE, TARGET::ASSIGNMENT, KIND::DWORD, "page"},
    {ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, TARGET::ASSIGNMENT_ID, KIND::STRING, "partition_id"},
    {ZYD_CMD_PARAM_SETTINGS_CUSTOM_DB_DIR, TARGET::SETTINGS, KIND::STRING, "custom_db_dir"},
    {ZYD_CMD_PARAM_SETTINGS_MODE, TARGET::SETTINGS, KIND::ENUM, "mode"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_PROVISION_OPTIONS_EFUSE_WRITE_DISABLE, TARGET::PROVISION_OPTIONS, KIND::BOOL, "efuse_write_disable"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_PROVISION_OPTIONS_FW_SOURCE, TARGET::PROVISION_OPTIONS, KIND::STRING, "fw_source"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_PROVISION_OPTIONS_CCERT_FILE, TARGET::PROVISION_OPTIONS, KIND::STRING, "ccert_file"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_PROVISION_OPTIONS_FUSE_FILE, TARGET::PROVISION_OPTIONS, KIND::STRING, "fuse_file"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_PROVISION_OPTIONS_NON_VOLATILE_KEY, TARGET::PROVISION_OPTIONS, KIND::BOOL, "non_volatile_key"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_PROVISION_OPTIONS_VKY_FILE, TARGET::PROVISION_OPTIONS, KIND::STRING, "vky_file"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_PROVISION_OPTIONS_SDOS_TEST_MODE, TARGET::PROVISION_OPTIONS, KIND::BOOL, "sdos_test_mode"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_PROVISION_OPTIONS_SERVICE_ROOT_KEY, TARGET::PROVISION_OPTIONS, KIND::BOOL, "service_root_key"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_PROVISION_OPTIONS_ENTROPY, TARGET::PROVISION_OPTIONS, KIND::STRING, "entropy"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_PROVISION_OPTIONS_PASSWORD, TARGET::PROVISION_OPTIONS, KIND::STRING, "password"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_FILE_OPTIONS_FILE_SYSTEM_S_ADDR, TARGET::SECONDARY_FILE_OPTIONS, KIND::STRING, "file_system_s_addr"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_FILE_OPTIONS_USE_RELATIVE, TARGET::SECONDARY_FILE_OPTIONS, KIND::BOOL, "use_relative"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_FILE_OPTIONS_DIRECTION, TARGET::SECONDARY_FILE_OPTIONS, KIND::ENUM, "direction"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_FILE_OPTIONS_BITSWAP, TARGET::SECONDARY_FILE_OPTIONS, KIND::BOOL, "bitswap"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_FILE_OPTIONS_FILE_SYSTEM_SIZE, TARGET::SECONDARY_FILE_OPTIONS, KIND::STRING, "file_system_size"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_FILE_OPTIONS_S_ADDR, TARGET::SECONDARY_FILE_OPTIONS, KIND::STRING, "s_addr"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_FILE_OPTIONS_FREQUENCY, TARGET::SECONDARY_FILE_OPTIONS, KIND::STRING, "frequency"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_FILE_OPTIONS_VOLTAGE, TARGET::SECONDARY_FILE_OPTIONS, KIND::ENUM, "voltage"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_FILE_OPTIONS_OPERATION, TARGET::SECONDARY_FILE_OPTIONS, KIND::ENUM, "operation"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_FILE_OPTIONS_PUF_S_ADDR, TARGET::SECONDARY_FILE_OPTIONS, KIND::STRING, "puf_s_addr"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_TYPE, TARGET::SECONDARY_FILE_TYPE, KIND::ENUM, "type"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_NAME, TARGET::SECONDARY_FILE, KIND::STRING, "name"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_FILE_SYSTEM_S_ADDR, TARGET::FILE_OPTIONS, KIND::STRING, "file_system_s_addr"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_USE_RELATIVE, TARGET::FILE_OPTIONS, KIND::BOOL, "use_relative"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_DIRECTION, TARGET::FILE_OPTIONS, KIND::ENUM, "direction"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_BITSWAP, TARGET::FILE_OPTIONS, KIND::BOOL, "bitswap"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_FILE_SYSTEM_SIZE, TARGET::FILE_OPTIONS, KIND::STRING, "file_system_size"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_S_ADDR, TARGET::FILE_OPTIONS, KIND::STRING, "s_addr"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_FREQUENCY, TARGET::FILE_OPTIONS, KIND::STRING, "frequency"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_VOLTAGE, TARGET::FILE_OPTIONS, KIND::ENUM, "voltage"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_OPERATION, TARGET::FILE_OPTIONS, KIND::ENUM, "operation"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_PUF_S_ADDR, TARGET::FILE_OPTIONS, KIND::STRING, "puf_s_addr"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_AUTH_OBJ, TARGET::CCERT_OPTIONS, KIND::STRING, "auth_obj"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_MEASUREMENT_IDX, TARGET::CCERT_OPTIONS, KIND::DWORD, "measurement_idx"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_NON_VOLATILE, TARGET::CCERT_OPTIONS, KIND::BOOL, "non_volatile"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_SDOS_TEST_MODE, TARGET::CCERT_OPTIONS, KIND::BOOL, "sdos_test_mode"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_SIGNING_VKY_FILE, TARGET::CCERT_OPTIONS, KIND::STRING, "signing_vky_file"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_COUNTER_VALUE, TARGET::CCERT_OPTIONS, KIND::DWORD, "counter_value"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_CANCEL_KEY, TARGET::CCERT_OPTIONS, KIND::DWORD, "cancel_key"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_SIGNING_PEM_FILE, TARGET::CCERT_OPTIONS, KIND::STRING, "signing_pem_file"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_IV, TARGET::CCERT_OPTIONS, KIND::STRING, "iv"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_OWNER_VKY_FILE, TARGET::CCERT_OPTIONS, KIND::STRING, "owner_vky_file"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_ENTROPY, TARGET::CCERT_OPTIONS, KIND::STRING, "entropy"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_VEK_FILE, TARGET::CCERT_OPTIONS, KIND::STRING, "vek_file"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_PR_SLOT, TARGET::CCERT_OPTIONS, KIND::STRING, "pr_slot"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_CCERT_TYPE, TARGET::CCERT_TYPE, KIND::ENUM, "ccert_type"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_PASSWORD, TARGET::CCERT_OPTIONS, KIND::STRING, "password"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_ID, TARGET::CCERT_OPTIONS, KIND::STRING, "id"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_FLASH_DEVICE_ID, TARGET::FLASH_DEVICE_ID, KIND::TEXT, nullptr},
    {ZYD_CMD_PARAM_OUTPUT_FILE_BITSTREAM_ID, TARGET::OUTPUT_BITSTREAM_ID, KIND::TEXT, nullptr},
    {ZYD_CMD_PARAM_OUTPUT_FILE_BITSTREAM_ID_SECTION, TARGET::OUTPUT_BITSTREAM_ID, KIND::ENUM, "section"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_USE_QSPI_CS, TARGET::NONE, KIND::NONE, nullptr},
    {ZYD_CMD_PARAM_OUTPUT_FILE_ALLOW_DEVICE_STATE, TARGET::OUTPUT_FILE, KIND::DWORD, "allow_device_state"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_NAME, TARGET::OUTPUT_FILE, KIND::STRING, "name"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_SUBTYPE, TARGET::OUTPUT_FILE, KIND::ENUM, "subtype"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_HPS, TARGET::OUTPUT_FILE, KIND::BOOL, "hps"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_QSPI_CS, TARGET::OUTPUT_FILE, KIND::QSPI_CS, "qspi_cs"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_RSU_BOOT, TARGET::OUTPUT_FILE, KIND::BOOL, "rsu_boot"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_CVP, TARGET::OUTPUT_FILE, KIND::BOOL, "cvp"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_DEVICE, TARGET::OUTPUT_FILE, KIND::STRING, "device"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_ALIAS_KEY_TWEAK, TARGET::OUTPUT_FILE, KIND::DWORD, "alias_key_tweak"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_ALIAS_L1, TARGET::OUTPUT_FILE, KIND::ALIAS_L1, "alias_l1"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_DIRECTORY, TARGET::OUTPUT_FILE, KIND::STRING, "directory"},
    {ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, TARGET::OUTPUT_FILE_TYPE, KIND::ENUM, "type"},
    {ZYD_CMD_PARAM_FLASH_LOADER_FLASH_LOADER, TARGET::FLASH_LOADER, KIND::TEXT, nullptr},
    {ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_RESERVED, TARGET::PARTITION, KIND::BOOL, "reserved"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_EXTRA_SPACE, TARGET::PARTITION, KIND::DWORD, "extra_space"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_FIXED_S_ADDR, TARGET::PARTITION, KIND::BOOL, "fixed_s_addr"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_S_ADDR, TARGET::PARTITION, KIND::STRING, "s_addr"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_E_ADDR, TARGET::PARTITION, KIND::STRING, "e_addr"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_FIXED_E_ADDR, TARGET::PARTITION, KIND::BOOL, "fixed_e_addr"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_ID, TARGET::PARTITION, KIND::STRING, "id"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_SIZE, TARGET::PARTITION, KIND::DWORD, "size"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_RESERVED, TARGET::MBR_PARTITION, KIND::BOOL, "reserved"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_EXTRA_SPACE, TARGET::MBR_PARTITION, KIND::DWORD, "extra_space"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_FIXED_S_ADDR, TARGET::MBR_PARTITION, KIND::BOOL, "fixed_s_addr"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_S_ADDR, TARGET::MBR_PARTITION, KIND::STRING, "s_addr"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_E_ADDR, TARGET::MBR_PARTITION, KIND::STRING, "e_addr"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_FIXED_E_ADDR, TARGET::MBR_PARTITION, KIND::BOOL, "fixed_e_addr"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_ID, TARGET::MBR_PARTITION, KIND::STRING, "id"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_SIZE, TARGET::MBR_PARTITION, KIND::DWORD, "size"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_E_ADDR, TARGET::MBR, KIND::STRING, "e_addr"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_TYPE, TARGET::MBR, KIND::STRING, "type"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_ID, TARGET::MBR, KIND::STRING, "id"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_S_ADDR, TARGET::MBR, KIND::STRING, "s_addr"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_WATCHDOG_VALUE, TARGET::FLASH_DEVICE, KIND::STRING, "watchdog_value"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_ENABLE_ENCRYPTED_POF_ONLY, TARGET::FLASH_DEVICE, KIND::BOOL, "enable_encrypted_pof_only"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_ENABLE_JTAG_SECURITY, TARGET::FLASH_DEVICE, KIND::BOOL, "enable_jtag_security"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_ENABLE_TEST, TARGET::FLASH_DEVICE, KIND::BOOL, "enable_test"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_UFM_SOURCE_FILE, TARGET::FLASH_DEVICE, KIND::STRING, "ufm_source_file"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_ENABLE_VERIFY_PROTECT, TARGET::FLASH_DEVICE, KIND::BOOL, "enable_verify_protect"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_UFM_SOURCE, TARGET::FLASH_DEVICE, KIND::DWORD, "ufm_source"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_CHIP_SELECT, TARGET::FLASH_DEVICE, KIND::DWORD, "chip_select"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_FORCE_SSMCLK_TO_USE_ISMCLK, TARGET::FLASH_DEVICE, KIND::BOOL, "force_ssmclk_to_use_ismclk"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_CONFIG_FROM_CFM0_ONLY, TARGET::FLASH_DEVICE, KIND::BOOL, "config_from_cfm0_only"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_ISP_SOURCE, TARGET::FLASH_DEVICE, KIND::BOOL, "isp_source"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_ENABLE_SPI_MODE, TARGET::FLASH_DEVICE, KIND::BOOL, "enable_spi_mode"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_ENABLE_USER_IOS_WEAK_PULLUP, TARGET::FLASH_DEVICE, KIND::BOOL, "enable_user_ios_weak_pullup"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_POWER_ON_SCHEME, TARGET::FLASH_DEVICE, KIND::DWORD, "power_on_scheme"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_DISABLE_TEST, TARGET::FLASH_DEVICE, KIND::BOOL, "disable_test"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_FALLBACK_ADDRESS, TARGET::FLASH_DEVICE, KIND::STRING, "fallback_address"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_TYPE, TARGET::FLASH_DEVICE, KIND::STRING, "type"},
    {ZYD_CMD_PARAM_FLASH_DEVICE_ID, TARGET::FLASH_DEVICE, KIND::STRING, "id"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH, TARGET::PATH_ID, KIND::TEXT, nullptr},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_APP_IMAGE_HPS_PATH, TARGET::PATH, KIND::STRING, "app_image_hps_path"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_SIGNING, TARGET::PATH, KIND::ENUM, "signing"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_EKP_FILE, TARGET::PATH, KIND::STRING, "ekp_file"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_OTP_KEY, TARGET::PATH, KIND::ENUM, "security_opt_no_otp_key"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_KEY2, TARGET::PATH, KIND::STRING, "key2"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_KEY1, TARGET::PATH, KIND::STRING, "key1"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_KEY_FILE2, TARGET::PATH, KIND::STRING, "key_file2"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_FINALIZE_ENCRYPTION_LATER, TARGET::PATH, KIND::BOOL, "finalize_encryption_later"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_ENHANCED_COMPRESSION, TARGET::PATH, KIND::BOOL, "enhanced_compression"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_NON_VOLATILE_KEY, TARGET::PATH, KIND::BOOL, "non_volatile_key"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_LOCK_BATTERY_KEY, TARGET::PATH, KIND::ENUM, "security_opt_lock_battery_key"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_JTAG_KEY, TARGET::PATH, KIND::ENUM, "security_opt_no_jtag_key"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_BATTERY_KEY, TARGET::PATH, KIND::ENUM, "security_opt_no_battery_key"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_SMSF_FILE, TARGET::PATH, KIND::STRING, "smsf_file"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_FINALIZE_ENCRYPTION, TARGET::PATH, KIND::BOOL, "finalize_encryption"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_PASSWORD, TARGET::PATH, KIND::STRING, "password"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_JTAG, TARGET::PATH, KIND::ENUM, "security_opt_no_jtag"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_RSU_VERSION, TARGET::PATH, KIND::DWORD, "rsu_version"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_COMPRESSION, TARGET::PATH, KIND::BOOL, "compression"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_ENCRYPTION, TARGET::PATH, KIND::BOOL, "encryption"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_VLK_FILE, TARGET::PATH, KIND::STRING, "vlk_file"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_SIGN_LATER, TARGET::PATH, KIND::BOOL, "sign_later"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_RSU_UPGRADE, TARGET::PATH, KIND::BOOL, "rsu_upgrade"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_RSU_BOOT_INFO, TARGET::PATH, KIND::STRING, "rsu_boot_info"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_DECRYPTION_DURING_PR, TARGET::PATH, KIND::BOOL, "decryption_during_pr"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_CONFIG, TARGET::PATH, KIND::ENUM, "security_opt_no_config"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_PR, TARGET::PATH, KIND::ENUM, "security_opt_no_pr"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_EPOF_ONLY, TARGET::PATH, KIND::ENUM, "security_opt_epof_only"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_SECURE, TARGET::PATH, KIND::ENUM, "security_opt_secure"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_APP_IMAGE_ONLY, TARGET::PATH, KIND::BOOL, "app_image_only"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_VEK_FILE, TARGET::PATH, KIND::STRING, "vek_file"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_APP_IMAGE, TARGET::PATH, KIND::STRING, "app_image"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_JTAG_EXT, TARGET::PATH, KIND::ENUM, "security_opt_no_jtag_ext"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_DECOMPRESSION_DURING_PR, TARGET::PATH, KIND::BOOL, "decompression_during_pr"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_SIGNING_PEM_FILE, TARGET::PATH, KIND::STRING, "signing_pem_file"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_FIRMWARE_ONLY, TARGET::PATH, KIND::BOOL, "firmware_only"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_HPS_PATH, TARGET::PATH, KIND::STRING, "hps_path"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_HPS_JTAG, TARGET::PATH, KIND::ENUM, "security_opt_no_hps_jtag"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_KEY_FILE1, TARGET::PATH, KIND::STRING, "key_file1"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_CCERT_FILE, TARGET::PATH, KIND::STRING, "ccert_file"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_FW_SOURCE, TARGET::PATH, KIND::STRING, "fw_source"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_VKY_FILE, TARGET::PATH, KIND::STRING, "vky_file"},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_SEU_RECOVERY, TARGET::PATH, KIND::BOOL, "seu_recovery"},
    {ZYD_CMD_PARAM_BITSTREAM_ID, TARGET::BITSTREAM, KIND::STRING, "id"},
};

// A parameter added to the enumeration without a row, or a row without a parameter, stops the
// build here instead of shifting later lookups.
static_assert(std::size(PARAM_TABLE) == PGM_COMMON_XML_ZYD_CMD_PARAM_COUNT, "one row per command parameter");

// The size check alone would accept two swapped rows. If the rows of parameters 2 and 3 changed
// places, this loop would meet parameter 3 at index 2 and return false.
constexpr bool rows_in_parameter_order()
{
    for (std::size_t i = 0; i < std::size(PARAM_TABLE); ++i)
        if (PARAM_TABLE[i].param != i)
            return false;
    return true;
}
// info_of relies on this: it goes straight to the row by the parameter's number and never compares
// the stored parameter.
static_assert(rows_in_parameter_order(), "row i describes parameter i");

const PARAM_INFO& info_of(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param)
{
    // A number past the table is answered with the row of the invalid parameter, whose target and
    // kind are both NONE, so an unknown parameter is skipped and never read out of bounds. The
    // result refers to the constant table and stays valid.
    return param < std::size(PARAM_TABLE) ? PARAM_TABLE[param] : PARAM_TABLE[ZYD_CMD_PARAM_INVALID];
}

// Tells presence only: a pair with an empty text counts as given. Writers use this to decide
// whether a part of the tree is addressed at all.
bool has_param(const PARAMS& params, PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param)
{
    for (const auto& pair : params)
        if (pair.first == param)
            return true;
    return false;
}

// The value of the parameter's last pair; callers ask only for a parameter the list has.
std::string last_value(const PARAMS& params, PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param)
{
    // find_param_pair leaves the pair alone when nothing matches, so for an absent parameter the
    // result would be an empty text. With the values "a" and then "b" for one parameter, "b" comes
    // back.
    ZYD_FILE_ASSISTANT::PARAM pair;
    ZYD_FILE_ASSISTANT::find_param_pair(params, param, pair);
    return pair.second;
}

// Writes a value by its kind. False when the element layer refused it; the member then keeps
// what it held.
bool write_value(PGM_COMMON_XML_ELEMENT* element, const PARAM_INFO& info, const std::string& value)
{
    // The attribute name comes from the row, so callers pass only the element and the text. The
    // result is that of the element layer; the conversions themselves have no way to report a bad
    // text.
    switch (info.kind)
    {
    // Counts as success, so that a parameter with nothing to store is not logged as an invalid
    // value.
    case KIND::NONE:
        return true;
    case KIND::TEXT:
        return element->write_string(value);
    // The text is handed over unconverted, which leaves its interpretation to the element layer.
    case KIND::STRING:
        return element->write_attribute_string(info.attribute, value);
    // A text outside the accepted spellings is not refused; it writes 0, so "true" or "On"
    // switches the attribute off.
    case KIND::BOOL:
        return element->write_attribute_value(info.attribute, ZYD_FILE_ASSISTANT::convert_string_to_bool(value) ? 1 : 0);
    case KIND::DWORD:
        return element->write_attribute_value(info.attribute, ZYD_FILE_ASSISTANT::convert_string_to_dword(value));
    // The pair carries the enumeration's number, not its name: a caller passes "12" for value 12.
    case KIND::ENUM:
        return element->write_attribute_enum(info.attribute, ZYD_FILE_ASSISTANT::convert_string_to_xml_enum(value));
    case KIND::QSPI_CS:
    {
        // The result is kept until the flag has been written as well. Testing the number first in
        // the && below would skip "use_qspi_cs" whenever the number is refused.
        const bool number = element->write_attribute_value(info.attribute, ZYD_FILE_ASSISTANT::convert_string_to_dword(value));
        return element->write_attribute_value("use_qspi_cs", 1) && number;
    }
    // A pair with "0" sets the attribute as well; a list that should leave it alone must not
    // contain the parameter.
    case KIND::ALIAS_L1:
        return element->write_attribute_value(info.attribute, 1);
    }
    // Reached only for a kind without a case above, which is then treated like a refused value.
    return false;
}

// Writes one pair; false when the value was refused. A refused value is named by its parameter
// only, never by its text, which may be a key.
bool write_pair(PGM_COMMON_XML_ELEMENT* element, const ZYD_FILE_ASSISTANT::PARAM& pair, const char* prefix)
{
    // append_secondary_file acts on the result; the other callers go on regardless, so one refused
    // value does not keep the rest of the list from being written.
    if (write_value(element, info_of(pair.first), pair.second))
        return true;
    // The parameter appears by its number, which is also its index in PARAM_TABLE.
    debug_line(BRISCA::fmt_sprintf("%s - invalid value for param %d", prefix, static_cast<int>(pair.first)));
    return false;
}

// Writes every pair of the target's parameters, in list order.
void write_pairs(PGM_COMMON_XML_ELEMENT* element, TARGET target, const PARAMS& params, const char* prefix)
{
    // A later pair of the same parameter overwrites an earlier one, which matches the last-pair
    // rule of last_value. Thus the id a writer searches by is also the id that ends up stored.
    // Pairs for other targets are skipped without a message, because one list may serve several
    // elements.
    for (const auto& pair : params)
        if (info_of(pair.first).target == target)
            write_pair(element, pair, prefix);
}

// A new element of class T appended to the parent; null when the layer refused it (it has
// reported then).
template <class T>
T* append_new(PGM_COMMON_XML_ELEMENT* parent, PGM_COMMON_XML_ENUM kind)
{
    // The pointer owns the child until the parent has accepted it, so a refused child is freed on
    // the early return.
    auto child = std::make_unique<T>(kind);
    if (!parent->add_child(child.get(), nullptr))
        return nullptr;
    // From here on the tree owns the child, and the caller gets a plain pointer that it must not
    // delete.
    return child.release();
}

// The parent's first child of the class, or a new one appended when it has none. A child that
// is counted but not returned is an internal error named by tag.
template <class T>
T* first_or_new_child(PGM_COMMON_XML_ELEMENT* parent, PGM_COMMON_XML_ENUM kind, const char* tag, int line)
{
    // The count is asked first so that absence, which is normal, leads to a new child, while a
    // null from get_element below can be treated as an error.
    if (parent->get_child_count(kind, true) == 0)
        return append_new<T>(parent, kind);
    // The cast is unchecked: the kind and T must describe the same element class in each call.
    auto* child = static_cast<T*>(parent->get_element(kind, 0, true));
    // The tag and the line come from the caller, so the report points at the writer that needed
    // the child. The null is passed on and the writer stops.
    if (child == nullptr)
        internal_error(tag, line);
    return child;
}

// Copies the children into a vector of its own in the order get_childs gives them, so a caller may
// remove one from the parent while it still holds the result. As with first_or_new_child, T has to
// fit the kind.
template <class T>
std::vector<T*> children_of(const PGM_COMMON_XML_ELEMENT* parent, PGM_COMMON_XML_ENUM kind)
{
    std::vector<T*> result;
    for (PGM_COMMON_XML_ELEMENT* child : parent->get_childs(kind, true))
        result.push_back(static_cast<T*>(child));
    return result;
}

// Order decides between duplicates: with two elements that both match, the earlier one is
// returned. An empty vector gives null, which lets lookups chain without testing their input.
template <class T, class MATCH>
T* first_match(const std::vector<T*>& elements, MATCH matches)
{
    for (T* element : elements)
        if (matches(element))
            return element;
    return nullptr;
}

// An exact, case-sensitive comparison for classes with an "id" attribute. Assignments are known by
// "partition_id" instead and therefore bring their own predicate.
template <class T>
bool has_id(const T* element, const std::string& id)
{
    return element->attribute.id == id;
}

// The first child of the class whose "id" attribute is id, or null.
template <class T>
T* child_by_id(const PGM_COMMON_XML_ELEMENT* parent, PGM_COMMON_XML_ENUM kind, const std::string& id)
{
    return first_match(children_of<T>(parent, kind), [&id](const T* e) { return has_id(e, id); });
}

// The first child of the class whose "id" attribute is id, or a new one appended.
template <class T>
T* child_by_id_or_new(PGM_COMMON_XML_ELEMENT* parent, PGM_COMMON_XML_ENUM kind, const std::string& id)
{
    // A newly appended child does not carry the id yet. The caller must go on to write the
    // identity pair; otherwise the next call with the same id would find nothing and append
    // another element.
    T* found = child_by_id<T>(parent, kind, id);
    return found != nullptr ? found : append_new<T>(parent, kind);
}

// The first path of the bitstream that names the same file as the text.
PGM_COMMON_XML_ZYD_PATH* path_by_full_path(const PGM_COMMON_XML_ZYD_BITSTREAM* bitstream, const std::string& text)
{
    // Both sides go through fullpath, so two spellings of one file match as soon as their full
    // paths are equal. The stored text itself is not changed by the comparison.
    const std::string full_path = FIO_PATH(text).fullpath();
    return first_match(children_of<PGM_COMMON_XML_ZYD_PATH>(bitstream, PGM_COMMON_XML_ENUM_PATH),
                       [&full_path](const PGM_COMMON_XML_ZYD_PATH* p) { return FIO_PATH(p->value).fullpath() == full_path; });
}

// The children of child_kind under the root's first container of container_kind.
template <class T>
std::vector<T*> container_children(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ENUM container_kind,
                                   PGM_COMMON_XML_ENUM child_kind)
{
    // An absent container is a normal state and gives an empty list; nothing is created here,
    // unlike in the writers.
    if (root->get_child_count(container_kind, true) == 0)
        return {};
    // Only the first container of the kind is read. The writers reuse the first one too, so both
    // sides look at the same place.
    const PGM_COMMON_XML_ELEMENT* container = root->get_element(container_kind, 0, true);
    return container != nullptr ? children_of<T>(container, child_kind) : std::vector<T*>();
}

// Reports a null root under the caller's line and returns the outcome, so the check can stand
// alone or open a longer condition.
bool root_given(const PGM_COMMON_XML_ZYD_ZYD* root, int line)
{
    if (root == nullptr)
        internal_error("object", line);
    return root != nullptr;
}

// Opens a writer: the root must be given and the list must not be empty.
bool writer_may_start(const PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params, const char* prefix, int line)
{
    // The root is tested before the list, because a null root is a programming error and is
    // reported as one, while an empty list earns only a debug line.
    if (!root_given(root, line))
        return false;
    if (params.empty())
    {
        debug_line(std::string(prefix) + " - param list is empty");
        return false;
    }
    return true;
}

// Answers true when the parameter is absent and has then logged the caller's complete line. A
// parameter given with an empty text is not missing.
bool missing(const PARAMS& params, PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param, const char* line_text)
{
    if (has_param(params, param))
        return false;
    debug_line(line_text);
    return true;
}

// Shared by set_output_file and its helpers, so that a refused value is logged with the same
// prefix whichever of them wrote it.
constexpr const char* SET_OUTPUT_FILE = "Set output file";

} // namespace

// ---- parameter lists and converters ----

bool ZYD_FILE_ASSISTANT::find_param_pair(const PARAMS& params, PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param, PARAM& pair)
{
    // The walk does not stop at a match, so the last pair of the parameter wins. For the pairs
    // (id, "a"), (page, "1"), (id, "b") the answer for id is "b". Without a match the output pair
    // keeps its former content, so callers must look at the result before using it.
    bool found = false;
    for (const PARAM& candidate : params)
        if (candidate.first == param)
        {
            pair = candidate;
            found = true;
        }
    return found;
}

void ZYD_FILE_ASSISTANT::find_param_pair_list(const PARAMS& params, PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param, PARAMS& pairs)
{
    // Clearing first means that old entries never mix with the answer and that an absent parameter
    // gives an empty list. The two lists must be different objects, since the clear would
    // otherwise empty the input.
    pairs.clear();
    // Unlike find_param_pair this keeps duplicates, in the order of the list.
    for (const PARAM& candidate : params)
        if (candidate.first == param)
            pairs.push_back(candidate);
}

PGM_COMMON_XML_ENUM ZYD_FILE_ASSISTANT::convert_string_to_xml_enum(const std::string& value)
{
    // The number is cast without checking that the enumeration has it. A caller that needs a known
    // value tests it afterwards, as set_output_file does for the output type.
    return static_cast<PGM_COMMON_XML_ENUM>(gen_atoi(value));
}

std::uint32_t ZYD_FILE_ASSISTANT::convert_string_to_dword(const std::string& value)
{
    // The number is taken over as an unsigned 32-bit value. convert_dword_to_string prints such a
    // value as a signed one, which matters above 2147483647.
    return gen_atoi(value);
}

bool ZYD_FILE_ASSISTANT::convert_string_to_bool(const std::string& value)
{
    // Exactly these three spellings are true. An empty text, "OFF", "On" and "true" are all false,
    // with no message.
    return value == "ON" || value == "on" || value == "1";
}

std::string ZYD_FILE_ASSISTANT::convert_dword_to_string(std::uint32_t value)
{
    // The value is printed as signed: 5 gives "5", while 4294967295 gives "-1".
    return BRISCA::fmt_sprintf("%d", static_cast<std::int32_t>(value));
}

std::string ZYD_FILE_ASSISTANT::convert_xml_enum_to_string(PGM_COMMON_XML_ENUM value)
{
    // Uses the number and not the name, because convert_string_to_xml_enum expects a number when
    // the text is given back to set.
    return convert_dword_to_string(static_cast<std::uint32_t>(value));
}

std::string ZYD_FILE_ASSISTANT::convert_bool_to_string(bool value)
{
    // "1" is among the spellings convert_string_to_bool accepts as true and "0" is not, so a flag
    // survives the way out and back in.
    return value ? "1" : "0";
}

// ---- the dispatcher and the small writers ----

bool ZYD_FILE_ASSISTANT::set(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_CMD_OPT_ENUM option, const PARAMS& params)
{
    // Tested before the option, so a null root is reported once and no writer is entered with it.
    if (!root_given(root, __LINE__))
        return false;
    switch (option)
    {
    case ZYD_CMD_OPT_CERT:
        return set_cert(root, params);
    case ZYD_CMD_OPT_RAW_FILE:
        return set_raw_file(root, params);
    case ZYD_CMD_OPT_ASSIGNMENT:
        return set_assignment(root, params);
    case ZYD_CMD_OPT_SETTINGS:
        return set_settings(root, params);
    case ZYD_CMD_OPT_OUTPUT_FILE:
        return set_output_file(root, params);
    case ZYD_CMD_OPT_FLASH_LOADER:
        return set_flash_loader(root, params);
    case ZYD_CMD_OPT_FLASH_DEVICE:
        return set_flash_device(root, params);
    case ZYD_CMD_OPT_BITSTREAM:
        return set_bitstream(root, params);
    // An option without a writer is a caller's mistake. It is reported as an internal error and
    // leaves the tree untouched.
    default:
        internal_error("Unsupported option in psf set function", __LINE__);
        return false;
    }
}

bool ZYD_FILE_ASSISTANT::set_settings(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params)
{
    // No identity parameter is asked for here, because a setup has a single settings element,
    // which is reused on every call.
    if (!writer_may_start(root, params, "Set settings", __LINE__))
        return false;
    // Made before any pair is looked at: a list of foreign parameters still leaves it behind.
    auto* settings = first_or_new_child<PGM_COMMON_XML_ZYD_SETTINGS>(root, PGM_COMMON_XML_ENUM_SETTINGS, "settings", __LINE__);
    if (settings == nullptr)
        return false;
    // Turns false on a foreign parameter only. The loop still goes on, so a false result can come
    // with the valid pairs already stored; a value the element layer refuses is logged but does
    // not change the result.
    bool result = true;
    for (const PARAM& pair : params)
    {
        if (info_of(pair.first).target == TARGET::SETTINGS)
            write_pair(settings, pair, "Set settings");
        else
        {
            debug_line(BRISCA::fmt_sprintf("Set settings - unrecognized param %d", static_cast<int>(pair.first)));
            result = false;
        }
    }
    return result;
}

bool ZYD_FILE_ASSISTANT::set_cert(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params)
{
    // An empty list is not tested separately: it fails at the next check, which logs that the
    // certificate is missing.
    if (!root_given(root, __LINE__))
        return false;
    // Checked before the container is made, so a list without a certificate leaves the tree as it
    // was.
    if (missing(params, ZYD_CMD_PARAM_CERT_CERT, "Set cert - missing inter cert in param list"))
        return false;
    auto* certs = first_or_new_child<PGM_COMMON_XML_ZYD_CERTS>(root, PGM_COMMON_XML_ENUM_CERTS, "certs", __LINE__);
    if (certs == nullptr)
        return false;
    // Every call adds a certificate; its path is the first certificate pair of the list.
    auto* cert = append_new<PGM_COMMON_XML_ZYD_CERT>(certs, PGM_COMMON_XML_ENUM_CERT);
    if (cert == nullptr)
        return false;
    // Pairs of other parameters are ignored here without affecting the result, in contrast to
    // set_settings and set_raw_file.
    for (const PARAM& pair : params)
        if (pair.first == ZYD_CMD_PARAM_CERT_CERT)
        {
            write_pair(cert, pair, "Set cert");
            // Without the break a second certificate pair would overwrite the path just written,
            // giving the last pair and not the first.
            break;
        }
    return true;
}

bool ZYD_FILE_ASSISTANT::set_flash_loader(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params)
{
    // Both this check and the next come before any element is made, so a rejected list leaves no
    // empty container behind.
    if (!writer_may_start(root, params, "Set flash loader", __LINE__))
        return false;
    if (missing(params, ZYD_CMD_PARAM_FLASH_LOADER_FLASH_LOADER, "Set flash loader - missing flash loader param"))
        return false;
    // The loader shares its container with the flash devices, and therefore the removers of both
    // have to look at both kinds before they drop it.
    auto* devices = first_or_new_child<PGM_COMMON_XML_ZYD_FLASH_DEVICES>(root, PGM_COMMON_XML_ENUM_FLASH_DEVICES,
                                                                         "flash_devices", __LINE__);
    if (devices == nullptr)
        return false;
    // There is one loader per setup: a second call finds the first element and replaces its text.
    auto* loader = first_or_new_child<PGM_COMMON_XML_ZYD_FLASH_LOADER>(devices, PGM_COMMON_XML_ENUM_FLASH_LOADER,
                                                                       "flash_loader", __LINE__);
    if (loader == nullptr)
        return false;
    // Written once with the last value, so earlier duplicates in the list never reach the element.
    // A refused value is logged, and the call still succeeds.
    write_pair(loader, {ZYD_CMD_PARAM_FLASH_LOADER_FLASH_LOADER, last_value(params, ZYD_CMD_PARAM_FLASH_LOADER_FLASH_LOADER)},
               "Set flash loader");
    return true;
}

// ---- raw files and assignments ----

bool ZYD_FILE_ASSISTANT::set_raw_file(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params)
{
    if (!writer_may_start(root, params, "Set raw file", __LINE__))
        return false;
    // The id decides which raw file is edited, so the list is turned down before anything is
    // created.
    if (missing(params, ZYD_CMD_PARAM_RAW_FILE_ID, "Set raw file - missing id in param list"))
        return false;
    auto* raw_files = first_or_new_child<PGM_COMMON_XML_ZYD_RAW_FILES>(root, PGM_COMMON_XML_ENUM_RAW_FILES, "raw_files", __LINE__);
    if (raw_files == nullptr)
        return false;
    // A known id edits the existing raw file and leaves attributes that the list does not mention
    // as they are. A new raw file gets its id from the loop below, where the id is an ordinary
    // RAW_FILE parameter.
    auto* raw_file = child_by_id_or_new<PGM_COMMON_XML_ZYD_RAW_FILE>(raw_files, PGM_COMMON_XML_ENUM_RAW_FILE,
                                                                      last_value(params, ZYD_CMD_PARAM_RAW_FILE_ID));
    if (raw_file == nullptr)
        return false;
    // As in set_settings, a foreign parameter makes the result false but does not undo or stop the
    // other writes.
    bool result = true;
    for (const PARAM& pair : params)
    {
        if (info_of(pair.first).target == TARGET::RAW_FILE)
            write_pair(raw_file, pair, "Set raw file");
        else
        {
            debug_line(BRISCA::fmt_sprintf("Set raw file - unrecogized param enum %d", static_cast<int>(pair.first)));
            result = false;
        }
    }
    return result;
}

namespace
{
// The PUF partition holds one reference per raw-file pair, in list order; earlier ones go.
bool replace_puf_references(PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment, const PARAMS& params)
{
    // The old references go first, so that repeating a call with the same list leaves one set of
    // references and not two. If a removal fails, nothing new is added.
    for (PGM_COMMON_XML_ELEMENT* old : assignment->get_childs(PGM_COMMON_XML_ENUM_RAW_FILE_ID, true))
        if (!assignment->remove_child(old, true))
            return false;
    for (const auto& pair : params)
    {
        // Only the raw-file id passes. Address mode and offset pairs in the list are skipped for
        // this partition.
        if (pair.first != ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID)
            continue;
        // Every pair gets its own element: a list with three raw-file ids ends with three
        // references. This is the one place in set_assignment where duplicates do not overwrite
        // each other.
        auto* reference = append_new<PGM_COMMON_XML_ZYD_RAW_FILE_ID>(assignment, PGM_COMMON_XML_ENUM_RAW_FILE_ID);
        // The old references are already gone at this point, and those appended so far stay.
        if (reference == nullptr)
            return false;
        write_pair(reference, pair, "Set assignments");
    }
    return true;
}
} // namespace

bool ZYD_FILE_ASSISTANT::set_assignment(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params)
{
    if (!writer_may_start(root, params, "Set assignments", __LINE__))
        return false;
    // A missing partition succeeds without a change, as callers expect of this writer.
    if (missing(params, ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, "Set assignments - missing partition id"))
        return true;
    // Taken once and used for the search, for the new element and for the "PUF" test below, so
    // that all three agree when the list has several partition ids.
    const std::string partition_id = last_value(params, ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID);
    auto* assignments = first_or_new_child<PGM_COMMON_XML_ZYD_ASSIGNMENTS>(root, PGM_COMMON_XML_ENUM_ASSIGNMENTS,
                                                                           "assignments", __LINE__);
    if (assignments == nullptr)
        return false;
    // Assignments are unique by partition: a second call for the same partition edits the first
    // match. The exact text counts.
    auto* assignment = first_match(children_of<PGM_COMMON_XML_ZYD_ASSIGNMENT>(assignments, PGM_COMMON_XML_ENUM_ASSIGNMENT),
                                   [&](const PGM_COMMON_XML_ZYD_ASSIGNMENT* a) { return a->attribute.partition_id == partition_id; });
    if (assignment == nullptr)
    {
        assignment = append_new<PGM_COMMON_XML_ZYD_ASSIGNMENT>(assignments, PGM_COMMON_XML_ENUM_ASSIGNMENT);
        if (assignment == nullptr)
            return false;
        // An assignment that was found has this id already; a new one needs it before later calls
        // can find it.
        write_pair(assignment, {ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, partition_id}, "Set assignments");
    }
    // Covers the page. The two references below are child elements and are handled only when their
    // own id is in the list.
    write_pairs(assignment, TARGET::ASSIGNMENT, params, "Set assignments");
    // The raw-file id opens this branch, so an address mode or offset given without it changes
    // nothing.
    if (has_param(params, ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID))
    {
        // The name is compared exactly. This partition may refer to several raw files, all others
        // to one.
        if (partition_id == "PUF")
        {
            if (!replace_puf_references(assignment, params))
                return false;
        }
        else
        {
            // Reuses the first reference, so a new raw-file id replaces the old one. Several ids
            // in one list overwrite each other, and the last stays.
            auto* reference = first_or_new_child<PGM_COMMON_XML_ZYD_RAW_FILE_ID>(assignment, PGM_COMMON_XML_ENUM_RAW_FILE_ID,
                                                                                 "raw_file_id", __LINE__);
            if (reference == nullptr)
                return false;
            write_pairs(reference, TARGET::RAW_FILE_ID, params, "Set assignments");
        }
    }
    // Separate from the raw-file branch, so one list can set both references. get_input_file_path
    // then follows the bitstream one.
    if (has_param(params, ZYD_CMD_PARAM_ASSIGNMENT_BITSTREAM_ID))
    {
        auto* reference = first_or_new_child<PGM_COMMON_XML_ZYD_BITSTREAM_ID>(assignment, PGM_COMMON_XML_ENUM_BITSTREAM_ID,
                                                                              "bitstream_id", __LINE__);
        if (reference == nullptr)
            return false;
        write_pairs(reference, TARGET::ASSIGNMENT_BITSTREAM_ID, params, "Set assignments");
    }
    return true;
}

// ---- bitstreams ----

bool ZYD_FILE_ASSISTANT::set_bitstream(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params)
{
    if (!writer_may_start(root, params, "Set bitstream", __LINE__))
        return false;
    // Checked before the container is made, so a list without an id leaves the tree unchanged.
    if (missing(params, ZYD_CMD_PARAM_BITSTREAM_ID, "Set bitstream - missing id in param list"))
        return false;
    auto* bitstreams = first_or_new_child<PGM_COMMON_XML_ZYD_BITSTREAMS>(root, PGM_COMMON_XML_ENUM_BITSTREAMS, "bitstreams", __LINE__);
    if (bitstreams == nullptr)
        return false;
    // A bitstream is looked up by its exact id, and an unknown id appends one. Several paths can
    // gather under one bitstream over successive calls.
    auto* bitstream = child_by_id_or_new<PGM_COMMON_XML_ZYD_BITSTREAM>(bitstreams, PGM_COMMON_XML_ENUM_BITSTREAM,
                                                                        last_value(params, ZYD_CMD_PARAM_BITSTREAM_ID));
    if (bitstream == nullptr)
        return false;
    // The id is the one parameter with this target. For a new bitstream this write is what makes
    // it findable; for a known one it stores the same text again.
    write_pairs(bitstream, TARGET::BITSTREAM, params, "Set bitstream");
    // Path settings only travel with the path they belong to.
    if (!has_param(params, ZYD_CMD_PARAM_BITSTREAM_PATH))
        return true;
    const std::string path_text = last_value(params, ZYD_CMD_PARAM_BITSTREAM_PATH);
    // The search goes by full path, so naming a file in another spelling edits its existing entry
    // and does not add a second one.
    PGM_COMMON_XML_ZYD_PATH* path = path_by_full_path(bitstream, path_text);
    if (path == nullptr)
        path = append_new<PGM_COMMON_XML_ZYD_PATH>(bitstream, PGM_COMMON_XML_ENUM_PATH);
    // Covers a refused append only; a path found above is never null here. The bitstream, new or
    // old, stays in either case.
    if (path == nullptr)
        return false;
    // Also done for a path that was found, so the stored text takes on the spelling of the latest
    // call.
    write_pair(path, {ZYD_CMD_PARAM_BITSTREAM_PATH, path_text}, "Set bitstream");
    // Attributes that the list leaves out keep their values from earlier calls.
    write_pairs(path, TARGET::PATH, params, "Set bitstream");
    return true;
}

// ---- flash devices ----

bool ZYD_FILE_ASSISTANT::set_flash_device(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params)
{
    // Used for this writer's own checks and handed to each write_pairs call, so a refused
    // partition or MBR value is logged under the same name.
    constexpr const char* PREFIX = "Set flash device";
    if (!writer_may_start(root, params, PREFIX, __LINE__))
        return false;
    // Even a list that only touches a partition or an MBR needs the device id, because both are
    // looked up inside that device.
    if (missing(params, ZYD_CMD_PARAM_FLASH_DEVICE_ID, "Set flash device - missing id in param list"))
        return false;
    auto* devices = first_or_new_child<PGM_COMMON_XML_ZYD_FLASH_DEVICES>(root, PGM_COMMON_XML_ENUM_FLASH_DEVICES,
                                                                         "flash_devices", __LINE__);
    if (devices == nullptr)
        return false;
    // An unknown id appends a device; the FLASH_DEVICE walk below then stores the id, along with
    // the other device attributes.
    auto* device = child_by_id_or_new<PGM_COMMON_XML_ZYD_FLASH_DEVICE>(devices, PGM_COMMON_XML_ENUM_FLASH_DEVICE,
                                                                        last_value(params, ZYD_CMD_PARAM_FLASH_DEVICE_ID));
    if (device == nullptr)
        return false;
    write_pairs(device, TARGET::FLASH_DEVICE, params, PREFIX);
    // Partition settings count only together with a partition id; without it they are skipped
    // silently.
    if (has_param(params, ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_ID))
    {
        // The search is confined to this device, so two devices may each have a partition with the
        // same id.
        auto* partition = child_by_id_or_new<PGM_COMMON_XML_ZYD_PARTITION>(
            device, PGM_COMMON_XML_ENUM_PARTITION, last_value(params, ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_ID));
        if (partition == nullptr)
            return false;
        write_pairs(partition, TARGET::PARTITION, params, PREFIX);
    }
    // Handled independently of the partition branch: one list can write a device, one of its
    // partitions and an MBR.
    if (has_param(params, ZYD_CMD_PARAM_FLASH_DEVICE_MBR_ID))
    {
        auto* mbr = child_by_id_or_new<PGM_COMMON_XML_ZYD_MBR>(device, PGM_COMMON_XML_ENUM_MBR,
                                                                last_value(params, ZYD_CMD_PARAM_FLASH_DEVICE_MBR_ID));
        if (mbr == nullptr)
            return false;
        write_pairs(mbr, TARGET::MBR, params, PREFIX);
        // Nested in the MBR branch, because an MBR partition belongs to an MBR. Given without an
        // MBR id, its settings are ignored.
        if (has_param(params, ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_ID))
        {
            // A child of the MBR and not of the device, though it has the same element class as
            // the partition above.
            auto* partition = child_by_id_or_new<PGM_COMMON_XML_ZYD_PARTITION>(
                mbr, PGM_COMMON_XML_ENUM_PARTITION, last_value(params, ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_ID));
            if (partition == nullptr)
                return false;
            write_pairs(partition, TARGET::MBR_PARTITION, params, PREFIX);
        }
    }
    return true;
}

// ---- output files ----

bool ZYD_FILE_ASSISTANT::set_output_file(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params)
{
    if (!writer_may_start(root, params, SET_OUTPUT_FILE, __LINE__))
        return false;
    // The container comes before the type is looked at, so a failed call still leaves it.
    auto* output_files = first_or_new_child<PGM_COMMON_XML_ZYD_OUTPUT_FILES>(root, PGM_COMMON_XML_ENUM_OUTPUT_FILES,
                                                                             "output_files", __LINE__);
    if (output_files == nullptr)
        return false;
    if (missing(params, ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, "Set output file - missing id in param list"))
        return false;
    // The list carries the enumeration number, while lookups and the choice of options below work
    // with a file type, so both forms are needed.
    const PGM_COMMON_XML_ENUM word = convert_string_to_xml_enum(last_value(params, ZYD_CMD_PARAM_OUTPUT_FILE_TYPE));
    const ZYD_FILE_TYPE type = ZYD_DB_UTIL::get_zyd_file_type_enum(word);
    // A word of no output type would find no element by its type and add one more on every call.
    if (word == PGM_COMMON_XML_ENUM__INVALID__ || type == ZYD_INVALID_FILE_TYPE)
    {
        debug_line(BRISCA::fmt_sprintf("Set output file - unsupported output file type %d", static_cast<int>(word)));
        return false;
    }
    // There is at most one element per type on this path: a known type is edited, and only an
    // unknown one is appended.
    PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file = get_output_file_element(root, type);
    if (output_file == nullptr)
    {
        output_file = append_new<PGM_COMMON_XML_ZYD_OUTPUT_FILE>(output_files, PGM_COMMON_XML_ENUM_OUTPUT_FILE);
        if (output_file == nullptr)
            return false;
        // Must be stored on a new element, because later calls recognize it by this attribute. The
        // last value is written, the same one the search used.
        write_pair(output_file, {ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, last_value(params, ZYD_CMD_PARAM_OUTPUT_FILE_TYPE)}, SET_OUTPUT_FILE);
    }
    // The helpers return nothing, so a refused value or a failed child in them is not visible in
    // the result. Each picks its own parameters from the whole list.
    set_output_file_contents(output_file, params);
    set_output_file_file_options(output_file, params);
    set_output_file_flash_device_id(output_file, params);
    set_output_file_bitstream_id(output_file, params);
    set_output_file_secondary_file_type(output_file, params);
    set_output_file_ccert_options(output_file, params);
    // Provision options belong to this one type. For other types their pairs are ignored and no
    // element is made.
    if (type == ZYD_NON_JTAG_PROVISION_RBF_FILE_TYPE)
        set_output_file_provision_options(output_file, params);
    return true;
}

namespace
{
// The counterpart of root_given for helpers that start from an output file, which can also be
// called by themselves.
bool output_file_given(const PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, int line)
{
    if (output_file == nullptr)
        internal_error("output_file", line);
    return output_file != nullptr;
}
} // namespace

void ZYD_FILE_ASSISTANT::set_output_file_contents(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, const PARAMS& params)
{
    // Covers attributes of the element itself; the type is not among them because it has a target
    // of its own.
    if (output_file_given(output_file, __LINE__))
        write_pairs(output_file, TARGET::OUTPUT_FILE, params, SET_OUTPUT_FILE);
}

void ZYD_FILE_ASSISTANT::set_output_file_file_options(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, const PARAMS& params)
{
    if (!output_file_given(output_file, __LINE__))
        return;
    // Made without looking for matching pairs, so each successful set_output_file call leaves a
    // file options element, possibly with nothing written to it.
    auto* options = first_or_new_child<PGM_COMMON_XML_ZYD_FILE_OPTIONS>(output_file, PGM_COMMON_XML_ENUM_FILE_OPTIONS,
                                                                         "file_options", __LINE__);
    if (options == nullptr)
        return;
    // With "s_addr" but no "use_relative" in the list, the step after this walk writes 0, even
    // over a 1 stored by an earlier call. If both are given, the value from the list stands.
    write_pairs(options, TARGET::FILE_OPTIONS, params, SET_OUTPUT_FILE);
    // A start address given alone is an absolute one.
    if (has_param(params, ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_S_ADDR) &&
        !has_param(params, ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_USE_RELATIVE))
        options->write_attribute_value("use_relative", 0);
}

void ZYD_FILE_ASSISTANT::set_output_file_flash_device_id(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, const PARAMS& params)
{
    // The order matters: a null output file is reported even when the list has no device id.
    if (!output_file_given(output_file, __LINE__) || !has_param(params, ZYD_CMD_PARAM_OUTPUT_FILE_FLASH_DEVICE_ID))
        return;
    const std::string id = last_value(params, ZYD_CMD_PARAM_OUTPUT_FILE_FLASH_DEVICE_ID);
    // References are compared by text, so repeating a device id adds nothing, whereas another id
    // adds a second reference to the same output file.
    PGM_COMMON_XML_ZYD_FLASH_DEVICE_ID* reference = get_flash_device_id_element(output_file, id);
    if (reference == nullptr)
        reference = append_new<PGM_COMMON_XML_ZYD_FLASH_DEVICE_ID>(output_file, PGM_COMMON_XML_ENUM_FLASH_DEVICE_ID);
    // A reference that was found already holds this text; the write matters for a new one.
    if (reference != nullptr)
        write_pair(reference, {ZYD_CMD_PARAM_OUTPUT_FILE_FLASH_DEVICE_ID, id}, SET_OUTPUT_FILE);
}

void ZYD_FILE_ASSISTANT::set_output_file_bitstream_id(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, const PARAMS& params)
{
    // The section belongs to the reference, so without a bitstream id a section pair has no
    // effect.
    if (!output_file_given(output_file, __LINE__) || !has_param(params, ZYD_CMD_PARAM_OUTPUT_FILE_BITSTREAM_ID))
        return;
    PGM_COMMON_XML_ZYD_BITSTREAM_ID* reference =
        get_bitstream_id_element(output_file, last_value(params, ZYD_CMD_PARAM_OUTPUT_FILE_BITSTREAM_ID));
    if (reference == nullptr)
        reference = append_new<PGM_COMMON_XML_ZYD_BITSTREAM_ID>(output_file, PGM_COMMON_XML_ENUM_BITSTREAM_ID);
    // Writes the text and the section in one walk. The last id wins in it, which is the id
    // searched above, so a found reference keeps its identity.
    if (reference != nullptr)
        write_pairs(reference, TARGET::OUTPUT_BITSTREAM_ID, params, SET_OUTPUT_FILE);
}

namespace
{
// A new secondary file of the type, appended to the output file. None when the element layer
// refuses the type: a secondary file is known by its type, and one left at the default type
// would stand for another file, with one more on every such list.
PGM_COMMON_XML_ZYD_SECONDARY_FILE* append_secondary_file(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, const std::string& type_text)
{
    // Held by the smart pointer while it is still outside the tree, so each early return frees it.
    auto secondary = std::make_unique<PGM_COMMON_XML_ZYD_SECONDARY_FILE>(PGM_COMMON_XML_ENUM_SECONDARY_FILE);
    // The type is written before the element is attached, and the || stops there when it is
    // refused, so add_child never sees an element without its type.
    if (!write_pair(secondary.get(), {ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_TYPE, type_text}, SET_OUTPUT_FILE) ||
        !output_file->add_child(secondary.get(), nullptr))
        return nullptr;
    // add_child has succeeded, so the tree takes over ownership.
    return secondary.release();
}
} // namespace

void ZYD_FILE_ASSISTANT::set_output_file_secondary_file_type(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, const PARAMS& params)
{
    // The type is the identity of a secondary file; options or a name without it have no element
    // to go to and are skipped.
    if (!output_file_given(output_file, __LINE__) || !has_param(params, ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_TYPE))
        return;
    const std::string type_text = last_value(params, ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_TYPE);
    // Converted for the comparison only; a new element is written from the text, through the same
    // conversion in write_value.
    const PGM_COMMON_XML_ENUM type = convert_string_to_xml_enum(type_text);
    // A secondary file found by its type has that type already.
    auto* secondary = first_match(get_secondary_file_elements(output_file),
                                  [type](const PGM_COMMON_XML_ZYD_SECONDARY_FILE* s) { return s->attribute.type == type; });
    if (secondary == nullptr)
        secondary = append_secondary_file(output_file, type_text);
    if (secondary == nullptr)
        return;
    auto* options = first_or_new_child<PGM_COMMON_XML_ZYD_FILE_OPTIONS>(secondary, PGM_COMMON_XML_ENUM_FILE_OPTIONS,
                                                                         "secondary_file_options", __LINE__);
    if (options == nullptr)
        return;
    // These options sit in a child of the secondary file, separate from the output file's own file
    // options, although the attribute names are the same.
    write_pairs(options, TARGET::SECONDARY_FILE_OPTIONS, params, SET_OUTPUT_FILE);
    // Covers the name. The type is left out of this walk because it was settled when the element
    // was found or appended.
    write_pairs(secondary, TARGET::SECONDARY_FILE, params, SET_OUTPUT_FILE);
}

void ZYD_FILE_ASSISTANT::set_output_file_ccert_options(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, const PARAMS& params)
{
    // Without the type nothing happens, not even for other options in the list that belong to this
    // element.
    if (!output_file_given(output_file, __LINE__) || !has_param(params, ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_CCERT_TYPE))
        return;
    // One options element per output file; a second call with another type changes the type in
    // place and keeps attributes it does not mention.
    auto* options = first_or_new_child<PGM_COMMON_XML_ZYD_CCERT_OPTIONS>(output_file, PGM_COMMON_XML_ENUM_CCERT_OPTIONS,
                                                                          "ccert_options", __LINE__);
    if (options == nullptr)
        return;
    // Takes the last type of the list, so duplicates are settled before the remaining options are
    // written.
    write_pair(options,
               {ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_CCERT_TYPE, last_value(params, ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_CCERT_TYPE)},
               SET_OUTPUT_FILE);
    write_pairs(options, TARGET::CCERT_OPTIONS, params, SET_OUTPUT_FILE);
}

void ZYD_FILE_ASSISTANT::set_output_file_provision_options(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, const PARAMS& params)
{
    if (!output_file_given(output_file, __LINE__))
        return;
    // There is no parameter that gates this step, so the element appears whenever the function is
    // called. set_output_file limits that to a single file type.
    auto* options = first_or_new_child<PGM_COMMON_XML_ZYD_PROVISION_OPTIONS>(output_file, PGM_COMMON_XML_ENUM_PROVISION_OPTIONS,
                                                                              "provision_options", __LINE__);
    if (options != nullptr)
        write_pairs(options, TARGET::PROVISION_OPTIONS, params, SET_OUTPUT_FILE);
}

// ---- lookups ----

std::vector<PGM_COMMON_XML_ZYD_RAW_FILE*> ZYD_FILE_ASSISTANT::get_raw_file_elements(PGM_COMMON_XML_ZYD_ZYD* root)
{
    if (!root_given(root, __LINE__))
        return {};
    // A null root, an absent container and an empty container all give an empty list, so callers
    // need no test of their own before walking it.
    return container_children<PGM_COMMON_XML_ZYD_RAW_FILE>(root, PGM_COMMON_XML_ENUM_RAW_FILES, PGM_COMMON_XML_ENUM_RAW_FILE);
}

std::vector<PGM_COMMON_XML_ZYD_ASSIGNMENT*> ZYD_FILE_ASSISTANT::get_assignment_elements(PGM_COMMON_XML_ZYD_ZYD* root)
{
    if (!root_given(root, __LINE__))
        return {};
    // The elements come in tree order, which decides which one get_assignment_element finds if a
    // partition occurs twice.
    return container_children<PGM_COMMON_XML_ZYD_ASSIGNMENT>(root, PGM_COMMON_XML_ENUM_ASSIGNMENTS, PGM_COMMON_XML_ENUM_ASSIGNMENT);
}

std::vector<PGM_COMMON_XML_ZYD_CERT*> ZYD_FILE_ASSISTANT::get_cert_elements(PGM_COMMON_XML_ZYD_ZYD* root)
{
    if (!root_given(root, __LINE__))
        return {};
    return container_children<PGM_COMMON_XML_ZYD_CERT>(root, PGM_COMMON_XML_ENUM_CERTS, PGM_COMMON_XML_ENUM_CERT);
}

std::vector<PGM_COMMON_XML_ZYD_BITSTREAM*> ZYD_FILE_ASSISTANT::get_bitstream_elements(PGM_COMMON_XML_ZYD_ZYD* root)
{
    if (!root_given(root, __LINE__))
        return {};
    return container_children<PGM_COMMON_XML_ZYD_BITSTREAM>(root, PGM_COMMON_XML_ENUM_BITSTREAMS, PGM_COMMON_XML_ENUM_BITSTREAM);
}

std::vector<PGM_COMMON_XML_ZYD_FLASH_LOADER*> ZYD_FILE_ASSISTANT::get_flash_loader_elements(PGM_COMMON_XML_ZYD_ZYD* root)
{
    if (!root_given(root, __LINE__))
        return {};
    // Looks into the flash device container, because loaders have none of their own.
    return container_children<PGM_COMMON_XML_ZYD_FLASH_LOADER>(root, PGM_COMMON_XML_ENUM_FLASH_DEVICES,
                                                               PGM_COMMON_XML_ENUM_FLASH_LOADER);
}

std::vector<PGM_COMMON_XML_ZYD_FLASH_DEVICE*> ZYD_FILE_ASSISTANT::get_flash_device_elements(PGM_COMMON_XML_ZYD_ZYD* root)
{
    if (!root_given(root, __LINE__))
        return {};
    // Reads the same container as the loader lookup; only the child kind tells them apart.
    return container_children<PGM_COMMON_XML_ZYD_FLASH_DEVICE>(root, PGM_COMMON_XML_ENUM_FLASH_DEVICES,
                                                               PGM_COMMON_XML_ENUM_FLASH_DEVICE);
}

std::vector<PGM_COMMON_XML_ZYD_OUTPUT_FILE*> ZYD_FILE_ASSISTANT::get_output_file_elements(PGM_COMMON_XML_ZYD_ZYD* root)
{
    if (!root_given(root, __LINE__))
        return {};
    return container_children<PGM_COMMON_XML_ZYD_OUTPUT_FILE>(root, PGM_COMMON_XML_ENUM_OUTPUT_FILES,
                                                              PGM_COMMON_XML_ENUM_OUTPUT_FILE);
}

std::vector<PGM_COMMON_XML_ZYD_SECONDARY_FILE*> ZYD_FILE_ASSISTANT::get_secondary_file_elements(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file)
{
    if (!output_file_given(output_file, __LINE__))
        return {};
    // Reads the typed member and not the generic child list. The vector is returned by value, so a
    // change to it does not alter the output file.
    return output_file->secondary_file;
}

PGM_COMMON_XML_ZYD_FILE_OPTIONS* ZYD_FILE_ASSISTANT::get_file_options_element(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file)
{
    if (!output_file_given(output_file, __LINE__))
        return nullptr;
    // Unlike set_output_file_file_options this creates nothing; it hands on what the element layer
    // has at position 0.
    return static_cast<PGM_COMMON_XML_ZYD_FILE_OPTIONS*>(output_file->get_element(PGM_COMMON_XML_ENUM_FILE_OPTIONS, 0, true));
}

PGM_COMMON_XML_ZYD_FILE_OPTIONS* ZYD_FILE_ASSISTANT::get_file_options_element(PGM_COMMON_XML_ZYD_SECONDARY_FILE* secondary_file)
{
    // Has its own null check because output_file_given accepts only the other element class.
    if (secondary_file == nullptr)
    {
        internal_error("secondary_file", __LINE__);
        return nullptr;
    }
    return static_cast<PGM_COMMON_XML_ZYD_FILE_OPTIONS*>(secondary_file->get_element(PGM_COMMON_XML_ENUM_FILE_OPTIONS, 0, true));
}

std::vector<PGM_COMMON_XML_ZYD_PATH*> ZYD_FILE_ASSISTANT::get_path_elements(PGM_COMMON_XML_ZYD_ZYD* root)
{
    // The root is tested first, so the container member is read only on a valid object. front()
    // needs the list to be non-empty.
    if (!root_given(root, __LINE__) || root->bitstreams.empty())
        return {};
    std::vector<PGM_COMMON_XML_ZYD_PATH*> result;
    // Paths are collected bitstream by bitstream: with two paths in the first and one in the
    // second, the result holds three, the first bitstream's two in front. Which bitstream a path
    // came from is not recorded.
    for (const PGM_COMMON_XML_ZYD_BITSTREAM* bitstream : children_of<PGM_COMMON_XML_ZYD_BITSTREAM>(root->bitstreams.front(), PGM_COMMON_XML_ENUM_BITSTREAM))
        for (PGM_COMMON_XML_ZYD_PATH* path : children_of<PGM_COMMON_XML_ZYD_PATH>(bitstream, PGM_COMMON_XML_ENUM_PATH))
            result.push_back(path);
    return result;
}

std::vector<PGM_COMMON_XML_ZYD_PATH*> ZYD_FILE_ASSISTANT::get_path_elements(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& bitstream_id)
{
    // A null root or an unknown id ends up as null here and so as an empty list, not as an error
    // of its own.
    const PGM_COMMON_XML_ZYD_BITSTREAM* bitstream = get_bitstream_element(root, bitstream_id);
    return bitstream != nullptr ? children_of<PGM_COMMON_XML_ZYD_PATH>(bitstream, PGM_COMMON_XML_ENUM_PATH)
                                : std::vector<PGM_COMMON_XML_ZYD_PATH*>();
}

std::vector<PGM_COMMON_XML_ZYD_PARTITION*> ZYD_FILE_ASSISTANT::get_partition_elements(PGM_COMMON_XML_ZYD_ZYD* root,
                                                                                      const std::string& flash_device_id)
{
    // Gives only the device's own partitions. Those inside its MBRs come from
    // get_mbr_partition_elements.
    const PGM_COMMON_XML_ZYD_FLASH_DEVICE* device = get_flash_device_element(root, flash_device_id);
    return device != nullptr ? children_of<PGM_COMMON_XML_ZYD_PARTITION>(device, PGM_COMMON_XML_ENUM_PARTITION)
                             : std::vector<PGM_COMMON_XML_ZYD_PARTITION*>();
}

std::vector<PGM_COMMON_XML_ZYD_MBR*> ZYD_FILE_ASSISTANT::get_mbr_elements(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& flash_device_id)
{
    // The first device with the id is used, in agreement with the writer, which also edits the
    // first match.
    const PGM_COMMON_XML_ZYD_FLASH_DEVICE* device = get_flash_device_element(root, flash_device_id);
    return device != nullptr ? children_of<PGM_COMMON_XML_ZYD_MBR>(device, PGM_COMMON_XML_ENUM_MBR) : std::vector<PGM_COMMON_XML_ZYD_MBR*>();
}

std::vector<PGM_COMMON_XML_ZYD_PARTITION*> ZYD_FILE_ASSISTANT::get_mbr_partition_elements(PGM_COMMON_XML_ZYD_ZYD* root,
                                                                                          const std::string& flash_device_id,
                                                                                          const std::string& mbr_id)
{
    // The two id arguments change places in this call: get_mbr_element takes the MBR id before the
    // device id. Both are strings, so the compiler would not notice a mix-up.
    const PGM_COMMON_XML_ZYD_MBR* mbr = get_mbr_element(root, mbr_id, flash_device_id);
    return mbr != nullptr ? children_of<PGM_COMMON_XML_ZYD_PARTITION>(mbr, PGM_COMMON_XML_ENUM_PARTITION)
                          : std::vector<PGM_COMMON_XML_ZYD_PARTITION*>();
}

std::vector<PGM_COMMON_XML_ZYD_RAW_FILE_ID*> ZYD_FILE_ASSISTANT::get_raw_file_id_elements(PGM_COMMON_XML_ZYD_ZYD* root,
                                                                                          const std::string& partition_id)
{
    std::vector<PGM_COMMON_XML_ZYD_RAW_FILE_ID*> result;
    const PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment = get_assignment_element(root, partition_id);
    if (assignment == nullptr)
        return result;
    // Walks the references by index. A "PUF" assignment can have several, one per raw-file pair
    // that was set; other partitions written here have one.
    const unsigned int count = assignment->get_child_count(PGM_COMMON_XML_ENUM_RAW_FILE_ID, true);
    for (unsigned int i = 0; i < count; ++i)
        result.push_back(static_cast<PGM_COMMON_XML_ZYD_RAW_FILE_ID*>(assignment->get_element(PGM_COMMON_XML_ENUM_RAW_FILE_ID, i, true)));
    return result;
}

PGM_COMMON_XML_ZYD_RAW_FILE* ZYD_FILE_ASSISTANT::get_raw_file_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& id)
{
    // A null root passes through as an empty list, so the answer is null after a single report.
    return first_match(get_raw_file_elements(root), [&id](const PGM_COMMON_XML_ZYD_RAW_FILE* e) { return has_id(e, id); });
}

PGM_COMMON_XML_ZYD_BITSTREAM* ZYD_FILE_ASSISTANT::get_bitstream_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& id)
{
    // Compares the exact id. set_bitstream, the path lookup and the input file queries all
    // identify a bitstream in this way.
    return first_match(get_bitstream_elements(root), [&id](const PGM_COMMON_XML_ZYD_BITSTREAM* e) { return has_id(e, id); });
}

PGM_COMMON_XML_ZYD_FLASH_DEVICE* ZYD_FILE_ASSISTANT::get_flash_device_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& id)
{
    // The entry point for the partition and MBR lookups below, which all begin by finding their
    // device.
    return first_match(get_flash_device_elements(root), [&id](const PGM_COMMON_XML_ZYD_FLASH_DEVICE* e) { return has_id(e, id); });
}

PGM_COMMON_XML_ZYD_ASSIGNMENT* ZYD_FILE_ASSISTANT::get_assignment_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& partition_id)
{
    // Goes by "partition_id", the attribute set_assignment writes when it creates the element.
    return first_match(get_assignment_elements(root),
                       [&partition_id](const PGM_COMMON_XML_ZYD_ASSIGNMENT* e) { return e->attribute.partition_id == partition_id; });
}

PGM_COMMON_XML_ZYD_PATH* ZYD_FILE_ASSISTANT::get_path_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& path,
                                                             const std::string& bitstream_id)
{
    // Compares the stored text as it stands. set_bitstream and get_bitstream compare full paths,
    // so a different spelling can match there and still give null here.
    return first_match(get_path_elements(root, bitstream_id), [&path](const PGM_COMMON_XML_ZYD_PATH* e) { return e->value == path; });
}

PGM_COMMON_XML_ZYD_PARTITION* ZYD_FILE_ASSISTANT::get_partition_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& partition_id,
                                                                       const std::string& flash_device_id)
{
    // The partition id comes before the device id in this function's arguments, but the list
    // lookup needs only the device.
    return first_match(get_partition_elements(root, flash_device_id),
                       [&partition_id](const PGM_COMMON_XML_ZYD_PARTITION* e) { return has_id(e, partition_id); });
}

PGM_COMMON_XML_ZYD_MBR* ZYD_FILE_ASSISTANT::get_mbr_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& mbr_id,
                                                           const std::string& flash_device_id)
{
    // A device without MBRs and a device that does not exist both give null.
    return first_match(get_mbr_elements(root, flash_device_id), [&mbr_id](const PGM_COMMON_XML_ZYD_MBR* e) { return has_id(e, mbr_id); });
}

PGM_COMMON_XML_ZYD_PARTITION* ZYD_FILE_ASSISTANT::get_mbr_partition_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& partition_id,
                                                                           const std::string& flash_device_id, const std::string& mbr_id)
{
    // All three ids must lead somewhere: if the device or the MBR is unknown, the list is empty
    // and the result null.
    return first_match(get_mbr_partition_elements(root, flash_device_id, mbr_id),
                       [&partition_id](const PGM_COMMON_XML_ZYD_PARTITION* e) { return has_id(e, partition_id); });
}

PGM_COMMON_XML_ZYD_FLASH_DEVICE_ID* ZYD_FILE_ASSISTANT::get_flash_device_id_element(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file,
                                                                                   const std::string& id)
{
    // A missing reference is an expected outcome for the writer and the removers that call this,
    // so null comes back without a report.
    if (!output_file_given(output_file, __LINE__) || output_file->get_child_count(PGM_COMMON_XML_ENUM_FLASH_DEVICE_ID, true) == 0)
        return nullptr;
    // References have no "id" attribute; what they refer to is their text.
    return first_match(children_of<PGM_COMMON_XML_ZYD_FLASH_DEVICE_ID>(output_file, PGM_COMMON_XML_ENUM_FLASH_DEVICE_ID),
                       [&id](const PGM_COMMON_XML_ZYD_FLASH_DEVICE_ID* e) { return e->value == id; });
}

PGM_COMMON_XML_ZYD_BITSTREAM_ID* ZYD_FILE_ASSISTANT::get_bitstream_id_element(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file,
                                                                             const std::string& id)
{
    if (!output_file_given(output_file, __LINE__) || output_file->get_child_count(PGM_COMMON_XML_ENUM_BITSTREAM_ID, true) == 0)
        return nullptr;
    // Compares the reference text only. The section is not part of the identity, so a new section
    // changes the existing reference.
    return first_match(children_of<PGM_COMMON_XML_ZYD_BITSTREAM_ID>(output_file, PGM_COMMON_XML_ENUM_BITSTREAM_ID),
                       [&id](const PGM_COMMON_XML_ZYD_BITSTREAM_ID* e) { return e->value == id; });
}

PGM_COMMON_XML_ZYD_BITSTREAM_ID* ZYD_FILE_ASSISTANT::get_bitstream_id_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& partition_id)
{
    // This overload takes a partition id, not a bitstream id. The type of the first argument, root
    // or output file, decides which of the two is called.
    const PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment = get_assignment_element(root, partition_id);
    return assignment != nullptr
               ? static_cast<PGM_COMMON_XML_ZYD_BITSTREAM_ID*>(assignment->get_element(PGM_COMMON_XML_ENUM_BITSTREAM_ID, 0, true))
               : nullptr;
}

PGM_COMMON_XML_ZYD_RAW_FILE_ID* ZYD_FILE_ASSISTANT::get_raw_file_id_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& partition_id)
{
    // Gives the first reference only; get_raw_file_id_elements returns all of them, which matters
    // for the "PUF" partition.
    const PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment = get_assignment_element(root, partition_id);
    return assignment != nullptr
               ? static_cast<PGM_COMMON_XML_ZYD_RAW_FILE_ID*>(assignment->get_element(PGM_COMMON_XML_ENUM_RAW_FILE_ID, 0, true))
               : nullptr;
}

PGM_COMMON_XML_ZYD_OUTPUT_FILE* ZYD_FILE_ASSISTANT::get_output_file_element(PGM_COMMON_XML_ZYD_ZYD* root, ZYD_FILE_TYPE type)
{
    // The stored attribute is an enumeration value and not a file type, so the type is translated
    // once before the comparison.
    const PGM_COMMON_XML_ENUM word = ZYD_DB::get_xml_enum(type);
    return first_match(get_output_file_elements(root), [word](const PGM_COMMON_XML_ZYD_OUTPUT_FILE* e) { return e->attribute.type == word; });
}

PGM_COMMON_XML_ZYD_PARTITION* ZYD_FILE_ASSISTANT::get_partition_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& partition_id)
{
    PGM_COMMON_XML_ZYD_PARTITION* found = nullptr;
    // All devices are visited even after a match. If two devices both have a partition "P1", the
    // one of the second device is returned; within a single device the first match counts.
    for (const PGM_COMMON_XML_ZYD_FLASH_DEVICE* device : get_flash_device_elements(root))
    {
        auto* match = child_by_id<PGM_COMMON_XML_ZYD_PARTITION>(device, PGM_COMMON_XML_ENUM_PARTITION, partition_id);
        if (match != nullptr)
            found = match; // a later device's partition wins
    }
    return found;
}

PGM_COMMON_XML_ZYD_PARTITION* ZYD_FILE_ASSISTANT::get_mbr_partition_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& partition_id)
{
    // Stops at the first match, in device and then MBR order, unlike the two-argument
    // get_partition_element, which lets a later device win.
    for (const PGM_COMMON_XML_ZYD_FLASH_DEVICE* device : get_flash_device_elements(root))
        for (const PGM_COMMON_XML_ZYD_MBR* mbr : get_mbr_elements(root, device->attribute.id))
        {
            auto* match = child_by_id<PGM_COMMON_XML_ZYD_PARTITION>(mbr, PGM_COMMON_XML_ENUM_PARTITION, partition_id);
            if (match != nullptr)
                return match;
        }
    return nullptr;
}

namespace
{
// Keeps the order of the elements and does not drop duplicates. T needs an "id" attribute, so
// assignments cannot be passed.
template <class T>
std::vector<std::string> ids_of(const std::vector<T*>& elements)
{
    std::vector<std::string> ids;
    for (const T* element : elements)
        ids.push_back(element->attribute.id);
    return ids;
}

// The text of the element's first child of the class, when it has one.
bool first_child_text_is(const PGM_COMMON_XML_ELEMENT* parent, PGM_COMMON_XML_ENUM kind, const std::string& text)
{
    // Only the first child is compared, so for an assignment with several raw-file references the
    // later ones do not count.
    if (parent->get_child_count(kind, true) == 0)
        return false;
    const PGM_COMMON_XML_ELEMENT* child = parent->get_element(kind, 0, true);
    // Both pointers are tested before the text is read. The text must be stored as a std::string,
    // which holds for the two reference classes this is used with.
    return child != nullptr && child->text.ptr != nullptr && *static_cast<const std::string*>(child->text.ptr) == text;
}
} // namespace

std::vector<std::string> ZYD_FILE_ASSISTANT::get_bitstream_ids(PGM_COMMON_XML_ZYD_ZYD* root)
{
    return ids_of(get_bitstream_elements(root));
}

std::vector<std::string> ZYD_FILE_ASSISTANT::get_flash_device_ids(PGM_COMMON_XML_ZYD_ZYD* root)
{
    return ids_of(get_flash_device_elements(root));
}

std::vector<std::string> ZYD_FILE_ASSISTANT::get_raw_file_ids(PGM_COMMON_XML_ZYD_ZYD* root)
{
    return ids_of(get_raw_file_elements(root));
}

// Finds the partitions whose assignment refers to the given bitstream or raw file. An empty id
// switches its test off, so two empty ids give an empty list and not all partitions.
std::vector<std::string> ZYD_FILE_ASSISTANT::get_partition_ids(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& bitstream_id,
                                                               const std::string& raw_file_id)
{
    std::vector<std::string> ids;
    for (const PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment : get_assignment_elements(root))
    {
        if (!bitstream_id.empty() && first_child_text_is(assignment, PGM_COMMON_XML_ENUM_BITSTREAM_ID, bitstream_id))
            ids.push_back(assignment->attribute.partition_id);
        // Independent of the test above and not an alternative to it: an assignment that matches
        // by both references contributes its partition id twice.
        if (!raw_file_id.empty() && first_child_text_is(assignment, PGM_COMMON_XML_ENUM_RAW_FILE_ID, raw_file_id))
            ids.push_back(assignment->attribute.partition_id);
    }
    return ids;
}

std::vector<ZYD_FILE_TYPE> ZYD_FILE_ASSISTANT::get_output_file_types(PGM_COMMON_XML_ZYD_ZYD* root)
{
    std::vector<ZYD_FILE_TYPE> types;
    // One entry per output file in tree order, translated back from the stored enumeration value.
    for (const PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file : get_output_file_elements(root))
        types.push_back(ZYD_DB_UTIL::get_zyd_file_type_enum(output_file->attribute.type));
    return types;
}

// Splits the list by whether a type has a configuration device family. With flash_types true, the
// types that have one are kept; with false, the types that have none.
std::vector<ZYD_FILE_TYPE> ZYD_FILE_ASSISTANT::get_output_file_types(PGM_COMMON_XML_ZYD_ZYD* root, bool flash_types)
{
    std::vector<ZYD_FILE_TYPE> types;
    // The comparison works as an exclusive or: an empty family gives true != true, which drops the
    // type when flash types are asked for, and true != false, which keeps it otherwise.
    for (ZYD_FILE_TYPE type : get_output_file_types(root))
        if (ZYD_DB::get_config_device_family(type).empty() != flash_types)
            types.push_back(type);
    return types;
}

// ---- configuration mode and the fixed maps ----

namespace
{
// A row of the small maps below. map_enum reads it from value to number, and map_enum_to_mode
// reads the configuration modes the other way round.
struct ENUM_NUMBER
{
    PGM_COMMON_XML_ENUM value;
    std::uint32_t number;
};

// Settings "mode" to scheme. The first row is the unset mode; the others name their schemes,
// which map_enum_to_mode reads in reverse.
constexpr ENUM_NUMBER CONFIG_MODES[] = {
    {PGM_COMMON_XML_ENUM__INVALID__, PGMIO_CONFIG_SCHEME_ILLEGAL},
    {PGM_COMMON_XML_ENUM_PS, PGMIO_CONFIG_SCHEME_PS_1BIT},
    {PGM_COMMON_XML_ENUM_FPP, PGMIO_CONFIG_SCHEME_PP_X8},
    {PGM_COMMON_XML_ENUM_ASX1, PGMIO_CONFIG_SCHEME_AS},
    {PGM_COMMON_XML_ENUM_ASX4, PGMIO_CONFIG_SCHEME_AS_X4},
    {PGM_COMMON_XML_ENUM_KWSTX8, PGMIO_CONFIG_SCHEME_KWST_X8},
    {PGM_COMMON_XML_ENUM_KWSTX16, PGMIO_CONFIG_SCHEME_KWST_X16},
    {PGM_COMMON_XML_ENUM_KWSTX32, PGMIO_CONFIG_SCHEME_KWST_X32},
    {PGM_COMMON_XML_ENUM_INTERNAL, PGMIO_CONFIG_SCHEME_INTERNAL},
};

// The numbers are codes and not voltages: 2.5 V gives 2. An unlisted value falls back to 0, which
// is also the code of 1.5 V, so only the internal error tells them apart.
constexpr ENUM_NUMBER SVFE_VOLTAGES[] = {
    {PGM_COMMON_XML_ENUM_1_5V, 0}, {PGM_COMMON_XML_ENUM_1_8V, 1}, {PGM_COMMON_XML_ENUM_2_5V, 2},
    {PGM_COMMON_XML_ENUM_3_3V, 3}, {PGM_COMMON_XML_ENUM_5_0V, 4},
};

// The fallback for an unlisted operation is 2, the same number as the V row.
constexpr ENUM_NUMBER PGM_OP_MASKS[] = {
    {PGM_COMMON_XML_ENUM_P, 1}, {PGM_COMMON_XML_ENUM_V, 2}, {PGM_COMMON_XML_ENUM_PB, 5},
};

// The fallback for an unlisted level is 2, so an error and a true level 2 return the same number.
constexpr ENUM_NUMBER SECURITY_LEVELS[] = {
    {PGM_COMMON_XML_ENUM_0, 0}, {PGM_COMMON_XML_ENUM_1, 1}, {PGM_COMMON_XML_ENUM_2, 2}, {PGM_COMMON_XML_ENUM_3, 3},
};

// The table's length is taken from its type, so a row can be added without touching this function.
// A value without a row is reported under the caller's text and line, then answered with the
// caller's fallback, so the caller always gets a number.
template <std::size_t N>
std::uint32_t map_enum(const ENUM_NUMBER (&table)[N], PGM_COMMON_XML_ENUM value, const char* error, std::uint32_t fall_back,
                       int line)
{
    for (const ENUM_NUMBER& row : table)
        if (row.value == value)
            return row.number;
    internal_error(error, line);
    return fall_back;
}

// A row of the extension map. It is separate from ENUM_NUMBER because both sides have their own
// enumeration types.
struct EXTENSION_TYPE
{
    FIO_EXTENSION_TYPE extension;
    ZYD_FILE_TYPE type;
};

// Raw programming data is the one extension with a secondary type (ZYD_SEC_RPD_FILE_TYPE).
constexpr EXTENSION_TYPE EXTENSION_TYPES[] = {
    {FIO_EXT_RBF, ZYD_RBF_FILE_TYPE},     {FIO_EXT_SOF, ZYD_SOF_FILE_TYPE},       {FIO_EXT_HEXOUT, ZYD_HEX_FILE_TYPE},
    {FIO_EXT_TTF, ZYD_TTF_FILE_TYPE},     {FIO_EXT_JIC, ZYD_JIC_FILE_TYPE},       {FIO_EXT_POF, ZYD_POF_FILE_TYPE},
    {FIO_EXT_RPD, ZYD_RPD_FILE_TYPE},     {FIO_EXT_MAP, ZYD_MAP_FILE_TYPE},       {FIO_EXT_JAM, ZYD_JAM_FILE_TYPE},
    {FIO_EXT_JBC, ZYD_JBC_FILE_TYPE},     {FIO_EXT_SVF, ZYD_SVF_FILE_TYPE},       {FIO_EXT_EKP, ZYD_EKP_FILE_TYPE},
    {FIO_EXT_CCERT, ZYD_CCERT_FILE_TYPE}, {FIO_EXT_RIM, ZYD_RIM_FILE_TYPE},       {FIO_EXT_BIN, ZYD_ATTEST_BIN_FILE_TYPE},
    {FIO_EXT_CHAIN, ZYD_SPDM_CHAIN_FILE_TYPE},
};

// Has to stay in step with the PGMIO_CONFIG_SCHEME_KWST_X8 default in get_config_mode, which
// stores this name next to that scheme.
constexpr const char* DEFAULT_MODE_NAME = "KWSTX8";

// The first path of the first bitstream, or null when there is none.
const PGM_COMMON_XML_ZYD_PATH* first_input_image(PGM_COMMON_XML_ZYD_ZYD* root)
{
    // If the first bitstream has no path, later bitstreams are not searched.
    const std::vector<PGM_COMMON_XML_ZYD_BITSTREAM*> bitstreams = ZYD_FILE_ASSISTANT::get_bitstream_elements(root);
    if (bitstreams.empty())
        return nullptr;
    return static_cast<const PGM_COMMON_XML_ZYD_PATH*>(bitstreams.front()->get_element(PGM_COMMON_XML_ENUM_PATH, 0, true));
}

// The "prog_mode" of an SRAM object file, when the file can be read and holds one.
bool read_prog_mode(const std::string& path, std::uint32_t& prog_mode)
{
    BITASM_SOF_DEVICE_INFO info;
    std::vector<BITASM_DATA> data;
    std::vector<BITASM_MSG> messages;
    // Only the device information is of interest, so one data vector serves for both data
    // arguments, and the collected messages end with this function.
    BITASM_MGR::get_sof_reader_ptr(path, std::string(), &info, false, false, false, data, data, messages, nullptr);
    // The entry is the only sign of success that is looked at: without it the answer is false and
    // the caller's prog_mode keeps its value.
    const auto found = info.values.find("prog_mode");
    if (found == info.values.end())
        return false;
    prog_mode = found->second;
    return true;
}
} // namespace

bool ZYD_FILE_ASSISTANT::get_config_mode(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CONFIG_SCHEME& scheme)
{
    if (!root_given(root, __LINE__))
        return false;
    // Existing settings always win, and no input file is opened then. The path without settings
    // adds them at the end, so a later call on the same tree comes through here.
    if (root->get_child_count(PGM_COMMON_XML_ENUM_SETTINGS, true) != 0)
    {
        const auto* settings = static_cast<const PGM_COMMON_XML_ZYD_SETTINGS*>(root->get_element(PGM_COMMON_XML_ENUM_SETTINGS, 0, true));
        if (settings == nullptr)
        {
            internal_error("settings", __LINE__);
            return false;
        }
        // An unset mode still succeeds: the table has a row for it, which gives the illegal
        // scheme. Callers must therefore look at the scheme too, not just at the result.
        scheme = map_enum_to_config_mode(settings->attribute.mode);
        return true;
    }
    // With neither settings nor bitstreams there is nothing to derive a mode from; the scheme is
    // left untouched and no settings are added.
    if (root->get_child_count(PGM_COMMON_XML_ENUM_BITSTREAMS, true) == 0)
        return false;
    // Any input but an SRAM object file with a "prog_mode", or no input at all, stays KWST x8.
    std::string mode = DEFAULT_MODE_NAME;
    // Name and scheme are set to the same default together, so each way past the image test below
    // leaves a matching pair.
    scheme = PGMIO_CONFIG_SCHEME_KWST_X8;
    const PGM_COMMON_XML_ZYD_PATH* image = first_input_image(root);
    std::uint32_t prog_mode = 0;
    // The conditions run from cheap to costly: the file is read only when a first path exists and
    // its extension fits.
    if (image != nullptr && PGM_COMMON::match_extension(image->value, {".sof"}) && read_prog_mode(image->value, prog_mode))
    {
        // The number from the file is used as the scheme directly. Only the name recorded for it
        // goes through the table.
        scheme = static_cast<PGMIO_CONFIG_SCHEME>(prog_mode);
        mode = map_enum_to_mode(scheme);
    }
    // Recorded by name; a scheme without a mode name is recorded as KWST x8, so later calls
    // answer 20 for it.
    auto* settings = append_new<PGM_COMMON_XML_ZYD_SETTINGS>(root, PGM_COMMON_XML_ENUM_SETTINGS);
    // The scheme has been filled in by now, so on this failure the caller sees false together with
    // a changed scheme.
    if (settings == nullptr)
        return false;
    // This query changes the tree. After it the mode belongs to the settings, and a different
    // first bitstream no longer influences the answer.
    settings->write_attribute_string("mode", mode);
    return true;
}

PGMIO_CONFIG_SCHEME ZYD_FILE_ASSISTANT::map_enum_to_config_mode(PGM_COMMON_XML_ENUM mode)
{
    // A mode without a row is reported and gives scheme number 0.
    return static_cast<PGMIO_CONFIG_SCHEME>(map_enum(CONFIG_MODES, mode, "Fail to map xml enum to config mode", 0, __LINE__));
}

std::string ZYD_FILE_ASSISTANT::map_enum_to_mode(PGMIO_CONFIG_SCHEME scheme)
{
    // The first row is skipped so that the illegal scheme is not turned into the name of the
    // invalid enumeration value. PGMIO_CONFIG_SCHEME_AS, for example, meets the ASX1 row and
    // returns that value's entry in the name table.
    for (const ENUM_NUMBER& row : CONFIG_MODES)
        if (row.value != PGM_COMMON_XML_ENUM__INVALID__ && row.number == scheme)
            return PGM_COMMON_XML_ENUM_STRING[row.value];
    // Returned for the illegal scheme and for any number the table does not list, without a
    // report.
    return DEFAULT_MODE_NAME;
}

std::uint32_t ZYD_FILE_ASSISTANT::map_enum_to_svfe_voltage_type(PGM_COMMON_XML_ENUM voltage)
{
    // Call it only with a voltage from the table; anything else raises an internal error before
    // the fallback is returned.
    return map_enum(SVFE_VOLTAGES, voltage, "Fail to map xml enum to svfe voltage type", 0, __LINE__);
}

std::uint32_t ZYD_FILE_ASSISTANT::map_enum_to_pgm_op_mask(PGM_COMMON_XML_ENUM operation)
{
    // The fallback equals the mask of V, so an operation that is not in the table is treated like
    // V after the report.
    return map_enum(PGM_OP_MASKS, operation, "Fail to map xml enum to pgm operation mask", 2, __LINE__);
}

std::uint32_t ZYD_FILE_ASSISTANT::map_enum_to_security_level(PGM_COMMON_XML_ENUM level)
{
    // The result equals the digit in the enumeration name: the value for 3 gives 3.
    return map_enum(SECURITY_LEVELS, level, "Fail to map xml enum to security level", 2, __LINE__);
}

ZYD_FILE_TYPE ZYD_FILE_ASSISTANT::map_ext_to_zyd_file_type(FIO_EXTENSION_TYPE extension, bool secondary)
{
    // Must come before the table walk, which would otherwise find the primary type of the same
    // extension. For other extensions the secondary flag has no influence, so RBF gives the same
    // type either way.
    if (extension == FIO_EXT_RPD && secondary)
        return ZYD_SEC_RPD_FILE_TYPE;
    for (const EXTENSION_TYPE& row : EXTENSION_TYPES)
        if (row.extension == extension)
            return row.type;
    // An unknown extension is an ordinary answer here, returned without the internal error that
    // map_enum raises.
    return ZYD_INVALID_FILE_TYPE;
}

// ---- derived queries and the dump ----

bool ZYD_FILE_ASSISTANT::get_custom_db_dir(PGM_COMMON_XML_ZYD_ZYD* root, std::string& dir)
{
    // Having no settings is not an error: the answer is false and dir keeps its old content.
    if (!root_given(root, __LINE__) || root->get_child_count(PGM_COMMON_XML_ENUM_SETTINGS, true) == 0)
        return false;
    const auto* settings = static_cast<const PGM_COMMON_XML_ZYD_SETTINGS*>(root->get_element(PGM_COMMON_XML_ENUM_SETTINGS, 0, true));
    if (settings == nullptr)
    {
        internal_error("settings", __LINE__);
        return false;
    }
    // The text is handed over even when it is empty, so true means that settings exist and not
    // that a directory was chosen.
    dir = settings->attribute.custom_db_dir;
    return true;
}

FIO_PATH ZYD_FILE_ASSISTANT::get_input_file_path(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment)
{
    if (!root_given(root, __LINE__))
        return FIO_PATH();
    if (assignment == nullptr)
    {
        internal_error("assignment", __LINE__);
        return FIO_PATH();
    }
    // A bitstream reference wins over raw-file references; only the first reference counts.
    if (assignment->get_child_count(PGM_COMMON_XML_ENUM_BITSTREAM_ID, true) != 0)
    {
        // Once the assignment has a bitstream reference, the raw files are not tried any more,
        // even if the bitstream cannot be found.
        if (root->get_child_count(PGM_COMMON_XML_ENUM_BITSTREAMS, true) == 0)
            return FIO_PATH();
        const auto* reference = static_cast<const PGM_COMMON_XML_ZYD_BITSTREAM_ID*>(
            assignment->get_element(PGM_COMMON_XML_ENUM_BITSTREAM_ID, 0, true));
        if (reference == nullptr)
        {
            internal_error("bitstream_id", __LINE__);
            return FIO_PATH();
        }
        // The reference's text is the id of a bitstream, so the file is reached in two steps, from
        // reference to bitstream and from there to its first path.
        const PGM_COMMON_XML_ZYD_BITSTREAM* bitstream = get_bitstream_element(root, reference->value);
        // An unknown bitstream and one without a path both lead to an empty path.
        const auto* path = bitstream != nullptr
                               ? static_cast<const PGM_COMMON_XML_ZYD_PATH*>(bitstream->get_element(PGM_COMMON_XML_ENUM_PATH, 0, true))
                               : nullptr;
        return path != nullptr ? FIO_PATH(path->value) : FIO_PATH();
    }
    // Needs both ends: a reference in the assignment and a raw-file container to search. If either
    // is missing, the answer is an empty path without a report.
    if (assignment->get_child_count(PGM_COMMON_XML_ENUM_RAW_FILE_ID, true) == 0 ||
        root->get_child_count(PGM_COMMON_XML_ENUM_RAW_FILES, true) == 0)
        return FIO_PATH();
    const auto* reference =
        static_cast<const PGM_COMMON_XML_ZYD_RAW_FILE_ID*>(assignment->get_element(PGM_COMMON_XML_ENUM_RAW_FILE_ID, 0, true));
    if (reference == nullptr)
    {
        internal_error("raw_file_id", __LINE__);
        return FIO_PATH();
    }
    // For the "PUF" partition this means the first of its raw files; the others can be reached
    // through get_raw_file_id_elements.
    const PGM_COMMON_XML_ZYD_RAW_FILE* raw_file = get_raw_file_element(root, reference->value);
    return raw_file != nullptr ? FIO_PATH(raw_file->value) : FIO_PATH();
}

std::vector<FIO_PATH> ZYD_FILE_ASSISTANT::get_input_file_path(PGM_COMMON_XML_ZYD_ZYD* root)
{
    std::vector<FIO_PATH> paths;
    // Lists every path of every bitstream, in tree order. Raw files and certificates are not
    // included, so an empty list does not mean that the setup has no input.
    for (const PGM_COMMON_XML_ZYD_BITSTREAM* bitstream : get_bitstream_elements(root))
        for (const PGM_COMMON_XML_ZYD_PATH* path : children_of<PGM_COMMON_XML_ZYD_PATH>(bitstream, PGM_COMMON_XML_ENUM_PATH))
            paths.emplace_back(path->value);
    return paths;
}

bool ZYD_FILE_ASSISTANT::get_input_file_exists(PGM_COMMON_XML_ZYD_ZYD* root)
{
    if (!root_given(root, __LINE__))
        return false;
    // Asks for elements, not containers: a container left empty by a failed call does not count as
    // input.
    return !get_bitstream_elements(root).empty() || !get_raw_file_elements(root).empty() || !get_cert_elements(root).empty();
}

PGM_COMMON_XML_ENUM ZYD_FILE_ASSISTANT::get_input_file_type(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& id)
{
    if (!root_given(root, __LINE__))
        return PGM_COMMON_XML_ENUM__INVALID__;
    // Bitstreams are asked first, so an id used by both a bitstream and a raw file is answered as
    // a bitstream.
    if (get_bitstream_element(root, id) != nullptr)
        return PGM_COMMON_XML_ENUM_BITSTREAM;
    if (get_raw_file_element(root, id) != nullptr)
        return PGM_COMMON_XML_ENUM_RAW_FILE;
    // Certificates are not searched, since they are known by a path and not by an id.
    return PGM_COMMON_XML_ENUM__INVALID__;
}

bool ZYD_FILE_ASSISTANT::get_internal_configuration_options(PGM_COMMON_XML_ZYD_ZYD* root, DSET_JKQ_DEV_OPTIONS_INFO& info,
                                                            const std::string& flash_device_id)
{
    if (!root_given(root, __LINE__))
        return false;
    // An unknown device gives false before any field is written, so the caller's structure is
    // either left as it was or has all the fields below filled.
    const PGM_COMMON_XML_ZYD_FLASH_DEVICE* device = get_flash_device_element(root, flash_device_id);
    if (device == nullptr)
        return false;
    const auto& a = device->attribute;
    info.power_on_scheme = a.power_on_scheme;
    // One attribute feeds this field and the next, so the two always agree.
    info.enable_user_ios_weak_pullup = a.enable_user_ios_weak_pullup;
    info.enable_user_ios_weak_pullup_2 = a.enable_user_ios_weak_pullup;
    // The sense is reversed: the attribute limits configuration to CFM0, while the field says that
    // more than CFM0 may be used.
    info.config_beyond_cfm0 = !a.config_from_cfm0_only;
    info.isp_source = a.isp_source;
    info.enable_verify_protect = a.enable_verify_protect;
    info.enable_encrypted_pof_only = a.enable_encrypted_pof_only;
    // The flag tells an absent value from a zero: an empty text gives false and 0, while "0" gives
    // true and 0.
    info.watchdog_value_set = !a.watchdog_value.empty();
    info.watchdog_value = a.watchdog_value.empty() ? 0 : convert_string_to_dword(a.watchdog_value);
    info.ufm_source_file = a.ufm_source_file;
    // Reads the file name just copied into info, so it has to follow that line. A file name
    // overrides the stored "ufm_source": with a file and a stored 1 the result is 2.
    info.ufm_source = info.ufm_source_file.empty() ? a.ufm_source : 2; // 2: the UFM comes from the file
    info.enable_jtag_security = a.enable_jtag_security;
    info.enable_spi_mode = a.enable_spi_mode;
    // The same scheme as for the watchdog: the address is meaningful only while this flag is true.
    info.fallback_address_set = !a.fallback_address.empty();
    info.fallback_address = a.fallback_address.empty() ? 0 : convert_string_to_dword(a.fallback_address);
    info.force_ssmclk_to_use_ismclk = a.force_ssmclk_to_use_ismclk;
    info.enable_test = a.enable_test;
    info.disable_test = a.disable_test;
    return true;
}

std::vector<FIO_PATH> ZYD_FILE_ASSISTANT::get_output_file_path(PGM_COMMON_XML_ZYD_ZYD* root)
{
    std::vector<FIO_PATH> paths;
    for (const PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file : get_output_file_elements(root))
    {
        // The extension is not stored; it follows from the type, through the file type and its
        // extension number.
        const ZYD_FILE_TYPE type = ZYD_DB_UTIL::get_zyd_file_type_enum(output_file->attribute.type);
        FIO_PATH path(output_file->attribute.directory);
        // The extension string is joined directly to the stored name, with no separator added
        // here, and the directory was set on the path before.
        path.filename(output_file->attribute.name + fio_get_extension_string(ZYD_DB::get_fio_ext_enum(type)));
        paths.push_back(path);
    }
    return paths;
}

namespace
{
// Asked before every line, so that a host may switch debug lines on or off during a dump.
bool dump_lines_enabled()
{
    // Whether messages are set up at all is asked first, so the debug settings are not consulted
    // before they exist.
    if (!msg_initialized() || !MSG_D::debug_messages_enabled(nullptr))
        return false;
    // The temporary object only asks whether this module's lines are wanted at this level; it
    // prints nothing here.
    MSG_D probe(nullptr);
    return probe.set_enabled(MODULE_TAG, DEBUG_LEVEL);
}

void dump_line(const std::string& line)
{
    // The output function used here does no checking of its own, so the test has to stand in front
    // of it.
    if (dump_lines_enabled())
        msg_local_vdebug_no_checking_impl(MODULE_TAG, "%s", line.c_str());
}

void dump_count(const char* format, std::uint64_t count)
{
    // The count is put into its text only when the line will be shown. The format uses braces, and
    // the finished text then goes out through "%s".
    if (dump_lines_enabled())
        msg_local_vdebug_no_checking_impl(MODULE_TAG, "%s", BRISCA::fmt_format(format, count).c_str());
}
} // namespace

void ZYD_FILE_ASSISTANT::dump(PGM_COMMON_XML_ZYD_ZYD* root)
{
    if (!root_given(root, __LINE__))
        return;
    // Counts only: no value of the setup, and so no key text, reaches these lines.
    dump_line("ZYD element count");
    // This and the other first-level lines count containers, not what they contain. The writers
    // reuse a container that exists, so a tree built by them shows 0 or 1, however many raw files
    // or bitstreams there are.
    dump_count("\tsettings        = {}", root->get_child_count(PGM_COMMON_XML_ENUM_SETTINGS, true));
    dump_count("\traw_files       = {}", root->get_child_count(PGM_COMMON_XML_ENUM_RAW_FILES, true));
    dump_count("\tassignments     = {}", root->get_child_count(PGM_COMMON_XML_ENUM_ASSIGNMENTS, true));
    dump_count("\tbitstreams      = {}", root->get_child_count(PGM_COMMON_XML_ENUM_BITSTREAMS, true));
    dump_count("\tflash_devices   = {}", root->get_child_count(PGM_COMMON_XML_ENUM_FLASH_DEVICES, true));
    // The two inner counts appear only when there is a container to ask; otherwise the dump leaves
    // those lines out.
    if (root->get_child_count(PGM_COMMON_XML_ENUM_FLASH_DEVICES, true) != 0)
    {
        if (const PGM_COMMON_XML_ELEMENT* devices = root->get_element(PGM_COMMON_XML_ENUM_FLASH_DEVICES, 0, true))
        {
            // Inside the container the counts are of real elements, so they can go above 1 for
            // flash devices.
            dump_count("\t\tflash_loader    = {}", devices->get_child_count(PGM_COMMON_XML_ENUM_FLASH_LOADER, true));
            dump_count("\t\tflash_device    = {}", devices->get_child_count(PGM_COMMON_XML_ENUM_FLASH_DEVICE, true));
        }
    }
    dump_count("\toutput_files    = {}", root->get_child_count(PGM_COMMON_XML_ENUM_OUTPUT_FILES, true));
}

// ---- reading back ----

namespace
{
// A stored value in the text form set takes for it, by the kind the attribute is declared with.
std::string read_value(const PGM_COMMON_XML_ELEMENT* element, const PARAM_INFO& info)
{
    // A row without an attribute name stands for the element's text, which is read as a
    // std::string; a missing text gives an empty string.
    if (info.attribute == nullptr)
        return element->text.ptr != nullptr ? *static_cast<const std::string*>(element->text.ptr) : std::string();
    const PGM_COMMON_XML_ATTRIBUTE_INFO* record = element->find_attribute(info.attribute);
    // An attribute the element does not declare reads as empty and raises no error.
    if (record == nullptr || record->ptr == nullptr)
        return std::string();
    // Goes by the declared type and not by the row's kind. An attribute that is written as a
    // string but declared as a number is therefore read as a number.
    switch (record->type)
    {
    case PGM_XML_TYPE_BOOL:
        return ZYD_FILE_ASSISTANT::convert_bool_to_string(*static_cast<const bool*>(record->ptr));
    case PGM_XML_TYPE_DWORD:
        return ZYD_FILE_ASSISTANT::convert_dword_to_string(*static_cast<const std::uint32_t*>(record->ptr));
    // Gives the number and not the name, the same form a pair with the ENUM kind takes.
    case PGM_XML_TYPE_ENUM:
        return ZYD_FILE_ASSISTANT::convert_xml_enum_to_string(*static_cast<const PGM_COMMON_XML_ENUM*>(record->ptr));
    // Each type other than the three above is read as a std::string, so a new attribute type with
    // other storage needs a case of its own.
    default:
        return *static_cast<const std::string*>(record->ptr);
    }
}
} // namespace

ZYD_FILE_ASSISTANT::PARAMS ZYD_FILE_ASSISTANT::get(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_CMD_OPT_ENUM option,
                                                   const PARAMS& request)
{
    if (!root_given(root, __LINE__))
        return {};
    // Only raw files and bitstreams can be read back through pairs. Other options are reported and
    // give an empty list.
    switch (option)
    {
    case ZYD_CMD_OPT_RAW_FILE:
        return get_raw_file(root, request);
    case ZYD_CMD_OPT_BITSTREAM:
        return get_bitstream(root, request);
    default:
        internal_error("Unsupported option in psf get function", __LINE__);
        return {};
    }
}

ZYD_FILE_ASSISTANT::PARAMS ZYD_FILE_ASSISTANT::get_raw_file(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& request)
{
    PARAM identity;
    // The request has to name the raw file. Without an id the answer is empty, which looks the
    // same to the caller as an unknown id.
    if (!root_given(root, __LINE__) || !find_param_pair(request, ZYD_CMD_PARAM_RAW_FILE_ID, identity))
        return {};
    const PGM_COMMON_XML_ZYD_RAW_FILE* raw_file = get_raw_file_element(root, identity.second);
    if (raw_file == nullptr)
        return {};
    // The identity comes first in the answer and appears once, even if the request repeats it.
    PARAMS answer{identity};
    for (const PARAM& pair : request)
    {
        // Already placed at the head of the answer; going on would add it a second time.
        if (pair.first == ZYD_CMD_PARAM_RAW_FILE_ID)
            continue;
        const PARAM_INFO& info = info_of(pair.first);
        // One foreign parameter voids the whole answer and drops the values collected so far. That
        // is stricter than set_raw_file, which goes on with the rest.
        if (info.target != TARGET::RAW_FILE)
        {
            internal_error("pair_local.first == ZYD_CMD_PARAM_RAW_FILE_ID", __LINE__);
            return {};
        }
        // The text in the request is ignored for these pairs; they only say which values are
        // wanted, and the answer keeps their order.
        answer.emplace_back(pair.first, read_value(raw_file, info));
    }
    return answer;
}

ZYD_FILE_ASSISTANT::PARAMS ZYD_FILE_ASSISTANT::get_bitstream(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& request)
{
    PARAM identity;
    // The request must contain a bitstream id. An absent container is tested here too, so the null
    // test below concerns only a container that is counted but not returned.
    if (!root_given(root, __LINE__) || !find_param_pair(request, ZYD_CMD_PARAM_BITSTREAM_ID, identity) ||
        root->get_child_count(PGM_COMMON_XML_ENUM_BITSTREAMS, true) == 0)
        return {};
    const PGM_COMMON_XML_ELEMENT* bitstreams = root->get_element(PGM_COMMON_XML_ENUM_BITSTREAMS, 0, true);
    if (bitstreams == nullptr)
    {
        internal_error("bitstreams", __LINE__);
        return {};
    }
    // An unknown id gives an empty list, whereas a known bitstream always gives at least its id.
    const auto* bitstream = child_by_id<PGM_COMMON_XML_ZYD_BITSTREAM>(bitstreams, PGM_COMMON_XML_ENUM_BITSTREAM, identity.second);
    if (bitstream == nullptr)
        return {};
    PARAMS answer{{ZYD_CMD_PARAM_BITSTREAM_ID, identity.second}};
    PARAM path_pair;
    // Without a path only the id is answered. Path settings in such a request are neither read nor
    // reported.
    if (!find_param_pair(request, ZYD_CMD_PARAM_BITSTREAM_PATH, path_pair))
        return answer;
    const PGM_COMMON_XML_ZYD_PATH* path = path_by_full_path(bitstream, path_pair.second);
    // The path is left out of the answer when the bitstream does not have it, so a caller can tell
    // the two cases apart by looking for the path pair.
    if (path == nullptr)
        return answer;
    // The path is answered as the caller wrote it, which may differ from the stored text.
    answer.push_back(path_pair);
    for (const PARAM& pair : request)
    {
        // Both are in the answer already and are not settings of the path.
        if (pair.first == ZYD_CMD_PARAM_BITSTREAM_ID || pair.first == ZYD_CMD_PARAM_BITSTREAM_PATH)
            continue;
        const PARAM_INFO& info = info_of(pair.first);
        // Foreign parameters are looked at only once the path has been found; then a single one
        // empties the whole answer.
        if (info.target != TARGET::PATH)
        {
            internal_error("pair_local.first == ZYD_CMD_PARAM_BITSTREAM_ID || pair_local.first == ZYD_CMD_PARAM_BITSTREAM_PATH",
                           __LINE__);
            return {};
        }
        // "hps_path" is given as a full path, not as the stored text, so it may differ from what
        // was set. The other values are answered as stored.
        answer.emplace_back(pair.first, pair.first == ZYD_CMD_PARAM_BITSTREAM_PATH_HPS_PATH ? FIO_PATH(path->attribute.hps_path).fullpath()
                                                                                            : read_value(path, info));
    }
    return answer;
}

// ---- removal and renames ----

namespace
{
// What the removers of one group share: the prefix of their debug lines, their missing-identity
// line, the identity parameter, and the container with the kinds of child that keep it (the
// second one _INVALID__ when there is one).
struct REMOVAL
{
    const char* prefix;
    const char* missing_line;
    // Must be in the list, and its last value selects what is removed.
    PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM identity;
    PGM_COMMON_XML_ENUM container_kind;
    // Names the container in the internal error when it is counted but cannot be fetched.
    const char* container_tag;
    // While at least one child of this kind or the next is left, the container stays in the tree.
    PGM_COMMON_XML_ENUM kept_by;
    PGM_COMMON_XML_ENUM also_kept_by;
};

constexpr REMOVAL RAW_FILE_REMOVAL = {"Remove raw file", "Remove raw file - missing id in param list",
                                      ZYD_CMD_PARAM_RAW_FILE_ID, PGM_COMMON_XML_ENUM_RAW_FILES, "raw_files",
                                      PGM_COMMON_XML_ENUM_RAW_FILE, PGM_COMMON_XML_ENUM__INVALID__};
// The identity is the partition id, because an assignment has no id of its own.
constexpr REMOVAL ASSIGNMENT_REMOVAL = {"Remove assignments", "Remove assignments - missing partition id",
                                        ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, PGM_COMMON_XML_ENUM_ASSIGNMENTS, "assignments",
                                        PGM_COMMON_XML_ENUM_ASSIGNMENT, PGM_COMMON_XML_ENUM__INVALID__};
// Names both kinds, since loaders and devices share the container. With only the loader listed,
// removing the last loader would take all flash devices with it.
constexpr REMOVAL FLASH_LOADER_REMOVAL = {"Remove flash loader", "Remove flash loader - missing id in param list",
                                          ZYD_CMD_PARAM_FLASH_LOADER_FLASH_LOADER, PGM_COMMON_XML_ENUM_FLASH_DEVICES, "flash_devices",
                                          PGM_COMMON_XML_ENUM_FLASH_DEVICE, PGM_COMMON_XML_ENUM_FLASH_LOADER};
// The same two kinds as for the loader: a loader keeps the container alive after the last device
// is gone.
constexpr REMOVAL FLASH_DEVICE_REMOVAL = {"Remove flash device", "Remove flash device - missing id in param list",
                                          ZYD_CMD_PARAM_FLASH_DEVICE_ID, PGM_COMMON_XML_ENUM_FLASH_DEVICES, "flash_devices",
                                          PGM_COMMON_XML_ENUM_FLASH_DEVICE, PGM_COMMON_XML_ENUM_FLASH_LOADER};
constexpr REMOVAL BITSTREAM_REMOVAL = {"Remove bitstream", "Remove bitstream - missing id in param list",
                                       ZYD_CMD_PARAM_BITSTREAM_ID, PGM_COMMON_XML_ENUM_BITSTREAMS, "bitstreams",
                                       PGM_COMMON_XML_ENUM_BITSTREAM, PGM_COMMON_XML_ENUM__INVALID__};

// The invalid kind means that there is no second kind. It is answered before the count, so the
// element layer is never asked about it.
bool keeps(const PGM_COMMON_XML_ELEMENT* container, PGM_COMMON_XML_ENUM kind)
{
    return kind != PGM_COMMON_XML_ENUM__INVALID__ && container->get_child_count(kind, true) != 0;
}

// Removes the container from the root when no child of its kinds is left.
void remove_if_emptied(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ELEMENT* container, PGM_COMMON_XML_ENUM kept_by,
                       PGM_COMMON_XML_ENUM also_kept_by)
{
    // Must run after the removal it belongs to. The container pointer must not be used afterwards,
    // as the container may have left the tree.
    if (!keeps(container, kept_by) && !keeps(container, also_kept_by))
        root->remove_child(container, true);
}

// Takes a lookup's result as it comes, so that removing something that is not there is a quiet
// no-op.
void remove_if_found(PGM_COMMON_XML_ELEMENT* parent, PGM_COMMON_XML_ELEMENT* child)
{
    if (child != nullptr)
        parent->remove_child(child, true);
}

// Removes the first child for which matches holds, when there is one.
template <class T, class MATCH>
void remove_first(PGM_COMMON_XML_ELEMENT* parent, PGM_COMMON_XML_ENUM kind, MATCH matches)
{
    // The child is looked for among the direct children of the given parent, so what is found can
    // also be removed from it.
    remove_if_found(parent, first_match(children_of<T>(parent, kind), matches));
}

template <class T>
void remove_first_by_id(PGM_COMMON_XML_ELEMENT* parent, PGM_COMMON_XML_ENUM kind, const std::string& id)
{
    // With duplicate ids one call removes only the first; the next one stays and is found by later
    // lookups.
    remove_if_found(parent, child_by_id<T>(parent, kind, id));
}

// What a remover does to its group's container, given the identity value and the whole list.
using REMOVE_FROM = void (*)(PGM_COMMON_XML_ELEMENT* container, const std::string& id, const PARAMS& params);

// The steps every remover but the output-file one shares.
bool remove_in_container(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params, const REMOVAL& removal, REMOVE_FROM remove_from, int line)
{
    // The line is that of the public remover, so reports from this shared body still tell the
    // groups apart.
    if (!writer_may_start(root, params, removal.prefix, line))
        return false;
    if (missing(params, removal.identity, removal.missing_line))
        return false;
    // Nothing stored means nothing to remove, which counts as success. The identity was checked
    // before, so an incomplete list fails even on an empty tree.
    if (root->get_child_count(removal.container_kind, true) == 0)
        return true;
    PGM_COMMON_XML_ELEMENT* container = root->get_element(removal.container_kind, 0, true);
    if (container == nullptr)
    {
        internal_error(removal.container_tag, line);
        return false;
    }
    // Gets the identity and the whole list, because devices and bitstreams can be removed in part.
    // It returns nothing: an id that is not found still ends in true.
    remove_from(container, last_value(params, removal.identity), params);
    // Runs even if nothing was removed, so a container that was already empty goes as well.
    remove_if_emptied(root, container, removal.kept_by, removal.also_kept_by);
    return true;
}

// The list is unused here but stays in the signature, which all functions passed as REMOVE_FROM
// must share.
void remove_raw_file_from(PGM_COMMON_XML_ELEMENT* raw_files, const std::string& id, const PARAMS&)
{
    remove_first_by_id<PGM_COMMON_XML_ZYD_RAW_FILE>(raw_files, PGM_COMMON_XML_ENUM_RAW_FILE, id);
}

void remove_assignment_from(PGM_COMMON_XML_ELEMENT* assignments, const std::string& partition_id, const PARAMS&)
{
    // Removes the assignment with its references. The raw files and bitstreams they name are
    // elsewhere in the tree and stay.
    remove_first<PGM_COMMON_XML_ZYD_ASSIGNMENT>(assignments, PGM_COMMON_XML_ENUM_ASSIGNMENT, [&partition_id](const auto* a) {
        return a->attribute.partition_id == partition_id;
    });
}

void remove_flash_loader_from(PGM_COMMON_XML_ELEMENT* devices, const std::string& name, const PARAMS&)
{
    // A loader is known by its text, which must match exactly; a list that names another loader
    // leaves the stored one in place.
    remove_first<PGM_COMMON_XML_ZYD_FLASH_LOADER>(devices, PGM_COMMON_XML_ENUM_FLASH_LOADER,
                                                  [&name](const auto* loader) { return loader->value == name; });
}

// The most specific identifiers of the list decide: a partition, an MBR or an MBR's partition,
// and the whole device only when the list names neither a partition nor an MBR.
void remove_flash_device_from(PGM_COMMON_XML_ELEMENT* devices, const std::string& id, const PARAMS& params)
{
    // An unknown device ends the removal quietly, even if the list names a partition that exists
    // in another device.
    auto* device = child_by_id<PGM_COMMON_XML_ZYD_FLASH_DEVICE>(devices, PGM_COMMON_XML_ENUM_FLASH_DEVICE, id);
    if (device == nullptr)
        return;
    const bool names_partition = has_param(params, ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_ID);
    const bool names_mbr = has_param(params, ZYD_CMD_PARAM_FLASH_DEVICE_MBR_ID);
    // Independent of the MBR branch: a list that names both loses both parts in one call, and the
    // device stays.
    if (names_partition)
        remove_first_by_id<PGM_COMMON_XML_ZYD_PARTITION>(device, PGM_COMMON_XML_ENUM_PARTITION,
                                                         last_value(params, ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_ID));
    if (names_mbr)
    {
        auto* mbr = child_by_id<PGM_COMMON_XML_ZYD_MBR>(device, PGM_COMMON_XML_ENUM_MBR, last_value(params, ZYD_CMD_PARAM_FLASH_DEVICE_MBR_ID));
        // With an MBR partition in the list only that partition goes and the MBR stays, even if
        // the partition id is unknown. Without one the MBR itself is removed.
        if (mbr != nullptr && has_param(params, ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_ID))
            remove_first_by_id<PGM_COMMON_XML_ZYD_PARTITION>(mbr, PGM_COMMON_XML_ENUM_PARTITION,
                                                             last_value(params, ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_ID));
        else if (mbr != nullptr)
            device->remove_child(mbr, true);
    }
    // Both flags must be false. Had the device been removed after one of the branches above,
    // naming a part would take the whole device along.
    if (!names_partition && !names_mbr)
        devices->remove_child(device, true);
}

// With a path in the list only that path goes, and the bitstream stays even without paths;
// with an "hps_path" too only that attribute is cleared, and only when it names the same file.
void remove_bitstream_from(PGM_COMMON_XML_ELEMENT* bitstreams, const std::string& id, const PARAMS& params)
{
    auto* bitstream = child_by_id<PGM_COMMON_XML_ZYD_BITSTREAM>(bitstreams, PGM_COMMON_XML_ENUM_BITSTREAM, id);
    if (bitstream == nullptr)
        return;
    // Without a path the bitstream goes with all its paths, and the return keeps the code below
    // from using it after that.
    if (!has_param(params, ZYD_CMD_PARAM_BITSTREAM_PATH))
    {
        bitstreams->remove_child(bitstream, true);
        return;
    }
    // Found by full path, as in set_bitstream, so the spelling in the list may differ from the
    // stored one.
    PGM_COMMON_XML_ZYD_PATH* path = path_by_full_path(bitstream, last_value(params, ZYD_CMD_PARAM_BITSTREAM_PATH));
    if (path == nullptr)
        return;
    // An "hps_path" pair narrows the removal to that attribute and never removes the path. If it
    // names a different file than the stored one, nothing changes.
    if (!has_param(params, ZYD_CMD_PARAM_BITSTREAM_PATH_HPS_PATH))
        bitstream->remove_child(path, true);
    else if (FIO_PATH(path->attribute.hps_path).fullpath() == FIO_PATH(last_value(params, ZYD_CMD_PARAM_BITSTREAM_PATH_HPS_PATH)).fullpath())
        path->write_attribute_string("hps_path", "");
}

// The parts of one output file that the list names, or the output file itself when it names none.
void remove_from_output_file(PGM_COMMON_XML_ELEMENT* output_files, PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, const PARAMS& params)
{
    // The three flags are collected first because the last step needs all of them: the output file
    // goes only when none is set.
    const bool names_secondary = has_param(params, ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_TYPE);
    const bool names_device = has_param(params, ZYD_CMD_PARAM_OUTPUT_FILE_FLASH_DEVICE_ID);
    const bool names_bitstream = has_param(params, ZYD_CMD_PARAM_OUTPUT_FILE_BITSTREAM_ID);
    if (names_secondary)
    {
        // Secondary files are identified by type, so the text is converted as in the writer before
        // it is compared.
        const PGM_COMMON_XML_ENUM type =
            ZYD_FILE_ASSISTANT::convert_string_to_xml_enum(last_value(params, ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_TYPE));
        remove_first<PGM_COMMON_XML_ZYD_SECONDARY_FILE>(output_file, PGM_COMMON_XML_ENUM_SECONDARY_FILE,
                                                        [type](const auto* secondary) { return secondary->attribute.type == type; });
    }
    // Only the reference is removed; the flash device itself is stored in another container and
    // stays.
    if (names_device)
        remove_if_found(output_file,
                        ZYD_FILE_ASSISTANT::get_flash_device_id_element(output_file, last_value(params, ZYD_CMD_PARAM_OUTPUT_FILE_FLASH_DEVICE_ID)));
    if (names_bitstream)
        remove_if_found(output_file,
                        ZYD_FILE_ASSISTANT::get_bitstream_id_element(output_file, last_value(params, ZYD_CMD_PARAM_OUTPUT_FILE_BITSTREAM_ID)));
    // A named part that is not found also protects the output file, because naming it shows that
    // only a part was meant.
    if (!names_secondary && !names_device && !names_bitstream)
        output_files->remove_child(output_file, true);
}
} // namespace

bool ZYD_FILE_ASSISTANT::remove(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_CMD_OPT_ENUM option, const PARAMS& params)
{
    // Tested here before the option is looked at, so a null root is never reported as an
    // unsupported option.
    if (!root_given(root, __LINE__))
        return false;
    switch (option)
    {
    case ZYD_CMD_OPT_RAW_FILE:
        return remove_raw_file(root, params);
    case ZYD_CMD_OPT_ASSIGNMENT:
        return remove_assignment(root, params);
    case ZYD_CMD_OPT_OUTPUT_FILE:
        return remove_output_file(root, params);
    case ZYD_CMD_OPT_FLASH_LOADER:
        return remove_flash_loader(root, params);
    case ZYD_CMD_OPT_FLASH_DEVICE:
        return remove_flash_device(root, params);
    case ZYD_CMD_OPT_BITSTREAM:
        return remove_bitstream(root, params);
    default: // certificates and the settings cannot be removed
        internal_error("Unsupported option in psf remove function", __LINE__);
        return false;
    }
}

bool ZYD_FILE_ASSISTANT::remove_raw_file(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params)
{
    return remove_in_container(root, params, RAW_FILE_REMOVAL, remove_raw_file_from, __LINE__);
}

bool ZYD_FILE_ASSISTANT::remove_assignment(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params)
{
    return remove_in_container(root, params, ASSIGNMENT_REMOVAL, remove_assignment_from, __LINE__);
}

// A loader and a device share a container, so this may leave flash_devices in place when devices
// remain.
bool ZYD_FILE_ASSISTANT::remove_flash_loader(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params)
{
    return remove_in_container(root, params, FLASH_LOADER_REMOVAL, remove_flash_loader_from, __LINE__);
}

bool ZYD_FILE_ASSISTANT::remove_flash_device(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params)
{
    // Depending on the list this removes the device or just parts of it; remove_flash_device_from
    // decides.
    return remove_in_container(root, params, FLASH_DEVICE_REMOVAL, remove_flash_device_from, __LINE__);
}

bool ZYD_FILE_ASSISTANT::remove_bitstream(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params)
{
    // Removes the bitstream, one of its paths or a path's "hps_path", as remove_bitstream_from
    // finds in the list.
    return remove_in_container(root, params, BITSTREAM_REMOVAL, remove_bitstream_from, __LINE__);
}

bool ZYD_FILE_ASSISTANT::remove_output_file(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params)
{
    // This remover does not use remove_in_container, because it also accepts lists without its
    // identity parameter, the type.
    if (!writer_may_start(root, params, "Remove output file", __LINE__))
        return false;
    // Unlike the other removers, an absent container is answered before the identity is looked at.
    if (root->get_child_count(PGM_COMMON_XML_ENUM_OUTPUT_FILES, true) == 0)
        return true;
    PGM_COMMON_XML_ELEMENT* output_files = root->get_element(PGM_COMMON_XML_ENUM_OUTPUT_FILES, 0, true);
    if (output_files == nullptr)
    {
        internal_error("output_files", __LINE__);
        return false;
    }
    // Changes only when the list names nothing to remove; a type or a reference that is not found
    // leaves it true.
    bool result = true;
    // Without a type the device id is asked for first, and a list that also has a bitstream id
    // strips only the device references. With a type, both can go in one call.
    if (!has_param(params, ZYD_CMD_PARAM_OUTPUT_FILE_TYPE))
    {
        // Without a type, a reference is stripped from every output file.
        if (has_param(params, ZYD_CMD_PARAM_OUTPUT_FILE_FLASH_DEVICE_ID))
            remove_output_file_flash_device_id(root, last_value(params, ZYD_CMD_PARAM_OUTPUT_FILE_FLASH_DEVICE_ID));
        else if (has_param(params, ZYD_CMD_PARAM_OUTPUT_FILE_BITSTREAM_ID))
            remove_output_file_bitstream_id(root, last_value(params, ZYD_CMD_PARAM_OUTPUT_FILE_BITSTREAM_ID));
        else
        {
            debug_line("Remove output file - missing id in param list");
            // There is no return here, so the container check at the end still runs before the
            // failure is passed back.
            result = false;
        }
    }
    else
    {
        const ZYD_FILE_TYPE type =
            ZYD_DB_UTIL::get_zyd_file_type_enum(convert_string_to_xml_enum(last_value(params, ZYD_CMD_PARAM_OUTPUT_FILE_TYPE)));
        // An output file that does not exist is skipped, and the call succeeds.
        if (PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file = get_output_file_element(root, type))
            remove_from_output_file(output_files, output_file, params);
    }
    // Also clears away an empty container, such as the one set_output_file leaves when it turns
    // down a type.
    remove_if_emptied(root, output_files, PGM_COMMON_XML_ENUM_OUTPUT_FILE, PGM_COMMON_XML_ENUM__INVALID__);
    return result;
}

bool ZYD_FILE_ASSISTANT::remove_output_file_flash_device_id(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& id)
{
    if (!root_given(root, __LINE__))
        return false;
    // At most one matching reference goes per output file, which is enough because the writer does
    // not add the same id twice. The loop walks a separate vector, and removing references does
    // not touch the output files in it.
    for (PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file : get_output_file_elements(root))
        remove_if_found(output_file, get_flash_device_id_element(output_file, id));
    // True means that the tree was searched, not that a reference was found.
    return true;
}

bool ZYD_FILE_ASSISTANT::remove_output_file_bitstream_id(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& id)
{
    if (!root_given(root, __LINE__))
        return false;
    // The bitstream itself is not touched, so this can be used to detach it from all output files
    // while it stays available to assignments.
    for (PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file : get_output_file_elements(root))
        remove_if_found(output_file, get_bitstream_id_element(output_file, id));
    return true;
}

namespace
{
// Accepts the lookup's result directly: null is logged with the caller's line and answered with
// false.
bool rename(PGM_COMMON_XML_ELEMENT* element, const std::string& new_id, const char* not_found_line)
{
    if (element == nullptr)
    {
        debug_line(not_found_line);
        return false;
    }
    // Only this attribute changes. The new id is not compared with those of the siblings; of two
    // elements with the same id the lookups would find only the first, so the caller should choose
    // a free one. Assignments that name the old partition id keep it.
    element->write_attribute_string("id", new_id);
    return true;
}
} // namespace

bool ZYD_FILE_ASSISTANT::modify_partition_id(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& new_id, const std::string& partition_id,
                                             const std::string& flash_device_id)
{
    // The root test stands first, so on a null root the lookup is not run and the error is
    // reported only once.
    return root_given(root, __LINE__) &&
           rename(get_partition_element(root, partition_id, flash_device_id), new_id, "Modify partition id - partition not found");
}

bool ZYD_FILE_ASSISTANT::modify_mbr_id(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& new_id, const std::string& mbr_id,
                                       const std::string& flash_device_id)
{
    // The new id comes before the old one in the arguments, and all are strings, so a changed
    // order would compile and rename the wrong element or none.
    return root_given(root, __LINE__) && rename(get_mbr_element(root, mbr_id, flash_device_id), new_id, "Modify mbr id - mbr not found");
}

bool ZYD_FILE_ASSISTANT::modify_mbr_partition_id(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& new_id,
                                                 const std::string& partition_id, const std::string& flash_device_id,
                                                 const std::string& mbr_id)
{
    // The lookup needs the device and the MBR besides the partition, because the same partition id
    // may occur in several MBRs.
    return root_given(root, __LINE__) && rename(get_mbr_partition_element(root, partition_id, flash_device_id, mbr_id), new_id,
                                                "Modify mbr partition id - mbr partition not found");
}
