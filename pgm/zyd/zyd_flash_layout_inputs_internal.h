// Private to the units of the Configuration Device tab (its dialogs, model and tab): the element
// lists of their combo boxes and the file names of inputs.
#pragma once

#include <QComboBox>
#include <QString>

#include <initializer_list>
#include <string>

#include "pgm_common_xml_enum.h"

class PGM_COMMON_XML_ELEMENT;
class PGM_COMMON_XML_ZYD_RAW_FILE;
class PGM_COMMON_XML_ZYD_ZYD;

namespace zyd_layout
{
// The file name of a stored path text.
QString file_name_of(const std::string& path);
// The file names of a bitstream's image paths, in order, joined by ", ".
QString bitstream_file_names(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& bitstream_id);
// A raw file's "type" is one of the kinds an input list offers.
bool is_raw_file_of_type(const PGM_COMMON_XML_ZYD_RAW_FILE* raw_file, std::initializer_list<PGM_COMMON_XML_ENUM> types);

// An item that stands for a setup-model element (null for "None").
void add_element_item(QComboBox* combo, const QString& text, const PGM_COMMON_XML_ELEMENT* element);
// The element of the item at index (null for "None" and for no item); false after the internal
// error "data.canConvert<void*>()" of the unit.
bool element_at(const QComboBox* combo, int index, PGM_COMMON_XML_ELEMENT*& element, const char* unit, int line);
// Makes the last item holding the element current. A raw file no item holds (a kind the list
// does not offer, from a setup made elsewhere) gets an item of its own, so OK keeps it; any other
// element that none holds gives item 0.
void select_element(QComboBox* combo, const PGM_COMMON_XML_ELEMENT* element, const char* unit, int line);
// The current item's element; null for "None", no item, and after a reported internal error.
PGM_COMMON_XML_ELEMENT* current_element(const QComboBox* combo, const char* unit, int line);

} // namespace zyd_layout
