// The property grid: rows of a label and an editor, each editing one command parameter and found
// by its number, gathered in titled groups or loose grids. Every row's value is read and written
// as text in the forms of parameter lists ("1"/"0", the decimal number of an enumeration value,
// a full path, the text typed), so a dialog turns its rows into a parameter list and back
// without knowing the editors.
#ifndef ZYD_PROPERTY_BROWSER_H
#define ZYD_PROPERTY_BROWSER_H

#include <QFileDialog>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fio_types.h"
#include "pgm_common_xml_enum.h"

class QComboBox;
class QGridLayout;
class QVBoxLayout;

class ZYD_PROPERTY_BROWSER : public QWidget
{
public:
    // The row kinds.
    enum PROPERTY_TYPE : std::uint32_t
    {
        BOOL = 0,           // combo "Off" (0) / "On" (1)
        COMBO = 1,          // combo whose item data are enumeration numbers
        FILE_EDIT = 2,      // path editor
        LINE_EDIT = 3,      // line edit
        KEY_ENTRY_EDIT = 4, // key selector; its value, the key's name, is read only
        CHECK = 5,          // check box carrying the label; no label widget
        NONE = 6,           // the empty record lookups give for an id without a row
    };
    static constexpr std::uint32_t NO_ID = 0xFFFFFFFFu;

    // One row. Copied by value; it does not own its widgets (the grid's group box or the browser
    // does, once placed; a row the browser refuses stays the caller's).
    struct PROPERTY
    {
        QWidget* label = nullptr; // null for a check-box row
        QWidget* widget = nullptr;
        std::uint32_t id = NO_ID; // the command parameter
        std::uint32_t type = NONE;
    };

    explicit ZYD_PROPERTY_BROWSER(QWidget* parent = nullptr);
    ~ZYD_PROPERTY_BROWSER() override;

    // Row factories: label and editor without a parent, not placed yet. The label is translated
    // in this class's context; the tooltip (ASCII, untranslated) goes on the label, or on the
    // check box; the editor is named by the untranslated label.
    static PROPERTY create_bool_property(std::uint32_t id, const char* label, const char* tooltip);
    static PROPERTY create_combo_property(std::uint32_t id, const char* label, const char* tooltip,
                                          const std::map<PGM_COMMON_XML_ENUM, std::string>& items);
    static PROPERTY create_file_edit_property(std::uint32_t id, const char* label, const char* tooltip,
                                              const std::vector<FIO_FILE_TYPE>& types, QFileDialog::FileMode mode);
    static PROPERTY create_line_edit_property(std::uint32_t id, const char* label, const char* tooltip);
    // The key file is handed to the selector, which loads nothing from it.
    static PROPERTY create_key_entry_edit_property(std::uint32_t id, const char* label, const char* tooltip,
                                                   unsigned int key_bits, const QString& key_file);
    static PROPERTY create_check_property(std::uint32_t id, const char* label, const char* tooltip);
    // Appends "Off" (0) and "On" (1).
    static void populate_boolean_combo(QComboBox* combo);

    // Places the rows, in the order given, as a new titled group; false, placing nothing, when
    // they repeat an id or use one already placed.
    bool add_property_group(const QString& title, const std::vector<PROPERTY>& rows);
    // Places one row outside any group, in the grid that ends the browser (a new one after a
    // group); false when its id is already placed.
    bool add_property(const PROPERTY& row);
    // Places one row in the grid, recording it under its id (a row without id is shown only).
    void add_property_to_layout(const PROPERTY& row, QGridLayout* grid);

    // The row of the id, hidden rows included, or the empty record of kind NONE.
    PROPERTY get_property(std::uint32_t id) const;
    QWidget* get_widget(std::uint32_t id) const;
    // The id of the first row, in ascending order, whose editor is the widget; NO_ID for none.
    std::uint32_t get_id_by_widget(const QWidget* widget) const;
    // In ascending id order; without include_hidden, rows hidden by hide_property are left out.
    std::vector<std::uint32_t> get_ids(bool include_hidden) const;
    std::vector<PROPERTY> get_properties(bool include_hidden) const;

    QString get_widget_value(std::uint32_t id) const;
    // False, changing nothing, for an id without a row and for a key selector (a key reaches it
    // only through its own file or dialog).
    bool set_widget_value(std::uint32_t id, const QString& value);

    // Hides and disables the row's editor and hides its label; a row is never shown again.
    bool hide_property(std::uint32_t id);
    // Hides every group whose rows are all hidden (an empty group too).
    void hide_property_group();
    // The hidden state of the first group of exactly that title; false when none has it.
    bool is_property_group_hidden(const QString& title) const;

private:
    // The grid of a layout item: a loose grid, or a group box's grid (null after an internal error).
    QGridLayout* grid_of_item(int index, int line) const;
    static PROPERTY make_row(std::uint32_t id, std::uint32_t type, const char* label, const char* tooltip,
                             QWidget* editor);

    QVBoxLayout* m_layout = nullptr;
    std::map<std::uint32_t, PROPERTY> m_property_map;
};

#endif
