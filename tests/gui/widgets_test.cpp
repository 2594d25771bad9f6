// The framework's own pieces the GUI relies on: widgets, connections, the file dialog, the wait
// cursor, the loader, the messages pane and the message display.
#include "gui_test.h"

#include <QApplication>
#include <QTest>

#include <thread>

#include "bfcq_native_file_dlg.h"
#include "bfcq_safe_connect.h"
#include "bfcq_widgets.h"
#include "fio_file_system.h"
#include "thr_drl.h"
#include "thr_drl_entry_points.h"
#include "vui_frame_wnd.h"
#include "vui_messages_pane.h"

namespace
{
using Framework = GuiTest;

// Keys are sent one at a time, so each case shows which characters the edit refuses while text is
// being built up.
TEST_F(Framework, HexEditTakesAnOptionalPrefixAndItsDigits)
{
    BFCQ_HEX_EDIT edit(8);
    edit.setText("0x00000000");
    EXPECT_EQ(edit.text(), "0x00000000") << "a full address set by program is kept whole";
    // The limit of eight counts digits after the prefix: "0x1234ABCD9" loses its ninth digit, and
    // "123456789" loses its 9. A refused key drops out alone, so "0xg1" becomes "0x1". Only a
    // small x after a leading 0 makes a prefix: "x12" keeps "12", and "0X12" keeps "012".
    const struct
    {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"0x1234abcd", "0x1234abcd"}, {"0x1234ABCD9", "0x1234ABCD"}, {"12345678", "12345678"},
        {"123456789", "12345678"},    {"0xg1", "0x1"},                {"x12", "12"},
        {"0X12", "012"},
    };
    for (const auto& c : cases)
    {
        // Without this, digits left from the case before would use up the limit and keys of the
        // next case would be refused.
        edit.clear();
        QTest::keyClicks(&edit, c.typed);
        EXPECT_EQ(edit.text(), c.shown) << c.typed;
    }
}

TEST_F(Framework, MisspeltConnectionIsReportedAtTheCallersLine)
{
    QObject sender, receiver;
    // The number is both passed in and compared below, so the check is that the report carries the
    // caller's own position.
    const int line = __LINE__ + 1;
    EXPECT_FALSE(bfcq_safe_connect(&sender, SIGNAL(destroyd()), &receiver, SLOT(deleteLater()), Qt::AutoConnection, "unit.cpp", line));
    expect_connect_failures(1);
    const auto errors = take_internal_errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].module, "ZYD");
    EXPECT_EQ(errors[0].file, "unit.cpp");
    EXPECT_EQ(errors[0].line, line);
    EXPECT_NE(errors[0].condition.find("destroyd()"), std::string::npos) << errors[0].condition;

    // The target has no parent and is never deleted here by hand: the connected deleteLater frees
    // it, and the QPointer turns null when that happens.
    QObject* target = new QObject;
    QPointer<QObject> watched = target;
    EXPECT_TRUE(bfcq_safe_connect(&sender, SIGNAL(objectNameChanged(QString)), target, SLOT(deleteLater()),
                                  Qt::AutoConnection, "unit.cpp", __LINE__));
    // The sender has no name yet, so this is a real change; setting an equal name would emit no
    // signal.
    sender.setObjectName("x");
    // deleteLater only posts an event, and no event loop is running that would act on it. Sending
    // the deferred deletes by type destroys the target at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull()) << "the connection works";
}

TEST_F(Framework, FileDialogAnswersWithAbsolutePathsAndTheChosenFilter)
{
    const std::string folder = temporary_folder("dialog");
    // The answers below are relative paths, and they are resolved against this folder.
    FIO_FILE_SYSTEM::set_current_directory(folder);
    QString seen_title;
    BFCQ_NATIVE_FILE_DLG::set_test_responder([&](const BFCQ_NATIVE_FILE_DLG& dialog) {
        seen_title = dialog.windowTitle();
        // The second path also tests cleaning: "sub/../a.zyd" comes back as a.zyd directly in the
        // folder. The empty filter makes the dialog report the first of its name filters.
        return BFCQ_FILE_DLG_ANSWER{true, {"b.zyd", "sub/../a.zyd"}, ""};
    });
    BFCQ_NATIVE_FILE_DLG dialog;
    dialog.setWindowTitle("Open");
    dialog.setNameFilters({"Orvanta Setup File (*.zyd)", "All Files (*)"});
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog.exec(), 1);
    EXPECT_EQ(seen_title, "Open");
    const QString here = QString::fromStdString(folder);
    EXPECT_EQ(dialog.selectedFiles(), QStringList({here + "/b.zyd", here + "/a.zyd"}));
    EXPECT_EQ(dialog.selectedNameFilter(), "Orvanta Setup File (*.zyd)");

    BFCQ_NATIVE_FILE_DLG::set_test_responder([](const BFCQ_NATIVE_FILE_DLG&) { return BFCQ_FILE_DLG_ANSWER{}; });
    BFCQ_NATIVE_FILE_DLG cancelled;
    EXPECT_EQ(cancelled.exec(), 0);
}

