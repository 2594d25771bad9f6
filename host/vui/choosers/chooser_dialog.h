// The frame the run-time loaded dialogs share: a modal dialog of the given title with a form and
// an OK/Cancel box, run by exec().
#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "bfcq_widgets.h"

struct CHOOSER_DIALOG
{
    QDialog dialog;
    QFormLayout* form = nullptr;

    CHOOSER_DIALOG(QWidget* parent, const QString& title) : dialog(parent)
    {
        dialog.setWindowTitle(title);
        auto* layout = new QVBoxLayout(&dialog);
        form = new QFormLayout;
        layout->addLayout(form);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        layout->addWidget(buttons);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    }
    // Once the form is filled: the dialog is at least as wide as its title needs.
    bool run()
    {
        bfcq_fit_window_title(dialog);
        return dialog.exec() == QDialog::Accepted;
    }
};
