#include "zyd_main.h"

#include <cstring>

#include "mem_export.h"
#include "msg_export.h"
#include "vui_app.h"
#include "vtl_stream.h"

namespace
{
const MEM_INITIALIZER zyd_main_mem_initializer("ZYD_EXE");

int run(int argc, const char** argv)
{
    // Qt keeps pointing into both copies for the application's life.
    char** qt_argv = BFCQ_APP::copy_argv_for_qt(argc, argv);
    int qt_argc = argc;
    VUI_APP app(qt_argc, qt_argv);
    std::memcpy(&app.m_default_doc_clsid, &BFC_CLSID_ZYD_DEFAULT_DOC, sizeof app.m_default_doc_clsid);
    int result = 1;
    if (app.init_instance(argc, argv))
        result = QApplication::exec();
    app.exit_instance();
    return result;
}
} // namespace

int zyd_main(int argc, const char** argv)
{
    // A handler makes the unwinding certain, so the application object is destroyed before an
    // exception from the event loop or exit_instance goes on.
    try
    {
        return run(argc, argv);
    }
    catch (...)
    {
        throw;
    }
}

int main(int argc, char** argv)
{
    // A run stopped by a signal or by the file size limit leaves no temporary file behind.
    VTL_ZOFSTREAM::remove_temporaries_on_signals();
    msg_set_stack_size(0);
    return msg_exe_main(argc, argv, zyd_main);
}
