// The encryption key entry dialog: a key name, a hexadecimal key of a fixed bit count and, unless
// the keys are shown in clear, the key once more to confirm it, typed on the keyboard or on an
// on-screen keypad. Its three text fields insert nothing themselves: every key press goes to the
// dialog, which filters it, keeps the accepted characters in its own strings and shows them.
#ifndef ZYD_DLG_KEY_ENTRY_H
#define ZYD_DLG_KEY_ENTRY_H

#include <QLineEdit>
#include <QString>

#include <array>

#include "bfcq_widgets.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QPushButton;
class ZYD_DLG_KEY_ENTRY;

// One text field of the dialog. Typed characters (also an input method's) and clicks are
// signalled to the dialog and never edit the field; the accepted ones reach the owner through
// send_key_char. The field offers no other way in: no context menu, no drops, no middle-button
// paste.
class ZYD_DLG_KEY_EDIT : public QLineEdit
{
    Q_OBJECT

public:
    enum mode
    {
        MODE_NONE = 0, // accepts nothing
        MODE_KEY = 1,  // hexadecimal digits
        MODE_NAME = 2, // letters, digits and "_"
    };

    explicit ZYD_DLG_KEY_EDIT(QWidget* parent = nullptr);

    void set_edit_mode(mode edit_mode, ZYD_DLG_KEY_ENTRY* owner);
    // Whether typed hexadecimal digits are accepted; backspace always is.
    void enable_keyboard(bool enabled) { m_keyboard_enabled = enabled; }
    mode get_edit_mode() const { return m_mode; }
    bool is_keyboard_enabled() const { return m_keyboard_enabled; }

    // Filters one typed character (the text's first) by the mode; a refused one is reported in
    // a message box.
    void on_char(const QString& text);
    void send_key_char(char ch);

signals:
    void key_press(const QString& text);
    void mouse_click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    bool m_keyboard_enabled = true;
    ZYD_DLG_KEY_ENTRY* m_owner = nullptr;
    mode m_mode = MODE_NONE;
};

class ZYD_DLG_KEY_ENTRY : public BFCQ_DIALOG
{
    Q_OBJECT

public:
    static const QString KEY_ENTRY_OSKEYPAD;
    static const QString KEY_ENTRY_KEYBOARD;
    static const QString OSKEYPAD_INSTRUCTION;
    static const QString KEYBOARD_INSTRUCTION;

    explicit ZYD_DLG_KEY_ENTRY(QWidget* parent = nullptr);
    ~ZYD_DLG_KEY_ENTRY() override;

    // Set before each run, then common_init; each setter also shows its value.
    void set_key_name(const QString& name);
    void set_key(const QString& key);
    void set_show_key(bool show);
    void set_confirm(const QString& confirm);
    // Prepares the fields for a run from the values set.
    void common_init();

    QString get_key_name() const { return m_key_name; }
    QString get_key() const { return m_key_text; }
    QString get_confirm() const { return m_confirm; }
    bool is_show_key() const { return m_show_key; }

    // The key has m_n_key_bits / 4 hexadecimal digits; the key selector sets it before each run.
    unsigned int m_n_key_bits = 0;

    // One accepted character: of the key or its confirmation (the target), or of the name.
    void set_key_char(char ch);
    void update_key_name(char ch);

public slots:
    void on_click_0();
    void on_click_1();
    void on_click_2();
    void on_click_3();
    void on_click_4();
    void on_click_5();
    void on_click_6();
    void on_click_7();
    void on_click_8();
    void on_click_9();
    void on_click_a();
    void on_click_b();
    void on_click_c();
    void on_click_d();
    void on_click_e();
    void on_click_f();
    void on_click_clear();
    void on_click_show_key();
    void on_select_entry_method();
    void on_keypress_key_name_edit(const QString& text);
    void on_keypress_key_edit(const QString& text);
    void on_keypress_confirm_edit(const QString& text);
    void on_click_key_edit();
    void on_click_confirm_edit();
    void on_killfocus_key_edit();
    void OnOK();

protected:
    bool event(QEvent* event) override;

private:
    enum KEY_TARGET
    {
        KEY_TARGET_KEY,
        KEY_TARGET_CONFIRM,
    };

    void build_widgets();
    void build_layout();
    void connect_signals();
    void set_focus_key_edit();
    void set_keypad_state(bool enable);
    void enable_ok();
    void enable_entry_method();
    void show_key_fields();
    void set_confirm_row_enabled(bool enabled);
    void show_help();
    ZYD_DLG_KEY_EDIT* target_edit() const;
    QString& target_text();
    int& target_length();

    KEY_TARGET m_key_target = KEY_TARGET_KEY;
    QLabel* m_instruction_label = nullptr;
    QLabel* m_key_label = nullptr;
    QLabel* m_confirm_label = nullptr;
    QComboBox* m_entry_method_cbx = nullptr;
    QString m_entry_method;
    QCheckBox* m_show_key_checkbox = nullptr;
    QString m_key_name;
    ZYD_DLG_KEY_EDIT* m_key_name_edit = nullptr;
    ZYD_DLG_KEY_EDIT* m_key_edit = nullptr;
    QLineEdit* m_key_counter = nullptr;
    ZYD_DLG_KEY_EDIT* m_confirm_edit = nullptr;
    QLineEdit* m_confirm_counter = nullptr;
    QString m_key_text;
    int m_key_length = 0;
    QString m_confirm;
    int m_confirm_length = 0;
    QDialogButtonBox* m_button_box = nullptr;
    std::array<QPushButton*, 16> m_keypad_buttons{};
    QPushButton* m_clear_button = nullptr;
    QGroupBox* m_key_entry_group = nullptr;
    bool m_show_key = false;
    QString m_instruction;
};

#endif
