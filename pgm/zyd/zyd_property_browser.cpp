/*
 * Shows a form of labelled editors and lets callers read and write their values as strings, keyed
 * by a numeric id. The create functions only build rows; add_property_group and add_property place
 * them in grids inside one vertical layout and record those with an id in m_property_map. Value
 * access and hide_property start from that map, so a row must be placed before it can be used. The
 * row type recorded by the factory decides which widget class is cast to, so the two must agree.
 * Broken expectations are reported through internal_error, after which the method gives up.
 */
#include "zyd_property_browser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

#include "mem_export.h"
#include "zyd_file_assistant.h"
#include "zyd_file_edit.h"
#include "zyd_gui_internal.h"
#include "zyd_key_entry_edit.h"

namespace
{
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_property_browser";
const MEM_INITIALIZER zyd_property_browser_mem_initializer("ZYD");

// Callers pass their own __LINE__, so the report points at the check that failed rather than at
// this helper.
void internal_error(const char* condition, int line)
{
    zyd_gui::internal_error(condition, SOURCE_UNIT, line);
}

// The current item's data of a combo row, checked; invalid after a reported error.
QVariant current_data(const QComboBox* combo, bool as_bool)
{
    // An index of -1 means nothing is selected, as in a combo without items.
    if (combo->currentIndex() == -1)
    {
        internal_error("index != -1", __LINE__);
        return QVariant();
    }
    const QVariant data = combo->currentData();
    if (!data.isValid())
    {
        internal_error("data.isValid()", __LINE__);
        return QVariant();
    }
    // Boolean rows store the integers 0 and 1, which a QVariant can convert to bool, so they pass
    // the first test.
    if (as_bool ? !data.canConvert<bool>() : !data.canConvert<int>())
    {
        internal_error(as_bool ? "data.canConvert<bool>()" : "data.canConvert<int>()", __LINE__);
        return QVariant();
    }
    return data;
}
} // namespace

