#include "fio_path.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

FIO_PATH::FIO_PATH(const char* text) : m_text(text ? text : "") {}

FIO_PATH::FIO_PATH(const std::string& text) : m_text(text) {}

FIO_PATH& FIO_PATH::operator=(const std::string& text)
{
    m_text = text;
    return *this;
}

FIO_PATH& FIO_PATH::operator=(const char* text)
{
    m_text = text ? text : "";
    return *this;
}

std::string FIO_PATH::fullpath() const
{
    if (m_text.empty())
        return std::string();
    std::error_code error;
    fs::path full = fs::absolute(fs::path(m_text), error);
    if (error) // no current directory to resolve against: keep the text, still normal
        full = fs::path(m_text);
    full = full.lexically_normal();
    // "dir/" and "dir" name one thing; keep them equal as texts.
    if (!full.has_filename() && full.has_relative_path())
        full = full.parent_path();
    return full.string();
}

std::string FIO_PATH::filename() const
{
    return fs::path(m_text).filename().string();
}

void FIO_PATH::filename(const std::string& name)
{
    if (!m_text.empty() && m_text.back() != '/')
        m_text += '/';
    m_text += name;
}
