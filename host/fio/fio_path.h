// Path objects of the file layer.
#ifndef FIO_PATH_H
#define FIO_PATH_H

#include <string>

// A path kept as the text it was made from. Relative texts stay relative until a full
// path is asked for; they then resolve against the process's current directory.
class FIO_PATH
{
public:
    FIO_PATH() = default;
    FIO_PATH(const char* text); // null gives the empty path
    FIO_PATH(const std::string& text);
    FIO_PATH(const FIO_PATH&) = default;
    FIO_PATH& operator=(const FIO_PATH&) = default;
    FIO_PATH& operator=(const std::string& text);
    FIO_PATH& operator=(const char* text);

    // Absolute and lexically normal ("." and ".." folded, no trailing separator);
    // symbolic links are not resolved. The empty path gives the empty text, so it never
    // equals the full path of a real file.
    std::string fullpath() const;

    // The last component, name with extension; empty for the empty path or a text that
    // ends in a separator.
    std::string filename() const;

    // Puts a file of that name into the directory this path names: "." and "a.rbf" give
    // "./a.rbf"; the empty path gives the name alone. The text is taken as a directory
    // whatever it names, so a second call nests one level deeper.
    void filename(const std::string& name);

    // The path as it is written, relative when relative.
    const std::string& text() const { return m_text; }

    bool empty() const { return m_text.empty(); }

private:
    std::string m_text;
};

#endif
