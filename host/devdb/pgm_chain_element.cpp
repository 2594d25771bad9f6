/*
 * Fills a chain element from its file's header and answers later questions from the values kept.
 * read_header should succeed first, because the encryption, PCIe and HPS answers all draw on the
 * flags it stores. Keys take a separate path: set_key_char stores single characters, key_matches
 * and key_bytes read them, and the destructor wipes them. Journaled calls record their arguments
 * first, and for two of them the journal's answer can end the call with false.
 */
#include "pgm_chain_element.h"

#include "devdb_image.h"
#include "pgm_common.h"
#include "pgm_device.h"

#include <openssl/crypto.h>

namespace {

// The device an image names: by its number, else by its name.
const PGM_DEVICE* device_of(const DEVDB_IMAGE_INFO& info)
{
    // A number the index does not know is no failure yet; the name still gets its turn.
    if (info.device_number)
        if (const PGM_DEVICE* device = PGM_DEVICE_INDEX::lookup_device(static_cast<DEV_DEVICE_ENUM>(*info.device_number)))
            return device;
    return info.device_name ? PGM_DEVICE_INDEX::lookup_device(*info.device_name) : nullptr;
}

const char* key_name(PGM_AES_KEY_TYPE type) { return type == PGM_AES_KEY_TYPE_KEY1 ? "key1" : "key2"; }

}  // namespace

PGM_CHAIN_ELEMENT::PGM_CHAIN_ELEMENT(const PGM_DEVICE* device) : m_device(device)
{
    STANDIN_JOURNAL::count_live(STANDIN_LIVE_CHAIN_ELEMENT, +1);
}

PGM_CHAIN_ELEMENT::~PGM_CHAIN_ELEMENT()
{
    // A plain memset just before the object dies could be optimised away; OPENSSL_cleanse is not.
    OPENSSL_cleanse(m_keys, sizeof m_keys);
    STANDIN_JOURNAL::count_live(STANDIN_LIVE_CHAIN_ELEMENT, -1);
}

bool PGM_CHAIN_ELEMENT::read_header(std::string& reason)
{
    // Cleared before anything can fail, so a refused second read leaves no flags of the first
    // file. m_device is kept: a device learned from one file binds every later read.
    m_read = false;
    m_provision = false;
    m_prog_mode = 0;
    m_image_options = 0;
    const std::string file = !programming_file.empty() ? programming_file : helper_image_path.get().text();
    if (file.empty()) {
        // A device without a file succeeds, yet m_read stays false, so the option queries go on
        // answering false.
        reason = m_device != nullptr ? "" : "The chain element has neither a device nor a programming file.";
        return m_device != nullptr;
    }
    DEVDB_IMAGE_INFO info;
    if (!DEVDB_IMAGE::read_info(file, info, reason)) return false;
    const PGM_DEVICE* device = device_of(info);
    if (device == nullptr) {
        reason = "The device of '" + file + "' is not in the device database.";
        return false;
    }
    // Compared by address, which relies on the index handing out one object per device.
    if (m_device != nullptr && device != m_device) {
        reason = "'" + file + "' is an image of another device than the chain element's.";
        return false;
    }
    m_device = device;
    m_read = true;
    m_provision = (info.option_flags & DEVDB_IMAGE_OPTION_PROVISION) != 0;
    m_prog_mode = info.prog_mode.value_or(0);
    m_image_options = info.option_flags;
    return true;
}

bool PGM_CHAIN_ELEMENT::create_chain_element(PGM_CHAIN_ELEMENT* element, bool reserved_flag1, FIO_PATH* reserved_path,
                                             bool reserved_flag2, PGMIO_CONFIG_SCHEME scheme, bool reserved_flag3,
                                             bool reserved_flag4, bool reserved_flag5)
{
    const std::string arguments = standin_arguments(reserved_flag1, reserved_path ? reserved_path->text() : "",
                                                    reserved_flag2, static_cast<std::uint32_t>(scheme), reserved_flag3,
                                                    reserved_flag4, reserved_flag5);
    // A true answer from the journal fails the call before the element is touched.
    if (STANDIN_JOURNAL::record("element", "create_chain_element", arguments, true)) return false;
    std::string reason;
    return element != nullptr && element->read_header(reason);
}

