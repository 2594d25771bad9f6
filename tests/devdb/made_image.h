#ifndef TESTS_DEVDB_MADE_IMAGE_H
#define TESTS_DEVDB_MADE_IMAGE_H

// A fresh fixture file written by the image tool.

#include "image_files.h"
#include "mkimage_run.h"

#include <gtest/gtest.h>

inline std::string made_image(const std::string& name, std::vector<std::string> options) {
    const std::string path = image_files::fresh_path(name);
    options.insert(options.begin(), {"-o", path});
    EXPECT_EQ(run_mkimage(options), 0) << name;
    return path;
}

#endif
