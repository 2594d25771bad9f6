/*
 * Shows a row with a combo box of named keys and buttons to add, edit, delete and show them. The
 * list m_key_items holds the keys, and the combo mirrors it place for place, so a combo index is
 * also an index into the list. A change of the current item runs do_key_change, which sends the
 * key's value out through keyEntryEditChanged. Keys arrive from the dialog through add_key, with
 * an empty file name, or from a key file through populate_key_combo. The flag m_show_key decides
 * whether the combo's texts include the values.
 */
#include "zyd_key_entry_edit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QToolButton>

#include <map>
#include <string>

#include "bfcq_widgets.h"
#include "mem_export.h"
#include "zyd_gui_internal.h"
#include "zyd_key_file_assistant.h"

namespace
{
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_key_entry_edit";
const MEM_INITIALIZER zyd_key_entry_edit_mem_initializer("ZYD");

QToolButton* new_button(const char* name, const QString& text, bool enabled)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(text);
    button->setEnabled(enabled);
    return button;
}
} // namespace

ZYD_KEY_ENTRY_EDIT::ZYD_KEY_ENTRY_EDIT(unsigned int n_key_bits, const QString& /*key_file*/, QWidget* parent)
    : QWidget(parent), m_n_key_bits(n_key_bits)
{
    // A hexadecimal digit carries four bits: 256 bits make 64 digits, while 254 would leave half a
    // digit. A bad width returns here, before the combo and buttons are built.
    if (n_key_bits % 4 != 0)
    {
        zyd_gui::internal_error("(n_key_bits % 4) == 0", SOURCE_UNIT, __LINE__);
        return;
    }
    m_key_combo = new QComboBox;
    m_key_combo->setObjectName("m_key_combo");
    m_add_button = new_button("m_add_button", tr("Add"), true);
    m_edit_button = new_button("m_edit_button", tr("Edit"), false);
    m_delete_button = new_button("m_delete_button", tr("Delete"), false);
    m_show_button = new_button("m_show_button", tr("Show"), false);
    auto* layout = new QHBoxLayout;
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : {static_cast<QWidget*>(m_key_combo), static_cast<QWidget*>(m_add_button),
                            static_cast<QWidget*>(m_edit_button), static_cast<QWidget*>(m_delete_button),
                            static_cast<QWidget*>(m_show_button)})
        layout->addWidget(widget);
    // The combo and the buttons were made without a parent; setting the layout makes them children
    // of this widget, which then deletes them.
    setLayout(layout);

    using zyd_gui::safe_connect;
    safe_connect(m_key_combo, SIGNAL(currentIndexChanged(int)), this, SLOT(do_key_change(int)), SOURCE_UNIT, __LINE__);
    safe_connect(m_add_button, SIGNAL(clicked()), this, SLOT(do_add()), SOURCE_UNIT, __LINE__);
    safe_connect(m_edit_button, SIGNAL(clicked()), this, SLOT(do_edit()), SOURCE_UNIT, __LINE__);
    safe_connect(m_delete_button, SIGNAL(clicked()), this, SLOT(do_delete()), SOURCE_UNIT, __LINE__);
    safe_connect(m_show_button, SIGNAL(clicked()), this, SLOT(do_show()), SOURCE_UNIT, __LINE__);
}

// Passing both strings to one arg call fills the two places in a single pass, so a key name that
// itself contains "%2" is shown as it is.
QString ZYD_KEY_ENTRY_EDIT::display_text(const KEY_ITEM& item) const
{
    return m_show_key ? QString("%1 (%2)").arg(item.key_id, item.key_value) : item.key_id;
}

void ZYD_KEY_ENTRY_EDIT::update_button()
{
    const bool has_current = m_key_combo->count() > 0 && m_key_combo->currentIndex() >= 0;
    m_edit_button->setEnabled(has_current);
    m_delete_button->setEnabled(has_current);
    m_show_button->setEnabled(has_current);
}