void PGM_CHAIN_ELEMENT::get_helper_filename(const PGM_DEVICE* device, FIO_PATH& path, bool reserved_flag, void*,
                                            std::uint32_t helper_type)
{
    STANDIN_JOURNAL::record("element", "get_helper_filename",
                            standin_arguments(device ? device->get_name() : "", reserved_flag, helper_type));
    // No separator is added after the common directory, so it must end in one. For a device "D1"
    // and type 2 the path ends in "helpers/D1_2.rbf".
    path = device == nullptr ? std::string()
                             : PGM_COMMON::pgm_get_common_programmer() + "helpers/" + device->get_name() + "_" +
                                   std::to_string(helper_type) + ".rbf";
}

bool PGM_CHAIN_ELEMENT::get_option_value(const std::string& name, bool& value) const
{
    if (!m_read || name != "sof_option_encryption") return false;
    value = (m_image_options & DEVDB_IMAGE_OPTION_ENCRYPTION) != 0;
    return true;
}

void PGM_CHAIN_ELEMENT::set_cvp_pcie_enabled_flag(bool enable)
{
    STANDIN_JOURNAL::record("element", "set_cvp_pcie_enabled_flag", standin_arguments(enable));
    // Settled at the time of the call: before a header is read the flags are 0 and the result is
    // false, and a later read does not revise it.
    m_cvp_enabled = enable && (m_image_options & DEVDB_IMAGE_OPTION_CVP) != 0;
}

bool PGM_CHAIN_ELEMENT::support_hps_iocsr(bool query, bool* supported, bool reserved_flag)
{
    if (STANDIN_JOURNAL::record("element", "support_hps_iocsr", standin_arguments(query, reserved_flag), true))
        return false;
    if (!m_read || supported == nullptr) return false;
    *supported = (m_image_options & DEVDB_IMAGE_OPTION_HPS) != 0;
    return true;
}

void PGM_CHAIN_ELEMENT::set_key_char(PGM_AES_KEY_TYPE type, unsigned position, unsigned char character)
{
    // The asterisk stands in for the character, which keeps the key out of the journal.
    STANDIN_JOURNAL::record("element", "set_key_char", std::string(key_name(type)) + ", " + std::to_string(position) + ", *");
    const unsigned key = type == PGM_AES_KEY_TYPE_KEY1 ? 0 : 1;
    if (position == 0 || position > MAX_KEY_CHARS) return;
    m_keys[key][position - 1] = character;
    // The size is the highest position stored, not a count. Storing only position 4 gives size 4
    // with three zero bytes before it, and key_bytes then answers empty, as zero is no digit.
    if (position > m_key_size[key]) m_key_size[key] = position;
}

std::string PGM_CHAIN_ELEMENT::key_bytes(PGM_AES_KEY_TYPE type) const
{
    const unsigned key = type == PGM_AES_KEY_TYPE_KEY1 ? 0 : 1;
    auto digit = [](unsigned char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string bytes;
    // An odd count would leave half a byte and make the loop read past the stored characters.
    if (m_key_size[key] == 0 || m_key_size[key] % 2 != 0)
        return bytes;
    for (unsigned i = 0; i < m_key_size[key]; i += 2)
    {
        const int high = digit(m_keys[key][i]), low = digit(m_keys[key][i + 1]);
        if (high < 0 || low < 0)
        {
            // Wipes the part of the key already decoded before the string is given up.
            OPENSSL_cleanse(bytes.data(), bytes.size());
            return std::string();
        }
        // The first character is the high half: '3' and 'f' give 3 * 16 + 15 = 63.
        bytes.push_back(static_cast<char>(high << 4 | low));
    }
    return bytes;
}

bool PGM_CHAIN_ELEMENT::key_matches(PGM_AES_KEY_TYPE type, const std::string& text) const
{
    const unsigned key = type == PGM_AES_KEY_TYPE_KEY1 ? 0 : 1;
    if (text.size() != m_key_size[key]) return false;
    unsigned difference = 0;
    // Differences are gathered over the full length instead of stopping at the first, so the time
    // does not tell where the texts part.
    for (unsigned i = 0; i < m_key_size[key]; ++i)
        difference |= static_cast<unsigned char>(text[i]) ^ m_keys[key][i];
    return difference == 0;
}

bool PGM_CHAIN_ELEMENT::is_support_vab() const
{
    return m_device != nullptr && m_device->has_secure_device_manager();
}

void PGM_CHAIN_ELEMENT::setup_helper_image(const FIO_PATH& path)
{
    STANDIN_JOURNAL::record("element", "setup_helper_image", path.text());
    // The call is journaled above, so the member is set without an entry of its own.
    helper_image_path.set_unrecorded(path);
}
