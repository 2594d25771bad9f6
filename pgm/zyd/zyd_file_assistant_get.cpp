/*
 * Answers a request for stored parameters by reading them out of the setup tree as text. The get
 * method picks a reader by option; the reader finds its element by the identity pair in the
 * request, then walks the other pairs and fills in each value through read_value. The values in
 * the request are ignored except for the identity and, for a bitstream, the path, which select the
 * element. An empty answer means that the element was not found or the request was refused, and a
 * parameter belonging to another kind of element discards the whole answer.
 */
#include "zyd_file_assistant.h"

#include "zyd_file_assistant_internal.h"

using namespace zyd_file_assistant_internal;

// ---- reading back ----

namespace
{
// A stored value in the text form set takes for it, by the kind the attribute is declared with.
std::string read_value(const PGM_COMMON_XML_ELEMENT* element, const PARAM_INFO& info)
{
    // A row without an attribute name stands for the element's text, which is held behind an
    // untyped pointer to a string.
    if (info.attribute == nullptr)
        return element->text.ptr != nullptr ? *static_cast<const std::string*>(element->text.ptr) : std::string();
    const PGM_COMMON_XML_ATTRIBUTE_INFO* record = element->find_attribute(info.attribute);
    if (record == nullptr || record->ptr == nullptr)
        return std::string();
    // The cast follows the type in the element's own record, not the table's KIND, because that
    // type tells what the pointer refers to. A KIND::STRING parameter whose attribute is declared
    // as a bool is therefore read as a bool.
    switch (record->type)
    {
    case PGM_XML_TYPE_BOOL:
        return ZYD_FILE_ASSISTANT::convert_bool_to_string(*static_cast<const bool*>(record->ptr));
    case PGM_XML_TYPE_DWORD:
        return ZYD_FILE_ASSISTANT::convert_dword_to_string(*static_cast<const std::uint32_t*>(record->ptr));
    case PGM_XML_TYPE_ENUM:
        return ZYD_FILE_ASSISTANT::convert_xml_enum_to_string(*static_cast<const PGM_COMMON_XML_ENUM*>(record->ptr));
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
    // The root is tested first, so a null root is reported before the request is looked at. A
    // request without an identity gives an empty answer with no report.
    if (!root_given(root, __LINE__) || !find_param_pair(request, ZYD_CMD_PARAM_RAW_FILE_ID, identity))
        return {};
    const PGM_COMMON_XML_ZYD_RAW_FILE* raw_file = get_raw_file_element(root, identity.second);
    if (raw_file == nullptr)
        return {};
    PARAMS answer{identity};
    for (const PARAM& pair : request)
    {
        // The identity already opens the answer, so it is not added again.
        if (pair.first == ZYD_CMD_PARAM_RAW_FILE_ID)
            continue;
        const PARAM_INFO& info = info_of(pair.first);
        if (info.target != TARGET::RAW_FILE)
        {
            internal_error("pair_local.first == ZYD_CMD_PARAM_RAW_FILE_ID", __LINE__);
            return {};
        }
        // Pairs are answered in request order, and a parameter asked for twice is answered twice.
        answer.emplace_back(pair.first, read_value(raw_file, info));
    }
    return answer;
}

ZYD_FILE_ASSISTANT::PARAMS ZYD_FILE_ASSISTANT::get_bitstream(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& request)
{
    PARAM identity;
    // With the count known to be non-zero, a null container below is an inconsistency in the tree
    // and is reported, while a setup without bitstreams just gives an empty answer.
    if (!root_given(root, __LINE__) || !find_param_pair(request, ZYD_CMD_PARAM_BITSTREAM_ID, identity) ||
        root->get_child_count(PGM_COMMON_XML_ENUM_BITSTREAMS, true) == 0)
        return {};
    const PGM_COMMON_XML_ELEMENT* bitstreams = root->get_element(PGM_COMMON_XML_ENUM_BITSTREAMS, 0, true);
    if (bitstreams == nullptr)
    {
        internal_error("bitstreams", __LINE__);
        return {};
    }
    const auto* bitstream = child_by_id<PGM_COMMON_XML_ZYD_BITSTREAM>(bitstreams, PGM_COMMON_XML_ENUM_BITSTREAM, identity.second);
    if (bitstream == nullptr)
        return {};
    // From here on the answer holds at least the identity, unless a foreign parameter discards it.
    // A caller can thus tell an unknown bitstream (empty) from an unknown path (identity only).
    PARAMS answer{{ZYD_CMD_PARAM_BITSTREAM_ID, identity.second}};
    PARAM path_pair;
    // The other parameters belong to a path, so without one they are neither read nor checked.
    if (!find_param_pair(request, ZYD_CMD_PARAM_BITSTREAM_PATH, path_pair))
        return answer;
    const PGM_COMMON_XML_ZYD_PATH* path = path_by_full_path(bitstream, path_pair.second);
    if (path == nullptr)
        return answer;
    // The path is answered as the caller wrote it, which may differ from the stored text.
    answer.push_back(path_pair);
    for (const PARAM& pair : request)
    {
        if (pair.first == ZYD_CMD_PARAM_BITSTREAM_ID || pair.first == ZYD_CMD_PARAM_BITSTREAM_PATH)
            continue;
        const PARAM_INFO& info = info_of(pair.first);
        if (info.target != TARGET::PATH)
        {
            internal_error("pair_local.first == ZYD_CMD_PARAM_BITSTREAM_ID || pair_local.first == ZYD_CMD_PARAM_BITSTREAM_PATH",
                           __LINE__);
            return {};
        }
        // The HPS path is answered as a full path, unlike the other values, which come back as
        // stored.
        answer.emplace_back(pair.first, pair.first == ZYD_CMD_PARAM_BITSTREAM_PATH_HPS_PATH ? FIO_PATH(path->attribute.hps_path).fullpath()
                                                                                            : read_value(path, info));
    }
    return answer;
}
