// The framework's file dialog: Qt's own (non-native) file dialog, whose result is read as absolute
// paths. Tests answer it through a responder, since a real file dialog cannot be driven to return
// from exec() on the offscreen platform.
#ifndef BFCQ_NATIVE_FILE_DLG_H
#define BFCQ_NATIVE_FILE_DLG_H

#include <QFileDialog>

#include <functional>

#include "vui_app.h"

class BFCQ_NATIVE_FILE_DLG;

// A responder's answer: accepted or cancelled, the files chosen, and the name filter chosen (the
// dialog's current one when empty).
struct BFCQ_FILE_DLG_ANSWER
{
    bool accepted = false;
    QStringList files;
    QString filter;
};
using BFCQ_FILE_DLG_RESPONDER = std::function<BFCQ_FILE_DLG_ANSWER(const BFCQ_NATIVE_FILE_DLG& dialog)>;

class VUI_API BFCQ_NATIVE_FILE_DLG : public QFileDialog
{
    Q_OBJECT

public:
    explicit BFCQ_NATIVE_FILE_DLG(QWidget* parent = nullptr);

    // The framework's special mode and check box, recorded for the framework's own use.
    void set_special_mode(int mode) { m_special_mode = mode; }
    int get_special_mode() const { return m_special_mode; }
    void enable_checkbox(bool enabled) { m_checkbox_enabled = enabled; }
    bool is_checkbox_enabled() const { return m_checkbox_enabled; }

    // 1 when accepted, 0 when cancelled. With a responder installed it answers instead of the user.
    int exec() override;
    // The chosen files, absolute and lexically normal, in the order chosen.
    QStringList selectedFiles() const;
    // The chosen name filter, as it was set.
    QString selectedNameFilter() const;

    // Installs the responder that answers every exec() (an empty one removes it).
    static void set_test_responder(BFCQ_FILE_DLG_RESPONDER responder);

private:
    int m_special_mode = 0;
    bool m_checkbox_enabled = true;
    bool m_answered = false;
    BFCQ_FILE_DLG_ANSWER m_answer;
};

#endif
