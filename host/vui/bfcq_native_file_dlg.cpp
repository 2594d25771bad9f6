/*
 * Runs Qt's own file dialog or asks one process-wide responder instead; exec() keeps the
 * responder's answer in the dialog, and from then on both getters read it in place of Qt's
 * selection.
 */
#include "bfcq_native_file_dlg.h"

#include <QDir>
#include <QFileInfo>

namespace
{
BFCQ_FILE_DLG_RESPONDER& responder()
{
    // Built on first use, so installing a responder does not depend on the start-up order of other
    // statics.
    static BFCQ_FILE_DLG_RESPONDER installed;
    return installed;
}

QStringList absolute(const QStringList& files)
{
    QStringList paths;
    for (const QString& file : files)
        paths.append(QDir::cleanPath(QFileInfo(file).absoluteFilePath()));
    return paths;
}
} // namespace

BFCQ_NATIVE_FILE_DLG::BFCQ_NATIVE_FILE_DLG(QWidget* parent) : QFileDialog(parent)
{
    setOption(QFileDialog::DontUseNativeDialog, true);
}

int BFCQ_NATIVE_FILE_DLG::exec()
{
    if (!responder())
        return QFileDialog::exec() == QDialog::Accepted ? 1 : 0;
    m_answer = responder()(*this);
    m_answered = true;
    // The answer must be complete here, since selectedNameFilter() no longer asks Qt once
    // m_answered is set.
    if (m_answer.filter.isEmpty())
        m_answer.filter = QFileDialog::selectedNameFilter();
    setResult(m_answer.accepted ? QDialog::Accepted : QDialog::Rejected);
    return m_answer.accepted ? 1 : 0;
}

QStringList BFCQ_NATIVE_FILE_DLG::selectedFiles() const
{
    return absolute(m_answered ? m_answer.files : QFileDialog::selectedFiles());
}

QString BFCQ_NATIVE_FILE_DLG::selectedNameFilter() const
{
    return m_answered ? m_answer.filter : QFileDialog::selectedNameFilter();
}

void BFCQ_NATIVE_FILE_DLG::set_test_responder(BFCQ_FILE_DLG_RESPONDER installed)
{
    responder() = std::move(installed);
}
