/*
 * Writes a device chain as one container file. create_output_file checks its arguments, adds an
 * output type section and then, element by element, a device section and a streamed region for a
 * bitstream. The helpers meanwhile gather the key bytes of the whole chain in one string, which
 * becomes a single section at the end. Faults are reported to the output file object and the loop
 * goes on; the container is written only if that object is still ok. A region's data is produced
 * during that final write, not in the loop.
 */
#include "pgmio_cmd_ln_interface.h"

#include <openssl/crypto.h>

#include "pgm_chain_element.h"
#include "pgm_common.h"
#include "pgm_device.h"
#include "pgmio_container.h"
#include "pgmio_flash_layout.h"
#include "pgmio_image_source.h"
#include "pgmio_key_programming_file.h"
#include "pgmio_output_file.h"
#include "standin_journal.h"

using namespace pgmio_container;

namespace
{
constexpr std::uint32_t JAM_TYPE = 22, JBC_TYPE = 23;
constexpr std::uint64_t MAX_KEY_FILE = 1 << 16;

// A chain that programs keys, from key files or a key-programming file, makes a private file.
bool programs_keys(const std::vector<PGM_CHAIN_ELEMENT*>* chain)
{
    // A null chain counts as an empty one here, because this runs before create_output_file has
    // refused it.
    for (const PGM_CHAIN_ELEMENT* element : chain != nullptr ? *chain : std::vector<PGM_CHAIN_ELEMENT*>())
        if (!element->key_file_path[0].text().empty() ||
            PGMIO_KEY_PROGRAMMING_FILE::is_key_programming_file(element->programming_file))
            return true;
    return false;
}

// Appends the bytes of the element's key files, each as u32 length and bytes, to key_material.
void add_key_files(const PGM_CHAIN_ELEMENT& element, std::string& key_material, PGMIO_OUTPUT_FILE& out)
{
    for (const FIO_PATH& key_file : element.key_file_path)
    {
        std::uint64_t size = 0;
        if (key_file.text().empty())
            continue;
        std::string bytes;
        // The size is checked before the buffer is allocated. A file above 65536 bytes is not
        // read, so it leaves bytes empty and ends in the failure below, as does a file of no
        // bytes.
        if (PGM_COMMON::get_input_bin_file_size(key_file.text(), size) && size <= MAX_KEY_FILE)
        {
            bytes.assign(static_cast<std::size_t>(size), '\0');
            if (!PGM_COMMON::read_input_bin_file(key_file.text(), 0, bytes.data(), bytes.size()))
                bytes.clear();
        }
        if (bytes.empty())
            out.fail("the key file '" + key_file.text() + "' cannot be read");
        put_text(key_material, bytes);
        // Wipes this copy before its memory is released; OPENSSL_cleanse is a call the optimiser
        // does not drop, as it may a plain memset.
        OPENSSL_cleanse(bytes.data(), bytes.size());
    }
}

// Appends the keys of a key-programming file as it stores them to key_material.
void add_key_programming_file(const std::string& path, std::string& key_material, PGMIO_OUTPUT_FILE& out)
{
    PGMIO_KEY_PROGRAMMING_FILE file;
    std::string reason;
    // The stored keys go in without a length in front, unlike the key files above.
    if (file.read(path, reason))
        key_material += file.stored();
    else
        out.fail(reason);
}
} // namespace

bool PGMIO_CMD_LN_INTERFACE::create_output_file(std::vector<PGM_CHAIN_ELEMENT*>* chain, const FIO_PATH& path)
{
    const bool injected = STANDIN_JOURNAL::record("cmd_ln", "create_output_file", standin_arguments(path.text()), true);
    const std::string extension = path.extension();
    PGMIO_OUTPUT_FILE out(path.text(), programs_keys(chain) ? VTL_FILE_ACCESS::PRIVATE : VTL_FILE_ACCESS::SHARED);
    if (injected)
        out.fail("the write was failed on purpose");
    if (chain == nullptr || chain->empty())
        out.fail("the device chain is empty");
    if (extension != "jam" && extension != "jbc")
        out.fail("a chain file is .jam or .jbc, not '." + extension + "'");
    // Must come before the loop, which dereferences chain; a null chain has failed the output by
    // now.
    if (!out.ok())
        return out.close();

    PGMIO_CONTAINER_WRITER writer;
    writer.add(TAG_OUTPUT_TYPE, u32_bytes(extension == "jam" ? JAM_TYPE : JBC_TYPE));
    std::vector<std::shared_ptr<PGMIO_IMAGE_SOURCE>> sources;
    std::string key_material;
    for (const PGM_CHAIN_ELEMENT* element : *chain)
    {
        std::string device;
        // An element without a device still gets its section, with a name of length 0.
        put_text(device, element->get_device() != nullptr ? element->get_device()->get_name() : std::string());
        put_text(device, element->programming_file);
        put_u32(device, element->selected ? 1 : 0);
        writer.add(TAG_DEVICE, device);
        add_key_files(*element, key_material, out);
        // A key-programming file gives keys, not a bitstream.
        if (PGMIO_KEY_PROGRAMMING_FILE::is_key_programming_file(element->programming_file))
        {
            add_key_programming_file(element->programming_file, key_material, out);
            // Such an element has a device section but no region.
            continue;
        }
        if (element->programming_file.empty())
            continue;
        auto source = std::make_shared<PGMIO_IMAGE_SOURCE>();
        std::string reason;
        if (!source->open(element->programming_file, {}, reason))
        {
            out.fail(reason);
            // Later elements are still examined, though nothing will be written after this
            // failure.
            continue;
        }
        std::string head;
        put_text(head, element->get_device() != nullptr ? element->get_device()->get_name() : "");
        put_u32(head, PGMIO_REGION_PAGE);
        put_u32(head, 0);
        // The end is inclusive: 1000 bytes from start 0 give end 999.
        put_u32(head, static_cast<std::uint32_t>(source->size() - 1));
        put_u64(head, source->size());
        // The producer runs only in writer.write, after this pass has ended, so it holds its own
        // copy of head and a share of source. The declared size has to count both, or the write
        // fails.
        writer.add_streamed(TAG_REGION, head.size() + source->size(), [head, source](PGMIO_SINK& sink) {
            sink.write(head);
            return source->write(sink);
        });
    }
    if (!key_material.empty())
        writer.add(TAG_KEYS, key_material);
    OPENSSL_cleanse(key_material.data(), key_material.size());
    if (out.ok())
        writer.write(out);
    // Dropping the sections frees the writer's own copy of the keys and the producers' hold on
    // their sources before the output is closed.
    writer = PGMIO_CONTAINER_WRITER();
    return out.close();
}
