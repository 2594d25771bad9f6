// Extension kinds and file kinds of the file layer, and their texts.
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

#endif