// Gives the name of the current key, not its value; empty when no item is current.
QString ZYD_KEY_ENTRY_EDIT::get_key() const
{
    QString key_id, key_value;
    if (m_key_combo == nullptr || !get_key(m_key_combo->currentIndex(), key_id, key_value))
        return QString();
    return key_id;
}

// Finds the key at a combo index. An index outside the combo falls back to the current item: with
// three items and item 1 current, index 7 gives item 1. On false both outputs keep what they held.
bool ZYD_KEY_ENTRY_EDIT::get_key(int index, QString& key_id, QString& key_value) const
{
    if (m_key_combo == nullptr)
        return false;
    const int count = m_key_combo->count();
    int current_index = index;
    if (index < 0 || index >= count)
    {
        if (count == 0)
            return false;
        current_index = m_key_combo->currentIndex();
    }
    if (current_index < 0)
        return false;
    // Holds as long as the list is filled before the combo and shortened before it; a method that
    // changes the combo first would end up here.
    if (m_key_items.size() <= static_cast<std::size_t>(current_index))
    {
        zyd_gui::internal_error("m_key_items.size() > current_index", SOURCE_UNIT, __LINE__);
        return false;
    }
    key_id = m_key_items[current_index].key_id;
    key_value = m_key_items[current_index].key_value;
    return true;
}

// When no item is current, get_key leaves the local strings empty, so the signal goes out with an
// empty value and tells receivers that no key is chosen.
void ZYD_KEY_ENTRY_EDIT::do_key_change(int index)
{
    update_button();
    QString key_id, key_value;
    get_key(index, key_id, key_value);
    emit keyEntryEditChanged(key_value);
}

bool ZYD_KEY_ENTRY_EDIT::is_key_exist(const QString& key_id) const
{
    for (const KEY_ITEM& item : m_key_items)
        if (item.key_id == key_id)
            return true;
    return false;
}

// Keys from add_key have an empty key_file, so they are kept whenever a named file is read again.
std::vector<KEY_ITEM> ZYD_KEY_ENTRY_EDIT::keys_exclude_key_file(const QString& key_file) const
{
    std::vector<KEY_ITEM> kept;
    for (const KEY_ITEM& item : m_key_items)
        if (item.key_file != key_file)
            kept.push_back(item);
    return kept;
}

bool ZYD_KEY_ENTRY_EDIT::add_key(const QString& key_id, const QString& key_value)
{
    if (is_key_exist(key_id))
    {
        zyd_gui::show_message(QMessageBox::Critical,
                              tr("Fail to add key %s because it has already existed.").replace("%s", key_id));
        return false;
    }
    KEY_ITEM item{QString(), key_id, key_value};
    // The list grows before the combo because the first item added to an empty combo becomes
    // current at once, and the slot then reads the list.
    m_key_items.push_back(item);
    m_key_combo->addItem(display_text(item));
    m_key_combo->setCurrentIndex(m_key_combo->count() - 1);
    return true;
}

// The list is complete before the combo changes: the combo announces every current item while
// it is cleared and refilled, and its slot reads the list.
void ZYD_KEY_ENTRY_EDIT::refill_combo(int current)
{
    m_key_combo->clear();
    for (const KEY_ITEM& item : m_key_items)
        m_key_combo->addItem(display_text(item));
    m_key_combo->setCurrentIndex(current);
}

