// The key selector: a list of named encryption keys (read from key files or typed in the key
// entry dialog) and the buttons Add, Edit, Delete and Show. Its value is the selected key's name;
// the key text leaves it only through keyEntryEditChanged.
#ifndef ZYD_KEY_ENTRY_EDIT_H
#define ZYD_KEY_ENTRY_EDIT_H

#include <QString>
#include <QWidget>

#include <vector>

#include "zyd_dlg_key_entry.h"

class QComboBox;
class QToolButton;

// One known key.
struct KEY_ITEM
{
    QString key_file;  // the key file it was read from; empty for a typed key
    QString key_id;    // its name
    QString key_value; // hexadecimal, key bits / 4 digits (empty for a blank or comment line's entry)
};

class ZYD_KEY_ENTRY_EDIT : public QWidget
{
    Q_OBJECT

public:
    // key_file loads nothing: keys come through populate_key_combo and the dialog.
    ZYD_KEY_ENTRY_EDIT(unsigned int n_key_bits, const QString& key_file, QWidget* parent = nullptr);

    // The current key's name; empty when none is current.
    QString get_key() const;
    // The entry at index, or the current one when index is out of range; false when none.
    bool get_key(int index, QString& key_id, QString& key_value) const;
    // Merges the keys of a key file after the typed keys and those of other files. A file that
    // cannot be read, or one of whose names another key has, is refused with a warning.
    void populate_key_combo(const QString& key_file);
    bool is_key_exist(const QString& key_id) const;
    std::vector<KEY_ITEM> keys_exclude_key_file(const QString& key_file) const;

public slots:
    void update_button();
    void do_key_change(int index);
    void do_add();
    void do_edit();
    void do_delete();
    void do_show();
    // Adds a typed key unless its name is taken, and makes it current.
    bool add_key(const QString& key_id, const QString& key_value);

signals:
    void keyEntryEditChanged(const QString& key);

private:
    QString display_text(const KEY_ITEM& item) const;
    void refill_combo(int current);
    void prepare_dialog(const QString& key_id, const QString& key_value);

    QComboBox* m_key_combo = nullptr;
    QToolButton* m_add_button = nullptr;
    QToolButton* m_edit_button = nullptr;
    QToolButton* m_delete_button = nullptr;
    QToolButton* m_show_button = nullptr;
    ZYD_DLG_KEY_ENTRY m_dlg_key_entry;
    bool m_show_key = false;
    unsigned int m_n_key_bits = 0;
    std::vector<KEY_ITEM> m_key_items;
};

#endif
