// Private to the two files of the Configuration Device tab.
#pragma once

#include "pgm_common_xml_zyd_auto_export.h"
#include "zyd_gui_internal.h"

namespace zyd_tab_config_device
{
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_tab_config_device";

inline void internal_error(const char* condition, int line)
{
    zyd_gui::internal_error(condition, SOURCE_UNIT, line);
}

// The element as a flash device or an MBR entry, by its kind; null for another kind or none.
inline PGM_COMMON_XML_ZYD_FLASH_DEVICE* as_flash_device(PGM_COMMON_XML_ELEMENT* element)
{
    return element != nullptr && element->class_type == PGM_COMMON_XML_ENUM_FLASH_DEVICE
               ? static_cast<PGM_COMMON_XML_ZYD_FLASH_DEVICE*>(element)
               : nullptr;
}
inline PGM_COMMON_XML_ZYD_MBR* as_mbr(PGM_COMMON_XML_ELEMENT* element)
{
    return element != nullptr && element->class_type == PGM_COMMON_XML_ENUM_MBR
               ? static_cast<PGM_COMMON_XML_ZYD_MBR*>(element)
               : nullptr;
}
} // namespace zyd_tab_config_device