// The new list is built aside and moved in at the end, so an unreadable file, one without entries
// or one with a name already in use leaves the present keys and the combo as they were.
void ZYD_KEY_ENTRY_EDIT::populate_key_combo(const QString& key_file)
{
    std::map<std::string, std::string> keys;
    if (!ZYD_KEY_FILE_ASSISTANT::parse_key_file(key_file.toStdString(), m_n_key_bits, keys) || keys.empty())
    {
        zyd_gui::show_message(QMessageBox::Warning, tr("Cannot read the key file %1.").arg(key_file));
        return;
    }
    // Re-reading a file replaces its keys; the typed keys and other files' keys take their names.
    std::vector<KEY_ITEM> items = keys_exclude_key_file(key_file);
    // Only entries kept from before are searched for a clash; names within the file are already
    // unique as keys of the map.
    const std::size_t kept = items.size();
    for (const auto& [name, key] : keys)
    {
        const QString key_id = QString::fromStdString(name);
        // The empty name of blank and comment lines names no key and takes no name.
        for (std::size_t i = 0; !key_id.isEmpty() && i < kept; ++i)
            if (items[i].key_id == key_id)
            {
                zyd_gui::show_message(QMessageBox::Warning,
                                      tr("The key file %1 was not loaded: the key name %2 is already in use.")
                                          .arg(key_file, key_id));
                return;
            }
        items.push_back({key_file, key_id, QString::fromStdString(key)});
    }
    m_key_items = std::move(items);
    refill_combo(0);
    update_button();
    do_key_change(0);
}

// The same dialog object serves adding and editing, so its fields are set again each time and the
// confirmation is emptied, or the last use would show through.
void ZYD_KEY_ENTRY_EDIT::prepare_dialog(const QString& key_id, const QString& key_value)
{
    m_dlg_key_entry.set_key_name(key_id);
    m_dlg_key_entry.set_key(key_value);
    m_dlg_key_entry.set_show_key(m_show_key);
    m_dlg_key_entry.m_n_key_bits = m_n_key_bits;
    m_dlg_key_entry.set_confirm(QString());
    m_dlg_key_entry.common_init();
}

void ZYD_KEY_ENTRY_EDIT::do_add()
{
    BFCQ_WAIT_CURSOR wait_cursor;
    prepare_dialog(QString(), QString());
    // The wait cursor ends before the modal dialog runs, since the user has to work in it.
    wait_cursor.end();
    if (m_dlg_key_entry.exec() != QDialog::Accepted)
        return;
    wait_cursor.begin();
    add_key(m_dlg_key_entry.get_key_name(), m_dlg_key_entry.get_key());
    // The dialog has its own show setting. When it comes back different from m_show_key, do_show
    // flips the flag and rebuilds the texts, so the two agree again.
    if (m_dlg_key_entry.is_show_key() != m_show_key)
        do_show();
    wait_cursor.end();
    update_button();
}

void ZYD_KEY_ENTRY_EDIT::do_edit()
{
    const int current = m_key_combo->currentIndex();
    QString key_id, key_value;
    // Success also proves that current is a valid place in m_key_items: with -1 the fallback in
    // get_key meets -1 again and fails. The direct access below relies on this.
    if (!get_key(current, key_id, key_value))
        return;
    BFCQ_WAIT_CURSOR wait_cursor;
    prepare_dialog(key_id, key_value);
    wait_cursor.end();
    if (m_dlg_key_entry.exec() != QDialog::Accepted)
        return;
    KEY_ITEM& item = m_key_items[current];
    item.key_id = m_dlg_key_entry.get_key_name();
    item.key_value = m_dlg_key_entry.get_key();
    m_key_combo->setItemText(current, display_text(item));
    if (m_dlg_key_entry.is_show_key() != m_show_key)
        do_show();
}

void ZYD_KEY_ENTRY_EDIT::do_delete()
{
    const int current = m_key_combo->currentIndex();
    if (current < 0 || static_cast<std::size_t>(current) >= m_key_items.size())
        return;
    // The entry goes first: removing the item announces the next one, which the slot reads.
    m_key_items.erase(m_key_items.begin() + current);
    m_key_combo->removeItem(current);
    // Leaves no key chosen after a deletion instead of moving on to a neighbour; the slot then
    // announces an empty value.
    m_key_combo->setCurrentIndex(-1);
    update_button();
}

void ZYD_KEY_ENTRY_EDIT::do_show()
{
    // Read before the refill, because clearing the combo loses the selection. A value of -1 is
    // restored as well, although refilling makes the first item current for a moment.
    const int current = m_key_combo->currentIndex();
    m_show_key = !m_show_key;
    refill_combo(current);
}
