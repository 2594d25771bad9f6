// A setup model as short text lines for the tests: one line per element, two blanks of indent per
// level, its tag, its text after ": " and every attribute that differs from its default.
#ifndef TESTS_CMD_MODEL_TEXT_H
#define TESTS_CMD_MODEL_TEXT_H

#include <cctype>
#include <string>
#include <vector>

#include "pgm_common_xml_zyd_auto_export.h"

inline void model_lines(const PGM_COMMON_XML_ELEMENT& element, unsigned depth, std::vector<std::string>& lines)
{
    std::string line(2 * depth, ' ');
    for (char c : PGM_COMMON_XML_ENUM_STRING[element.class_type])
        line += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const PGM_COMMON_XML_ATTRIBUTE_INFO& attribute : element.attributes)
    {
        const std::string value = element.read_attribute_string(attribute.name);
        if (attribute.ptr != nullptr && value != attribute.default_value)
            line.append(" ").append(attribute.name).append("=").append(value);
    }
    if (element.text.type == PGM_XML_TYPE_STRING && element.text.ptr != nullptr)
        line += ": " + *static_cast<const std::string*>(element.text.ptr);
    lines.push_back(line);
    for (const PGM_COMMON_XML_ELEMENT* child : element.get_childs(PGM_COMMON_XML_ENUM__INVALID__, false))
        model_lines(*child, depth + 1, lines);
}

inline std::vector<std::string> model_lines(const PGM_COMMON_XML_ELEMENT* root)
{
    std::vector<std::string> lines;
    if (root != nullptr)
        model_lines(*root, 0, lines);
    return lines;
}

#endif
