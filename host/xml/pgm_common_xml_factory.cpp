// The reader's tag-to-class factory: one row per element class of the setup file, with the
// child classes it takes. The copies of the element classes built here report as this
// library's module.
#include "pgm_common_xml.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "pgm_common_xml_zyd_auto_export.h"

namespace
{
// Turns an element's tag into a new object of the matching class, and tells whether one element
// type may sit directly inside another. Both answers come from one constant table, reached by tag
// through a hash map and by type through a scan. The reader first creates an element by tag, then
// asks whether the open parent accepts its type, so creation alone says nothing about placement.
struct element_class
{
    PGM_COMMON_XML_ENUM type;
    PGM_COMMON_XML_ELEMENT* (*create)(PGM_COMMON_XML_ENUM);
    // Direct children only, in no required order and with no limit on repeats; empty for an
    // element that takes none.
    std::vector<PGM_COMMON_XML_ENUM> children;
};

// Gives every class's constructor the same plain function signature, since the address of a
// constructor cannot be taken.
template <class T>
PGM_COMMON_XML_ELEMENT* create(PGM_COMMON_XML_ENUM type)
{
    // The caller owns the result; the reader holds it in a unique_ptr until a parent has taken it.
    return new T(type);
}

const std::vector<element_class>& element_classes()
{
    // Built on the first call and never changed afterwards, so pointers to its rows stay valid for
    // the lookups below.
    static const std::vector<element_class> table = {
        {PGM_COMMON_XML_ENUM_ZYD, create<PGM_COMMON_XML_ZYD_ZYD>,
         {PGM_COMMON_XML_ENUM_SETTINGS, PGM_COMMON_XML_ENUM_RAW_FILES, PGM_COMMON_XML_ENUM_ASSIGNMENTS,
          PGM_COMMON_XML_ENUM_CERTS, PGM_COMMON_XML_ENUM_BITSTREAMS, PGM_COMMON_XML_ENUM_FLASH_DEVICES,
          PGM_COMMON_XML_ENUM_OUTPUT_FILES}},
        {PGM_COMMON_XML_ENUM_SETTINGS, create<PGM_COMMON_XML_ZYD_SETTINGS>, {}},
        {PGM_COMMON_XML_ENUM_RAW_FILES, create<PGM_COMMON_XML_ZYD_RAW_FILES>,
         {PGM_COMMON_XML_ENUM_RAW_FILE}},
        {PGM_COMMON_XML_ENUM_RAW_FILE, create<PGM_COMMON_XML_ZYD_RAW_FILE>, {}},
        {PGM_COMMON_XML_ENUM_ASSIGNMENTS, create<PGM_COMMON_XML_ZYD_ASSIGNMENTS>,
         {PGM_COMMON_XML_ENUM_ASSIGNMENT}},
        {PGM_COMMON_XML_ENUM_ASSIGNMENT, create<PGM_COMMON_XML_ZYD_ASSIGNMENT>,
         {PGM_COMMON_XML_ENUM_RAW_FILE_ID, PGM_COMMON_XML_ENUM_BITSTREAM_ID}},
        {PGM_COMMON_XML_ENUM_RAW_FILE_ID, create<PGM_COMMON_XML_ZYD_RAW_FILE_ID>, {}},
        {PGM_COMMON_XML_ENUM_BITSTREAM_ID, create<PGM_COMMON_XML_ZYD_BITSTREAM_ID>, {}},
        {PGM_COMMON_XML_ENUM_CERTS, create<PGM_COMMON_XML_ZYD_CERTS>, {PGM_COMMON_XML_ENUM_CERT}},
        {PGM_COMMON_XML_ENUM_CERT, create<PGM_COMMON_XML_ZYD_CERT>, {}},
        {PGM_COMMON_XML_ENUM_BITSTREAMS, create<PGM_COMMON_XML_ZYD_BITSTREAMS>,
         {PGM_COMMON_XML_ENUM_BITSTREAM}},
        {PGM_COMMON_XML_ENUM_BITSTREAM, create<PGM_COMMON_XML_ZYD_BITSTREAM>, {PGM_COMMON_XML_ENUM_PATH}},
        {PGM_COMMON_XML_ENUM_PATH, create<PGM_COMMON_XML_ZYD_PATH>, {}},
        {PGM_COMMON_XML_ENUM_FLASH_DEVICES, create<PGM_COMMON_XML_ZYD_FLASH_DEVICES>,
         {PGM_COMMON_XML_ENUM_FLASH_LOADER, PGM_COMMON_XML_ENUM_FLASH_DEVICE}},
        {PGM_COMMON_XML_ENUM_FLASH_LOADER, create<PGM_COMMON_XML_ZYD_FLASH_LOADER>, {}},
        {PGM_COMMON_XML_ENUM_FLASH_DEVICE, create<PGM_COMMON_XML_ZYD_FLASH_DEVICE>,
         {PGM_COMMON_XML_ENUM_PARTITION, PGM_COMMON_XML_ENUM_MBR}},
        {PGM_COMMON_XML_ENUM_PARTITION, create<PGM_COMMON_XML_ZYD_PARTITION>, {}},
        {PGM_COMMON_XML_ENUM_MBR, create<PGM_COMMON_XML_ZYD_MBR>, {PGM_COMMON_XML_ENUM_PARTITION}},
        {PGM_COMMON_XML_ENUM_OUTPUT_FILES, create<PGM_COMMON_XML_ZYD_OUTPUT_FILES>,
         {PGM_COMMON_XML_ENUM_OUTPUT_FILE}},
        {PGM_COMMON_XML_ENUM_OUTPUT_FILE, create<PGM_COMMON_XML_ZYD_OUTPUT_FILE>,
         {PGM_COMMON_XML_ENUM_PROVISION_OPTIONS, PGM_COMMON_XML_ENUM_SECONDARY_FILE,
          PGM_COMMON_XML_ENUM_FILE_OPTIONS, PGM_COMMON_XML_ENUM_CCERT_OPTIONS,
          PGM_COMMON_XML_ENUM_FLASH_DEVICE_ID, PGM_COMMON_XML_ENUM_BITSTREAM_ID}},
        {PGM_COMMON_XML_ENUM_FLASH_DEVICE_ID, create<PGM_COMMON_XML_ZYD_FLASH_DEVICE_ID>, {}},
        {PGM_COMMON_XML_ENUM_SECONDARY_FILE, create<PGM_COMMON_XML_ZYD_SECONDARY_FILE>,
         {PGM_COMMON_XML_ENUM_FILE_OPTIONS}},
        {PGM_COMMON_XML_ENUM_FILE_OPTIONS, create<PGM_COMMON_XML_ZYD_FILE_OPTIONS>, {}},
        {PGM_COMMON_XML_ENUM_PROVISION_OPTIONS, create<PGM_COMMON_XML_ZYD_PROVISION_OPTIONS>, {}},
        {PGM_COMMON_XML_ENUM_CCERT_OPTIONS, create<PGM_COMMON_XML_ZYD_CCERT_OPTIONS>, {}},
    };
    return table;
}

// Changes A to Z only, whatever the locale; other bytes pass through as they are.
std::string lower_case(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

// The tag is matched exactly as given: only the table's names are lowered, so "Path" finds nothing
// where "path" would. Null when no row matches.
const element_class* by_tag(const std::string& tag)
{
    static const std::unordered_map<std::string, const element_class*> tags = [] {
        std::unordered_map<std::string, const element_class*> map;
        // The row must be taken by reference, because the map keeps its address; a copy would
        // leave the pointer dangling.
        for (const element_class& row : element_classes())
            map.emplace(lower_case(PGM_COMMON_XML_ENUM_STRING[row.type]), &row);
        return map;
    }();
    const auto found = tags.find(tag);
    return found == tags.end() ? nullptr : found->second;
}

const element_class* by_type(PGM_COMMON_XML_ENUM type)
{
    for (const element_class& row : element_classes())
        if (row.type == type)
            return &row;
    return nullptr;
}
} // namespace

PGM_COMMON_XML_ELEMENT* pgm_common_xml_create_element(const std::string& tag)
{
    const element_class* row = by_tag(tag);
    // Function and type come from the same row, so the object is always built with the type its
    // class is listed under.
    return row == nullptr ? nullptr : row->create(row->type);
}

// For example, PARTITION is accepted under MBR and FLASH_DEVICE but not directly under ZYD. A
// parent type without a row accepts nothing, and no row lists ZYD as a child, so it can only be
// the root.
bool pgm_common_xml_accepts_child(PGM_COMMON_XML_ENUM parent, PGM_COMMON_XML_ENUM child)
{
    const element_class* row = by_type(parent);
    return row != nullptr &&
           std::find(row->children.begin(), row->children.end(), child) != row->children.end();
}
