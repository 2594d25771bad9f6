/*
 * Turns a device chain into SVF text. create_output_file opens the output, writes the header and
 * then goes through the chain: an IDCODE check, then either the keys through write_keys or the
 * selected operations, and last the bypass instruction. Bitstream bytes flow from the image source
 * into SDR_SINK, which cuts them into shifts and passes the text on to the output file. Errors are
 * posted to that output with fail, and its close gives the method's result.
 */
#include <cstdio>

#include <openssl/crypto.h>

#include "pgm_chain_element.h"
#include "pgm_device.h"
#include "pgmio_image_source.h"
#include "pgmio_key_programming_file.h"
#include "pgmio_output_file.h"
#include "pgmio_svf.h"
#include "standin_journal.h"

namespace
{
// A full block makes one shift of 2048 bits, whose values have 512 hexadecimal digits, two for a
// byte.
constexpr std::size_t SDR_BYTES = 256;
// These are bits of a mask and must stay distinct powers of two. SVF_PROGRAM and SVF_VERIFY are
// plain numbers of another scale: program is 1 here but 0 there.
constexpr unsigned PROGRAM = 1, VERIFY = 2, BLANK_CHECK = 4;
constexpr std::uint32_t SVF_PROGRAM = 0, SVF_VERIFY = 3;
const char* const VOLTAGES[] = {"1.5 V", "1.8 V", "2.5 V", "3.3 V", "5.0 V"};

// Pads with zeros to the given width but does not cut a longer value: hex(6, 3) gives "006". The
// buffer holds the 16 digits of a full 64-bit value; digits must stay below 24.
std::string hex(std::uint64_t value, unsigned digits)
{
    char text[24];
    std::snprintf(text, sizeof text, "%0*llX", static_cast<int>(digits), static_cast<unsigned long long>(value));
    return text;
}

// Appends bytes as one SVF hexadecimal value: the first byte is shifted first, so it comes last.
void append_svf_value(std::string& text, const unsigned char* bytes, std::size_t size)
{
    static const char* const digits = "0123456789ABCDEF";
    // The index is tested before it is decremented, so it runs from size - 1 down to 0, and size 0
    // appends nothing. The bytes 0x12, 0xAB become "AB12".
    for (std::size_t i = size; i-- > 0;)
    {
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 0xF]);
    }
}

std::string svf_value(const unsigned char* bytes, std::size_t size)
{
    std::string text;
    text.reserve(2 * size);
    append_svf_value(text, bytes, size);
    return text;
}

// Turns the bitstream into data shifts of at most SDR_BYTES bytes, each followed by its wait.
class SDR_SINK : public PGMIO_FORWARDING_SINK
{
public:
    SDR_SINK(PGMIO_SINK& next, unsigned operation) : PGMIO_FORWARDING_SINK(next), m_operation(operation) {}
    using PGMIO_SINK::write;
    // Blocks span the calls: bytes left over from one call wait in m_block for the next, so shift
    // sizes do not depend on how the source splits its data. The tail needs a flush after the last
    // write: of 300 bytes, 256 go out here and 44 (SDR 352) only with that flush.
    void write(const void* data, std::size_t size) override
    {
        const auto* in = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
        {
            m_block.push_back(in[i]);
            if (m_block.size() == SDR_BYTES)
                flush();
        }
    }
    void flush()
    {
        // A stream whose length is a multiple of SDR_BYTES has no tail, and this keeps the final
        // flush from writing a shift of 0 bits.
        if (m_block.empty())
            return;
        const std::string bits = std::to_string(8 * m_block.size());
        const std::string value = svf_value(m_block.data(), m_block.size());
        // Two F digits for a byte: as a mask they compare every bit, and in a blank check they are
        // also the expected value.
        const std::string ones(2 * m_block.size(), 'F');
        std::string text;
        // Programming shifts the data in and compares nothing; only this form ends with a wait.
        // Verification shifts zeros in and expects the data. A blank check expects ones and takes
        // only the length from the data, so it covers as many bits as programming would write.
        if (m_operation == PROGRAM)
            text = "SDR " + bits + " TDI (" + value + ");\nRUNTEST 128 TCK;\n";
        else if (m_operation == VERIFY)
            text = "SDR " + bits + " TDI (" + std::string(2 * m_block.size(), '0') + ") TDO (" + value + ") MASK (" +
                   ones + ");\n";
        else
            text = "SDR " + bits + " TDI (" + std::string(2 * m_block.size(), '0') + ") TDO (" + ones + ") MASK (" +
                   ones + ");\n";
        m_next.write(text);
        m_block.clear();
    }

private:
    unsigned m_operation;
    std::vector<unsigned char> m_block;
};

