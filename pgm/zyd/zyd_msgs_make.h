// How the message catalogues build their objects; private to the catalogue units.
#ifndef ZYD_MSGS_MAKE_H
#define ZYD_MSGS_MAKE_H

#include <cstdarg>
#include <cstdint>
#include <memory>

#include "msg_export.h"

namespace zyd_msgs_make
{
// A new message with its text filled and its id set; arguments are C strings, one per
// placeholder of the text.
template <typename MESSAGE, typename... ARGS>
MESSAGE* message(std::uint32_t id, const char* text, ARGS... args)
{
    std::unique_ptr<MESSAGE> made(new MESSAGE(nullptr));
    made->fill_args(text, args...);
    made->set_id(id);
    return made.release();
}

// A new debug message of the module and level, its text formatted printf-style.
inline MSG_D* debug(const char* module, MSG_D_LEVEL level, const char* format, va_list args)
{
    std::unique_ptr<MSG_D> made(new MSG_D(nullptr));
    made->fill_args(format, args);
    made->set_module_and_level(module, level);
    return made.release();
}
} // namespace zyd_msgs_make

#endif
