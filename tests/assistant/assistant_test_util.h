// Shared fixture of the setup-assistant tests: a fresh root, a clean message capture, and
// short forms for parameter pairs.
#ifndef ASSISTANT_TEST_UTIL_H
#define ASSISTANT_TEST_UTIL_H

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "msg_capture.h"
#include "zyd_file_assistant.h"

using PARAM = ZYD_FILE_ASSISTANT::PARAM;
using PARAMS = ZYD_FILE_ASSISTANT::PARAMS;

// Lets tests name a parameter by its bare number. The cast checks nothing, so the number must be
// one the enumeration can hold.
inline PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param(unsigned number)
{
    return static_cast<PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM>(number);
}

inline PARAM pair(unsigned number, const std::string& value)
{
    return PARAM(param(number), value);
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own root and
// no elements carry over.
class AssistantTest : public testing::Test
{
protected:
    // The message capture lives outside the fixture and would otherwise still hold the messages of
    // the test before.
    void SetUp() override { msg_capture::clear(); }

    // The fixture keeps ownership; the pointer is valid until the test ends.
    PGM_COMMON_XML_ZYD_ZYD* root() const { return m_root.get(); }

    bool set(PGM_COMMON_XML_ZYD_CMD_OPT_ENUM option, const PARAMS& params) const
    {
        return ZYD_FILE_ASSISTANT::set(root(), option, params);
    }

    // Keeps only level 2 lines of module ZYD_COMMON, in captured order, so debug output of other
    // modules cannot disturb a comparison.
    static std::vector<std::string> debug_texts()
    {
        std::vector<std::string> texts;
        for (const auto& line : msg_capture::debug_lines())
            if (line.module == "ZYD_COMMON" && line.level == 2)
                texts.push_back(line.text);
        return texts;
    }

    // Matches a whole line, not a part of one.
    static bool debugged(const std::string& text)
    {
        const std::vector<std::string> texts = debug_texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    static std::vector<std::string> internal_error_conditions()
    {
        std::vector<std::string> conditions;
        for (const auto& error : msg_capture::internal_errors())
            conditions.push_back(error.condition);
        return conditions;
    }

    // How many containers of each kind the root holds, for "nothing was created" checks.
    std::vector<unsigned> root_shape() const
    {
        // The counts follow the order of the list below, so comparing the vectors from before and
        // after a call shows whether a container was added.
        std::vector<unsigned> shape;
        for (auto kind : {PGM_COMMON_XML_ENUM_SETTINGS, PGM_COMMON_XML_ENUM_RAW_FILES, PGM_COMMON_XML_ENUM_ASSIGNMENTS,
                          PGM_COMMON_XML_ENUM_CERTS, PGM_COMMON_XML_ENUM_BITSTREAMS, PGM_COMMON_XML_ENUM_FLASH_DEVICES,
                          PGM_COMMON_XML_ENUM_OUTPUT_FILES})
            shape.push_back(root()->get_child_count(kind, true));
        return shape;
    }

    std::unique_ptr<PGM_COMMON_XML_ZYD_ZYD> m_root = std::make_unique<PGM_COMMON_XML_ZYD_ZYD>(PGM_COMMON_XML_ENUM_ZYD);
};

#endif