// Programs the keys of a key-programming file: the key instruction, then each key as one data
// shift. The texts holding a key are wiped once written.
void write_keys(PGMIO_SINK& out, const PGMIO_KEY_PROGRAMMING_FILE& file)
{
    out.write("! key programming\nSIR " + std::to_string(PGM_DEVICE::IR_LENGTH) + " TDI (" +
              hex(PGM_DEVICE::JTAG_KEY_PROGRAM, 3) + ");\nRUNTEST 1000 TCK;\n");
    for (const PGMIO_KEY& key : file.keys())
    {
        std::string text;
        // The fixed words take 37 characters, which leaves 27 of the 64 for the two numbers.
        text.reserve(64 + 2 * key.bytes.size()); // one buffer, so no copy of the key is left behind
        text += "! key " + std::to_string(key.type) + "\nSDR " + std::to_string(8 * key.bytes.size()) + " TDI (";
        append_svf_value(text, reinterpret_cast<const unsigned char*>(key.bytes.data()), key.bytes.size());
        text += ");\nRUNTEST 128 TCK;\n";
        out.write(text);
        // OPENSSL_cleanse is used because a plain memset just before the string is destroyed could
        // be optimized away.
        OPENSSL_cleanse(text.data(), text.size());
    }
}

const char* operation_name(unsigned operation)
{
    return operation == PROGRAM ? "program" : operation == VERIFY ? "verify" : "blank check";
}

std::uint32_t instruction(unsigned operation)
{
    return operation == PROGRAM ? PGM_DEVICE::JTAG_PROGRAM
                                : operation == VERIFY ? PGM_DEVICE::JTAG_VERIFY : PGM_DEVICE::JTAG_BLANK_CHECK;
}
} // namespace

PGMIO_SVF::PGMIO_SVF(std::uint32_t operation, bool blank_check, std::uint64_t frequency, std::uint32_t voltage, bool)
    : m_operation(operation), m_blank_check(blank_check), m_frequency(frequency), m_voltage(voltage)
{
}

// The zero tests are needed because 0 divides by every unit and would read "0MHz" instead of
// "0Hz". 6000000 gives "6MHz", 1500000 gives "1500kHz" and 1500 gives "1500Hz".
std::string PGMIO_SVF::convert_uint_to_frequency_string(std::uint64_t frequency)
{
    if (frequency != 0 && frequency % 1000000 == 0)
        return std::to_string(frequency / 1000000) + "MHz";
    if (frequency != 0 && frequency % 1000 == 0)
        return std::to_string(frequency / 1000) + "kHz";
    return std::to_string(frequency) + "Hz";
}

// The blank-check flag counts only with programming; operation 3 gives 2 with or without it.
std::uint32_t PGMIO_SVF::convert_svfe_op_to_pgm_op_mask(std::uint32_t operation, bool blank_check)
{
    if (operation == SVF_PROGRAM)
        return blank_check ? PROGRAM | BLANK_CHECK : PROGRAM;
    return operation == SVF_VERIFY ? VERIFY : 0;
}

