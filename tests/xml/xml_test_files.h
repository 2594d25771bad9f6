// Files for the XML tests: a private temporary folder, the schema and the reference validator.
#pragma once

#include <string>

// Writes `content` to `name` in the test's temporary folder and returns the path.
std::string write_test_file(const std::string& name, const std::string& content);

// The schema file of the setup file in the source tree.
inline const char* test_schema()
{
    return ZYD_TEST_SCHEMA;
}

bool xmllint_available();

// Whether xmllint finds `path` valid against the schema (no network access).
bool xmllint_accepts(const std::string& path);
