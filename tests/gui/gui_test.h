// The GUI tests' harness: one application object per process (gui_test_main.cpp), a fixture that
// fails a test on any internal error or failed connection it did not expect and resets the
// stand-ins' seams, and a watcher that answers modal message boxes.
#pragma once

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <string>
#include <vector>

#include "msg_capture.h"
#include "vui_app.h"

class GuiTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static VUI_APP& app();
    // The internal errors reported since the test began (or since the last call); the fixture
    // then no longer counts them as unexpected.
    std::vector<msg_capture::internal_error> take_internal_errors();
    // The test makes this many failing connections on purpose.
    void expect_connect_failures(int count) { m_expected_connect_failures += count; }
    // A fresh empty folder of this test, removed at its end.
    std::string temporary_folder(const std::string& name);

private:
    std::string m_current_directory;
    int m_connect_failures_before = 0;
    int m_expected_connect_failures = 0;
    std::vector<std::string> m_folders;
};

// Watches for modal message boxes (a 0 ms timer on QApplication::activeModalWidget()), records
// each one's icon and texts and presses the chosen button, or the box's default one when it has
// no such button. Lives for a scope.
class MODAL_WATCHER
{
public:
    struct SEEN
    {
        QMessageBox::Icon icon;
        QString title;
        QString text;
        QString informative_text;
    };

    explicit MODAL_WATCHER(QMessageBox::StandardButton answer = QMessageBox::Ok);
    const std::vector<SEEN>& seen() const { return m_seen; }

private:
    void look();

    QMessageBox::StandardButton m_answer;
    QTimer m_timer;
    std::vector<SEEN> m_seen;
    std::vector<QPointer<QMessageBox>> m_answered;
};
