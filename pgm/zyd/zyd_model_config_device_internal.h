// Private to the three files of the configuration-device model.
#pragma once

#include <utility>

#include "pgm_common_xml_zyd_auto_export.h"
#include "zyd_file_assistant.h"
#include "zyd_gui_internal.h"

namespace zyd_model_config_device
{
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_model_config_device";
constexpr const char* FLASH_DEVICE_ID_PREFIX = "Flash_Device_";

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
