#ifndef PGMTCL_MGR_H
#define PGMTCL_MGR_H

// File-information service: describes an image file in a few labelled lines. This stand-in
// knows the stand-in images (devdb_image.h): the container of SRAM object files (.sof) and
// partial-masked SRAM object files (.pmsf), and the raw bitstream of raw binary (.rbf) and raw
// programming data (.rpd) files, of which it reads headers only; and the writer library's
// flash containers (.pof, .jic), which it reads whole to verify them (README.md).

#include <memory>
#include <string>

#include "fio_path.h"

// The script interpreter a parser may report through; this stand-in has none and takes null.
class PGMTCL_INTERPRETER;

class PGMTCL_FILE_PARSER {
public:
    virtual ~PGMTCL_FILE_PARSER();
    // Fills text with the description, "Label: value" lines without a line end after the last,
    // and returns true; false, text untouched, for a file that cannot be read, is not of the form
    // its extension says, or names no family (itself or through its device).
    virtual bool describe(std::string& text) = 0;
};

class PGMTCL_MGR {
public:
    static PGMTCL_MGR& get_manager();
    // A parser for the file by its extension; null for a kind this service does not describe.
    std::unique_ptr<PGMTCL_FILE_PARSER> get_file_parser(const FIO_PATH& path, PGMTCL_INTERPRETER* interpreter) const;
};

#endif
