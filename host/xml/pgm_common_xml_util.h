// Text helpers of the XML element layer.
#ifndef PGM_COMMON_XML_UTIL_H
#define PGM_COMMON_XML_UTIL_H

#include <string>

#include "pgm_common_xml_enum.h"

class PGM_COMMON_XML_UTIL
{
public:
    // The enumeration value whose name is exactly the text (case kept); 0 (_INVALID__) for a text
    // that names none. The stand-in reads names only; the flag changes nothing.
    static PGM_COMMON_XML_ENUM convert_string_to_enum(const std::string& text, bool flag);
};

#endif
