/*
 * Assembles the manifest in memory as an output type, a metadata text and one measurement per
 * input, then writes it in one go. A failure does not end the pass: it is noted on the output
 * object, which then keeps the container from being written and decides the result in close.
 */
#include "pgm_python_mgr.h"

#include <vector>

#include "pgm_common.h"
#include "pgmio_container.h"
#include "pgmio_output_file.h"
#include "standin_journal.h"

using namespace pgmio_container;

namespace
{
constexpr std::uint32_t RIM_OUTPUT_TYPE = 31;
}

bool PGM_PYTHON_MGR::generate_rim(const std::string& input_paths, const std::string& family,
                                  std::uint32_t device_state, const std::string& output_path)
{
    const bool injected = STANDIN_JOURNAL::record(
        "manifest", "generate_rim", standin_arguments(input_paths, family, device_state, output_path), true);
    PGMIO_OUTPUT_FILE out(output_path);
    // An injected failure takes the same path as a real one, so the inputs are still measured.
    if (injected)
        out.fail("the write was failed on purpose");
    PGMIO_CONTAINER_WRITER writer;
    writer.add(TAG_OUTPUT_TYPE, u32_bytes(RIM_OUTPUT_TYPE));
    writer.add(TAG_METADATA, "family=" + family + "\ndevice_state=" + std::to_string(device_state) + "\n");
    const std::vector<std::string> inputs =
        PGM_COMMON::split_string(input_paths, ";", true, false, 0xFFFFFFFF, {}, "", true);
    if (inputs.empty())
        out.fail("no input file was given");
    for (const std::string& input : inputs)
    {
        std::string reason;
        const std::string digest = pgmio_file_digest(input, PGMIO_DIGEST_SINK::SHA384, reason);
        // An empty digest marks an input that could not be measured; the loop still goes on to the
        // remaining inputs.
        if (digest.empty())
            out.fail(reason);
        std::string data;
        put_text(data, input);
        writer.add(TAG_MEASUREMENT, data + digest);
    }
    if (out.ok())
        writer.write(out);
    return out.close();
}