// The zero margins let the form sit flush in its parent, and the fixed vertical policy holds it at
// its hinted height instead of letting it stretch.
ZYD_PROPERTY_BROWSER::ZYD_PROPERTY_BROWSER(QWidget* parent) : QWidget(parent)
{
    m_layout = new QVBoxLayout;
    m_layout->setContentsMargins(0, 0, 0, 0);
    setLayout(m_layout);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Only the records go here. The placed widgets belong to Qt's parent-child tree and are deleted
// with it.
ZYD_PROPERTY_BROWSER::~ZYD_PROPERTY_BROWSER()
{
    m_property_map.clear();
}

// ---- factories ----

ZYD_PROPERTY_BROWSER::PROPERTY ZYD_PROPERTY_BROWSER::make_row(std::uint32_t id, std::uint32_t type, const char* label,
                                                              const char* tooltip, QWidget* editor)
{
    PROPERTY row;
    row.id = id;
    row.type = type;
    row.widget = editor;
    const QString tip = QString::fromLatin1(tooltip);
    // A check box shows its own text, so its row gets no label widget; add_property_to_layout
    // relies on this and gives it the full width.
    if (type == CHECK)
    {
        editor->setToolTip(tip);
        return row;
    }
    auto* label_widget = new QLabel(QCoreApplication::translate("ZYD_PROPERTY_BROWSER", label));
    label_widget->setToolTip(tip);
    label_widget->setBuddy(editor); // the row's label, for zyd_gui::set_row_enabled
    row.label = label_widget;
    return row;
}

// The order matters: set_widget_value picks index 0 or 1 directly, while get_widget_value reads
// the stored data, so each item's index must equal its data.
void ZYD_PROPERTY_BROWSER::populate_boolean_combo(QComboBox* combo)
{
    if (combo == nullptr)
    {
        internal_error("combo", __LINE__);
        return;
    }
    combo->addItem(QCoreApplication::translate("ZYD_PROPERTY_BROWSER", "Off"), 0);
    combo->addItem(QCoreApplication::translate("ZYD_PROPERTY_BROWSER", "On"), 1);
}

ZYD_PROPERTY_BROWSER::PROPERTY ZYD_PROPERTY_BROWSER::create_bool_property(std::uint32_t id, const char* label,
                                                                          const char* tooltip)
{
    auto* combo = new QComboBox;
    // The untranslated label serves as object name, so the name stays the same in every interface
    // language.
    combo->setObjectName(label);
    populate_boolean_combo(combo);
    return make_row(id, BOOL, label, tooltip, combo);
}

ZYD_PROPERTY_BROWSER::PROPERTY ZYD_PROPERTY_BROWSER::create_combo_property(
    std::uint32_t id, const char* label, const char* tooltip, const std::map<PGM_COMMON_XML_ENUM, std::string>& items)
{
    auto* combo = new QComboBox;
    combo->setObjectName(label);
    // The map yields its items in ascending enum order, which fixes the order in the list. The
    // enum is stored as an int, the form in which it is later read back and compared.
    for (const auto& [value, text] : items)
        combo->addItem(QString::fromStdString(text), static_cast<int>(value));
    return make_row(id, COMBO, label, tooltip, combo);
}

ZYD_PROPERTY_BROWSER::PROPERTY ZYD_PROPERTY_BROWSER::create_file_edit_property(std::uint32_t id, const char* label,
                                                                               const char* tooltip,
                                                                               const std::vector<FIO_FILE_TYPE>& types,
                                                                               QFileDialog::FileMode mode)
{
    auto* edit = new ZYD_FILE_EDIT;
    edit->m_file_types = types;
    edit->m_file_mode = mode;
    // The name goes to the inner path field, not to the composite editor around it.
    edit->path_edit()->setObjectName(label);
    return make_row(id, FILE_EDIT, label, tooltip, edit);
}

ZYD_PROPERTY_BROWSER::PROPERTY ZYD_PROPERTY_BROWSER::create_line_edit_property(std::uint32_t id, const char* label,
                                                                               const char* tooltip)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(label);
    return make_row(id, LINE_EDIT, label, tooltip, edit);
}

// The key can be read through get_widget_value, but set_widget_value refuses to write it.
ZYD_PROPERTY_BROWSER::PROPERTY ZYD_PROPERTY_BROWSER::create_key_entry_edit_property(std::uint32_t id, const char* label,
                                                                                    const char* tooltip,
                                                                                    unsigned int key_bits,
                                                                                    const QString& key_file)
{
    auto* selector = new ZYD_KEY_ENTRY_EDIT(key_bits, key_file);
    selector->setObjectName(label);
    return make_row(id, KEY_ENTRY_EDIT, label, tooltip, selector);
}

ZYD_PROPERTY_BROWSER::PROPERTY ZYD_PROPERTY_BROWSER::create_check_property(std::uint32_t id, const char* label,
                                                                           const char* tooltip)
{
    auto* check = new QCheckBox(QCoreApplication::translate("ZYD_PROPERTY_BROWSER", label));
    check->setObjectName(label);
    return make_row(id, CHECK, label, tooltip, check);
}

// ---- placing ----

bool ZYD_PROPERTY_BROWSER::add_property_group(const QString& title, const std::vector<PROPERTY>& rows)
{
    // All checks run before anything is created, so a refused group leaves the form unchanged and
    // its rows unplaced.
    std::vector<std::uint32_t> ids;
    for (const PROPERTY& row : rows)
        if (row.id != NO_ID)
            ids.push_back(row.id);
    // Sorting brings repeated ids together: 7, 3, 7 becomes 3, 7, 7 and the group is refused. Rows
    // with NO_ID were left out above, so there may be several of them.
    std::sort(ids.begin(), ids.end());
    if (std::adjacent_find(ids.begin(), ids.end()) != ids.end())
        return false;
    for (std::uint32_t id : ids)
        if (m_property_map.count(id) != 0)
            return false;
    auto* grid = new QGridLayout;
    for (const PROPERTY& row : rows)
        add_property_to_layout(row, grid);
    auto* group = new QGroupBox(title);
    // The grid is filled while it has no parent; setting it on the group box makes the box the
    // parent of the row widgets.
    group->setLayout(grid);
    m_layout->addWidget(group, 0);
    return true;
}

