// Formatting into a string with {fmt}, never letting a formatting fault escape: a format
// that does not fit its arguments yields a readable text naming the format and each argument.
#ifndef BRISCA_FMT_H
#define BRISCA_FMT_H

#include <cstddef>
#include <string>
#include <type_traits>

#include <fmt/format.h>
#include <fmt/printf.h>

namespace BRISCA
{
// printf-style formatting into result; on any exception result is "(unprintable)" and false.
bool fmt_sprintf_helper(std::string& result, fmt::string_view format, fmt::printf_args args);

// Brace-style formatting into result; on any exception result is "(unprintable)" and false.
bool fmt_format_helper(std::string& result, fmt::string_view format, fmt::format_args args);

// Replaces result with the argument-error text: the format and each of the count arguments.
void fmt_args_error(std::string& result, fmt::string_view format, std::size_t count, fmt::format_args args);

// A character-array literal runs over its whole length without the closing NUL; a C string
// up to its NUL.
template <typename FORMAT>
fmt::string_view format_view(const FORMAT& format)
{
    if constexpr (std::is_array_v<FORMAT>)
        return fmt::string_view(format, std::extent_v<FORMAT> - 1);
    else
        return fmt::string_view(format);
}

template <typename FORMAT, typename... ARGS>
std::string fmt_sprintf(const FORMAT& format, const ARGS&... args)
{
    std::string result;
    const fmt::string_view view = format_view(format);
    if (!fmt_sprintf_helper(result, view, fmt::make_printf_args(args...)))
        fmt_args_error(result, view, sizeof...(ARGS), fmt::make_format_args(args...));
    return result;
}

template <typename FORMAT, typename... ARGS>
std::string fmt_format(const FORMAT& format, const ARGS&... args)
{
    std::string result;
    const fmt::string_view view = format_view(format);
    if (!fmt_format_helper(result, view, fmt::make_format_args(args...)))
        fmt_args_error(result, view, sizeof...(ARGS), fmt::make_format_args(args...));
    return result;
}
} // namespace BRISCA

#endif
