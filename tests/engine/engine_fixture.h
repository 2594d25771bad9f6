// Shared fixture of the engine tests: a fresh setup, a clean message capture, input files made
// with the image tool, and short forms for building a setup through the setup assistant.
#ifndef ENGINE_FIXTURE_H
#define ENGINE_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "image_files.h"
#include "mkimage_run.h"
#include "msg_capture.h"
#include "pgm_device.h"
#include "zyd_db.h"
#include "zyd_file_assistant.h"
#include "zyd_util.h"

class EngineTest : public testing::Test
{
protected:
    void SetUp() override { msg_capture::clear(); }

    PGM_COMMON_XML_ZYD_ZYD* root() const { return m_root.get(); }

    // A path no other test uses, in this process's folder; the name keeps its extension.
    static std::string file(const std::string& name) { return image_files::fresh_path(name); }

    // A file of the name written by the image tool with the arguments (after "-o FILE").
    static std::string made(const std::string& name, std::vector<std::string> args)
    {
        const std::string path = file(name);
        args.insert(args.begin(), {"-o", path});
        EXPECT_EQ(run_mkimage(args), 0) << name;
        return path;
    }

    // An image or raw bitstream of a fixture device, found by its device number.
    static std::string image_of(const std::string& name, const char* device, const std::vector<std::string>& more = {})
    {
        const PGM_DEVICE* found = PGM_DEVICE_INDEX::lookup_device(device);
        EXPECT_NE(found, nullptr) << device;
        std::vector<std::string> args = {"--device", device, "--device-number",
                                          std::to_string(found ? std::uint32_t(found->get_device_enum()) : 0u), "--payload-size", "1024"};
        const bool raw = name.size() > 4 && (name.substr(name.size() - 4) == ".rbf" || name.substr(name.size() - 4) == ".cmf");
        if (raw)
            args.insert(args.begin(), {"--kind", "raw"});
        args.insert(args.end(), more.begin(), more.end());
        return made(name, args);
    }

    // A small file of any content, for inputs that are only looked for (keys, PEM files).
    static std::string plain(const std::string& name, const std::string& content = "x")
    {
        const std::string path = file(name);
        image_files::write_bytes(path, content);
        return path;
    }

    bool set(PGM_COMMON_XML_ZYD_CMD_OPT_ENUM option, const ZYD_FILE_ASSISTANT::PARAMS& params) const
    {
        return ZYD_FILE_ASSISTANT::set(root(), option, params);
    }

    // A bitstream of that id whose first path is the file; its path element.
    PGM_COMMON_XML_ZYD_PATH* add_bitstream(const std::string& id, const std::string& path) const
    {
        EXPECT_TRUE(set(ZYD_CMD_OPT_BITSTREAM, {{ZYD_CMD_PARAM_BITSTREAM_ID, id}, {ZYD_CMD_PARAM_BITSTREAM_PATH, path}}));
        const auto paths = ZYD_FILE_ASSISTANT::get_path_elements(root(), id);
        return paths.empty() ? nullptr : paths.front();
    }

    void add_raw_file(const std::string& id, const std::string& path, PGM_COMMON_XML_ENUM type) const
    {
        EXPECT_TRUE(set(ZYD_CMD_OPT_RAW_FILE, {{ZYD_CMD_PARAM_RAW_FILE_ID, id},
                                               {ZYD_CMD_PARAM_RAW_FILE_RAW_FILE, path},
                                               {ZYD_CMD_PARAM_RAW_FILE_TYPE, std::to_string(type)}}));
    }

    // An assignment of the partition to a bitstream and/or a raw file (empty ids are left out).
    void assign(const std::string& partition, const std::string& bitstream_id, const std::string& raw_file_id = "") const
    {
        ZYD_FILE_ASSISTANT::PARAMS params{{ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, partition}};
        if (!bitstream_id.empty())
            params.push_back({ZYD_CMD_PARAM_ASSIGNMENT_BITSTREAM_ID, bitstream_id});
        if (!raw_file_id.empty())
            params.push_back({ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID, raw_file_id});
        EXPECT_TRUE(set(ZYD_CMD_OPT_ASSIGNMENT, params));
    }

    void add_output_file(ZYD_FILE_TYPE type) const
    {
        EXPECT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, std::to_string(ZYD_DB::get_xml_enum(type))}}));
    }

    void set_mode(PGM_COMMON_XML_ENUM mode) const
    {
        EXPECT_TRUE(set(ZYD_CMD_OPT_SETTINGS, {{ZYD_CMD_PARAM_SETTINGS_MODE, std::to_string(mode)}}));
    }

    static std::vector<std::string> internal_errors()
    {
        std::vector<std::string> conditions;
        for (const auto& error : msg_capture::internal_errors())
        {
            EXPECT_EQ(error.file, "pgm/zyd/zyd_util");
            EXPECT_EQ(error.module, "ZYD_COMMON");
            conditions.push_back(error.condition);
        }
        return conditions;
    }

    std::unique_ptr<PGM_COMMON_XML_ZYD_ZYD> m_root = std::make_unique<PGM_COMMON_XML_ZYD_ZYD>(PGM_COMMON_XML_ENUM_ZYD);
};

#endif