bool ZYD_PROPERTY_BROWSER::add_property(const PROPERTY& row)
{
    if (row.id != NO_ID && m_property_map.count(row.id) != 0)
        return false;
    // The row joins the last item of the form if that is a loose grid. After a group box, layout()
    // is null and a new grid starts, so two single rows, a group and another single row give a
    // grid, a box and a second grid.
    QGridLayout* grid = nullptr;
    if (m_layout->count() > 0)
        grid = qobject_cast<QGridLayout*>(m_layout->itemAt(m_layout->count() - 1)->layout());
    if (grid == nullptr)
    {
        grid = new QGridLayout;
        m_layout->addLayout(grid, 0);
    }
    add_property_to_layout(row, grid);
    return true;
}

void ZYD_PROPERTY_BROWSER::add_property_to_layout(const PROPERTY& row, QGridLayout* grid)
{
    // A new grid reports one row: row 0 stays empty and the first row sits at row 1.
    const int r = grid->rowCount();
    // A column span of -1 stretches the check box to the right edge of the grid. Other rows put
    // the label in column 0 and the editor in column 1, an arrangement hide_property depends on.
    if (row.type == CHECK)
        grid->addWidget(row.widget, r, 0, 1, -1);
    else
    {
        grid->addWidget(row.label, r, 0);
        grid->addWidget(row.widget, r, 1);
    }
    // Without an alignment the check box would fill its whole cell.
    if (QString(row.widget->metaObject()->className()).startsWith("QCheckBox"))
        grid->setAlignment(row.widget, Qt::AlignLeft);
    // A row without an id is shown, but lookups, value access and hide_property cannot reach it.
    if (row.id != NO_ID)
        m_property_map[row.id] = row;
}

// ---- queries ----

ZYD_PROPERTY_BROWSER::PROPERTY ZYD_PROPERTY_BROWSER::get_property(std::uint32_t id) const
{
    // An unknown id gives a default row; callers recognise it by its null widget. A found row is
    // returned as a copy.
    const auto found = m_property_map.find(id);
    return found == m_property_map.end() ? PROPERTY() : found->second;
}

QWidget* ZYD_PROPERTY_BROWSER::get_widget(std::uint32_t id) const
{
    return get_property(id).widget;
}

std::uint32_t ZYD_PROPERTY_BROWSER::get_id_by_widget(const QWidget* widget) const
{
    // Compares with the row's editor only, so passing a label or a field inside a composite editor
    // gives NO_ID.
    for (const auto& [id, row] : m_property_map)
        if (row.widget == widget)
            return id;
    return NO_ID;
}

std::vector<std::uint32_t> ZYD_PROPERTY_BROWSER::get_ids(bool include_hidden) const
{
    std::vector<std::uint32_t> ids;
    for (const PROPERTY& row : get_properties(include_hidden))
        ids.push_back(row.id);
    return ids;
}

std::vector<ZYD_PROPERTY_BROWSER::PROPERTY> ZYD_PROPERTY_BROWSER::get_properties(bool include_hidden) const
{
    std::vector<PROPERTY> rows;
    // Rows come out in ascending id order, not in the order shown. isHidden looks at the editor's
    // own state, so rows of a form that is not yet on screen still count.
    for (const auto& [id, row] : m_property_map)
        if (include_hidden || !row.widget->isHidden())
            rows.push_back(row);
    return rows;
}

// ---- values ----

