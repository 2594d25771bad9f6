/*
 * Builds the GUI application object, opens the library that supplies its main window, and takes
 * the windows down again. Control runs from the constructor through init_instance and Qt's event
 * loop to exit_instance. init_instance turns the document class id into a library name, loads it
 * through thr_drl and keeps the window its entry point makes in m_frames. The library handles stay
 * in gui_libraries, so the window code is still loaded when delete_frames runs.
 */
#include "vui_app.h"

#include <QMessageBox>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>

#include "fio_extension.h"
#include "fio_path.h"
#include "msg_export.h"
#include "thr_drl.h"
#include "thr_drl_entry_points.h"
#include "vui_frame_wnd.h"
#include "vui_internal.h"
#include "vui_messages_pane.h"

const BFC_CLSID BFC_CLSID_ZYD_DEFAULT_DOC = {
    {0x5a, 0x79, 0x64, 0x01, 0x8c, 0x3e, 0x4b, 0x52, 0x9d, 0x17, 0x6f, 0x0b, 0xa4, 0x21, 0xe5, 0x90}};

bool operator==(const BFC_CLSID& a, const BFC_CLSID& b)
{
    return std::memcmp(a.bytes, b.bytes, sizeof a.bytes) == 0;
}

namespace
{
const QString MESSAGE_BOX_TITLE = QStringLiteral("Orvanta");
constexpr int MESSAGE_BOX_OK = 1;

std::atomic<VUI_APP::LIFECYCLE_HOOK> lifecycle_hook{nullptr};

// The GUI libraries opened, kept loaded until the process ends: their windows, tables and
// static objects live until then.
std::vector<void*>& gui_libraries()
{
    static auto* libraries = new std::vector<void*>;
    return *libraries;
}

void tell(VUI_APP& app, VUI_APP::LIFECYCLE_EVENT event, int argc = 0, const char** argv = nullptr)
{
    // Loaded once, so the test and the call use the same hook even if another thread swaps it in
    // between.
    if (const VUI_APP::LIFECYCLE_HOOK hook = lifecycle_hook.load())
        hook(app, event, argc, argv);
}

// The GUI library of a document class.
const char* library_of(const BFC_CLSID& clsid)
{
    // An id without a library gives null, which init_instance reports before it loads anything.
    return clsid == BFC_CLSID_ZYD_DEFAULT_DOC ? "pgm_zyd" : nullptr;
}

std::string program_name(int argc, const char** argv)
{
    if (argc < 1 || argv == nullptr || argv[0] == nullptr || *argv[0] == '\0')
        return "vui";
    return FIO_PATH(argv[0]).filename();
}

QMessageBox::Icon box_icon(const MSG_O& message)
{
    // Tested first: a yes/no message gets the question icon even when is_refusal() is true.
    if (message.kind() == MSG_KIND_YN)
        return QMessageBox::Question;
    return message.is_refusal() ? QMessageBox::Warning : QMessageBox::Information;
}

int show_in_box(const MSG_O& message, void* parent)
{
    QMessageBox box(box_icon(message), MESSAGE_BOX_TITLE,
                    QString::fromStdString(message.get_shown_text()),
                    message.kind() == MSG_KIND_YN ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                    static_cast<QWidget*>(parent));
    const int answer = box.exec();
    if (message.kind() != MSG_KIND_YN)
        return MESSAGE_BOX_OK;
    // Only Yes counts as consent, so leaving the box with Escape is a no.
    return answer == QMessageBox::Yes ? MSG_ANSWER_YES : MSG_ANSWER_NO;
}

// Boxes are widgets of the GUI thread; a question asked elsewhere waits for its answer there.
int display_message(const MSG_O& message, void* parent)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr)
        return MSG_ANSWER_NO;
    // A blocking queued call from the GUI thread to itself would deadlock, so that thread shows
    // the box directly.
    if (QThread::currentThread() == app->thread())
        return show_in_box(message, parent);
    int answer = MSG_ANSWER_NO;
    // Capturing locals by reference works because this thread waits until the lambda has run.
    QMetaObject::invokeMethod(app, [&] { answer = show_in_box(message, parent); }, Qt::BlockingQueuedConnection);
    return answer;
}
} // namespace

VUI_UI_MGR::VUI_UI_MGR()
{
    // getenv gives null for an unset variable, which a std::string cannot take; the directory then
    // stays empty.
    if (const char* dir = std::getenv("VUI_PROJECT_DIR"))
        m_project_directory = dir;
}

