// Writer library stand-in: the partial-reconfiguration interface the conversion uses.
#ifndef PGMIO_PR_INTERFACE_H
#define PGMIO_PR_INTERFACE_H

#include "fio_path.h"

class PGMIO_CCF;

class PGMIO_PR_INTERFACE
{
public:
    // Reads a partial-reconfiguration mask whole into the setup: its header (a stand-in image)
    // must be sound, and the SEU mask file must exist when one is given. The flags are kept
    // with the image for the writers. The last path is the caller's and is not read. Journaled;
    // the journal can fail it.
    static bool read_pmsf_file(PGMIO_CCF* setup, FIO_PATH& mask, bool compression, bool enhanced_compression,
                               bool seu_recovery, FIO_PATH* smsf, FIO_PATH* reserved);

    // Writes the setup's partial-reconfiguration output: a raw binary file (.rbf) holds the raw
    // bitstream of the setup's one mask; the other kinds are refused with a reason. False, with
    // the error posted, when nothing was written.
    static bool process_pr_commands(PGMIO_CCF* setup);
};

#endif