QString ZYD_PROPERTY_BROWSER::get_widget_value(std::uint32_t id) const
{
    const PROPERTY row = get_property(id);
    // Asking for an unknown id is reported as an error here, while set_widget_value just returns
    // false.
    if (row.widget == nullptr)
    {
        internal_error("widget", __LINE__);
        return QString();
    }
    switch (row.type)
    {
    case BOOL:
    case COMBO:
    {
        const bool as_bool = row.type == BOOL;
        const QVariant data = current_data(static_cast<QComboBox*>(row.widget), as_bool);
        // current_data has already reported the problem. The caller sees an empty string, which a
        // blank text field also gives.
        if (!data.isValid())
            return QString();
        return QString::fromStdString(
            as_bool ? ZYD_FILE_ASSISTANT::convert_bool_to_string(data.toBool())
                    : ZYD_FILE_ASSISTANT::convert_xml_enum_to_string(static_cast<PGM_COMMON_XML_ENUM>(data.toInt())));
    }
    case FILE_EDIT:
        return QString::fromStdString(static_cast<ZYD_FILE_EDIT*>(row.widget)->get_path().text());
    case LINE_EDIT:
        return static_cast<QLineEdit*>(row.widget)->text();
    case KEY_ENTRY_EDIT:
        return static_cast<ZYD_KEY_ENTRY_EDIT*>(row.widget)->get_key();
    case CHECK:
        return QString::fromStdString(
            ZYD_FILE_ASSISTANT::convert_bool_to_string(static_cast<QCheckBox*>(row.widget)->isChecked()));
    default:
        internal_error("Unrecognized property type in get function", __LINE__);
        return QString();
    }
}

bool ZYD_PROPERTY_BROWSER::set_widget_value(std::uint32_t id, const QString& value)
{
    const PROPERTY row = get_property(id);
    if (row.widget == nullptr)
        return false;
    const std::string text = value.toStdString();
    switch (row.type)
    {
    case BOOL:
        // Works by position: On is item 1 and Off item 0, as populate_boolean_combo adds them.
        static_cast<QComboBox*>(row.widget)->setCurrentIndex(ZYD_FILE_ASSISTANT::convert_string_to_bool(text) ? 1 : 0);
        return true;
    case COMBO:
    {
        auto* combo = static_cast<QComboBox*>(row.widget);
        // The text is turned into its enum value and matched with the items' data, so the captions
        // shown to the user play no part.
        const int target = static_cast<int>(ZYD_FILE_ASSISTANT::convert_string_to_xml_enum(text));
        for (int i = 0; i < combo->count(); ++i)
        {
            const QVariant data = combo->itemData(i);
            if (!data.isValid())
            {
                internal_error("data.isValid()", __LINE__);
                return false;
            }
            if (!data.canConvert<int>())
            {
                internal_error("data.canConvert<int>()", __LINE__);
                return false;
            }
            if (data.toInt() == target)
            {
                combo->setCurrentIndex(i);
                break;
            }
        }
        // True means that the items could be searched: a value that is not in the list leaves the
        // selection as it was.
        return true;
    }
    case FILE_EDIT:
        static_cast<ZYD_FILE_EDIT*>(row.widget)->set_path(FIO_PATH(text));
        return true;
    case LINE_EDIT:
        static_cast<QLineEdit*>(row.widget)->setText(value);
        return true;
    case CHECK:
        static_cast<QCheckBox*>(row.widget)
            ->setCheckState(ZYD_FILE_ASSISTANT::convert_string_to_bool(text) ? Qt::Checked : Qt::Unchecked);
        return true;
    case KEY_ENTRY_EDIT:
        internal_error("Should not set key entry property due to security concern", __LINE__);
        return false;
    default:
        internal_error("Unrecognized property type in set function", __LINE__);
        return false;
    }
}

// ---- hiding ----

