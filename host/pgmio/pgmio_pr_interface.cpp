/*
 * Takes a partial-reconfiguration mask into a conversion setup by checking its header and keeping
 * its path and flags, not its bytes. The setup is changed only by the last step, so a refused call
 * leaves it as it was.
 */
#include "pgmio_pr_interface.h"

#include "devdb_image.h"
#include "fio_file_system.h"
#include "pgmio_ccf.h"

namespace
{
bool header_is_sound(const FIO_PATH& path)
{
    DEVDB_IMAGE_INFO info;
    std::string reason;
    return !path.empty() && DEVDB_IMAGE::read_info(path.fullpath(), info, reason);
}
} // namespace

bool PGMIO_PR_INTERFACE::read_pmsf_file(PGMIO_CCF* setup, FIO_PATH& mask, bool compression, bool enhanced_compression,
                                        bool seu_recovery, FIO_PATH* smsf, FIO_PATH* reserved)
{
    const std::string arguments =
        standin_join({mask.text(), standin_arguments(compression, enhanced_compression, seu_recovery),
                      smsf ? smsf->text() : "null", reserved ? reserved->text() : "null"});
    // The journal comes first, so calls refused by the later tests are recorded too. A null smsf
    // passes, while a given one has to exist.
    if (STANDIN_JOURNAL::record("pr", "read_pmsf_file", arguments, true) || setup == nullptr || !header_is_sound(mask) ||
        (smsf != nullptr && !FIO_FILE_SYSTEM::exists(*smsf)))
        return false;
    PGMIO_CCF_PR_IMAGE image;
    image.mask = mask;
    image.compression = compression;
    image.enhanced_compression = enhanced_compression;
    image.seu_recovery = seu_recovery;
    if (smsf != nullptr)
        image.smsf = *smsf;
    setup->keep_pr_image(image);
    return true;
}
