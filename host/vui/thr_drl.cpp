/*
 * Loads libraries at run time by a short name and finds functions in them, with registered symbol
 * tables standing in for real files. A load turns the name into a file name, tries the registry,
 * then the search folders, and returns a LIBRARY as an opaque handle for lookup and unload.
 * Registry, folders and counts are shared under one mutex; the error text is per thread. Failed
 * loads and lookups return null and leave their reason for thr_drl_get_error, which is worth
 * reading only after a null result.
 */
#include "thr_drl.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <optional>

#ifndef VUI_INSTALLED_LIBDIR
#error "VUI_INSTALLED_LIBDIR names the installed library folder"
#endif

namespace fs = std::filesystem;

namespace
{
// Owned by the caller as a void handle until thr_drl_unload deletes it. A registered one has its
// own copy of the table, so later registrations do not change an open handle.
struct LIBRARY
{
    std::string file;   // the path opened, or the registered file name
    void* dl = nullptr; // null for a registered library
    std::map<std::string, void*> symbols;
};

struct STATE
{
    std::mutex mutex;
    std::map<std::string, std::map<std::string, void*>> registry;
    // Unset means the default folders; a set but empty list means no folder at all, and then only
    // registered libraries load.
    std::optional<std::vector<std::string>> search_folders;
    int loads = 0;
    int unloads = 0;
};

STATE& state()
{
    static STATE* loader = new STATE; // never destroyed: libraries may unload during exit
    return *loader;
}

thread_local std::string last_error;

void* fail(const std::string& error)
{
    last_error = error;
    return nullptr;
}

// "x.dll" and "x" give "libx.so"; "libx.so" stays. Empty when the name is no library name.
std::string file_name_of(const std::string& name)
{
    if (name.empty() || name.find('/') != std::string::npos || name.find('\0') != std::string::npos)
        return {};
    const auto ends_with = [&name](const std::string& end) {
        return name.size() > end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
    };
    if (ends_with(".so"))
        return name.compare(0, 3, "lib") == 0 ? name : "lib" + name;
    const std::string stem = ends_with(".dll") ? name.substr(0, name.size() - 4) : name;
    return "lib" + stem + ".so";
}

std::string folder_of(const std::string& file)
{
    std::error_code error;
    const fs::path full = fs::absolute(file, error);
    return error ? std::string() : full.lexically_normal().parent_path().string();
}

std::vector<std::string> default_search_folders()
{
    std::vector<std::string> folders;
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error)
        folders.push_back(program.parent_path().string());
    // Finds the file this code was loaded from, which may lie in another folder than the program.
    // The path may be relative, so folder_of makes it absolute.
    Dl_info self{};
    if (dladdr(reinterpret_cast<void*>(&thr_drl_load), &self) != 0 && self.dli_fname != nullptr)
        folders.push_back(folder_of(self.dli_fname));
    folders.push_back(VUI_INSTALLED_LIBDIR);
    std::vector<std::string> unique;
    for (const std::string& folder : folders)
        if (!folder.empty() && std::find(unique.begin(), unique.end(), folder) == unique.end())
            unique.push_back(folder);
    return unique;
}

// dlerror() names the file itself ("<path>: cannot open ..."); keep the reason only.
std::string reason_of(const std::string& path)
{
    // Reading dlerror() also clears it, so the text is fetched once per failure.
    const char* error = dlerror();
    std::string reason = error ? error : "unknown error";
    // A failure in another file, such as a missing dependency, starts with that file's name and is
    // kept whole.
    if (reason.compare(0, path.size() + 2, path + ": ") == 0)
        reason.erase(0, path.size() + 2);
    return reason;
}

void* open_library(const std::string& path)
{
    void* dl = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (dl == nullptr)
        return fail(path + ": " + reason_of(path));
    // Locked only after dlopen, which runs the library's initializers: one that called back into
    // this loader would hang on a mutex already held.
    std::lock_guard<std::mutex> lock(state().mutex);
    ++state().loads;
    return new LIBRARY{path, dl, {}};
}
} // namespace

void* thr_drl_load(const char* name)
{
    const std::string file = file_name_of(name ? name : "");
    if (file.empty())
        return fail(std::string(name ? name : "") + ": not a library name");
    std::vector<std::string> folders;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        const auto registered = state().registry.find(file);
        if (registered != state().registry.end())
        {
            ++state().loads;
            return new LIBRARY{file, nullptr, registered->second};
        }
        // Copied so that the lock can end with this block; open_library takes the same mutex and
        // would deadlock.
        folders = state().search_folders ? *state().search_folders : default_search_folders();
    }
    if (folders.empty())
        return fail(file + ": no folder to look in");
    for (const std::string& folder : folders)
    {
        const std::string path = folder + "/" + file;
        std::error_code error;
        // The first folder that has the file decides: if it fails to load there, later folders are
        // not tried.
        if (fs::exists(path, error))
            return open_library(path);
    }
    // In no folder: let the loader say so for the first place it belongs.
    return open_library(folders.front() + "/" + file);
}

void* thr_drl_find_function(void* handle, const char* name)
{
    auto* library = static_cast<LIBRARY*>(handle);
    const std::string symbol = name ? name : "";
    if (library == nullptr)
        return fail(symbol + ": no library");
    if (library->dl == nullptr)
    {
        const auto found = library->symbols.find(symbol);
        if (found != library->symbols.end() && found->second != nullptr)
            return found->second;
        return fail(library->file + ": undefined symbol: " + symbol);
    }
    // Clears an older error, so the reason read below belongs to this lookup.
    dlerror();
    void* function = dlsym(library->dl, symbol.c_str());
    if (function == nullptr)
        return fail(library->file + ": " + reason_of(library->file));
    return function;
}

const char* thr_drl_get_error()
{
    return last_error.c_str();
}

void thr_drl_unload(void* handle)
{
    auto* library = static_cast<LIBRARY*>(handle);
    if (library == nullptr)
        return;
    // Done outside the lock, as the library's finalizers may run here and call back into this
    // loader.
    if (library->dl != nullptr)
        dlclose(library->dl);
    delete library;
    std::lock_guard<std::mutex> lock(state().mutex);
    ++state().unloads;
}

void thr_drl_register(const std::string& name, const std::map<std::string, void*>& symbols)
{
    const std::string file = file_name_of(name);
    if (file.empty())
        return;
    std::lock_guard<std::mutex> lock(state().mutex);
    state().registry[file] = symbols;
}

THR_DRL_COUNTS thr_drl_get_counts()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return {state().loads, state().unloads};
}

void thr_drl_set_search_folders(const std::vector<std::string>& folders)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().search_folders = folders;
}

void thr_drl_reset_for_tests()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    // Open handles keep working, since they hold their own table or dl handle.
    state().registry.clear();
    state().search_folders.reset();
    state().loads = 0;
    state().unloads = 0;
}
