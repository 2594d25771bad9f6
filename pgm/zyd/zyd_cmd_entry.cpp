// The entry point of velmora_zyd, alone in its file so that tests link everything else.
#include "msg_export.h"
#include "zyd_cmd.h"

int main(int argc, char** argv)
{
    msg_set_stack_size(0);
    return msg_exe_main(argc, argv, zyd_cmd_main);
}
