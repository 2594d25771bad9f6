// The setup-file operations of the element layer, loaded on first use from the library beside
// this one (libhost_xml_io.so), which holds the Xerces-C reader and writer.
#include "pgm_common_xml.h"
#include "pgm_common_xml_io_entry.h"

#include <dlfcn.h>

#include <string>

namespace
{
constexpr const char* IO_LIBRARY = "libhost_xml_io.so";

struct IO_LIBRARY_ENTRIES
{
    decltype(&pgm_common_xml_io_parse_xml) parse_xml = nullptr;
    decltype(&pgm_common_xml_io_check_xsd) check_xsd = nullptr;
    decltype(&pgm_common_xml_io_write_xml_element) write_xml_element = nullptr;
    std::string failure; // why the library could not be loaded; empty when it was
};

// The folder this library was loaded from, with its "/".
std::string own_folder()
{
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&own_folder), &info) == 0 || info.dli_fname == nullptr)
        return std::string();
    const std::string path = info.dli_fname;
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Makes the symbols of this library, already loaded, visible to libraries loaded after it.
void own_library_into_global_scope()
{
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&own_folder), &info) != 0 && info.dli_fname != nullptr)
        dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_GLOBAL);
}

// Loaded once per process; the library stays loaded until exit.
const IO_LIBRARY_ENTRIES& io()
{
    static const IO_LIBRARY_ENTRIES entries = [] {
        IO_LIBRARY_ENTRIES found;
        // The reader's element-layer calls resolve against this library in the global scope,
        // which it is not in when it came with a library loaded locally (the GUI plug-in).
        own_library_into_global_scope();
        void* library = dlopen((own_folder() + IO_LIBRARY).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
        {
            const char* reason = dlerror();
            found.failure = std::string("the XML parser cannot be loaded: ") + (reason != nullptr ? reason : IO_LIBRARY);
            return found;
        }
        found.parse_xml = reinterpret_cast<decltype(found.parse_xml)>(dlsym(library, "pgm_common_xml_io_parse_xml"));
        found.check_xsd = reinterpret_cast<decltype(found.check_xsd)>(dlsym(library, "pgm_common_xml_io_check_xsd"));
        found.write_xml_element =
            reinterpret_cast<decltype(found.write_xml_element)>(dlsym(library, "pgm_common_xml_io_write_xml_element"));
        if (found.parse_xml == nullptr || found.check_xsd == nullptr || found.write_xml_element == nullptr)
            found = IO_LIBRARY_ENTRIES{nullptr, nullptr, nullptr, std::string("the XML parser library is incomplete")};
        return found;
    }();
    return entries;
}
} // namespace

PGM_COMMON_XML_ELEMENT* PGM_COMMON_XML::parse_xml(PGM_COMMON_XML_FILE_ENUM kind, std::string file, std::string, bool,
                                                  std::string, std::string, std::string)
{
    return io().parse_xml != nullptr ? io().parse_xml(kind, file) : nullptr;
}

bool PGM_COMMON_XML::check_xsd(std::string file, std::string schema, std::string& error, std::string& warning)
{
    if (io().check_xsd == nullptr)
    {
        error = io().failure;
        warning.clear();
        return false;
    }
    return io().check_xsd(file, schema, error, warning);
}

bool PGM_COMMON_XML::write_xml_element(PGM_COMMON_XML_ELEMENT* element, std::string& text, std::string, bool, bool,
                                       bool)
{
    std::string why;
    return write_xml_element(element, text, why);
}

bool PGM_COMMON_XML::write_xml_element(PGM_COMMON_XML_ELEMENT* element, std::string& text, std::string& why)
{
    if (io().write_xml_element == nullptr)
    {
        why = "the setup-file library is not loaded";
        return false;
    }
    return io().write_xml_element(element, text, why);
}
