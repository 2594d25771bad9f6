// The path editor: a line edit holding one file path and a "..." button that chooses the file
// in the framework's file dialog. It shows a path relative to the open project's directory and
// hands it out absolute; paths cross between Qt text and the file layer as UTF-8.
#ifndef ZYD_FILE_EDIT_H
#define ZYD_FILE_EDIT_H

#include <QFileDialog>
#include <QWidget>

#include <vector>

#include "fio_path.h"
#include "fio_types.h"

class QLineEdit;
class QToolButton;

class ZYD_FILE_EDIT : public QWidget
{
    Q_OBJECT
    // The property grid sets the offered types and the dialog's mode right after construction.
    friend class ZYD_PROPERTY_BROWSER;

public:
    explicit ZYD_FILE_EDIT(QWidget* parent = nullptr);

    // The trimmed text made absolute against the open project, as it is without one; the empty
    // path for blank text.
    FIO_PATH get_path() const;
    // Shows the path, relative to the open project's directory when one is open, as written
    // otherwise. Emits nothing.
    void set_path(const FIO_PATH& path);
    QLineEdit* path_edit() const { return m_path_edit; }

signals:
    // Only a file chosen in the dialog emits it, with the text the editor then shows.
    void fileEditTextChanged(const QString& path);

public slots:
    void browse();

private:
    QLineEdit* m_path_edit = nullptr;
    QToolButton* m_browse_button = nullptr;
    std::vector<FIO_FILE_TYPE> m_file_types{FIO_ALL_FILES};
    QFileDialog::FileMode m_file_mode = QFileDialog::AnyFile;
};

#endif