TEST_F(Framework, WaitCursorIsBalanced)
{
    {
        BFCQ_WAIT_CURSOR cursor(true);
        // Qt stacks override cursors, so the single end below clears the cursor only if the
        // constructor and begin together hold no more than one.
        cursor.begin();
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
        cursor.end();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // An end with nothing begun must do nothing, and the begin after it must still work. That
        // begin is left open for the destructor.
        cursor.end();
        cursor.begin();
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the destructor ends what is begun";
}

TEST_F(Framework, LoaderMapsNamesFindsEntryPointsAndSaysWhatFailed)
{
    int called = 0;
    // Only a lambda without captures converts to a plain function pointer, so the counter is
    // reached through a static. It is assigned apart from its initialisation, which runs once per
    // process, so that a repeated run points at its own local.
    static int* calls = nullptr;
    calls = &called;
    WBNQ_LOCATE_TO_WEB_PAGE_FN fake = [](const std::string&) { return ++*calls > 0; };
    thr_drl_register("pgm_nvfq", {{"entry", reinterpret_cast<void*>(fake)}});
    // All three spellings must reach the one registered library, and the error text uses the same
    // system name for each.
    for (const char* name : {"pgm_nvfq.dll", "pgm_nvfq", "libpgm_nvfq.so"})
    {
        void* library = thr_drl_load(name);
        ASSERT_NE(library, nullptr) << name;
        auto entry = reinterpret_cast<WBNQ_LOCATE_TO_WEB_PAGE_FN>(thr_drl_find_function(library, "entry"));
        ASSERT_NE(entry, nullptr) << name;
        entry("x");
        EXPECT_EQ(thr_drl_find_function(library, "other"), nullptr);
        EXPECT_STREQ(thr_drl_get_error(), "libpgm_nvfq.so: undefined symbol: other");
        thr_drl_unload(library);
    }
    EXPECT_EQ(called, 3);
    // The counts are read before the loads below, which would change them. Three names give three
    // loads and three unloads.
    EXPECT_EQ(thr_drl_get_counts().loads, 3);
    EXPECT_EQ(thr_drl_get_counts().unloads, 3);

    // Never a path: what the system names is a library, found only in the loader's folders.
    EXPECT_EQ(thr_drl_load("/usr/lib/libm.so.6"), nullptr);
    EXPECT_STREQ(thr_drl_get_error(), "/usr/lib/libm.so.6: not a library name");
    EXPECT_EQ(thr_drl_load("../libsys_wbnq.so"), nullptr);

    // The real help library, beside the framework's own.
    void* help = thr_drl_load("sys_wbnq.dll");
    ASSERT_NE(help, nullptr) << thr_drl_get_error();
    EXPECT_NE(thr_drl_find_function(help, "wbnq_dyn_locate_to_web_page_based_on_url"), nullptr);
    EXPECT_EQ(thr_drl_find_function(help, "no_such_entry"), nullptr);
    const std::string error = thr_drl_get_error();
    // Only the end of the path and the missing symbol are matched here, not the whole message as
    // for the registered library.
    EXPECT_NE(error.find("/bin/libsys_wbnq.so: "), std::string::npos) << error;
    EXPECT_NE(error.find("no_such_entry"), std::string::npos) << error;
    thr_drl_unload(help);
}

TEST_F(Framework, MessagesPaneShowsPostsOfEveryThreadOnTheGuiThread)
{
    VUI_FRAME_WND window(nullptr, VUI_FW_STATE_MAIN);
    VUI_MESSAGES_PANE* pane = window.messages_pane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->objectName(), "vui_messages_pane");
    // Hidden first, so that the last check can tell that an error brought the pane back.
    pane->hide();
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();

    std::thread worker([] {
        MSG_W warning(nullptr);
        warning.fill_args("from the worker %1!s!/WKEY", "x");
        warning.set_id(12);
        MSG_POST(&warning);
    });
    // Joining first proves that the post is finished, so the empty pane means the line is queued
    // and not merely late.
    worker.join();
    EXPECT_TRUE(pane->lines().isEmpty()) << "a worker's post waits for the GUI thread";
    QCoreApplication::processEvents();
    ASSERT_EQ(pane->lines(), QStringList({"Warning (12): from the worker x"}));

    // Posts made on the GUI thread itself appear with no further event processing.
    MSG_E error(nullptr);
    error.fill_args("here/EKEY");
    error.set_id(11);
    MSG_POST(&error);
    MSG_INTERNAL_ERROR::report("a != b", "ZYD", "f.cpp", 3);
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    take_internal_errors();
    EXPECT_EQ(pane->lines(), QStringList({"Warning (12): from the worker x", "Error (11): here",
                                          "Internal Error: a != b (module ZYD, f.cpp:3)"}));
    EXPECT_FALSE(pane->isHidden()) << "an error shows the pane again";
}

