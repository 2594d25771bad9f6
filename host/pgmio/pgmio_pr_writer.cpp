/*
 * Writes the one mask kept in a setup out as a raw bitstream. The journal and the file extension
 * can refuse the job before the output is opened. After that, errors gather in the output object,
 * each step runs only while it is still ok, and close gives the final result.
 */
#include "pgmio_ccf.h"
#include "pgmio_image_source.h"
#include "pgmio_output_file.h"
#include "pgmio_pr_interface.h"
#include "standin_journal.h"

bool PGMIO_PR_INTERFACE::process_pr_commands(PGMIO_CCF* setup)
{
    if (setup == nullptr)
        return false;
    const FIO_PATH output = setup->get_output_file();
    if (STANDIN_JOURNAL::record("pr", "process_pr_commands", standin_arguments(output.text()), true))
    {
        pgmio_post_write_error(output.text(), "the write was failed on purpose");
        return false;
    }
    if (output.extension() != "rbf")
    {
        pgmio_post_write_error(output.text(), "partial-reconfiguration files of this kind are not written; only "
                                              "raw binary files (.rbf) are");
        return false;
    }
    PGMIO_OUTPUT_FILE out(output.text());
    const auto& images = setup->get_pr_images();
    if (images.size() != 1)
        out.fail("the output holds one partial-reconfiguration bitstream, and the setup gives " +
                 std::to_string(images.size()));
    PGMIO_IMAGE_SOURCE source;
    std::string reason;
    // Testing out.ok() first keeps front() from being called on an empty list, since zero images
    // have already failed the output.
    if (out.ok() && !source.open(images.front().mask.text(), {}, reason))
        out.fail(reason);
    if (out.ok())
        source.write(out);
    return out.close();
}
