// The chain-file writer: a STAPL file (.jam text form, .jbc byte-code form, told apart by the
// extension only), written as the output container (README.md) with one device section and one
// region (the programming file's raw bitstream) per device, and the bytes of every key file of a
// device. A file that carries key material is created for the owner alone.
#ifndef PGMIO_CMD_LN_INTERFACE_H
#define PGMIO_CMD_LN_INTERFACE_H

#include <vector>

#include "fio_path.h"

class PGM_CHAIN_ELEMENT;

class PGMIO_CMD_LN_INTERFACE
{
public:
    // False, with the error posted, for an empty chain, an extension of neither form, a file
    // that cannot be read or written.
    bool create_output_file(std::vector<PGM_CHAIN_ELEMENT*>* chain, const FIO_PATH& path);
};

#endif
