// Reading, checking and writing XML files of the element layer. Setup files are the only kind
// this layer knows; their text is untrusted input (no DTD, no entities, bounded size and depth).
#ifndef PGM_COMMON_XML_H
#define PGM_COMMON_XML_H

#include <cstdint>
#include <string>

#include "pgm_common_xml_enum.h"

class PGM_COMMON_XML_ELEMENT;

// Kinds of XML file. The setup file (.zyd) is kind 4; no other kind is read here.
enum PGM_COMMON_XML_FILE_ENUM : std::uint32_t
{
    PGM_COMMON_XML_FILE_ZYD = 4,
};

class PGM_COMMON_XML
{
public:
    // Reads the setup file `file` into a new element tree and returns its root, which the caller
    // owns, or null when the file cannot be read as a setup file. Every file that check_xsd accepts
    // is read. The other arguments carry nothing for a setup file and are ignored. Posts nothing.
    static PGM_COMMON_XML_ELEMENT* parse_xml(PGM_COMMON_XML_FILE_ENUM kind, std::string file,
                                             std::string, bool, std::string, std::string,
                                             std::string);

    // Checks `file` against the schema file `schema`. `error` gets the first error and `warning`
    // the first warning, each as "line N: reason" where the file gives a position; both are
    // emptied first and stay empty for a valid file. Returns whether both are empty. Posts nothing.
    static bool check_xsd(std::string file, std::string schema, std::string& error,
                          std::string& warning);

    // Appends the XML text of `element` and everything below it to `text`: a UTF-8 declaration,
    // then one element per line, two blanks of indent per level, no newline after the last line.
    // Returns false, appending nothing, when a value cannot be written as XML 1.0 (text that is
    // not UTF-8 or holds a character XML cannot carry, an enumeration value out of range).
    // The remaining arguments carry nothing here and are ignored.
    static bool write_xml_element(PGM_COMMON_XML_ELEMENT* element, std::string& text, std::string,
                                  bool, bool, bool);
    // The same, with why a refused setup cannot be written ("the attribute "name" of the element
    // "output_file" holds a character that a setup file cannot hold ..."); values are never shown.
    static bool write_xml_element(PGM_COMMON_XML_ELEMENT* element, std::string& text, std::string& why);
};

// The reader's tag-to-class factory: a new element of the class whose tag is `tag` (the lower-case
// enumeration name), built with its own enumeration value, or null for any other tag.
PGM_COMMON_XML_ELEMENT* pgm_common_xml_create_element(const std::string& tag);

// The enumeration value named `name` (case kept) into `value`; false, `value` untouched, for a
// text that names none. Shared by the attribute writers and the reader.
bool pgm_common_xml_enum_from_name(const std::string& name, PGM_COMMON_XML_ENUM& value);

// Whether an element of class `parent` takes a child of class `child`, as the element classes'
// child grouping does; the reader asks first, so that no file can reach an internal error.
bool pgm_common_xml_accepts_child(PGM_COMMON_XML_ENUM parent, PGM_COMMON_XML_ENUM child);

#endif
