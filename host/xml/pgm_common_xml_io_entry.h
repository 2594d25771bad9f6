// The entry points of the setup-file library (pgm_common_xml_io.cpp), found by name when the
// element layer loads it; each does what the PGM_COMMON_XML operation of the same name says.
// Private to host/xml.
#ifndef PGM_COMMON_XML_IO_ENTRY_H
#define PGM_COMMON_XML_IO_ENTRY_H

#include <string>

#include "pgm_common_xml.h"

#define PGM_COMMON_XML_IO_ENTRY extern "C" __attribute__((visibility("default")))

PGM_COMMON_XML_IO_ENTRY PGM_COMMON_XML_ELEMENT* pgm_common_xml_io_parse_xml(PGM_COMMON_XML_FILE_ENUM kind,
                                                                             const std::string& file);
PGM_COMMON_XML_IO_ENTRY bool pgm_common_xml_io_check_xsd(const std::string& file, const std::string& schema,
                                                         std::string& error, std::string& warning);
PGM_COMMON_XML_IO_ENTRY bool pgm_common_xml_io_write_xml_element(PGM_COMMON_XML_ELEMENT* element, std::string& text,
                                                                 std::string& why);

#endif
