// Programmer utilities: small text helpers of the programmer layer.
#ifndef PGM_COMMON_H
#define PGM_COMMON_H

#include <string>
#include <vector>

class PGM_COMMON
{
public:
    // Whether the text ends in one of the extensions (each given with its dot, ".sof"), letters
    // compared in any case, so "A.SOF" matches ".sof". An empty extension matches nothing.
    static bool match_extension(const std::string& text, const std::vector<std::string>& extensions);
};

#endif
