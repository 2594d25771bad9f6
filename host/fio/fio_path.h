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

    // The path as it is written, relative when relative; also its conversion to text.
    const std::string& text() const { return m_text; }
    operator const std::string&() const { return m_text; }

    // The last extension of the last component, without its dot ("gz" for "a.tar.gz"); empty
    // when the name has none. A name that only starts with a dot (".profile") has none.
    std::string extension() const;

    // The name without its last extension ("top" for "out/top.sof", "a.tar" for "a.tar.gz").
    std::string base() const;

    // Replaces the name without its last extension, keeping the directory and the extension:
    // "out/top.sof" with "top_1" gives "out/top_1.sof"; a path without a file name ("out/")
    // gets it as its name, and the empty path becomes the name alone.
    void base(const std::string& new_base);

    // Whether the text names a directory part ("out/a.rbf", "/a.rbf"; not "a.rbf").
    bool has_directory() const;

    // Replaces the last extension of the name, or adds one when it has none. new_extension and
    // second may be given with or without their dot; a second that is not empty is added after
    // new_extension ("a" with "tar" and "gz" gives "a.tar.gz"). An empty new_extension removes
    // the last extension. A path without a file name ("dir/") is left as it is.
    void extension(const std::string& new_extension, const std::string& second);

    // The absolute, lexically normal directory that holds the named file: the full path
    // without its last component ("/" for "/a"). Empty for the empty path.
    std::string full_directory() const;

    // Puts the file name of this path into the directory text: "in/a.sof" with "out" gives
    // "out/a.sof". A path without a file name becomes the directory alone ("out/").
    void directory(const std::string& directory);

    // Makes a relative path absolute against base (the current directory when base is
    // empty; a relative base itself resolves against the current directory), lexically
    // normal. An absolute path and the empty path are left as they are.
    void become_absolute(const std::string& base);

    // The text of this path relative to the directory: for an absolute path that lies in the
    // directory (or is the directory, "."), its lexically relative text ("sub/a.sof"). A
    // relative path, or one outside the directory, is returned as it is written. The
    // comparison is lexical: symbolic links are not resolved.
    std::string get_relative_to(const std::string& directory) const;

    bool empty() const { return m_text.empty(); }

private:
    std::string m_text;
};

// The path of a file a program writes: the directory, the stem kept whole (a dot in it is part of
// the name, never an extension), then the extension text appended as it is: "out", "my.design_1"
// and ".rbf" give "out/my.design_1.rbf"; an empty directory gives the name alone.
FIO_PATH fio_output_file_path(const std::string& directory, const std::string& stem, const std::string& extension);

// A file made from one a program writes, beside it: that file's name without its last extension,
// the suffix, then the extension text: "out/my.design.rbf" with ".core" and ".rbf" gives
// "out/my.design.core.rbf", "out/a.jic" with "" and ".rbf" gives "out/a.rbf".
FIO_PATH fio_derived_file_path(const FIO_PATH& written, const std::string& suffix, const std::string& extension);

// Two paths are equal when they name the same file: equal full paths ("sub/a.sof" and its
// absolute text in the same current directory).
bool operator==(const FIO_PATH& a, const FIO_PATH& b);
bool operator!=(const FIO_PATH& a, const FIO_PATH& b);

#endif
