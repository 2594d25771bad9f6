// Program entry through the message library.
#include "msg_export.h"

void msg_set_stack_size(std::size_t) {}

int msg_exe_main(int argc, char** argv, int (*main_fn)(int argc, const char** argv))
{
    if (!main_fn)
        return 1;
    return main_fn(argc, const_cast<const char**>(argv));
}