QGridLayout* ZYD_PROPERTY_BROWSER::grid_of_item(int index, int line) const
{
    // An item is either a loose grid from add_property or a group box holding one. The index must
    // lie below m_layout->count(), since the item is used without a null test. The line comes from
    // the caller, so an error names the place that asked.
    QLayoutItem* item = m_layout->itemAt(index);
    if (auto* grid = qobject_cast<QGridLayout*>(item->layout()))
        return grid;
    auto* group = qobject_cast<QGroupBox*>(item->widget());
    if (group == nullptr)
    {
        internal_error("group != nullptr", line);
        return nullptr;
    }
    auto* grid = qobject_cast<QGridLayout*>(group->layout());
    if (grid == nullptr)
        internal_error("grid_layout != nullptr", line);
    return grid;
}

bool ZYD_PROPERTY_BROWSER::hide_property(std::uint32_t id)
{
    const PROPERTY row = get_property(id);
    if (row.widget == nullptr)
        return false;
    for (int i = 0; i < m_layout->count(); ++i)
    {
        QGridLayout* grid = grid_of_item(i, __LINE__);
        if (grid == nullptr)
            return false;
        // A negative index means the editor is not in this grid, and the search moves on to the
        // next item.
        const int index = grid->indexOf(row.widget);
        if (index < 0)
            continue;
        int r = 0, column = 0, row_span = 0, column_span = 0;
        grid->getItemPosition(index, &r, &column, &row_span, &column_span);
        // An editor in column 1 has its label in column 0 of the same row; a check box starts in
        // column 0 and has none.
        if (column > 0)
            if (QLayoutItem* label = grid->itemAtPosition(r, column - 1); label != nullptr && label->widget() != nullptr)
                label->widget()->hide();
        row.widget->hide();
        // The editor is disabled as well as hidden. The surrounding box stays visible until
        // hide_property_group is called, so call that after hiding the rows.
        row.widget->setEnabled(false);
        return true;
    }
    return false; // a recorded row is always placed
}

void ZYD_PROPERTY_BROWSER::hide_property_group()
{
    for (int i = 0; i < m_layout->count(); ++i)
    {
        if (qobject_cast<QGridLayout*>(m_layout->itemAt(i)->layout()) != nullptr)
            continue; // loose grids are never hidden
        QGridLayout* grid = grid_of_item(i, __LINE__);
        if (grid == nullptr)
            return;
        int hidden = 0;
        // Row 0 is always empty, so the rows run from 1 to rowCount() - 1. Column 0 can speak for
        // its row, because hide_property hides the label along with the editor.
        for (int r = 1; r < grid->rowCount(); ++r)
        {
            QLayoutItem* item = grid->itemAtPosition(r, 0);
            if (item == nullptr)
                item = grid->itemAtPosition(r, 1);
            if (item == nullptr)
            {
                internal_error("layout_item != nullptr", __LINE__);
                return;
            }
            if (item->widget() == nullptr)
            {
                internal_error("widget != nullptr", __LINE__);
                return;
            }
            hidden += item->widget()->isHidden() ? 1 : 0;
        }
        // A group of three rows has a rowCount() of 4, and its box is hidden once three are
        // counted. A group built without rows has a count of 1 and is hidden too, as 0 equals 0.
        // Nothing here shows a box again.
        if (hidden == grid->rowCount() - 1)
            m_layout->itemAt(i)->widget()->hide();
    }
}

bool ZYD_PROPERTY_BROWSER::is_property_group_hidden(const QString& title) const
{
    for (int i = 0; i < m_layout->count(); ++i)
    {
        QLayoutItem* item = m_layout->itemAt(i);
        if (qobject_cast<QGridLayout*>(item->layout()) != nullptr)
            continue;
        auto* group = qobject_cast<QGroupBox*>(item->widget());
        if (group == nullptr)
        {
            internal_error("group != nullptr", __LINE__);
            return false;
        }
        // Titles are not checked for uniqueness, so the first box with this title decides. The
        // result is also false when no box has it.
        if (group->title() == title)
            return group->isHidden();
    }
    return false;
}
