// Every element class as declared: class and sub-class type, text, attribute records in order
// with their defaults and allowed values, members bound in declaration order, defaults in place.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "model_test_util.h"

namespace
{
using namespace model_test;

// Holds a hand-written table of what each element class should declare and compares new elements
// with it. The main test walks all classes and matches records by position, after the three
// reserved ones, then follows each record's pointer to prove that it leads into the element
// itself. Two further tests look at the same facts from other sides: one counts value types, and
// the other reads the members directly without going through the records. Compile-time checks at
// the end protect those pointers by ruling out copies and moves. The short names here keep the
// table readable.
constexpr unsigned char B = PGM_XML_TYPE_BOOL, D = PGM_XML_TYPE_DWORD, S = PGM_XML_TYPE_STRING, E = PGM_XML_TYPE_ENUM;
constexpr unsigned char REQ = PGM_XML_EXIST_REQUIRED, OPT = PGM_XML_EXIST_OPTIONAL;

// Shared by the type attribute of RAW_FILE, OUTPUT_FILE and SECONDARY_FILE. It is compared as one
// string, so the order of the names counts, and each piece has to end with a separator because
// adjacent literals are joined as they stand.
constexpr const char* FILE_TYPES =
    "RBF|HEX|TTF|JIC|POF|RPD|PRRBF|CVP_CORE_RBF|HPS_CORE_RBF|PERIPH_RBF|PERIPH_JIC|PERIPH_POF|PERIPH_RPD|MAP|"
    "SEC_RPD|JAM|JBC|SVF|EKP|QSPI_HELPER_RBF|HELPER_RBF|HELPER_RBF_CMD|SOF|PUF|WKEY|CCERT|"
    "NON_JTAG_PROVISION_RBF|RIM|ATTEST_BIN|ZIP|SPDM_CHAIN";
// Here INVALID is an allowed value like the others, and it is the default of ccert_type. It is not
// the same as _INVALID__, which other enum attributes use for no value.
constexpr const char* CCERT_TYPES =
    "INVALID|IID_PUF_WRAPPED_AES_KEY|UDS_IID_PUF_WRAPPED_AES_KEY|BBRAM_AES_KEY|BBRAM_WRAPPED_AES_KEY|"
    "BBRAM_IID_PUF_WRAPPED_AES_KEY|BBRAM_UDS_IID_PUF_WRAPPED_AES_KEY|EFUSE_WRAPPED_AES_KEY|"
    "EFUSE_IID_PUF_WRAPPED_AES_KEY|EFUSE_UDS_IID_PUF_WRAPPED_AES_KEY|CANCEL_KEY_HASH|CANCEL_NORVEX_KEY|"
    "CANCEL_OWNER_KEY|PTS_COUNTER|SVN_COUNTER_0|SVN_COUNTER_1|SVN_COUNTER_2|SVN_COUNTER_3|SVN_COUNTER_A|"
    "SVN_COUNTER_B|SVN_COUNTER_C|SVN_COUNTER_D|PR_PUBKEY_PROG_AUTH|EXT_AUTH|DEVICE_PERMIT_KILL|"
    "OWNER_ROOT_KEY_PROV|CANCEL_OLD_SERVICE_ROOT_KEY|PROV_SERVICE_ROOT_KEY";

// The expected form of one attribute record. Defaults are written as text exactly as the element
// gives them back, since the same string is compared with both the record and the member's value.
struct Record
{
    const char* name;
    unsigned char type;
    unsigned char exist;
    const char* default_value;
    const char* allowed_values;
};

struct Declared
{
    PGM_COMMON_XML_ENUM value;
    // The order is that of declaration and must match the order of the members in the class.
    std::vector<Record> records;
};

// The classes with own attributes; every other class declares none.
const std::vector<Declared>& declared()
{
    // Records are matched by index, so a new attribute has to be inserted at its declared place
    // and not simply appended. The default _INVALID__ appears where a required enum has no preset,
    // as for mode in SETTINGS: it is outside the allowed values and reads as 0 in the member. For
    // string attributes an empty default means an empty member.
    static const std::vector<Declared> table = {
        {PGM_COMMON_XML_ENUM_ZYD, {
            {"version", D, REQ, "0", ""},
        }},
        {PGM_COMMON_XML_ENUM_SETTINGS, {
            {"custom_db_dir", S, OPT, "", ""},
            {"mode", E, REQ, "_INVALID__", "PS|FPP|ASX1|ASX4|KWSTX8|KWSTX16|KWSTX32|INTERNAL"},
        }},
        {PGM_COMMON_XML_ENUM_RAW_FILE, {
            {"bitswap", B, OPT, "false", ""},
            {"type", E, REQ, "_INVALID__", FILE_TYPES},
            {"id", S, REQ, "", ""},
            {"uds_puf", B, OPT, "false", ""},
        }},
        {PGM_COMMON_XML_ENUM_ASSIGNMENT, {
            {"page", D, OPT, "0", ""},
            {"partition_id", S, REQ, "", ""},
        }},
        {PGM_COMMON_XML_ENUM_RAW_FILE_ID, {
            {"addr_mode", E, OPT, "AUTO", "AUTO|ABS|REL"},
            {"addr_offset", S, OPT, "", ""},
        }},
        {PGM_COMMON_XML_ENUM_BITSTREAM_ID, {
            {"section", E, OPT, "ALL", "HPS|ALL"},
        }},
        {PGM_COMMON_XML_ENUM_BITSTREAM, {
            {"id", S, REQ, "", ""},
        }},
        {PGM_COMMON_XML_ENUM_PATH, {
            {"app_image_hps_path", S, OPT, "", ""},
            {"signing", E, OPT, "OFF", "OFF|ON|PEM"},
            {"ekp_file", S, OPT, "", ""},
            {"security_opt_no_otp_key", E, OPT, "0", "0|1|2|3"},
            {"key2", S, OPT, "", ""},
            {"key1", S, OPT, "", ""},
            {"key_file2", S, OPT, "", ""},
            {"finalize_encryption_later", B, OPT, "false", ""},
            {"enhanced_compression", B, OPT, "false", ""},
            {"non_volatile_key", B, OPT, "false", ""},
            {"security_opt_lock_battery_key", E, OPT, "0", "0|1|2|3"},
            {"security_opt_no_jtag_key", E, OPT, "0", "0|1|2|3"},
            {"security_opt_no_battery_key", E, OPT, "0", "0|1|2|3"},
            {"smsf_file", S, OPT, "", ""},
            {"finalize_encryption", B, OPT, "false", ""},
            {"password", S, OPT, "", ""},
            {"security_opt_no_jtag", E, OPT, "0", "0|1|2|3"},
            {"rsu_version", D, OPT, "0", ""},
            {"compression", B, OPT, "false", ""},
            {"encryption", B, OPT, "false", ""},
            {"vlk_file", S, OPT, "", ""},
            {"sign_later", B, OPT, "false", ""},
            {"rsu_upgrade", B, OPT, "false", ""},
            {"rsu_boot_info", S, OPT, "", ""},
            {"decryption_during_pr", B, OPT, "false", ""},
            {"security_opt_no_config", E, OPT, "0", "0|1|2|3"},
            {"security_opt_no_pr", E, OPT, "0", "0|1|2|3"},
            {"security_opt_epof_only", E, OPT, "0", "0|1|2|3"},
            {"security_opt_secure", E, OPT, "2", "2|3"},
            {"app_image_only", B, OPT, "false", ""},
            {"vek_file", S, OPT, "", ""},
            {"app_image", S, OPT, "", ""},
            {"security_opt_no_jtag_ext", E, OPT, "0", "0|1|2|3"},
            {"decompression_during_pr", B, OPT, "false", ""},
            {"signing_pem_file", S, OPT, "", ""},
            {"firmware_only", B, OPT, "false", ""},
            {"hps_path", S, OPT, "", ""},
            {"security_opt_no_hps_jtag", E, OPT, "0", "0|1|2|3"},
            {"key_file1", S, OPT, "", ""},
            {"ccert_file", S, OPT, "", ""},
            {"fw_source", S, OPT, "", ""},
            {"vky_file", S, OPT, "", ""},
            {"seu_recovery", B, OPT, "false", ""},
        }},
        {PGM_COMMON_XML_ENUM_FLASH_DEVICE, {
            {"watchdog_value", S, OPT, "", ""},
            {"enable_encrypted_pof_only", B, OPT, "false", ""},
            {"enable_jtag_security", B, OPT, "false", ""},
            {"enable_test", B, OPT, "false", ""},
            {"ufm_source_file", S, OPT, "", ""},
            {"enable_verify_protect", B, OPT, "false", ""},
            {"ufm_source", D, OPT, "0", ""},
            {"chip_select", D, OPT, "0", ""},
            {"force_ssmclk_to_use_ismclk", B, OPT, "true", ""},
            {"config_from_cfm0_only", B, OPT, "false", ""},
            {"isp_source", B, OPT, "false", ""},
            {"enable_spi_mode", B, OPT, "false", ""},
            {"enable_user_ios_weak_pullup", B, OPT, "true", ""},
            {"power_on_scheme", D, OPT, "0", ""},
            {"disable_test", B, OPT, "true", ""},
            {"fallback_address", S, OPT, "", ""},
            {"type", S, REQ, "", ""},
            {"id", S, REQ, "", ""},
        }},
        {PGM_COMMON_XML_ENUM_PARTITION, {
            {"reserved", B, OPT, "false", ""},
            {"extra_space", D, OPT, "0", ""},
            {"fixed_s_addr", B, OPT, "false", ""},
            {"s_addr", S, REQ, "", ""},
            {"e_addr", S, REQ, "", ""},
            {"fixed_e_addr", B, OPT, "false", ""},
            {"id", S, REQ, "", ""},
            {"size", D, OPT, "0", ""},
        }},
        {PGM_COMMON_XML_ENUM_MBR, {
            {"e_addr", S, REQ, "", ""},
            {"type", S, REQ, "", ""},
            {"id", S, REQ, "", ""},
            {"s_addr", S, REQ, "", ""},
        }},
        {PGM_COMMON_XML_ENUM_OUTPUT_FILE, {
            {"use_qspi_cs", B, OPT, "false", ""},
            {"allow_device_state", D, OPT, "0", ""},
            {"name", S, REQ, "", ""},
            {"subtype", E, OPT, "INVALID", "INVALID|QSPI|FUSE|SDMMC|PROVISION|DEBUG"},
            {"hps", B, OPT, "false", ""},
            {"qspi_cs", D, OPT, "0", ""},
            {"rsu_boot", B, OPT, "false", ""},
            {"cvp", B, OPT, "false", ""},
            {"device", S, OPT, "", ""},
            {"alias_key_tweak", D, OPT, "0", ""},
            {"alias_l1", B, OPT, "false", ""},
            {"directory", S, REQ, "", ""},
            {"type", E, REQ, "RBF", FILE_TYPES},
        }},
        {PGM_COMMON_XML_ENUM_SECONDARY_FILE, {
            {"type", E, REQ, "MAP", FILE_TYPES},
            {"name", S, REQ, "", ""},
        }},
        {PGM_COMMON_XML_ENUM_FILE_OPTIONS, {
            {"file_system_s_addr", S, OPT, "0", ""},
            {"use_relative", B, OPT, "true", ""},
            {"direction", E, OPT, "UP", "UP|DOWN"},
            {"bitswap", B, OPT, "false", ""},
            {"file_system_size", S, OPT, "0", ""},
            {"s_addr", S, OPT, "0", ""},
            {"frequency", S, OPT, "6MHz", ""},
            {"voltage", E, OPT, "3_3V", "1_5V|1_8V|2_5V|3_3V|5_0V"},
            {"operation", E, OPT, "P", "P|V|PB"},
            {"puf_s_addr", S, OPT, "0", ""},
        }},
        {PGM_COMMON_XML_ENUM_PROVISION_OPTIONS, {
            {"efuse_write_disable", B, OPT, "false", ""},
            {"fw_source", S, OPT, "", ""},
            {"ccert_file", S, OPT, "", ""},
            {"fuse_file", S, OPT, "", ""},
            {"non_volatile_key", B, OPT, "false", ""},
            {"vky_file", S, OPT, "", ""},
            {"sdos_test_mode", B, OPT, "false", ""},
            {"service_root_key", B, OPT, "false", ""},
            {"entropy", S, OPT, "", ""},
            {"password", S, OPT, "", ""},
        }},
        {PGM_COMMON_XML_ENUM_CCERT_OPTIONS, {
            {"auth_obj", S, OPT, "", ""},
            {"measurement_idx", D, OPT, "0", ""},
            {"non_volatile", B, OPT, "false", ""},
            {"sdos_test_mode", B, OPT, "false", ""},
            {"signing_vky_file", S, OPT, "", ""},
            {"counter_value", D, OPT, "0", ""},
            {"cancel_key", D, OPT, "0", ""},
            {"signing_pem_file", S, OPT, "", ""},
            {"iv", S, OPT, "", ""},
            {"owner_vky_file", S, OPT, "", ""},
            {"entropy", S, OPT, "", ""},
            {"vek_file", S, OPT, "", ""},
            {"pr_slot", D, OPT, "2", ""},
            {"ccert_type", E, REQ, "INVALID", CCERT_TYPES},
            {"password", S, OPT, "", ""},
            {"id", S, OPT, "", ""},
        }},
    };
    return table;
}

const std::vector<Record>* own_records(PGM_COMMON_XML_ENUM value)
{
    // A linear search through a small table. The pointer stays valid for the whole run because the
    // table is a function-local static, and null means that the class has no attributes of its
    // own.
    for (const Declared& entry : declared())
        if (entry.value == value)
            return &entry.records;
    return nullptr;
}

bool has_text(PGM_COMMON_XML_ENUM value)
{
    // Seven classes carry text. For all others the text record must have type NONE and no pointer,
    // so a new class with text has to be listed here or the main test fails.
    switch (value)
    {
    case PGM_COMMON_XML_ENUM_RAW_FILE:
    case PGM_COMMON_XML_ENUM_RAW_FILE_ID:
    case PGM_COMMON_XML_ENUM_BITSTREAM_ID:
    case PGM_COMMON_XML_ENUM_CERT:
    case PGM_COMMON_XML_ENUM_PATH:
    case PGM_COMMON_XML_ENUM_FLASH_LOADER:
    case PGM_COMMON_XML_ENUM_FLASH_DEVICE_ID:
        return true;
    default:
        return false;
    }
}

bool inside(const void* object, std::size_t size, const void* member)
{
    const auto* begin = static_cast<const char*>(object);
    const auto* at = static_cast<const char*>(member);
    // The range includes the first byte and excludes the one past the end. It tests where a member
    // starts, not whether all of it fits. Casting to char pointers makes the size count in bytes.
    return at >= begin && at < begin + size;
}

std::size_t size_of(PGM_COMMON_XML_ENUM value)
{
    // The elements are handled through base pointers, and sizeof on the base would give the base's
    // size, leaving members of the derived class outside the range. The concrete size therefore
    // has to be looked up by class. A class that gains an attribute or text needs its own case
    // here, or its members are checked against the loose default.
    switch (value)
    {
    case PGM_COMMON_XML_ENUM_ZYD: return sizeof(PGM_COMMON_XML_ZYD_ZYD);
    case PGM_COMMON_XML_ENUM_SETTINGS: return sizeof(PGM_COMMON_XML_ZYD_SETTINGS);
    case PGM_COMMON_XML_ENUM_RAW_FILE: return sizeof(PGM_COMMON_XML_ZYD_RAW_FILE);
    case PGM_COMMON_XML_ENUM_ASSIGNMENT: return sizeof(PGM_COMMON_XML_ZYD_ASSIGNMENT);
    case PGM_COMMON_XML_ENUM_RAW_FILE_ID: return sizeof(PGM_COMMON_XML_ZYD_RAW_FILE_ID);
    case PGM_COMMON_XML_ENUM_BITSTREAM_ID: return sizeof(PGM_COMMON_XML_ZYD_BITSTREAM_ID);
    case PGM_COMMON_XML_ENUM_CERT: return sizeof(PGM_COMMON_XML_ZYD_CERT);
    case PGM_COMMON_XML_ENUM_BITSTREAM: return sizeof(PGM_COMMON_XML_ZYD_BITSTREAM);
    case PGM_COMMON_XML_ENUM_PATH: return sizeof(PGM_COMMON_XML_ZYD_PATH);
    case PGM_COMMON_XML_ENUM_FLASH_LOADER: return sizeof(PGM_COMMON_XML_ZYD_FLASH_LOADER);
    case PGM_COMMON_XML_ENUM_FLASH_DEVICE: return sizeof(PGM_COMMON_XML_ZYD_FLASH_DEVICE);
    case PGM_COMMON_XML_ENUM_PARTITION: return sizeof(PGM_COMMON_XML_ZYD_PARTITION);
    case PGM_COMMON_XML_ENUM_MBR: return sizeof(PGM_COMMON_XML_ZYD_MBR);
    case PGM_COMMON_XML_ENUM_OUTPUT_FILE: return sizeof(PGM_COMMON_XML_ZYD_OUTPUT_FILE);
    case PGM_COMMON_XML_ENUM_SECONDARY_FILE: return sizeof(PGM_COMMON_XML_ZYD_SECONDARY_FILE);
    case PGM_COMMON_XML_ENUM_FILE_OPTIONS: return sizeof(PGM_COMMON_XML_ZYD_FILE_OPTIONS);
    case PGM_COMMON_XML_ENUM_PROVISION_OPTIONS: return sizeof(PGM_COMMON_XML_ZYD_PROVISION_OPTIONS);
    case PGM_COMMON_XML_ENUM_CCERT_OPTIONS: return sizeof(PGM_COMMON_XML_ZYD_CCERT_OPTIONS);
    case PGM_COMMON_XML_ENUM_FLASH_DEVICE_ID: return sizeof(PGM_COMMON_XML_ZYD_FLASH_DEVICE_ID);
    default: return sizeof(PGM_COMMON_XML_ELEMENT) + 256; // containers: lists only, no records point
    }
}

TEST(ElementClasses, RecordsTextAndMembersAsDeclared)
{
    for (PGM_COMMON_XML_ENUM value : all_classes())
    {
        SCOPED_TRACE(PGM_COMMON_XML_ENUM_STRING[value]);
        // Cleared before construction, so that a report made while the class declares its
        // attributes is counted against this class and not an earlier one.
        msg_capture::clear();
        std::unique_ptr<PGM_COMMON_XML_ELEMENT> element(make(value));
        EXPECT_TRUE(msg_capture::internal_errors().empty());
        EXPECT_EQ(element->class_type, value);
        EXPECT_EQ(element->get_sub_class_type(), value);

        // A named static gives both branches of the conditional the same kind of operand, so own
        // is a plain reference to existing data and no temporary is involved.
        static const std::vector<Record> none;
        const std::vector<Record>& own = own_records(value) ? *own_records(value) : none;
        // This has to be an ASSERT, because the loops below index the records without further
        // checks. PATH, for example, has 43 attributes of its own and must show 46 records.
        ASSERT_EQ(element->attributes.size(), 3 + own.size());
        const char* reserved[] = {"__if_continue__", "__if_skip__", "__hidden__"};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(element->attributes[i].name, reserved[i]);

        // Starting from null lets the first record pass the comparison, since a bound member's
        // address is greater.
        const void* previous = nullptr;
        for (std::size_t i = 0; i < own.size(); ++i)
        {
            // Skips the three reserved records, which point to no member and would fail the range
            // check.
            const PGM_COMMON_XML_ATTRIBUTE_INFO& record = element->attributes[3 + i];
            SCOPED_TRACE(own[i].name);
            EXPECT_EQ(record.name, own[i].name);
            EXPECT_EQ(record.type, own[i].type);
            EXPECT_EQ(record.exist, own[i].exist);
            EXPECT_EQ(record.default_value, own[i].default_value);
            EXPECT_EQ(record.allowed_values, own[i].allowed_values);
            EXPECT_TRUE(record.value_text.empty());
            // Members lie in the element, in declaration order.
            EXPECT_TRUE(inside(element.get(), size_of(value), record.ptr));
            // A strictly rising address also proves that no two records share a member, which is
            // an easy slip when declarations are copied.
            EXPECT_GT(record.ptr, previous);
            previous = record.ptr;
            // The default reached the member, converted by the value type.
            EXPECT_EQ(element->read_attribute_string(own[i].name), own[i].default_value);
        }

        // The text's pointer is judged below according to has_text, but its three strings must be
        // empty in every class.
        const PGM_COMMON_XML_TEXT_INFO& text = element->text;
        EXPECT_TRUE(text.value_text.empty() && text.default_value.empty() && text.allowed_values.empty());
        if (has_text(value))
        {
            EXPECT_EQ(text.type, PGM_XML_TYPE_STRING);
            EXPECT_EQ(text.exist, PGM_XML_EXIST_REQUIRED);
            EXPECT_TRUE(inside(element.get(), size_of(value), text.ptr));
            // previous still holds the last attribute's address, or null for a class without
            // attributes, such as CERT, where any bound member passes.
            EXPECT_GT(text.ptr, previous); // the text member comes last
            // The cast is valid because a text of type STRING is bound to a std::string member.
            EXPECT_TRUE(static_cast<std::string*>(text.ptr)->empty());
        }
        else
        {
            EXPECT_EQ(text.type, PGM_XML_TYPE_NONE);
            EXPECT_EQ(text.exist, PGM_XML_EXIST_NONE);
            EXPECT_EQ(text.ptr, nullptr);
        }
    }
}

TEST(ElementClasses, ValueTypeMixOfTheLargerClasses)
{
    // The totals are a cross-check on the long table: a type changed by mistake in both the class
    // and the table would still pass the main test but not this one.
    struct Mix
    {
        PGM_COMMON_XML_ENUM value;
        int strings, bools, dwords, enums;
    };
    // The four numbers of a row add up to the class's own attributes. For PATH, 17 + 13 + 1 + 12
    // gives 43, and for FILE_OPTIONS, 5 + 2 + 0 + 3 gives 10.
    const Mix mixes[] = {
        {PGM_COMMON_XML_ENUM_PATH, 17, 13, 1, 12},
        {PGM_COMMON_XML_ENUM_FLASH_DEVICE, 5, 10, 3, 0},
        {PGM_COMMON_XML_ENUM_CCERT_OPTIONS, 9, 2, 4, 1},
        {PGM_COMMON_XML_ENUM_PROVISION_OPTIONS, 6, 4, 0, 0},
        {PGM_COMMON_XML_ENUM_OUTPUT_FILE, 3, 5, 3, 2},
        {PGM_COMMON_XML_ENUM_FILE_OPTIONS, 5, 2, 0, 3},
        {PGM_COMMON_XML_ENUM_PARTITION, 3, 3, 2, 0},
    };
    for (const Mix& mix : mixes)
    {
        SCOPED_TRACE(PGM_COMMON_XML_ENUM_STRING[mix.value]);
        std::unique_ptr<PGM_COMMON_XML_ELEMENT> element(make(mix.value));
        int strings = 0, bools = 0, dwords = 0, enums = 0;
        // Starts at 3 because the reserved records are of type STRING and would raise every string
        // count by three.
        for (std::size_t i = 3; i < element->attributes.size(); ++i)
            switch (element->attributes[i].type)
            {
            case PGM_XML_TYPE_STRING: ++strings; break;
            case PGM_XML_TYPE_BOOL: ++bools; break;
            case PGM_XML_TYPE_DWORD: ++dwords; break;
            case PGM_XML_TYPE_ENUM: ++enums; break;
            // Any other type fails at once instead of dropping out of the totals. The cast to int
            // prints a number, since an unsigned char would be printed as a character.
            default: ADD_FAILURE() << "type " << int(element->attributes[i].type);
            }
        EXPECT_EQ(strings, mix.strings);
        EXPECT_EQ(bools, mix.bools);
        EXPECT_EQ(dwords, mix.dwords);
        EXPECT_EQ(enums, mix.enums);
    }
}

TEST(ElementClasses, NewMembersReadTheirDefaults)
{
    // The root takes no argument, while the other classes are given their own class value.
    PGM_COMMON_XML_ZYD_ZYD root;
    PGM_COMMON_XML_ZYD_SETTINGS settings(PGM_COMMON_XML_ENUM_SETTINGS);
    PGM_COMMON_XML_ZYD_RAW_FILE raw_file(PGM_COMMON_XML_ENUM_RAW_FILE);
    PGM_COMMON_XML_ZYD_RAW_FILE_ID raw_file_id(PGM_COMMON_XML_ENUM_RAW_FILE_ID);
    PGM_COMMON_XML_ZYD_BITSTREAM_ID bitstream_id(PGM_COMMON_XML_ENUM_BITSTREAM_ID);
    PGM_COMMON_XML_ZYD_PATH path(PGM_COMMON_XML_ENUM_PATH);
    PGM_COMMON_XML_ZYD_FLASH_DEVICE device(PGM_COMMON_XML_ENUM_FLASH_DEVICE);
    PGM_COMMON_XML_ZYD_FILE_OPTIONS options(PGM_COMMON_XML_ENUM_FILE_OPTIONS);
    PGM_COMMON_XML_ZYD_OUTPUT_FILE output(PGM_COMMON_XML_ENUM_OUTPUT_FILE);
    PGM_COMMON_XML_ZYD_SECONDARY_FILE secondary(PGM_COMMON_XML_ENUM_SECONDARY_FILE);
    PGM_COMMON_XML_ZYD_CCERT_OPTIONS ccert(PGM_COMMON_XML_ENUM_CCERT_OPTIONS);

    struct Case
    {
        // Names the failing row in the output, because the loop below sets no trace.
        const char* what;
        // Numbers, bools and enums all fit into one integer column: false becomes 0, true becomes
        // 1 and an enum becomes its numeric value.
        std::uint32_t actual;
        std::uint32_t expected;
    };
    // For enums the expected number is the enumerator and not the digit in the text. The default
    // "0" of security_opt_no_otp_key is stored as 115 and the default "2" of security_opt_secure
    // as 117. In the same way INVALID is stored as 470, while _INVALID__ is 0. A dword default of
    // "0", as for rsu_version, is simply 0.
    const Case cases[] = {
        {"root version", root.attribute.version, 0},
        {"settings mode", settings.attribute.mode, 0},
        {"raw_file type", raw_file.attribute.type, 0},
        {"raw_file bitswap", raw_file.attribute.bitswap, false},
        {"raw_file uds_puf", raw_file.attribute.uds_puf, false},
        {"raw_file_id addr_mode", raw_file_id.attribute.addr_mode, 104},
        {"bitstream_id section", bitstream_id.attribute.section, 458},
        {"path signing", path.attribute.signing, 159},
        {"path security_opt_no_otp_key", path.attribute.security_opt_no_otp_key, 115},
        {"path security_opt_no_hps_jtag", path.attribute.security_opt_no_hps_jtag, 115},
        {"path security_opt_secure", path.attribute.security_opt_secure, 117},
        {"path rsu_version", path.attribute.rsu_version, 0},
        {"path seu_recovery", path.attribute.seu_recovery, false},
        {"flash_device force_ssmclk_to_use_ismclk", device.attribute.force_ssmclk_to_use_ismclk, true},
        {"flash_device enable_user_ios_weak_pullup", device.attribute.enable_user_ios_weak_pullup, true},
        {"flash_device disable_test", device.attribute.disable_test, true},
        {"flash_device enable_test", device.attribute.enable_test, false},
        {"flash_device chip_select", device.attribute.chip_select, 0},
        {"file_options use_relative", options.attribute.use_relative, true},
        {"file_options direction", options.attribute.direction, 460},
        {"file_options voltage", options.attribute.voltage, 465},
        {"file_options operation", options.attribute.operation, 467},
        {"output_file subtype", output.attribute.subtype, 470},
        {"output_file type", output.attribute.type, 425},
        {"secondary_file type", secondary.attribute.type, 437},
        {"ccert_options pr_slot", ccert.attribute.pr_slot, 2},
        {"ccert_options ccert_type", ccert.attribute.ccert_type, 470},
        {"ccert_options measurement_idx", ccert.attribute.measurement_idx, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
    // Strings do not fit the integer column, so they are compared separately. s_addr holds the
    // text "0" and not a number, unlike the dword attributes with the same default.
    EXPECT_EQ(options.attribute.frequency, "6MHz");
    EXPECT_EQ(options.attribute.s_addr, "0");
    EXPECT_TRUE(path.value.empty() && path.attribute.key_file1.empty());
    // A new root has no children, so its typed lists must start out empty. Two of the seven are
    // sampled here.
    EXPECT_TRUE(root.settings.empty() && root.output_files.empty());
}

template <typename... CLASSES>
constexpr bool none_copyable_or_movable()
{
    // The fold joins the four conditions over all listed classes, so one class that can be copied
    // or moved makes the whole result false and stops the build. Because the list is written by
    // hand, a new element class is covered only once it has been added below.
    return ((!std::is_copy_constructible_v<CLASSES> && !std::is_move_constructible_v<CLASSES> &&
             !std::is_copy_assignable_v<CLASSES> && !std::is_move_assignable_v<CLASSES>) && ...);
}

// Records point into their element: a copy or a move would leave them pointing at the source.
static_assert(none_copyable_or_movable<PGM_COMMON_XML_ELEMENT, PGM_COMMON_XML_ZYD_ZYD, PGM_COMMON_XML_ZYD_SETTINGS,
                                       PGM_COMMON_XML_ZYD_RAW_FILES, PGM_COMMON_XML_ZYD_RAW_FILE,
                                       PGM_COMMON_XML_ZYD_ASSIGNMENTS, PGM_COMMON_XML_ZYD_ASSIGNMENT,
                                       PGM_COMMON_XML_ZYD_RAW_FILE_ID, PGM_COMMON_XML_ZYD_BITSTREAM_ID,
                                       PGM_COMMON_XML_ZYD_CERTS, PGM_COMMON_XML_ZYD_CERT,
                                       PGM_COMMON_XML_ZYD_BITSTREAMS, PGM_COMMON_XML_ZYD_BITSTREAM,
                                       PGM_COMMON_XML_ZYD_PATH, PGM_COMMON_XML_ZYD_FLASH_DEVICES,
                                       PGM_COMMON_XML_ZYD_FLASH_LOADER, PGM_COMMON_XML_ZYD_FLASH_DEVICE,
                                       PGM_COMMON_XML_ZYD_PARTITION, PGM_COMMON_XML_ZYD_MBR,
                                       PGM_COMMON_XML_ZYD_OUTPUT_FILES, PGM_COMMON_XML_ZYD_OUTPUT_FILE,
                                       PGM_COMMON_XML_ZYD_PROVISION_OPTIONS, PGM_COMMON_XML_ZYD_SECONDARY_FILE,
                                       PGM_COMMON_XML_ZYD_FILE_OPTIONS, PGM_COMMON_XML_ZYD_CCERT_OPTIONS,
                                       PGM_COMMON_XML_ZYD_FLASH_DEVICE_ID>());
// The root has to be constructible without a class value, and this check sees to it that a change
// to its constructor fails here with a clear cause.
static_assert(std::is_default_constructible_v<PGM_COMMON_XML_ZYD_ZYD>);
} // namespace
