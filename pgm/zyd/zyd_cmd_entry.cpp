// The entry point of velmora_zyd, alone in its file so that tests link everything else.
#include "msg_export.h"
#include "vtl_stream.h"
#include "zyd_cmd.h"

int main(int argc, char** argv)
{
    // A run stopped by a signal or by the file size limit leaves no temporary file behind.
    VTL_ZOFSTREAM::remove_temporaries_on_signals();
    msg_set_stack_size(0);
    return msg_exe_main(argc, argv, zyd_cmd_main);
}
