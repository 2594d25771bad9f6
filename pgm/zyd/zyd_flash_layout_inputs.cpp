// The element lists of the Configuration Device tab's combo boxes and the file names of inputs.
#include "zyd_flash_layout_inputs_internal.h"

#include <QStringList>
#include <QVariant>

#include <algorithm>

#include "fio_path.h"
#include "pgm_common_xml_zyd_auto_export.h"
#include "zyd_file_assistant.h"
#include "zyd_flash_layout_text_internal.h"
#include "zyd_gui_internal.h"

namespace zyd_layout
{
QString file_name_of(const std::string& path)
{
    return text_of(FIO_PATH(path).filename());
}

QString bitstream_file_names(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& bitstream_id)
{
    QStringList names;
    for (const PGM_COMMON_XML_ZYD_PATH* path : ZYD_FILE_ASSISTANT::get_path_elements(root, bitstream_id))
        names << file_name_of(path->value);
    return names.join(QStringLiteral(", "));
}

bool is_raw_file_of_type(const PGM_COMMON_XML_ZYD_RAW_FILE* raw_file, std::initializer_list<PGM_COMMON_XML_ENUM> types)
{
    // An empty list of types matches no file.
    return std::find(types.begin(), types.end(), raw_file->attribute.type) != types.end();
}

void add_element_item(QComboBox* combo, const QString& text, const PGM_COMMON_XML_ELEMENT* element)
{
    // The item holds a bare pointer and owns nothing, so the element must outlive the item. The
    // parameter type makes it a pointer to the base class before it turns into void*, which is
    // what element_at casts it back to; storing a derived pointer directly could break that cast.
    combo->addItem(text, QVariant::fromValue(const_cast<void*>(static_cast<const void*>(element))));
}

bool element_at(const QComboBox* combo, int index, PGM_COMMON_XML_ELEMENT*& element, const char* unit, int line)
{
    // Cleared first, so the caller gets null on every path that finds no element.
    element = nullptr;
    if (index < 0 || index >= combo->count())
        return true;
    const QVariant data = combo->itemData(index);
    if (!data.canConvert<void*>())
    {
        zyd_gui::internal_error("data.canConvert<void*>()", unit, line);
        return false;
    }
    element = static_cast<PGM_COMMON_XML_ELEMENT*>(data.value<void*>());
    return true;
}

void select_element(QComboBox* combo, const PGM_COMMON_XML_ELEMENT* element, const char* unit, int line)
{
    // The loop runs on after a match, so of items 1 and 3 holding the same element, 3 is chosen. A
    // null element matches a "None" item in the same way.
    int selected = -1;
    for (int i = 0; i < combo->count(); ++i)
    {
        PGM_COMMON_XML_ELEMENT* held = nullptr;
        // Giving up here leaves the current item as it was.
        if (!element_at(combo, i, held, unit, line))
            return;
        if (held == element)
            selected = i;
    }
    // The class_type test must come before the cast to the raw-file type below.
    if (selected < 0 && element != nullptr && element->class_type == PGM_COMMON_XML_ENUM_RAW_FILE)
    {
        add_element_item(combo, file_name_of(static_cast<const PGM_COMMON_XML_ZYD_RAW_FILE*>(element)->value), element);
        selected = combo->count() - 1;
    }
    combo->setCurrentIndex(selected < 0 ? 0 : selected);
}

PGM_COMMON_XML_ELEMENT* current_element(const QComboBox* combo, const char* unit, int line)
{
    PGM_COMMON_XML_ELEMENT* element = nullptr;
    // With no current item the index is -1, which element_at answers with true and null.
    return element_at(combo, combo->currentIndex(), element, unit, line) ? element : nullptr;
}

} // namespace zyd_layout
