// The value check: every enumerated attribute of a setup holds a name of its allowed list, so
// that no map from setup-file values to the writer library's numbers meets a value it has no
// entry for. The allowed lists are those of the attribute records themselves.

#include "zyd_util.h"
#include "zyd_util_internal.h"

#include <cctype>
#include <vector>

#include "brisca_fmt.h"

namespace
{
// The enumeration name of a value, or its number for a value no enumeration has.
std::string value_text(PGM_COMMON_XML_ENUM value)
{
    if (value < PGM_COMMON_XML_ENUM_COUNT)
        return PGM_COMMON_XML_ENUM_STRING[value];
    return std::to_string(static_cast<std::uint32_t>(value));
}

bool is_allowed(const PGM_COMMON_XML_ATTRIBUTE_INFO& record, PGM_COMMON_XML_ENUM value)
{
    if (value == PGM_COMMON_XML_ENUM__INVALID__)
        return record.default_value == PGM_COMMON_XML_ENUM_STRING[PGM_COMMON_XML_ENUM__INVALID__];
    if (value >= PGM_COMMON_XML_ENUM_COUNT)
        return false;
    const std::string& name = PGM_COMMON_XML_ENUM_STRING[value];
    const std::string_view allowed = record.allowed_values;
    for (std::size_t begin = 0; begin <= allowed.size();)
    {
        std::size_t end = allowed.find('|', begin);
        if (end == allowed.npos)
            end = allowed.size();
        if (allowed.compare(begin, end - begin, name) == 0)
            return true;
        begin = end + 1;
    }
    return false;
}

// The element's tag as the setup file writes it.
std::string tag_of(const PGM_COMMON_XML_ELEMENT& element)
{
    std::string tag = value_text(element.class_type);
    for (char& c : tag)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tag;
}

// The positions of the enumerated attribute records of each element class. Every element of a
// class declares the same records in the same order, so the first element of a class tells, and
// the elements of a class without enumerated attributes are passed over without reading theirs.
class ENUM_RECORDS
{
public:
    const std::vector<std::size_t>& of(const PGM_COMMON_XML_ELEMENT& element)
    {
        const std::size_t class_type = element.class_type < PGM_COMMON_XML_ENUM_COUNT ? std::size_t(element.class_type) : 0;
        if (!m_known[class_type])
        {
            for (std::size_t i = 0; i < element.attributes.size(); ++i)
                if (element.attributes[i].type == PGM_XML_TYPE_ENUM && element.attributes[i].ptr != nullptr)
                    m_positions[class_type].push_back(i);
            m_known[class_type] = true;
        }
        return m_positions[class_type];
    }

private:
    std::vector<std::vector<std::size_t>> m_positions = std::vector<std::vector<std::size_t>>(PGM_COMMON_XML_ENUM_COUNT);
    std::vector<bool> m_known = std::vector<bool>(PGM_COMMON_XML_ENUM_COUNT, false);
};

std::string misfit_sentence(const PGM_COMMON_XML_ELEMENT& element, const PGM_COMMON_XML_ATTRIBUTE_INFO& record,
                            PGM_COMMON_XML_ENUM value)
{
    std::string sentence = BRISCA::fmt_sprintf("Invalid value '%s' for attribute '%s' of element '%s'", value_text(value),
                                                record.name, tag_of(element));
    if (element.find_attribute("id") != nullptr && !element.is_attribute_empty("id"))
        sentence += BRISCA::fmt_sprintf(" (id '%s')", element.read_attribute_string("id"));
    return sentence + ".";
}
} // namespace

bool ZYD_UTIL::check_attribute_values(PGM_COMMON_XML_ZYD_ZYD* root, std::string& error)
{
    if (!zyd_util_internal::given(root, "object", __LINE__))
        return false;
    // Depth first in child order, without recursion: a model built in memory has no depth bound.
    ENUM_RECORDS enum_records;
    std::vector<const PGM_COMMON_XML_ELEMENT*> pending{root};
    while (!pending.empty())
    {
        const PGM_COMMON_XML_ELEMENT* element = pending.back();
        pending.pop_back();
        for (const std::size_t position : enum_records.of(*element))
        {
            const PGM_COMMON_XML_ATTRIBUTE_INFO& record = element->attributes[position];
            const auto value = *static_cast<const PGM_COMMON_XML_ENUM*>(record.ptr);
            if (!is_allowed(record, value))
            {
                error = misfit_sentence(*element, record, value);
                return false;
            }
        }
        const std::vector<PGM_COMMON_XML_ELEMENT*> children = element->get_childs(PGM_COMMON_XML_ENUM__INVALID__, false);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return true;
}
