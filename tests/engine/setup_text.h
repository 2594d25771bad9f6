// Setups of the validation tests written as setup-file text: each text passes the schema and is
// read by the element layer, as a loaded setup file would be. "{name}" in a text stands for the
// path of the input file of that name, made once for the test process.
#ifndef SETUP_TEXT_H
#define SETUP_TEXT_H

#include <cstdlib>
#include <map>

#include "engine_fixture.h"
#include "gfpdb.h"
#include "pgm_common_xml.h"

// Short forms of the elements, each the text of one element with its children.
namespace setup_text
{
inline std::string element(const std::string& tag, const std::string& attributes, const std::string& children = "")
{
    const std::string open = "<" + tag + (attributes.empty() ? "" : " " + attributes);
    return children.empty() ? open + "/>" : open + ">" + children + "</" + tag + ">";
}
inline std::string settings(const std::string& mode) { return element("settings", "mode=\"" + mode + "\""); }
inline std::string bitstreams(const std::string& children) { return element("bitstreams", "", children); }
inline std::string bitstream(const std::string& id, const std::string& path, const std::string& path_attributes = "")
{
    return element("bitstream", "id=\"" + id + "\"", element("path", path_attributes, path));
}
inline std::string raw_files(const std::string& children) { return element("raw_files", "", children); }
inline std::string raw_file(const std::string& id, const std::string& type, const std::string& path)
{
    return element("raw_file", "id=\"" + id + "\" type=\"" + type + "\"", path);
}
inline std::string assignments(const std::string& children) { return element("assignments", "", children); }
inline std::string assignment(const std::string& partition_id, const std::string& children, const std::string& attributes = "")
{
    return element("assignment", "partition_id=\"" + partition_id + "\"" + (attributes.empty() ? "" : " " + attributes), children);
}
inline std::string bitstream_ref(const std::string& id) { return element("bitstream_id", "", id); }
inline std::string raw_file_ref(const std::string& id) { return element("raw_file_id", "", id); }
inline std::string flash_devices(const std::string& children) { return element("flash_devices", "", children); }
inline std::string flash_loader(const std::string& device) { return element("flash_loader", "", device); }
inline std::string flash_device(const std::string& type, const std::string& id, const std::string& children)
{
    return element("flash_device", "type=\"" + type + "\" id=\"" + id + "\"", children);
}
inline std::string partition(const std::string& id, const std::string& s_addr, const std::string& e_addr,
                             const std::string& attributes = "")
{
    return element("partition", "id=\"" + id + "\" s_addr=\"" + s_addr + "\" e_addr=\"" + e_addr + "\"" +
                                    (attributes.empty() ? "" : " " + attributes));
}
inline std::string mbr(const std::string& id, const std::string& type, const std::string& s_addr, const std::string& e_addr,
                       const std::string& children = "")
{
    return element("mbr", "id=\"" + id + "\" type=\"" + type + "\" s_addr=\"" + s_addr + "\" e_addr=\"" + e_addr + "\"",
                   children);
}
inline std::string output_files(const std::string& children) { return element("output_files", "", children); }
inline std::string output_file(const std::string& type, const std::string& children, const std::string& attributes = "")
{
    return element("output_file", "type=\"" + type + "\" name=\"out\" directory=\"{dir}\"" +
                                      (attributes.empty() ? "" : " " + attributes),
                   children);
}
inline std::string flash_device_ref(const std::string& id) { return element("flash_device_id", "", id); }
} // namespace setup_text

class SetupTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_settings_file = file("pgm_common.ini");
        setenv("PGM_COMMON_INI_FILE", m_settings_file.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("PGM_COMMON_INI_FILE");
        GFPDB_MGR::set_db_custom_dir("");
    }

    // Offers the MBR flash layout (hidden setting 19), or withdraws it, for what follows.
    void offer_mbr_layout(bool offer = true) const
    {
        image_files::write_bytes(m_settings_file, offer ? "encrypted_boolean.19 = on\n" : "");
    }

    // The setup the text holds (the elements inside <zyd>) in place of the fixture's; one the
    // schema refuses only when told, as a model made otherwise than by loading a file may be.
    void load(const std::string& body, bool schema_refuses = false)
    {
        const std::string path = file("setup.zyd");
        image_files::write_bytes(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zyd version=\"1\">" + expand(body) + "</zyd>\n");
        std::string error, warning;
        ASSERT_EQ(PGM_COMMON_XML::check_xsd(path, ZYD_TEST_SCHEMA, error, warning), !schema_refuses)
            << error << warning << "\n" << body;
        PGM_COMMON_XML_ELEMENT* element = PGM_COMMON_XML::parse_xml(PGM_COMMON_XML_FILE_ZYD, path, "", false, "", "", "");
        ASSERT_NE(element, nullptr);
        m_root.reset(static_cast<PGM_COMMON_XML_ZYD_ZYD*>(element));
        msg_capture::clear();
    }

    // The text with every "{name}" replaced by the path of that input file.
    static std::string expand(std::string text)
    {
        for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open))
        {
            const std::size_t close = text.find('}', open);
            const std::string path = input(text.substr(open + 1, close - open - 1));
            text.replace(open, close - open + 1, path);
            open += path.size();
        }
        return text;
    }

    // The input files the setups name, made on first use.
    static std::string input(const std::string& name)
    {
        static std::map<std::string, std::string> made_files;
        const auto found = made_files.find(name);
        if (found != made_files.end())
            return found->second;
        return made_files[name] = make_input(name);
    }

    // The texts of the posted messages, in order.
    static std::vector<std::string> posted()
    {
        std::vector<std::string> texts;
        for (const auto& m : msg_capture::messages())
            texts.push_back(m.text);
        return texts;
    }

    // A setup's whole check, quiet or aloud, as the front ends run it.
    struct CHECKED
    {
        bool passed;
        std::string sentence;
        bool may_save;
        bool may_generate;
    };
    CHECKED check(bool quiet) const
    {
        CHECKED result{};
        bool error_text_flag = false;
        result.passed = ZYD_UTIL::check(root(), result.may_save, result.may_generate, result.sentence, error_text_flag, quiet);
        return result;
    }

private:
    static std::string make_input(const std::string& name);

    std::string m_settings_file;
};


// The input files by name: images of fixture devices, raw files and plain files.
inline std::string SetupTest::make_input(const std::string& name)
{
    struct INPUT
    {
        const char* name;
        const char* device; // null: the file holds the content below
        std::vector<std::string> options;
        std::string content;
    };
    static const INPUT inputs[] = {
        // remote-update device (boot info), Active Serial x4 images
        {"zk.sof", "ZK1SG280LN2", {"--prog-mode", "13"}, ""},
        {"zk2.sof", "ZK1SG280LN2", {"--prog-mode", "13"}, ""},
        {"zk3.sof", "ZK1SG280LN2", {"--prog-mode", "13"}, ""},
        {"zk.rbf", "ZK1SG280LN2", {}, ""},
        {"zk_provision.rbf", "ZK1SG280LN2", {"--provision"}, ""},
        {"zk_provision2.rbf", "ZK1SG280LN2", {"--provision"}, ""},
        {"zk_provision3.rbf", "ZK1SG280LN2", {"--provision"}, ""},
        // a device of another family, without a scheme of its own
        {"qs.sof", "QS6C120", {}, ""},
        // a device that the MBR layout is offered for
        {"jv.sof", "JV2X044F40", {"--prog-mode", "13"}, ""},
        {"jv_ps.sof", "JV2X044F40", {"--prog-mode", "0"}, ""},
        {"key.vky", nullptr, {}, "public root key"},
        {"data.rbf", nullptr, {}, std::string(100 * 1024, '\x5A')},
        {"data.hex", nullptr, {}, ":0400000001020304F2\n:020000040001F9\n:02FFFE00AABB9C\n:00000001FF\n"},
        {"bad.hex", nullptr, {}, ":0400000001020304F3\n:00000001FF\n"},
        {"fw_small.zip", nullptr, {}, std::string(4095, 'z')},
        {"fw.zip", nullptr, {}, std::string(4096, 'z')},
        {"fw2.zip", nullptr, {}, std::string(8192, 'z')},
        {"puf.puf", nullptr, {}, "puf"},
        {"littlefs.zip", nullptr, {}, std::string(4096, 'z')},
    };
    for (const INPUT& input : inputs)
    {
        if (name != input.name)
            continue;
        if (input.device == nullptr)
            return plain(name, input.content);
        return image_of(name, input.device, input.options);
    }
    if (name == "dir")
        return testing::TempDir();
    ADD_FAILURE() << "no input file named " << name;
    return "";
}

#endif
