// Private to the three files of the configuration-device model.
#pragma once

#include <string>
#include <utility>

#include "pgm_common_xml_zyd_auto_export.h"
#include "zyd_file_assistant.h"
#include "zyd_gui_internal.h"

namespace zyd_model_config_device
{
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_model_config_device";
constexpr const char* FLASH_DEVICE_ID_PREFIX = "Flash_Device_";

using PARAMS = ZYD_FILE_ASSISTANT::PARAMS;

inline std::string flag_text(bool value)
{
    return ZYD_FILE_ASSISTANT::convert_bool_to_string(value);
}

inline std::string number_text(unsigned value)
{
    return ZYD_FILE_ASSISTANT::convert_dword_to_string(value);
}

// The parameters that write a partition directly under a flash device, or inside an MBR entry.
struct PARTITION_KEYS
{
    PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM id, reserved, fixed_s_addr, fixed_e_addr, s_addr, e_addr, size, extra_space;
};
constexpr PARTITION_KEYS DEVICE_PARTITION{
    ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_ID,           ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_RESERVED,
    ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_FIXED_S_ADDR, ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_FIXED_E_ADDR,
    ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_S_ADDR,       ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_E_ADDR,
    ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_SIZE,         ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_EXTRA_SPACE};
constexpr PARTITION_KEYS MBR_PARTITION{
    ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_ID,           ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_RESERVED,
    ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_FIXED_S_ADDR, ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_FIXED_E_ADDR,
    ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_S_ADDR,       ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_E_ADDR,
    ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_SIZE,         ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_EXTRA_SPACE};

// The addresses of an edited partition's write: a fixed address is not written, so it keeps its
// value.
inline void add_free_addresses(PARAMS& params, const PARTITION_KEYS& keys, const std::string& s_addr,
                               const std::string& e_addr, bool fixed_s_addr, bool fixed_e_addr)
{
    if (!fixed_s_addr)
        params.emplace_back(keys.s_addr, s_addr);
    if (!fixed_e_addr)
        params.emplace_back(keys.e_addr, e_addr);
}

inline void internal_error(const char* condition, int line)
{
    zyd_gui::internal_error(condition, SOURCE_UNIT, line);
}

// A failed write or lookup that cannot fail with sound state is the internal error "success".
inline bool succeeded(bool ok, int line)
{
    if (!ok)
        internal_error("success", line);
    return ok;
}

// The MBR entry of that id on an existing flash device; null when either is missing.
inline PGM_COMMON_XML_ZYD_MBR* mbr_of(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& mbr_id,
                                      const std::string& flash_device_id)
{
    return ZYD_FILE_ASSISTANT::get_flash_device_element(root, flash_device_id) == nullptr
               ? nullptr
               : ZYD_FILE_ASSISTANT::get_mbr_element(root, mbr_id, flash_device_id);
}

// Runs its action when the scope ends, however it ends: the close of a row announcement.
template <typename ACTION>
class AT_SCOPE_END
{
public:
    explicit AT_SCOPE_END(ACTION action) : m_action(std::move(action)) {}
    ~AT_SCOPE_END() { m_action(); }
    AT_SCOPE_END(const AT_SCOPE_END&) = delete;
    AT_SCOPE_END& operator=(const AT_SCOPE_END&) = delete;

private:
    ACTION m_action;
};

// The place of an element in a list of elements; -1 when it is not there.
template <typename LIST, typename ELEMENT>
int place_in(const LIST& list, const ELEMENT* element)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == element)
            return static_cast<int>(i);
    return -1;
}

// The place of the element of that id in a list of elements; -1 when none has it.
template <typename LIST>
int place_of_id(const LIST& list, const std::string& id)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->attribute.id == id)
            return static_cast<int>(i);
    return -1;
}
} // namespace zyd_model_config_device