char** BFCQ_APP::copy_argv_for_qt(int argc, const char** argv)
{
    // Kept for the process's life: Qt may point into a copy until the very end.
    static auto* texts = new std::vector<std::unique_ptr<char[]>>;
    static auto* vectors = new std::vector<std::unique_ptr<char*[]>>;
    // A negative count is taken as 0. One extra slot holds the closing null: argc 2 allocates 3
    // pointers and copy[2] is null.
    argc = argc < 0 ? 0 : argc;
    // Growing the vector moves the owning pointers, not the arrays, so copies handed out earlier
    // stay valid.
    char** copy = vectors->emplace_back(new char*[std::size_t(argc) + 1]).get();
    for (int i = 0; i < argc; ++i)
    {
        const char* text = argv[i] ? argv[i] : "";
        copy[i] = std::strcpy(texts->emplace_back(new char[std::strlen(text) + 1]).get(), text);
    }
    copy[argc] = nullptr;
    return copy;
}

QCoreApplication* bfcq_get_app()
{
    return QCoreApplication::instance();
}

VUI_APP::VUI_APP(int& argc, char** argv) : QApplication(argc, argv)
{
    VUI_MESSAGES_PANE::start_listening();
    tell(*this, LIFECYCLE_CONSTRUCTED);
}

VUI_APP::~VUI_APP()
{
    // Runs while the QApplication base, which widgets need, still exists.
    delete_frames(); // those exit_instance did not get to (an exception left it early)
    msg_set_display_hook(nullptr);
    VUI_MESSAGES_PANE::stop_listening();
}

VUI_APP::LIFECYCLE_HOOK VUI_APP::set_lifecycle_hook(LIFECYCLE_HOOK hook)
{
    // Gives back the previous hook, so a test can restore it.
    return lifecycle_hook.exchange(hook);
}

bool VUI_APP::fail(const std::string& program, const std::string& reason) const
{
    std::cerr << program << ": cannot load the GUI library " << reason << std::endl;
    return false;
}

bool VUI_APP::init_instance(int argc, const char** argv)
{
    tell(*this, LIFECYCLE_INIT_INSTANCE, argc, argv);
    msg_set_display_hook(&display_message);
    const std::string program = program_name(argc, argv);
    const char* library = library_of(m_default_doc_clsid);
    if (library == nullptr)
        return fail(program, "of the default document class: none is known");
    void* handle = thr_drl_load(library);
    if (handle == nullptr)
        return fail(program, thr_drl_get_error());
    const auto create = reinterpret_cast<PGM_ZYD_CREATE_FRAME_WND_FN>(thr_drl_find_function(handle, "pgm_zyd_create_frame_wnd"));
    if (create == nullptr)
    {
        // Copied first, so the reason does not depend on what the unload does to the thread's last
        // error.
        const std::string reason = thr_drl_get_error();
        thr_drl_unload(handle);
        return fail(program, reason);
    }
    // Recorded before create runs library code, so the library stays loaded even when create
    // returns null.
    gui_libraries().push_back(handle);
    VUI_FRAME_WND* frame = create(VUI_FW_STATE_MAIN, nullptr);
    if (frame == nullptr)
        return fail(program, std::string(library) + ": it made no window");
    m_frames.emplace_back(frame);
    vui_make_main_frame(frame);
    frame->resize(960, 680);
    frame->show();
    for (int i = 1; i < argc; ++i)
        if (argv[i] != nullptr && fio_get_file_type(argv[i]) == FIO_ZYD_FILE)
        {
            frame->open_named_file(QString::fromStdString(FIO_PATH(argv[i]).fullpath()));
            break;
        }
    if (const char* dir = std::getenv("VUI_SCREENSHOT_DIR"); dir != nullptr && *dir != '\0')
    {
        const QString folder = QString::fromUtf8(dir);
        // The zero timer fires once the event loop runs, after this method has returned. With
        // frame as its context, it is dropped if the window is deleted first.
        QTimer::singleShot(0, frame, [frame, folder, program] {
            QCoreApplication::exit(vui_write_screenshots(*frame, folder, QString::fromStdString(program)));
        });
    }
    return true;
}

int VUI_APP::exit_instance()
{
    tell(*this, LIFECYCLE_EXIT_INSTANCE);
    QThreadPool::globalInstance()->waitForDone();
    delete_frames();
    return 0;
}

void VUI_APP::delete_frames()
{
    // Newest window first. A QPointer turns null when its window is destroyed elsewhere, and
    // deleting null does nothing.
    for (auto frame = m_frames.rbegin(); frame != m_frames.rend(); ++frame)
        delete frame->data();
    m_frames.clear();
}