bool PGMIO_SVF::create_output_file(std::vector<PGM_CHAIN_ELEMENT*>* chain, const std::string& frequency_text,
                                   const FIO_PATH& path)
{
    const bool injected = STANDIN_JOURNAL::record("svf", "create_output_file",
                                                  standin_arguments(frequency_text, path.text()), true);
    // The chain is scanned before the output is opened because the access mode is chosen at
    // opening: a single key-programming file makes the whole output private. A null chain is
    // scanned as an empty one and refused below.
    bool keys = false;
    for (const PGM_CHAIN_ELEMENT* element : chain != nullptr ? *chain : std::vector<PGM_CHAIN_ELEMENT*>())
        keys = keys || PGMIO_KEY_PROGRAMMING_FILE::is_key_programming_file(element->programming_file);
    PGMIO_OUTPUT_FILE out(path.text(), keys ? VTL_FILE_ACCESS::PRIVATE : VTL_FILE_ACCESS::SHARED);
    if (injected)
        out.fail("the write was failed on purpose");
    if (chain == nullptr || chain->empty())
        out.fail("the device chain is empty");
    if (!out.ok())
        return out.close();

    char frequency[32];
    // The FREQUENCY statement comes from the number given to the constructor, 6000000 as
    // "6.00E+06"; frequency_text is only echoed in the heading comment.
    std::snprintf(frequency, sizeof frequency, "%.2E", static_cast<double>(m_frequency));
    out.write("! Serial vector format file of " + std::to_string(chain->size()) + " device(s), TCK " + frequency_text +
              ", " + (m_voltage < 5 ? VOLTAGES[m_voltage] : "3.3 V") + "\nFREQUENCY " + frequency +
              " HZ;\nTRST ABSENT;\nENDIR IDLE;\nENDDR IDLE;\nSTATE RESET;\nSTATE IDLE;\n");
    // The default for chain elements that carry no operation mask of their own.
    const std::uint32_t asked = convert_svfe_op_to_pgm_op_mask(m_operation, m_blank_check);
    for (PGM_CHAIN_ELEMENT* element : *chain)
    {
        const PGM_DEVICE* device = element->get_device();
        if (device == nullptr)
        {
            out.fail("a device of the chain is unknown");
            break;
        }
        // The low 32 bits are the expected code and the high 32 bits its compare mask:
        // 0x0FFFFFFF12345678 gives TDO (12345678) MASK (0FFFFFFF).
        const std::uint64_t idcode = device->get_jtag_info().idcode(0);
        out.write("! " + device->get_name() + "\nSIR " + std::to_string(PGM_DEVICE::IR_LENGTH) + " TDI (" +
                  hex(PGM_DEVICE::JTAG_IDCODE, 3) + ");\nSDR 32 TDI (00000000) TDO (" + hex(idcode & 0xFFFFFFFF, 8) +
                  ") MASK (" + hex(idcode >> 32, 8) + ");\n");
        // A key-programming file gives keys to program, not a bitstream.
        const bool programs_keys = PGMIO_KEY_PROGRAMMING_FILE::is_key_programming_file(element->programming_file);
        if (programs_keys)
        {
            PGMIO_KEY_PROGRAMMING_FILE file;
            std::string reason;
            if (!file.read(element->programming_file, reason))
            {
                out.fail(reason);
                break;
            }
            write_keys(out, file);
        }
        // A key file switches all bitstream operations off; otherwise a nonzero mask of the
        // element takes precedence over the one asked for.
        const std::uint32_t mask = programs_keys ? 0u
                                   : element->operation_mask != 0u ? element->operation_mask.get()
                                                                   : asked;
        // The order matters: a blank check has to see the device before it is programmed, and
        // verification after. It comes from this list, not from the bit values, so mask 5 runs the
        // blank check (4) before programming (1).
        for (unsigned operation : {BLANK_CHECK, PROGRAM, VERIFY})
        {
            if ((mask & operation) == 0)
                continue;
            // The source is opened anew for each operation, so every pass shifts the bitstream
            // from its start.
            PGMIO_IMAGE_SOURCE source;
            std::string reason;
            const std::string file = !element->programming_file.empty() ? element->programming_file
                                                                        : element->helper_image_path.get().text();
            if (!source.open(file, {}, reason))
            {
                out.fail("the device " + device->get_name() + " has no programming file to " +
                         operation_name(operation) + (reason.empty() ? "" : ": " + reason));
                break;
            }
            out.write("! " + std::string(operation_name(operation)) + "\nSIR " + std::to_string(PGM_DEVICE::IR_LENGTH) +
                      " TDI (" + hex(instruction(operation), 3) + ");\nRUNTEST 1000 TCK;\n");
            SDR_SINK sdr(out, operation);
            // The tail is written only after the source has delivered everything.
            if (source.write(sdr))
                sdr.flush();
        }
        // Also written when no operation ran, as for a key file, so the device is left in bypass
        // while the next one is handled.
        out.write("SIR " + std::to_string(PGM_DEVICE::IR_LENGTH) + " TDI (" + hex(PGM_DEVICE::JTAG_BYPASS, 3) +
                  ");\nSTATE IDLE;\n");
    }
    return out.close();
}
