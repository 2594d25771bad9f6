// One application object for the whole process, on the offscreen platform, with a private home,
// settings folder and runtime folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "vui_app.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests)) // listing needs no GUI
        return RUN_ALL_TESTS();

    // The last argument 0 keeps a platform the caller has already set; the folders below are
    // overwritten.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Must be a writable array: mkdtemp() fills in the X characters in place, and base points into
    // it.
    char base_template[] = "/tmp/test_gui_home.XXXXXX";
    const char* base = mkdtemp(base_template);
    if (base == nullptr)
        return 2;
    const std::string home = std::string(base) + "/home";
    const std::string config = std::string(base) + "/config";
    const std::string runtime = std::string(base) + "/runtime";
    for (const std::string& dir : {home, config, runtime})
        mkdir(dir.c_str(), 0700);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    unsetenv("VUI_PROJECT_DIR");
    unsetenv("GFPDB_SETTINGS_FILE");

    // Qt keeps referring to these, so they are declared outside the block and outlive the
    // application.
    int qt_argc = 1;
    char* qt_argv[] = {argv[0], nullptr};
    int result = 0;
    {
        // The block destroys the application before its home and settings folders are removed.
        VUI_APP app(qt_argc, qt_argv);
        app.m_default_doc_clsid = BFC_CLSID_ZYD_DEFAULT_DOC;
        result = RUN_ALL_TESTS();
    }
    std::filesystem::remove_all(base);
    return result;
}