// The framework shows notices and questions in boxes of its own once its window is up.
TEST_F(Framework, InitInstanceShowsTheLibrarysWindowAndMessageBoxesAnswer)
{
    // Static, so that the lambda can count without a capture and still convert to the function
    // pointer type.
    static int created = 0;
    PGM_ZYD_CREATE_FRAME_WND_FN create = [](VUI_FW_STATE_ENUM state, VUI_FRAME_INFO* info) -> VUI_FRAME_WND* {
        ++created;
        return new VUI_FRAME_WND(info, state);
    };
    // Registered before init_instance, which gets its main window by calling this entry; the count
    // of one shows that it did.
    thr_drl_register("pgm_zyd", {{"pgm_zyd_create_frame_wnd", reinterpret_cast<void*>(create)}});
    const char* argv[] = {"test_gui", nullptr};
    ASSERT_TRUE(app().init_instance(1, argv));
    EXPECT_EQ(created, 1);
    ASSERT_NE(vui_get_main_frame_wnd(), nullptr);
    EXPECT_TRUE(vui_get_main_frame_wnd()->isVisible());

    MSG_YN question(nullptr);
    question.fill_args("Overwrite?/YNKEY");
    MSG_O notice(nullptr);
    notice.fill_args("Noted./OKEY");
    MSG_O refusal(nullptr); // such as an image that cannot be read
    refusal.fill_args("Refused./OKEY");
    refusal.set_refusal(true);
    {
        // The watcher answers each box as it opens, since display blocks until then. Its list
        // keeps the order of the calls. Notices return 1, and the refusal flag alone turns the
        // same message type's icon from Information to Warning.
        MODAL_WATCHER watcher(QMessageBox::Yes);
        EXPECT_EQ(question.display(nullptr), MSG_ANSWER_YES);
        EXPECT_EQ(notice.display(nullptr), 1);
        EXPECT_EQ(refusal.display(nullptr), 1);
        ASSERT_EQ(watcher.seen().size(), 3u);
        EXPECT_EQ(watcher.seen()[0].icon, QMessageBox::Question);
        EXPECT_EQ(watcher.seen()[0].title, "Orvanta");
        EXPECT_EQ(watcher.seen()[0].text, "Overwrite?");
        EXPECT_EQ(watcher.seen()[1].icon, QMessageBox::Information);
        EXPECT_EQ(watcher.seen()[1].text, "Noted.");
        EXPECT_EQ(watcher.seen()[2].icon, QMessageBox::Warning);
        EXPECT_EQ(watcher.seen()[2].text, "Refused.");
    }
    {
        // The same question object is shown again, so its answer follows the button pressed and is
        // not kept from the first time.
        MODAL_WATCHER watcher(QMessageBox::No);
        EXPECT_EQ(question.display(nullptr), MSG_ANSWER_NO);
    }
    app().exit_instance();
    EXPECT_EQ(vui_get_main_frame_wnd(), nullptr) << "exit_instance deletes the window";
}

} // namespace
