// Private to the setup assistant's implementation files: the parameter table's row type and
// the helpers its concerns share. Nothing here is exported.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fio_path.h"
#include "msg_export.h"
#include "zyd_file_assistant.h"
#include "zyd_msgs.h"

namespace zyd_file_assistant_internal
{
using PARAMS = ZYD_FILE_ASSISTANT::PARAMS;

constexpr const char* MODULE_TAG = "ZYD_COMMON";
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_file_assistant";
constexpr MSG_D_LEVEL DEBUG_LEVEL = 2;

inline void internal_error(const char* condition, int line)
{
    MSG_INTERNAL_ERROR::report(condition, MODULE_TAG, SOURCE_UNIT, line);
}

inline void debug_line(const std::string& text)
{
    msg_vdebug_impl(DEBUG_LEVEL, "%s", text.c_str());
}

// Which element a parameter writes, relative to the element its writer works on. The identity
// parameters that a writer handles apart from its walk have targets of their own.
enum class TARGET
{
    NONE,
    CERT,
    RAW_FILE,
    RAW_FILE_ID,
    ASSIGNMENT_BITSTREAM_ID,
    ASSIGNMENT,
    ASSIGNMENT_ID,
    SETTINGS,
    PROVISION_OPTIONS,
    SECONDARY_FILE_OPTIONS,
    SECONDARY_FILE_TYPE,
    SECONDARY_FILE,
    FILE_OPTIONS,
    CCERT_OPTIONS,
    CCERT_TYPE,
    FLASH_DEVICE_ID,
    OUTPUT_BITSTREAM_ID,
    OUTPUT_FILE,
    OUTPUT_FILE_TYPE,
    FLASH_LOADER,
    PARTITION,
    MBR_PARTITION,
    MBR,
    FLASH_DEVICE,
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

struct PARAM_INFO
{
    PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param;
    TARGET target;
    KIND kind;
    const char* attribute; // null for the text
};

// The table's row of the parameter; the invalid row for a number past the table.
const PARAM_INFO& info_of(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param);

inline bool has_param(const PARAMS& params, PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param)
{
    for (const auto& pair : params)
        if (pair.first == param)
            return true;
    return false;
}

// The value of the parameter's last pair; callers ask only for a parameter the list has.
inline std::string last_value(const PARAMS& params, PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param)
{
    ZYD_FILE_ASSISTANT::PARAM pair;
    ZYD_FILE_ASSISTANT::find_param_pair(params, param, pair);
    return pair.second;
}

// A new element of class T appended to the parent; null when the layer refused it (it has
// reported then).
template <class T>
T* append_new(PGM_COMMON_XML_ELEMENT* parent, PGM_COMMON_XML_ENUM kind)
{
    auto child = std::make_unique<T>(kind);
    if (!parent->add_child(child.get(), nullptr))
        return nullptr;
    return child.release();
}

// The parent's first child of the class, or a new one appended when it has none. A child that
// is counted but not returned is an internal error named by tag.
template <class T>
T* first_or_new_child(PGM_COMMON_XML_ELEMENT* parent, PGM_COMMON_XML_ENUM kind, const char* tag, int line)
{
    if (parent->get_child_count(kind, true) == 0)
        return append_new<T>(parent, kind);
    auto* child = static_cast<T*>(parent->get_element(kind, 0, true));
    if (child == nullptr)
        internal_error(tag, line);
    return child;
}

template <class T>
std::vector<T*> children_of(const PGM_COMMON_XML_ELEMENT* parent, PGM_COMMON_XML_ENUM kind)
{
    std::vector<T*> result;
    for (PGM_COMMON_XML_ELEMENT* child : parent->get_childs(kind, true))
        result.push_back(static_cast<T*>(child));
    return result;
}

template <class T, class MATCH>
T* first_match(const std::vector<T*>& elements, MATCH matches)
{
    for (T* element : elements)
        if (matches(element))
            return element;
    return nullptr;
}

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
    T* found = child_by_id<T>(parent, kind, id);
    return found != nullptr ? found : append_new<T>(parent, kind);
}

// The first path of the bitstream that names the same file as the text.
inline PGM_COMMON_XML_ZYD_PATH* path_by_full_path(const PGM_COMMON_XML_ZYD_BITSTREAM* bitstream, const std::string& text)
{
    const std::string full_path = FIO_PATH(text).fullpath();
    return first_match(children_of<PGM_COMMON_XML_ZYD_PATH>(bitstream, PGM_COMMON_XML_ENUM_PATH),
                       [&full_path](const PGM_COMMON_XML_ZYD_PATH* p) { return FIO_PATH(p->value).fullpath() == full_path; });
}

// The children of child_kind under the root's first container of container_kind.
template <class T>
std::vector<T*> container_children(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ENUM container_kind,
                                   PGM_COMMON_XML_ENUM child_kind)
{
    if (root->get_child_count(container_kind, true) == 0)
        return {};
    const PGM_COMMON_XML_ELEMENT* container = root->get_element(container_kind, 0, true);
    return container != nullptr ? children_of<T>(container, child_kind) : std::vector<T*>();
}

inline bool root_given(const PGM_COMMON_XML_ZYD_ZYD* root, int line)
{
    if (root == nullptr)
        internal_error("object", line);
    return root != nullptr;
}

// Opens a writer: the root must be given and the list must not be empty.
inline bool writer_may_start(const PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params, const char* prefix, int line)
{
    if (!root_given(root, line))
        return false;
    if (params.empty())
    {
        debug_line(std::string(prefix) + " - param list is empty");
        return false;
    }
    return true;
}

inline bool missing(const PARAMS& params, PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param, const char* line_text)
{
    if (has_param(params, param))
        return false;
    debug_line(line_text);
    return true;
}

inline bool output_file_given(const PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, int line)
{
    if (output_file == nullptr)
        internal_error("output_file", line);
    return output_file != nullptr;
}
} // namespace zyd_file_assistant_internal
