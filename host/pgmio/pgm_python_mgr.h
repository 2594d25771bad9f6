// The manifest service: a reference integrity manifest of input files, written by this library
// in C++ (no interpreter) as a stand-in container holding the family, the device state and the
// SHA-384 of every input file, measured from the file's bytes.
#ifndef PGM_PYTHON_MGR_H
#define PGM_PYTHON_MGR_H

#include <cstdint>
#include <string>

class PGM_PYTHON_MGR
{
public:
    PGM_PYTHON_MGR() = delete;
    // input_paths: full paths joined by ";". False, with the error posted, for no input, an
    // input that cannot be read, or a file that cannot be written.
    static bool generate_rim(const std::string& input_paths, const std::string& family, std::uint32_t device_state,
                             const std::string& output_path);
};

#endif
