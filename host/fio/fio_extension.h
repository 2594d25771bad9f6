// Extension kinds and file kinds of the file layer, their texts and file-dialog filters.
// The tables are constant: every function may be called from any thread.
#ifndef FIO_EXTENSION_H
#define FIO_EXTENSION_H

#include "fio_types.h"

#include <string>

// The extension text of a kind, with its leading dot (".sof"); empty for a kind this
// layer has no text for.
std::string fio_get_extension_string(FIO_EXTENSION_TYPE kind);

// The kind of an extension text, given with or without its leading dot, letters in any
// case ("sof", ".SOF"); FIO_EXT_INVALID for an unknown or empty text.
FIO_EXTENSION_TYPE fio_get_extension_type(const std::string& extension);

// The file kind of a path's or an extension text's last extension ("a/b.sof", ".sof" and "sof"
// all give FIO_SOF_FILE), letters in any case; FIO_INVALID_FILE for an unknown or empty one.
FIO_FILE_TYPE fio_get_file_type(const std::string& text);

// The file kind of an extension kind's text; FIO_INVALID_FILE for a kind without a text or file kind.
FIO_FILE_TYPE fio_get_file_type(FIO_EXTENSION_TYPE kind);

// The default extension of a file kind, with its leading dot (".zyd" for the setup file);
// empty for a kind without extensions.
std::string fio_get_default_extension_string(FIO_FILE_TYPE type);

// File-dialog name filters, "Description (*.ext)": a file kind lists all its extensions,
// FIO_ALL_FILES gives "All Files (*)", and a kind this layer does not know gives an empty text.
// An extension kind gives the description of its file kind with its one extension ("JAM File"
// for an extension of no file kind). Equal kinds always give equal texts. The flag is accepted
// for the callers; the texts do not depend on it.
std::string fio_get_file_type_filter(FIO_FILE_TYPE type, bool flag);
std::string fio_get_extension_type_filter(FIO_EXTENSION_TYPE kind, bool flag);

#endif
