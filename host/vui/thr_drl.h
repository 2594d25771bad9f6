// Run-time library loader. A library is named as the system names it ("sys_wbnq.dll", "pgm_zyd")
// and found as "libsys_wbnq.so", "libpgm_zyd.so": opened by absolute path, first in the running
// program's folder, then in the folder of the framework library itself, then in the installed
// library folder; never by a bare name through the system's search path. A name that holds a
// "/" is refused. An in-process registry of libraries (name to symbols), consulted first, stands
// in for libraries in tests. Every function may be called from any thread.
#ifndef THR_DRL_H
#define THR_DRL_H

#include <map>
#include <string>
#include <vector>

#include "vui_app.h"

// A handle of the loaded library, or null with the reason in thr_drl_get_error().
VUI_API void* thr_drl_load(const char* name);
// The entry point of that name, or null with the reason in thr_drl_get_error().
VUI_API void* thr_drl_find_function(void* handle, const char* name);
// The last failure of this thread: the library file tried and the reason, "<file>: <reason>".
VUI_API const char* thr_drl_get_error();
// Releases the handle (null does nothing).
VUI_API void thr_drl_unload(void* handle);

// Test seams.
// Registers a library by name (in any form the loader takes) with its entry points.
VUI_API void thr_drl_register(const std::string& name, const std::map<std::string, void*>& symbols);
// Successful loads and unloads since the last reset.
struct THR_DRL_COUNTS
{
    int loads = 0;
    int unloads = 0;
};
VUI_API THR_DRL_COUNTS thr_drl_get_counts();
// Looks for library files in these folders instead of the three of the search order.
VUI_API void thr_drl_set_search_folders(const std::vector<std::string>& folders);
// Empties the registry, zeroes the counts and restores the search order.
VUI_API void thr_drl_reset_for_tests();

#endif
