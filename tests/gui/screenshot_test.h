// Screenshots of filled tabs and dialogs, written by scripts/screenshot: each Screenshot* case
// builds its scene on fixtures made at test time, shows it without exec() and grabs it. The cases
// write only when VUI_SCREENSHOT_DIR names a folder, and are skipped otherwise.
#pragma once

#include <QString>
#include <QWidget>

#include "gui_test.h"

class Screenshot : public GuiTest
{
protected:
    void SetUp() override;
    // Shows the widget, lets it lay out, and saves its grab as DIR/<name>.png
    // ("tab-<label>-<scene>" or "dialog-<name>").
    void grab_and_save(QWidget& widget, const QString& name);

private:
    QString m_dir;
};
