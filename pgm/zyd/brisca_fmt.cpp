/*
 * Runs {fmt} inside catch-all blocks, so a format that does not fit its arguments comes back as
 * false instead of an exception. The header's templates then call fmt_args_error to build the text
 * the caller sees.
 */
#include "brisca_fmt.h"

namespace BRISCA
{
bool fmt_sprintf_helper(std::string& result, fmt::string_view format, fmt::printf_args args)
{
    try
    {
        result = fmt::vsprintf(format, args);
        return true;
    }
    catch (...)
    {
        result = "(unprintable)";
        return false;
    }
}

bool fmt_format_helper(std::string& result, fmt::string_view format, fmt::format_args args)
{
    try
    {
        result = fmt::vformat(format, args);
        return true;
    }
    catch (...)
    {
        result = "(unprintable)";
        return false;
    }
}

void fmt_args_error(std::string& result, fmt::string_view format, std::size_t count, fmt::format_args args)
{
    result = fmt::format("ERROR: args not compatible with format string\nformat: {}\n", format);
    for (std::size_t i = 0; i < count; ++i)
    {
        result += fmt::format("arg[{}]: ", i);
        // Braces are plain text to printf, so i = 2 gives "{2}" and a newline. Formatting one
        // argument per call keeps an unprintable one from spoiling the others.
        const std::string one_arg = fmt::sprintf("{%d}\n", i);
        try
        {
            result += fmt::vformat(one_arg, args);
        }
        catch (...)
        {
            result += "(unprintable)\n";
        }
    }
}
} // namespace BRISCA
