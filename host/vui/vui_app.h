// GUI application framework stand-in: the application object, its UI manager and the document
// class ids. See README.md for what it does and does not do.
#ifndef VUI_APP_H
#define VUI_APP_H

#include <QApplication>
#include <QPointer>

#include <string>
#include <vector>

#define VUI_API __attribute__((visibility("default")))

class VUI_FRAME_WND;

// A document class id: 16 bytes, compared byte for byte.
struct BFC_CLSID
{
    unsigned char bytes[16];
};
VUI_API bool operator==(const BFC_CLSID& a, const BFC_CLSID& b);

// The document class of the GUI library "pgm_zyd"; the framework maps it to that library.
VUI_API extern const BFC_CLSID BFC_CLSID_ZYD_DEFAULT_DOC;

// The UI manager knows the open project. There is no project management here: the project
// directory comes from VUI_PROJECT_DIR at start, or from set_project_directory.
class VUI_API VUI_UI_MGR
{
public:
    VUI_UI_MGR();
    // The open project's directory as given; empty when no project is open.
    std::string get_project_directory() const { return m_project_directory; }
    // Opens the project in dir (an empty text closes it).
    void set_project_directory(const std::string& dir) { m_project_directory = dir; }

private:
    std::string m_project_directory;
};

class VUI_API BFCQ_APP
{
public:
    BFCQ_APP() = delete;
    // A deep copy of the argument vector for Qt, ended by a null pointer. Qt may reorder and
    // shorten it; it is never freed, since Qt keeps pointing into it.
    static char** copy_argv_for_qt(int argc, const char** argv);
};

// The running application object (QCoreApplication::instance()); callers cast it.
VUI_API QCoreApplication* bfcq_get_app();

class VUI_API VUI_APP : public QApplication
{
public:
    // argc is kept by reference, as Qt requires: it must outlive the object.
    VUI_APP(int& argc, char** argv);
    ~VUI_APP() override;

    // The document class whose GUI library init_instance opens.
    BFC_CLSID m_default_doc_clsid{};

    // Installs the message display, opens the GUI library of the default document class,
    // creates its main window through "pgm_zyd_create_frame_wnd", registers and shows it, and
    // hands the first setup file named on the command line to its open_file. False, after one
    // line on standard error that names the library file and the reason, when the library or its
    // entry point cannot be had; the event loop must not run then.
    // With VUI_SCREENSHOT_DIR set, it grabs the shown window and each tab of its tab widget into
    // that folder once the event loop runs, and quits (exit status 1 when a file is not written).
    bool init_instance(int argc, const char** argv);
    // Waits for Qt's global thread pool, so running tasks end before the windows and the
    // libraries' tables go, then deletes the windows init_instance made. Returns 0.
    int exit_instance();

    // Always present.
    VUI_UI_MGR* get_ui_mgr() { return &m_ui_mgr; }

    // Test seam: told when an application object is built and when init_instance and
    // exit_instance start, with the arguments init_instance was given (none otherwise).
    enum LIFECYCLE_EVENT
    {
        LIFECYCLE_CONSTRUCTED,
        LIFECYCLE_INIT_INSTANCE,
        LIFECYCLE_EXIT_INSTANCE
    };
    using LIFECYCLE_HOOK = void (*)(VUI_APP& app, LIFECYCLE_EVENT event, int argc, const char** argv);
    static LIFECYCLE_HOOK set_lifecycle_hook(LIFECYCLE_HOOK hook);

private:
    bool fail(const std::string& program, const std::string& reason) const;
    void delete_frames();

    VUI_UI_MGR m_ui_mgr;
    std::vector<QPointer<VUI_FRAME_WND>> m_frames;
};

#endif
