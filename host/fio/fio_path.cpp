/*
 * Keeps a path as the text it was given and works out its parts and its absolute form on request.
 * The editing methods cut and join that text, and extension_dot decides for them all where an
 * extension begins. fullpath, full_directory and the comparisons go through normal_absolute, which
 * resolves against the current directory by text alone: symbolic links are not followed, and a
 * relative path means another file once the current directory changes.
 */
#include "fio_path.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Absolute and lexically normal, with no trailing separator ("dir/" and "dir" are one thing).
fs::path normal_absolute(const fs::path& path)
{
    std::error_code error;
    fs::path full = fs::absolute(path, error);
    if (error) // no current directory to resolve against: keep the text, still normal
        full = path;
    // Normalising comes before the trailing separator is removed, because it can produce one:
    // "dir/." becomes "dir/".
    full = full.lexically_normal();
    // The root has no filename either; the second test keeps "/" as it is.
    if (!full.has_filename() && full.has_relative_path())
        full = full.parent_path();
    return full;
}

// Where the last extension of the last component starts (its dot), or npos. A dot that opens
// the name (".profile") starts none; a dot that ends it starts an empty one.
std::string::size_type extension_dot(const std::string& text)
{
    const auto slash = text.rfind('/');
    const auto name_start = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = text.rfind('.');
    // The one comparison covers a dot in a directory name and a dot that opens the name. In
    // "a.b/c" the name starts at 4 and the dot is at 1, so there is no extension.
    return dot == std::string::npos || dot <= name_start ? std::string::npos : dot;
}

std::string without_dot(const std::string& extension)
{
    return !extension.empty() && extension[0] == '.' ? extension.substr(1) : extension;
}

} // namespace

// A null pointer counts as the empty path, since a std::string must not be built from null.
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
    return normal_absolute(fs::path(m_text)).string();
}

std::string FIO_PATH::filename() const
{
    return fs::path(m_text).filename().string();
}

// Appends a component and does not replace the last one: "out" with "a.pof" becomes "out/a.pof".
// directory and fio_output_file_path rely on this.
void FIO_PATH::filename(const std::string& name)
{
    if (!m_text.empty() && m_text.back() != '/')
        m_text += '/';
    m_text += name;
}

std::string FIO_PATH::extension() const
{
    const auto dot = extension_dot(m_text);
    return dot == std::string::npos ? std::string() : m_text.substr(dot + 1);
}

std::string FIO_PATH::base() const
{
    const std::string name = filename();
    const auto dot = extension_dot(m_text);
    // The dot is a position in the whole text, so it is turned into a length counted from the end.
    // For "a/b.tar.gz" the extension takes 10 - 7 = 3 characters, which leaves "b.tar" of the 8 in
    // the name.
    return dot == std::string::npos ? name : name.substr(0, name.size() - (m_text.size() - dot));
}

void FIO_PATH::base(const std::string& new_base)
{
    const auto slash = m_text.rfind('/');
    const auto name_start = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = extension_dot(m_text);
    // The dot stays with the extension, so "a/b.sof" with the new base "c" becomes "a/c.sof".
    const std::string extension = dot == std::string::npos ? std::string() : m_text.substr(dot);
    m_text = m_text.substr(0, name_start) + new_base + extension;
}

bool FIO_PATH::has_directory() const
{
    return m_text.find('/') != std::string::npos;
}

// Replaces the last extension only: "a/b.sof" with "tar" and "gz" becomes "a/b.tar.gz". Two empty
// arguments just remove it.
void FIO_PATH::extension(const std::string& new_extension, const std::string& second)
{
    const std::string name = filename();
    // In ".." the second dot would pass for the start of an extension, and erasing it would turn
    // the path into ".".
    if (name.empty() || name == "." || name == "..")
        return;
    const auto dot = extension_dot(m_text);
    if (dot != std::string::npos)
        m_text.erase(dot);
    for (const std::string& part : {without_dot(new_extension), without_dot(second)})
        if (!part.empty())
            m_text += "." + part;
}

std::string FIO_PATH::full_directory() const
{
    if (m_text.empty())
        return std::string();
    // Going through fullpath first lets a bare file name give the current directory.
    return normal_absolute(fs::path(fullpath()).parent_path()).string();
}

void FIO_PATH::directory(const std::string& directory)
{
    // The name must be taken before the text is overwritten.
    const std::string name = filename();
    m_text = directory;
    filename(name);
}

void FIO_PATH::become_absolute(const std::string& base)
{
    if (m_text.empty() || fs::path(m_text).is_absolute())
        return;
    // An empty base means the current directory, and a relative base is itself resolved against
    // it.
    const fs::path from = base.empty() ? fs::path(".") : fs::path(base);
    m_text = normal_absolute(from / m_text).string();
}

std::string FIO_PATH::get_relative_to(const std::string& directory) const
{
    if (m_text.empty() || directory.empty() || !fs::path(m_text).is_absolute())
        return m_text;
    const fs::path relative = normal_absolute(m_text).lexically_relative(normal_absolute(directory));
    // A path outside the directory keeps its absolute text: "/a/b/c.sof" gives "b/c.sof" relative
    // to "/a", but is unchanged for "/a/x". Comparing the first component whole keeps a name such
    // as "..x" from being mistaken for a step up.
    if (relative.empty() || *relative.begin() == "..")
        return m_text;
    return relative.string();
}

FIO_PATH fio_output_file_path(const std::string& directory, const std::string& stem, const std::string& extension)
{
    FIO_PATH path(directory);
    // The extension is joined as it stands, so it must bring its own dot.
    path.filename(stem + extension);
    return path;
}

FIO_PATH fio_derived_file_path(const FIO_PATH& written, const std::string& suffix, const std::string& extension)
{
    const std::string& text = written.text();
    const auto slash = text.rfind('/');
    // The slash is kept, so a file directly under the root stays there and filename adds no second
    // one. "out/a.sof" with "_x" and ".rpd" gives "out/a_x.rpd".
    const std::string directory = slash == std::string::npos ? std::string() : text.substr(0, slash + 1);
    return fio_output_file_path(directory, written.base() + suffix, extension);
}

bool operator==(const FIO_PATH& a, const FIO_PATH& b)
{
    // Paths spelled differently can be equal, such as "dir/" and "dir"; the empty path equals only
    // another empty one.
    return a.fullpath() == b.fullpath();
}

bool operator!=(const FIO_PATH& a, const FIO_PATH& b)
{
    return !(a == b);
}
