#include "screenshot_test.h"

#include <QApplication>
#include <QPixmap>
#include <QTest>

#include <cstdlib>

#include "bfcq_widgets.h"
#include "zyd_frame_wnd.h"

void Screenshot::SetUp()
{
    GuiTest::SetUp();
    const char* dir = std::getenv("VUI_SCREENSHOT_DIR");
    if (dir == nullptr || *dir == '\0')
        GTEST_SKIP() << "VUI_SCREENSHOT_DIR is not set";
    m_dir = QString::fromUtf8(dir);
}

void Screenshot::grab_and_save(QWidget& widget, const QString& name)
{
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QApplication::processEvents();
    const QString file = m_dir + "/" + name + ".png";
    ASSERT_TRUE(widget.grab().save(file, "PNG")) << file.toStdString();
}

namespace
{
TEST_F(Screenshot, BusyDialog)
{
    ZYD_FRAME_WND window(nullptr, VUI_FW_STATE_MAIN, nullptr, Qt::WindowFlags());
    window.resize(960, 680);
    window.show();
    BFCQ_BUSY_DLG busy("Please wait while the Orvanta is processing...", "Orvanta", window.centralWidget());
    grab_and_save(busy, "dialog-busy");
}
} // namespace
