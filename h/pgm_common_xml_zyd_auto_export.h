// The setup-file model: one class per element of the setup file, each declaring its text, its
// attributes (in declaration order, after the three reserved ones of the base) and its typed
// child lists with their count rules.
//
// A typed list mirrors the children of one class, in the order of the generic child list, and
// owns nothing: the base owns every child. Only group_child and clear_childs change a typed list.
// Each target compiles its own copy of these classes, reporting under its ZYD_MODULE_TAG.
#ifndef PGM_COMMON_XML_ZYD_AUTO_EXPORT_H
#define PGM_COMMON_XML_ZYD_AUTO_EXPORT_H

#include <cstdint>
#include <string>
#include <vector>

#include "brisca_fmt.h"
#include "msg_export.h"
#include "pgm_common_xml_enum.h"
#include "pgm_common_xml_export.h"

namespace PGM_COMMON_XML_ZYD_AUTO_EXPORT
{
// Models a setup file as a tree of element objects. Each constructor hands the base class its
// element's text field and attributes, with defaults and allowed values, then calls init_check.
// Children enter and leave through group_child, which picks a typed list by the child's
// class_type, edits it through group_typed_child and forwards the request to the base only if that
// worked, so both views stay in step. A child of a wrong class is reported and changes neither
// view. check_child_count states the permitted number of children per class, and clear_childs
// empties the typed lists without deleting an object.
constexpr const char* SOURCE = "h/pgm_common_xml_zyd_auto_export";

// The lines the root's reports have always carried.
constexpr int LINE_ZYD_SETTINGS_SIZE = 1124;
// The root passes these fixed numbers where the other classes pass __LINE__, so editing this
// header shifts the line in their reports but not in the root's. Each number belongs to one typed
// list, which lets a report tell the lists apart.
constexpr int LINE_ZYD_RAW_FILES_SIZE = 1125;
constexpr int LINE_ZYD_ASSIGNMENTS_SIZE = 1126;
constexpr int LINE_ZYD_CERTS_SIZE = 1127;
constexpr int LINE_ZYD_BITSTREAMS_SIZE = 1128;
constexpr int LINE_ZYD_FLASH_DEVICES_SIZE = 1129;
constexpr int LINE_ZYD_OUTPUT_FILES_SIZE = 1130;
// Used for a child class the root has no list for, while the numbers before it stand for removal
// from an empty list.
constexpr int LINE_ZYD_UNSUPPORTED_CHILD = 1131;

// The first %s takes the parent's name and the second the child's; refuse_child passes them in
// that order.
constexpr const char* UNSUPPORTED_CHILD = "Element \"%s\" does not support child element \"%s\"";

// Allowed values of the enumerated attributes, as stored in their records.
constexpr const char* ALLOWED_FILE_TYPE =
    "RBF|HEX|TTF|JIC|POF|RPD|PRRBF|CVP_CORE_RBF|HPS_CORE_RBF|PERIPH_RBF|PERIPH_JIC|PERIPH_POF"
    "|PERIPH_RPD|MAP|SEC_RPD|JAM|JBC|SVF|EKP|QSPI_HELPER_RBF|HELPER_RBF|HELPER_RBF_CMD|SOF|PUF|WKEY"
    "|CCERT|NON_JTAG_PROVISION_RBF|RIM|ATTEST_BIN|ZIP|SPDM_CHAIN";
// Adjacent literals join without a separator, so each continued line starts with its own bar.
// Without it two names would fuse, as in BBRAM_WRAPPED_AES_KEYBBRAM_IID_PUF_WRAPPED_AES_KEY, and
// neither would be in the list. INVALID is itself an allowed value here and also the registered
// default of ccert_type.
constexpr const char* ALLOWED_CCERT_TYPE =
    "INVALID|IID_PUF_WRAPPED_AES_KEY|UDS_IID_PUF_WRAPPED_AES_KEY|BBRAM_AES_KEY|BBRAM_WRAPPED_AES_KEY"
    "|BBRAM_IID_PUF_WRAPPED_AES_KEY|BBRAM_UDS_IID_PUF_WRAPPED_AES_KEY|EFUSE_WRAPPED_AES_KEY"
    "|EFUSE_IID_PUF_WRAPPED_AES_KEY|EFUSE_UDS_IID_PUF_WRAPPED_AES_KEY|CANCEL_KEY_HASH"
    "|CANCEL_NORVEX_KEY|CANCEL_OWNER_KEY|PTS_COUNTER|SVN_COUNTER_0|SVN_COUNTER_1|SVN_COUNTER_2"
    "|SVN_COUNTER_3|SVN_COUNTER_A|SVN_COUNTER_B|SVN_COUNTER_C|SVN_COUNTER_D|PR_PUBKEY_PROG_AUTH"
    "|EXT_AUTH|DEVICE_PERMIT_KILL|OWNER_ROOT_KEY_PROV|CANCEL_OLD_SERVICE_ROOT_KEY"
    "|PROV_SERVICE_ROOT_KEY";
// The mode attribute's registered default, "_INVALID__", is not in this list, so the default does
// not count as a usable mode.
constexpr const char* ALLOWED_MODE = "PS|FPP|ASX1|ASX4|KWSTX8|KWSTX16|KWSTX32|INTERNAL";
constexpr const char* ALLOWED_ADDR_MODE = "AUTO|ABS|REL";
// Some names are parts of others in these lists, such as RBF within PRRBF, so an item has to be
// compared whole, from bar to bar.
constexpr const char* ALLOWED_SECTION = "HPS|ALL";
constexpr const char* ALLOWED_SIGNING = "OFF|ON|PEM";
// The digits are names of enumeration values, not numbers: the fields that use this list have the
// enumeration type, so code must compare them with enumeration constants and not with 0 to 3.
constexpr const char* ALLOWED_SECURITY_OPTION = "0|1|2|3";
// A narrower list for security_opt_secure alone. Its default has to be "2", because the "0" that
// the other security options use is not allowed here.
constexpr const char* ALLOWED_SECURITY_OPT_SECURE = "2|3";
// INVALID is listed because it is the default of the optional subtype attribute, so an output file
// without a subtype still holds a permitted value.
constexpr const char* ALLOWED_SUBTYPE = "INVALID|QSPI|FUSE|SDMMC|PROVISION|DEBUG";
constexpr const char* ALLOWED_DIRECTION = "UP|DOWN";
// The underscore stands where the decimal point would be, so 3.3 V is written 3_3V in the setup
// file.
constexpr const char* ALLOWED_VOLTAGE = "1_5V|1_8V|2_5V|3_3V|5_0V";
constexpr const char* ALLOWED_OPERATION = "P|V|PB";

// The name of an enumeration value; empty for a value no enumeration has.
inline const char* name_of(std::uint32_t value)
{
    // The parameter is unsigned, so a negative enumeration value turns into a very large one and
    // fails the same bound check. For example, -1 becomes 4,294,967,295 and gives the empty
    // string. The pointer returned for a valid value belongs to the shared string table, so the
    // caller must not free it.
    return value < PGM_COMMON_XML_ENUM_COUNT ? PGM_COMMON_XML_ENUM_STRING[value].c_str() : "";
}

// Refuses a child of a class the parent does not accept.
inline void refuse_child(const PGM_COMMON_XML_ELEMENT* parent, const PGM_COMMON_XML_ELEMENT* child, int line)
{
    // Names come from the sub class type, which the creator of an element chooses, while
    // group_child decides by class_type, which each constructor fixes. The name in the message can
    // therefore differ from the class that caused the refusal.
    const std::string text = BRISCA::fmt_sprintf(UNSUPPORTED_CHILD, name_of(parent->get_sub_class_type()),
                                                 name_of(child->get_sub_class_type()));
    // The text is a local string, so its characters are valid only until this function returns.
    // Nothing is returned to the caller: group_child has no result, and the report is the only
    // sign that the child was not taken.
    MSG_INTERNAL_ERROR::report(text.c_str(), ZYD_MODULE_TAG, SOURCE, line);
}

// Adds child at one end of list, or drops the entry at one end, whichever child is passed.
// Dropping from an empty list is refused and changes nothing.
template <typename CHILD>
bool group_typed_child(std::vector<CHILD*>& list, PGM_COMMON_XML_ELEMENT* child, bool remove, bool at_back,
                       const char* empty_condition, int line)
{
    // On removal child is not looked at: the entry goes by its position. With the list [A, B],
    // at_back true drops B even if A was passed. The caller must therefore pass the child that
    // really stands at that end among the children of its class.
    if (remove)
    {
        // This check must come first, because pop_back on an empty vector and erase of its end
        // iterator are both undefined behaviour.
        if (list.empty())
        {
            // The condition text names the list, for instance "cert.size()", because the template
            // cannot know which member it was given.
            MSG_INTERNAL_ERROR::report(empty_condition, ZYD_MODULE_TAG, SOURCE, line);
            // False tells group_child to skip the base call, so the generic child list is left
            // alone as well.
            return false;
        }
        // Only the pointer leaves the list; the child object is not deleted here. Removal at the
        // front moves each remaining pointer down by one, so its cost grows with the length of the
        // list, while removal at the back does not.
        if (at_back)
            list.pop_back();
        else
            list.erase(list.begin());
        return true;
    }
    // The cast is unchecked. It holds because group_child calls this only after matching
    // class_type to the list's element class. Adding C to [A, B] gives [A, B, C] at the back and
    // [C, A, B] at the front. Insertion can move the vector's storage, so iterators into the list
    // do not survive it, though the child pointers themselves do. Duplicates are not looked for.
    list.insert(at_back ? list.end() : list.begin(), static_cast<CHILD*>(child));
    return true;
}
} // namespace PGM_COMMON_XML_ZYD_AUTO_EXPORT

// <settings>, 335.
class PGM_COMMON_XML_ZYD_SETTINGS : public PGM_COMMON_XML_ELEMENT
{
public:
    // The fields are grouped in a struct so that attribute names cannot clash with the typed
    // lists, the text field or members of the base.
    struct _attribute_
    {
        std::string custom_db_dir;
        // Starts as the invalid value, so an element built in code has no usable mode until one is
        // set.
        PGM_COMMON_XML_ENUM mode = PGM_COMMON_XML_ENUM__INVALID__;
    } attribute;

    // The element has neither text nor children, so the base gets no text type and a null text
    // pointer. The sub class type is passed through unchanged, whereas the class type is fixed,
    // and group_child of the parent depends on the latter.
    explicit PGM_COMMON_XML_ZYD_SETTINGS(PGM_COMMON_XML_ENUM sub_class_type)
        : PGM_COMMON_XML_ELEMENT(PGM_COMMON_XML_ENUM_SETTINGS, sub_class_type, PGM_XML_TYPE_NONE,
                                 PGM_XML_EXIST_NONE, "", "", nullptr)
    {
        using namespace PGM_COMMON_XML_ZYD_AUTO_EXPORT;
        add_attribute("custom_db_dir", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL,
                      "", "", &attribute.custom_db_dir);
        // The mode is required while custom_db_dir is optional. The registered default does not
        // name an allowed mode, so it cannot stand in for a missing one.
        add_attribute("mode", PGM_XML_TYPE_ENUM, PGM_XML_EXIST_REQUIRED,
                      "_INVALID__", ALLOWED_MODE, &attribute.mode);
        // Comes last in the constructor, once the attributes have been registered; a new attribute
        // must be added above this call.
        init_check();
    }
    ~PGM_COMMON_XML_ZYD_SETTINGS() override = default;

    // This class has no count rules of its own to add, so only the base's check runs.
    void check_child_count() override
    {
        PGM_COMMON_XML_ELEMENT::check_child_count();
    }

    // There is no typed list to empty, since group_child never accepts a child.
    void clear_childs() override {}

    // The remove and at_back flags are ignored: a request to remove a child is refused in the same
    // way as a request to add one, and the base's list is not touched.
    void group_child(PGM_COMMON_XML_ELEMENT* child, bool, bool) override
    {
        PGM_COMMON_XML_ZYD_AUTO_EXPORT::refuse_child(this, child, __LINE__);
    }
};

// <raw_file>, 500.
class PGM_COMMON_XML_ZYD_RAW_FILE : public PGM_COMMON_XML_ELEMENT
{
public:
    // The registrations in the constructor follow the order of these fields. Keep the two in the
    // same order when adding one, because the attribute order is part of the model.
    struct _attribute_
    {
        bool bitswap = false;
        // Shares its list of allowed values with the types of output and secondary files, so the
        // declaration accepts names that the use of a raw file may not.
        PGM_COMMON_XML_ENUM type = PGM_COMMON_XML_ENUM__INVALID__;
        std::string id;
        bool uds_puf = false;
    } attribute;
    // The setup code elsewhere refers to a raw file by its id attribute, so this text and the id
    // are two separate required values.
    std::string value; // the element's text

    // The base is built before the members, so the address of value is handed over before the
    // string exists. Taking the address is legal, but the string may be used only after the base
    // constructor has returned.
    explicit PGM_COMMON_XML_ZYD_RAW_FILE(PGM_COMMON_XML_ENUM sub_class_type)
        : PGM_COMMON_XML_ELEMENT(PGM_COMMON_XML_ENUM_RAW_FILE, sub_class_type, PGM_XML_TYPE_STRING,
                                 PGM_XML_EXIST_REQUIRED, "", "", &value)
    {
        using namespace PGM_COMMON_XML_ZYD_AUTO_EXPORT;
        add_attribute("bitswap", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL, "false", "", &attribute.bitswap);
        // Both type and id are required, but type also needs a name from the allowed list, while
        // id has an empty list and so declares no restriction on its text.
        add_attribute("type", PGM_XML_TYPE_ENUM, PGM_XML_EXIST_REQUIRED,
                      "_INVALID__", ALLOWED_FILE_TYPE, &attribute.type);
        add_attribute("id", PGM_XML_TYPE_STRING, PGM_XML_EXIST_REQUIRED, "", "", &attribute.id);
        add_attribute("uds_puf", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL, "false", "", &attribute.uds_puf);
        // By now value and the attribute struct are constructed, so the addresses given to the
        // base point at live objects, which was not yet so in the base constructor.
        init_check();
    }
    ~PGM_COMMON_XML_ZYD_RAW_FILE() override = default;

    void check_child_count() override
    {
        PGM_COMMON_XML_ELEMENT::check_child_count();
    }

    void clear_childs() override {}

    // A raw file is a leaf: whatever class the child has, it is reported with this element as the
    // parent and stays with the caller, as the base never receives it.
    void group_child(PGM_COMMON_XML_ELEMENT* child, bool, bool) override
    {
        PGM_COMMON_XML_ZYD_AUTO_EXPORT::refuse_child(this, child, __LINE__);
    }
};

// <raw_files>, 499.
class PGM_COMMON_XML_ZYD_RAW_FILES : public PGM_COMMON_XML_ELEMENT
{
public:
    // Holds plain pointers that stay valid only as long as the base keeps the children. Do not
    // delete through this list or push into it directly, or it and the generic list would
    // disagree.
    std::vector<PGM_COMMON_XML_ZYD_RAW_FILE*> raw_file;

    explicit PGM_COMMON_XML_ZYD_RAW_FILES(PGM_COMMON_XML_ENUM sub_class_type)
        : PGM_COMMON_XML_ELEMENT(PGM_COMMON_XML_ENUM_RAW_FILES, sub_class_type, PGM_XML_TYPE_NONE,
                                 PGM_XML_EXIST_NONE, "", "", nullptr)
    {
        init_check();
    }
    // The derived members go before the base does, so this vector of pointers is already destroyed
    // when the base destructor runs. That is harmless, because destroying it deletes no child.
    ~PGM_COMMON_XML_ZYD_RAW_FILES() override = default;

    void check_child_count() override
    {
        // Each inner brace is one permitted count. Zero and one-or-more together permit any
        // number, so an empty <raw_files> passes this rule, unlike an empty <bitstreams> or
        // <certs>.
        check_count(PGM_COMMON_XML_ENUM_RAW_FILE, {{0}, {PGM_XML_COUNT_ONE_OR_MORE}});
        PGM_COMMON_XML_ELEMENT::check_child_count();
    }

    void clear_childs() override
    {
        // Drops the pointers only. Used without the base also letting go of its children, it would
        // leave the generic list full and this one empty.
        raw_file.clear();
    }

    void group_child(PGM_COMMON_XML_ELEMENT* child, bool remove, bool at_back) override
    {
        using namespace PGM_COMMON_XML_ZYD_AUTO_EXPORT;
        // Stays false if the list refuses a removal, which keeps the base from removing a child
        // that the typed list did not hold.
        bool grouped = false;
        // Uses class_type and not the sub class type, because only the former is fixed by the
        // child's constructor and so proves which C++ class the object has.
        switch (child->class_type)
        {
        case PGM_COMMON_XML_ENUM_RAW_FILE:
            grouped = group_typed_child(raw_file, child, remove, at_back, "raw_file.size()",
                                        __LINE__);
            break;
        default:
            // The return after the report skips the base call, so a refused child is in neither
            // list and does not become owned by this element.
            refuse_child(this, child, __LINE__);
            return;
        }
        // The typed list is changed first and the base second, with the same flags, so both act on
        // the same end. Calling the base regardless would break the match after a refused removal.
        if (grouped)
            PGM_COMMON_XML_ELEMENT::group_child(child, remove, at_back);
    }
};

// <raw_file_id>, 503.
class PGM_COMMON_XML_ZYD_RAW_FILE_ID : public PGM_COMMON_XML_ELEMENT
{
public:
    // Each reference carries its own addressing, so the same raw file can be referred to from
    // several assignments with different modes and offsets.
    struct _attribute_
    {
        PGM_COMMON_XML_ENUM addr_mode = PGM_COMMON_XML_ENUM__INVALID__;
        // Kept as text, so a reader of the field must convert it and must allow for the empty
        // string, which is the registered default.
        std::string addr_offset;
    } attribute;
    // Carries the reference as text. Nothing in this class checks that a raw file with that id
    // exists, so a dangling reference has to be detected by the code that resolves it.
    std::string value; // the element's text

    explicit PGM_COMMON_XML_ZYD_RAW_FILE_ID(PGM_COMMON_XML_ENUM sub_class_type)
        : PGM_COMMON_XML_ELEMENT(PGM_COMMON_XML_ENUM_RAW_FILE_ID, sub_class_type, PGM_XML_TYPE_STRING,
                                 PGM_XML_EXIST_REQUIRED, "", "", &value)
    {
        using namespace PGM_COMMON_XML_ZYD_AUTO_EXPORT;
        // The registered default is AUTO, while the member starts as the invalid value. The
        // difference matters for an object whose attributes have not been given their defaults.
        add_attribute("addr_mode", PGM_XML_TYPE_ENUM, PGM_XML_EXIST_OPTIONAL,
                      "AUTO", ALLOWED_ADDR_MODE, &attribute.addr_mode);
        add_attribute("addr_offset", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL,
                      "", "", &attribute.addr_offset);
        // The optional attributes need no special treatment: their default strings were given with
        // the registrations above, before this call.
        init_check();
    }
    ~PGM_COMMON_XML_ZYD_RAW_FILE_ID() override = default;

    void check_child_count() override
    {
        PGM_COMMON_XML_ELEMENT::check_child_count();
    }

    void clear_childs() override {}

    // The reference is a leaf, so the raw file it names is never attached below it; the two
    // elements are linked by text alone.
    void group_child(PGM_COMMON_XML_ELEMENT* child, bool, bool) override
    {
        PGM_COMMON_XML_ZYD_AUTO_EXPORT::refuse_child(this, child, __LINE__);
    }
};

// <bitstream_id>, 504.
class PGM_COMMON_XML_ZYD_BITSTREAM_ID : public PGM_COMMON_XML_ELEMENT
{
public:
    struct _attribute_
    {
        // Defaults to ALL in the registration, so a reference that names no section means the
        // whole bitstream and not the HPS section.
        PGM_COMMON_XML_ENUM section = PGM_COMMON_XML_ENUM__INVALID__;
    } attribute;
    // Matches a bitstream by text, as the raw file references do. This class is used both below an
    // assignment and below an output file, so a change here affects both places.
    std::string value; // the element's text

    explicit PGM_COMMON_XML_ZYD_BITSTREAM_ID(PGM_COMMON_XML_ENUM sub_class_type)
        : PGM_COMMON_XML_ELEMENT(PGM_COMMON_XML_ENUM_BITSTREAM_ID, sub_class_type, PGM_XML_TYPE_STRING,
                                 PGM_XML_EXIST_REQUIRED, "", "", &value)
    {
        using namespace PGM_COMMON_XML_ZYD_AUTO_EXPORT;
        // Only HPS and ALL are permitted. The attribute is optional, so setups that never mention
        // a section still meet this declaration.
        add_attribute("section", PGM_XML_TYPE_ENUM, PGM_XML_EXIST_OPTIONAL,
                      "ALL", ALLOWED_SECTION, &attribute.section);
        init_check();
    }
    ~PGM_COMMON_XML_ZYD_BITSTREAM_ID() override = default;

    void check_child_count() override
    {
        PGM_COMMON_XML_ELEMENT::check_child_count();
    }

    void clear_childs() override {}

    // The line reported is the one in this class, which together with the parent's name shows
    // which leaf refused the child.
    void group_child(PGM_COMMON_XML_ELEMENT* child, bool, bool) override
    {
        PGM_COMMON_XML_ZYD_AUTO_EXPORT::refuse_child(this, child, __LINE__);
    }
};

// <assignment>, 502.
class PGM_COMMON_XML_ZYD_ASSIGNMENT : public PGM_COMMON_XML_ELEMENT
{
public:
    // The two lists keep the order within each class but not between the classes. Only the generic
    // child list shows whether a raw file reference stood before or after the bitstream reference.
    std::vector<PGM_COMMON_XML_ZYD_RAW_FILE_ID*> raw_file_id;
    std::vector<PGM_COMMON_XML_ZYD_BITSTREAM_ID*> bitstream_id;
    struct _attribute_
    {
        // A number, where partition_id is text. Its default of 0 means that leaving the attribute
        // out cannot be told from page="0" by the value alone.
        std::uint32_t page = 0;
        std::string partition_id;
    } attribute;

    explicit PGM_COMMON_XML_ZYD_ASSIGNMENT(PGM_COMMON_XML_ENUM sub_class_type)
        : PGM_COMMON_XML_ELEMENT(PGM_COMMON_XML_ENUM_ASSIGNMENT, sub_class_type, PGM_XML_TYPE_NONE,
                                 PGM_XML_EXIST_NONE, "", "", nullptr)
    {
        using namespace PGM_COMMON_XML_ZYD_AUTO_EXPORT;
        add_attribute("page", PGM_XML_TYPE_DWORD, PGM_XML_EXIST_OPTIONAL, "0", "", &attribute.page);
        // Required and unrestricted: the declaration asks for some partition id but does not check
        // that a partition with that id exists.
        add_attribute("partition_id", PGM_XML_TYPE_STRING, PGM_XML_EXIST_REQUIRED,
                      "", "", &attribute.partition_id);
        init_check();
    }
    ~PGM_COMMON_XML_ZYD_ASSIGNMENT() override = default;

    void check_child_count() override
    {
        // The two rules are separate, so this check does not exclude an assignment with no
        // reference at all, nor one with raw files and a bitstream together. Code that needs
        // exactly one kind must test for that itself.
        check_count(PGM_COMMON_XML_ENUM_RAW_FILE_ID, {{0}, {PGM_XML_COUNT_ONE_OR_MORE}});
        // At most one bitstream per assignment, yet the field is a vector like the others, so test
        // it for emptiness before using its first entry.
        check_count(PGM_COMMON_XML_ENUM_BITSTREAM_ID, {{0}, {1}});
        PGM_COMMON_XML_ELEMENT::check_child_count();
    }

    void clear_childs() override
    {
        // Both lists must be cleared together. A list left out here would keep pointers to
        // children that the base may already have released.
        raw_file_id.clear();
        bitstream_id.clear();
    }

    void group_child(PGM_COMMON_XML_ELEMENT* child, bool remove, bool at_back) override
    {
        using namespace PGM_COMMON_XML_ZYD_AUTO_EXPORT;
        bool grouped = false;
        // A new child class needs changes in four places: the typed list, its count rule, its
        // clear call and a case here. Without the case, its children are refused.
        switch (child->class_type)
        {
        case PGM_COMMON_XML_ENUM_RAW_FILE_ID:
            grouped = group_typed_child(raw_file_id, child, remove, at_back, "raw_file_id.size()",
                                        __LINE__);
            break;
        // A second bitstream reference is accepted here, because grouping does not count. The
        // limit of one is stated only in check_child_count.
        case PGM_COMMON_XML_ENUM_BITSTREAM_ID:
            grouped = group_typed_child(bitstream_id, child, remove, at_back, "bitstream_id.size()",
                                        __LINE__);
            break;
        default:
            refuse_child(this, child, __LINE__);
            return;
        }
        // Reached with grouped false only after a removal from an empty list, which has already
        // been reported, so no second report is made.
        if (grouped)
            PGM_COMMON_XML_ELEMENT::group_child(child, remove, at_back);
    }
};

// <assignments>, 501.
class PGM_COMMON_XML_ZYD_ASSIGNMENTS : public PGM_COMMON_XML_ELEMENT
{
public:
    // Each entry ties one partition id to its sources. Two assignments may name the same partition
    // as far as this list is concerned, since grouping does not compare entries.
    std::vector<PGM_COMMON_XML_ZYD_ASSIGNMENT*> assignment;

    explicit PGM_COMMON_XML_ZYD_ASSIGNMENTS(PGM_COMMON_XML_ENUM sub_class_type)
        : PGM_COMMON_XML_ELEMENT(PGM_COMMON_XML_ENUM_ASSIGNMENTS, sub_class_type, PGM_XML_TYPE_NONE,
                                 PGM_XML_EXIST_NONE, "", "", nullptr)
    {
        init_check();
    }
    ~PGM_COMMON_XML_ZYD_ASSIGNMENTS() override = default;

    void check_child_count() override
    {
        // Zero is not among the permitted counts, so an <assignments> element without an
        // assignment breaks the rule. A setup with none must leave the whole element out, which
        // the root permits.
        check_count(PGM_COMMON_XML_ENUM_ASSIGNMENT, {{PGM_XML_COUNT_ONE_OR_MORE}});
        PGM_COMMON_XML_ELEMENT::check_child_count();
    }

    void clear_childs() override
    {
        assignment.clear();
    }

    // Adding at the front is meant to be mirrored: with assignments [A, B], putting C in front
    // makes C first in this list, and the base gets the same at_back value.
    void group_child(PGM_COMMON_XML_ELEMENT* child, bool remove, bool at_back) override
    {
        using namespace PGM_COMMON_XML_ZYD_AUTO_EXPORT;
        bool grouped = false;
        switch (child->class_type)
        {
        case PGM_COMMON_XML_ENUM_ASSIGNMENT:
            grouped = group_typed_child(assignment, child, remove, at_back, "assignment.size()",
                                        __LINE__);
            break;
        default:
            refuse_child(this, child, __LINE__);
            return;
        }
        if (grouped)
            PGM_COMMON_XML_ELEMENT::group_child(child, remove, at_back);
    }
};

// <cert>, 506.
class PGM_COMMON_XML_ZYD_CERT : public PGM_COMMON_XML_ELEMENT
{
public:
    // The element's text is its only content besides the base's reserved attributes, so two <cert>
    // elements can be told apart by this string or by their position.
    std::string value; // the element's text

    // The text is required and has an empty default and no list of allowed values, so whether the
    // string is usable is left to the code that reads it.
    explicit PGM_COMMON_XML_ZYD_CERT(PGM_COMMON_XML_ENUM sub_class_type)
        : PGM_COMMON_XML_ELEMENT(PGM_COMMON_XML_ENUM_CERT, sub_class_type, PGM_XML_TYPE_STRING,
                                 PGM_XML_EXIST_REQUIRED, "", "", &value)
    {
        init_check();
    }
    ~PGM_COMMON_XML_ZYD_CERT() override = default;

    void check_child_count() override
    {
        PGM_COMMON_XML_ELEMENT::check_child_count();
    }

    void clear_childs() override {}

    // A leaf that refuses even a <cert> child: nesting is possible only through <certs>, whose
    // group_child accepts that class.
    void group_child(PGM_COMMON_XML_ELEMENT* child, bool, bool) override
    {
        PGM_COMMON_XML_ZYD_AUTO_EXPORT::refuse_child(this, child, __LINE__);
    }
};

// <certs>, 505.
class PGM_COMMON_XML_ZYD_CERTS : public PGM_COMMON_XML_ELEMENT
{
public:
    // Follows file order when children are added at the back. Front insertion puts the newest
    // first, so code that depends on position must know which end was used.
    std::vector<PGM_COMMON_XML_ZYD_CERT*> cert;

    explicit PGM_COMMON_XML_ZYD_CERTS(PGM_COMMON_XML_ENUM sub_class_type)
        : PGM_COMMON_XML_ELEMENT(PGM_COMMON_XML_ENUM_CERTS, sub_class_type, PGM_XML_TYPE_NONE,
                                 PGM_XML_EXIST_NONE, "", "", nullptr)
    {
        init_check();
    }
    ~PGM_COMMON_XML_ZYD_CERTS() override = default;

    void check_child_count() override
    {
        // One or more is the only permitted count. An empty <certs> therefore fails this rule,
        // although the root may lack the element altogether.
        check_count(PGM_COMMON_XML_ENUM_CERT, {{PGM_XML_COUNT_ONE_OR_MORE}});
        PGM_COMMON_XML_ELEMENT::check_child_count();
    }

    void clear_childs() override
    {
        cert.clear();
    }

    void group_child(PGM_COMMON_XML_ELEMENT* child, bool remove, bool at_back) override
    {
        using namespace PGM_COMMON_XML_ZYD_AUTO_EXPORT;
        bool grouped = false;
        switch (child->class_type)
        {
        // The case label and the list's element class must belong together. Pairing this label
        // with another list would still compile, because the cast in group_typed_child hides the
        // mistake.
        case PGM_COMMON_XML_ENUM_CERT:
            grouped = group_typed_child(cert, child, remove, at_back, "cert.size()",
                                        __LINE__);
            break;
        default:
            refuse_child(this, child, __LINE__);
            return;
        }
        if (grouped)
            PGM_COMMON_XML_ELEMENT::group_child(child, remove, at_back);
    }
};

// <path>, 508.
class PGM_COMMON_XML_ZYD_PATH : public PGM_COMMON_XML_ELEMENT
{
public:
    // These options belong to one image path and not to the bitstream, so a bitstream with two
    // paths can have different signing, encryption and compression options for each.
    struct _attribute_
    {
        std::string app_image_hps_path;
        // The registered default is OFF. Besides ON there is a third state, PEM, so the field must
        // not be treated as a yes-or-no switch.
        PGM_COMMON_XML_ENUM signing = PGM_COMMON_XML_ENUM__INVALID__;
        std::string ekp_file;
        // The enumeration type is used although the file shows digits. The value to compare with
        // is the constant whose name is "0", "1", "2" or "3"; an integer comparison would test
        // something else.
        PGM_COMMON_XML_ENUM security_opt_no_otp_key = PGM_COMMON_XML_ENUM__INVALID__;
        std::string key2;
        // The two keys are declared in the order key2, key1. Registration follows the same order,
        // so position in the attribute list is not the key's number.
        std::string key1;
        std::string key_file2;
        // Separate from finalize_encryption further down. Both are plain booleans that default to
        // false, and nothing in this class stops them both from being true.
        bool finalize_encryption_later = false;
        bool enhanced_compression = false;
        bool non_volatile_key = false;
        PGM_COMMON_XML_ENUM security_opt_lock_battery_key = PGM_COMMON_XML_ENUM__INVALID__;
        PGM_COMMON_XML_ENUM security_opt_no_jtag_key = PGM_COMMON_XML_ENUM__INVALID__;
        PGM_COMMON_XML_ENUM security_opt_no_battery_key = PGM_COMMON_XML_ENUM__INVALID__;
        std::string smsf_file;
        bool finalize_encryption = false;
        // Held as ordinary text, like the other string attributes. The string is not wiped when
        // the element is destroyed, so the characters may remain in released memory.
        std::string password;
        PGM_COMMON_XML_ENUM security_opt_no_jtag = PGM_COMMON_XML_ENUM__INVALID__;
        std::uint32_t rsu_version = 0;
        bool compression = false;
        bool encryption = false;
        std::string vlk_file;
        bool sign_later = false;
        bool rsu_upgrade = false;
        std::string rsu_boot_info;
        bool decryption_during_pr = false;
        PGM_COMMON_XML_ENUM security_opt_no_config = PGM_COMMON_XML_ENUM__INVALID__;
        PGM_COMMON_XML_ENUM security_opt_no_pr = PGM_COMMON_XML_ENUM__INVALID__;
        PGM_COMMON_XML_ENUM security_opt_epof_only = PGM_COMMON_XML_ENUM__INVALID__;
        // Unlike its neighbours this option cannot be 0 or 1: its list starts at 2, which is also
        // its registered default.
        PGM_COMMON_XML_ENUM security_opt_secure = PGM_COMMON_XML_ENUM__INVALID__;
        bool app_image_only = false;
        std::string vek_file;
        std::string app_image;
        PGM_COMMON_XML_ENUM security_opt_no_jtag_ext = PGM_COMMON_XML_ENUM__INVALID__;
        bool decompression_during_pr = false;
        std::string signing_pem_file;
        bool firmware_only = false;
        std::string hps_path;
        PGM_COMMON_XML_ENUM security_opt_no_hps_jtag = PGM_COMMON_XML_ENUM__INVALID__;
        std::string key_file1;
        std::string ccert_file;
        std::string fw_source;
        std::string vky_file;
        bool seu_recovery = false;
    } attribute;
    // The path itself is the element's text, whereas the files that go with it, such as keys and
    // firmware, are attributes of the element.
    std::string value; // the element's text

    // Registers many optional attributes and makes only the text required, so a bare
    // <path>big.sof</path> satisfies these declarations and takes the default of each option.
    explicit PGM_COMMON_XML_ZYD_PATH(PGM_COMMON_XML_ENUM sub_class_type)
        : PGM_COMMON_XML_ELEMENT(PGM_COMMON_XML_ENUM_PATH, sub_class_type, PGM_XML_TYPE_STRING,
                                 PGM_XML_EXIST_REQUIRED, "", "", &value)
    {
        using namespace PGM_COMMON_XML_ZYD_AUTO_EXPORT;
        // The long list below mirrors the struct field by field. A field without a registration
        // would still compile, but the base would never learn of it and it would keep its
        // initializer.
        add_attribute("app_image_hps_path", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL,
                      "", "", &attribute.app_image_hps_path);
        add_attribute("signing", PGM_XML_TYPE_ENUM, PGM_XML_EXIST_OPTIONAL,
                      "OFF", ALLOWED_SIGNING, &attribute.signing);
        add_attribute("ekp_file", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL, "", "", &attribute.ekp_file);
        // Absent and "0" lead to the same default value, so the field alone does not show whether
        // the setup file mentioned this option.
        add_attribute("security_opt_no_otp_key", PGM_XML_TYPE_ENUM, PGM_XML_EXIST_OPTIONAL,
                      "0", ALLOWED_SECURITY_OPTION, &attribute.security_opt_no_otp_key);
        add_attribute("key2", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL, "", "", &attribute.key2);
        add_attribute("key1", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL, "", "", &attribute.key1);
        add_attribute("key_file2", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL, "", "", &attribute.key_file2);
        add_attribute("finalize_encryption_later", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "false", "", &attribute.finalize_encryption_later);
        add_attribute("enhanced_compression", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "false", "", &attribute.enhanced_compression);
        add_attribute("non_volatile_key", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "false", "", &attribute.non_volatile_key);
        add_attribute("security_opt_lock_battery_key", PGM_XML_TYPE_ENUM, PGM_XML_EXIST_OPTIONAL,
                      "0", ALLOWED_SECURITY_OPTION, &attribute.security_opt_lock_battery_key);
        add_attribute("security_opt_no_jtag_key", PGM_XML_TYPE_ENUM, PGM_XML_EXIST_OPTIONAL,
                      "0", ALLOWED_SECURITY_OPTION, &attribute.security_opt_no_jtag_key);
        add_attribute("security_opt_no_battery_key", PGM_XML_TYPE_ENUM, PGM_XML_EXIST_OPTIONAL,
                      "0", ALLOWED_SECURITY_OPTION, &attribute.security_opt_no_battery_key);
        add_attribute("smsf_file", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL, "", "", &attribute.smsf_file);
        add_attribute("finalize_encryption", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "false", "", &attribute.finalize_encryption);
        add_attribute("password", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL, "", "", &attribute.password);
        add_attribute("security_opt_no_jtag", PGM_XML_TYPE_ENUM, PGM_XML_EXIST_OPTIONAL,
                      "0", ALLOWED_SECURITY_OPTION, &attribute.security_opt_no_jtag);
        // Registered as a DWORD, so the target must be a 32-bit unsigned field. The type code and
        // the field's C++ type have to agree, because the base receives only an address.
        add_attribute("rsu_version", PGM_XML_TYPE_DWORD, PGM_XML_EXIST_OPTIONAL,
                      "0", "", &attribute.rsu_version);
        add_attribute("compression", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "false", "", &attribute.compression);
        add_attribute("encryption", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "false", "", &attribute.encryption);
        add_attribute("vlk_file", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL, "", "", &attribute.vlk_file);
        add_attribute("sign_later", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "false", "", &attribute.sign_later);
        add_attribute("rsu_upgrade", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "false", "", &attribute.rsu_upgrade);
        add_attribute("rsu_boot_info", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL,
                      "", "", &attribute.rsu_boot_info);
        add_attribute("decryption_during_pr", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "false", "", &attribute.decryption_during_pr);
        add_attribute("security_opt_no_config", PGM_XML_TYPE_ENUM, PGM_XML_EXIST_OPTIONAL,
                      "0", ALLOWED_SECURITY_OPTION, &attribute.security_opt_no_config);
        add_attribute("security_opt_no_pr", PGM_XML_TYPE_ENUM, PGM_XML_EXIST_OPTIONAL,
                      "0", ALLOWED_SECURITY_OPTION, &attribute.security_opt_no_pr);
        add_attribute("security_opt_epof_only", PGM_XML_TYPE_ENUM, PGM_XML_EXIST_OPTIONAL,
                      "0", ALLOWED_SECURITY_OPTION, &attribute.security_opt_epof_only);
        // The default "2" is chosen from this attribute's own list. Copying the "0" from a
        // neighbouring registration would give a default that the list does not permit.
        add_attribute("security_opt_secure", PGM_XML_TYPE_ENUM, PGM_XML_EXIST_OPTIONAL,
                      "2", ALLOWED_SECURITY_OPT_SECURE, &attribute.security_opt_secure);
        add_attribute("app_image_only", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "false", "", &attribute.app_image_only);
        add_attribute("vek_file", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL, "", "", &attribute.vek_file);
        add_attribute("app_image", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL, "", "", &attribute.app_image);
        add_attribute("security_opt_no_jtag_ext", PGM_XML_TYPE_ENUM, PGM_XML_EXIST_OPTIONAL,
                      "0", ALLOWED_SECURITY_OPTION, &attribute.security_opt_no_jtag_ext);
        add_attribute("decompression_during_pr", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "false", "", &attribute.decompression_during_pr);
        add_attribute("signing_pem_file", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL,
                      "", "", &attribute.signing_pem_file);
        add_attribute("firmware_only", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "false", "", &attribute.firmware_only);
        add_attribute("hps_path", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL, "", "", &attribute.hps_path);
        add_attribute("security_opt_no_hps_jtag", PGM_XML_TYPE_ENUM, PGM_XML_EXIST_OPTIONAL,
                      "0", ALLOWED_SECURITY_OPTION, &attribute.security_opt_no_hps_jtag);
        add_attribute("key_file1", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL, "", "", &attribute.key_file1);
        add_attribute("ccert_file", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL,
                      "", "", &attribute.ccert_file);
        add_attribute("fw_source", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL, "", "", &attribute.fw_source);
        add_attribute("vky_file", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL, "", "", &attribute.vky_file);
        add_attribute("seu_recovery", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "false", "", &attribute.seu_recovery);
        // A registration placed after this line would come too late for the check, so seu_recovery
        // is the last one only by order and not by any special role.
        init_check();
    }
    ~PGM_COMMON_XML_ZYD_PATH() override = default;

    void check_child_count() override
    {
        PGM_COMMON_XML_ELEMENT::check_child_count();
    }

    void clear_childs() override {}

    // The files named by the attributes are not child elements, so a path never has children;
    // images are added as further <path> elements below the bitstream.
    void group_child(PGM_COMMON_XML_ELEMENT* child, bool, bool) override
    {
        PGM_COMMON_XML_ZYD_AUTO_EXPORT::refuse_child(this, child, __LINE__);
    }
};

// <bitstream>, 243.
class PGM_COMMON_XML_ZYD_BITSTREAM : public PGM_COMMON_XML_ELEMENT
{
public:
    // One bitstream can hold several images. For example, one with two <path> children has
    // path.size() equal to 2, and both images are referred to through the single bitstream id.
    std::vector<PGM_COMMON_XML_ZYD_PATH*> path;
    struct _attribute_
    {
        // References carry this id as text. Uniqueness is not checked here, so two bitstreams with
        // the same id can both be grouped and the code that looks one up decides which is found.
        std::string id;
    } attribute;

    explicit PGM_COMMON_XML_ZYD_BITSTREAM(PGM_COMMON_XML_ENUM sub_class_type)
        : PGM_COMMON_XML_ELEMENT(PGM_COMMON_XML_ENUM_BITSTREAM, sub_class_type, PGM_XML_TYPE_NONE,
                                 PGM_XML_EXIST_NONE, "", "", nullptr)
    {
        using namespace PGM_COMMON_XML_ZYD_AUTO_EXPORT;
        add_attribute("id", PGM_XML_TYPE_STRING, PGM_XML_EXIST_REQUIRED, "", "", &attribute.id);
        init_check();
    }
    ~PGM_COMMON_XML_ZYD_BITSTREAM() override = default;

    void check_child_count() override
    {
        // A bitstream needs at least one path. The rule is a separate check and not part of
        // grouping, so a newly built bitstream breaks it until its first path is added.
        check_count(PGM_COMMON_XML_ENUM_PATH, {{PGM_XML_COUNT_ONE_OR_MORE}});
        PGM_COMMON_XML_ELEMENT::check_child_count();
    }

    void clear_childs() override
    {
        // After this the list is empty but the path objects are unchanged, so a pointer taken from
        // it earlier is valid only while the base keeps the child.
        path.clear();
    }

    void group_child(PGM_COMMON_XML_ELEMENT* child, bool remove, bool at_back) override
    {
        using namespace PGM_COMMON_XML_ZYD_AUTO_EXPORT;
        bool grouped = false;
        switch (child->class_type)
        {
        // A path is accepted with any text and any options, since only its class is tested; two
        // equal paths become two entries.
        case PGM_COMMON_XML_ENUM_PATH:
            grouped = group_typed_child(path, child, remove, at_back, "path.size()",
                                        __LINE__);
            break;
        default:
            refuse_child(this, child, __LINE__);
            return;
        }
        if (grouped)
            PGM_COMMON_XML_ELEMENT::group_child(child, remove, at_back);
    }
};

// <bitstreams>, 507.
class PGM_COMMON_XML_ZYD_BITSTREAMS : public PGM_COMMON_XML_ELEMENT
{
public:
    // Groups the bitstreams that output files and assignments name by id. The order of the list
    // carries no link to those references, so reordering does not change which id they name.
    std::vector<PGM_COMMON_XML_ZYD_BITSTREAM*> bitstream;

    explicit PGM_COMMON_XML_ZYD_BITSTREAMS(PGM_COMMON_XML_ENUM sub_class_type)
        : PGM_COMMON_XML_ELEMENT(PGM_COMMON_XML_ENUM_BITSTREAMS, sub_class_type, PGM_XML_TYPE_NONE,
                                 PGM_XML_EXIST_NONE, "", "", nullptr)
    {
        init_check();
    }
    ~PGM_COMMON_XML_ZYD_BITSTREAMS() override = default;

    void check_child_count() override
    {
        // The rule looks only at direct children. Whether each bitstream has a path is the concern
        // of the bitstream's own check.
        check_count(PGM_COMMON_XML_ENUM_BITSTREAM, {{PGM_XML_COUNT_ONE_OR_MORE}});
        PGM_COMMON_XML_ELEMENT::check_child_count();
    }

    void clear_childs() override
    {
        bitstream.clear();
    }

    void group_child(PGM_COMMON_XML_ELEMENT* child, bool remove, bool at_back) override
    {
        using namespace PGM_COMMON_XML_ZYD_AUTO_EXPORT;
        bool grouped = false;
        switch (child->class_type)
        {
        case PGM_COMMON_XML_ENUM_BITSTREAM:
            grouped = group_typed_child(bitstream, child, remove, at_back, "bitstream.size()",
                                        __LINE__);
            break;
        default:
            refuse_child(this, child, __LINE__);
            return;
        }
        // Only an accepted request reaches the base, which is the owner. Until then the child
        // still belongs to whoever called this function.
        if (grouped)
            PGM_COMMON_XML_ELEMENT::group_child(child, remove, at_back);
    }
};

// <flash_loader>, 510.
class PGM_COMMON_XML_ZYD_FLASH_LOADER : public PGM_COMMON_XML_ELEMENT
{
public:
    // Names the loader as text. The parent permits at most one such element, so this string serves
    // the flash devices in the group as a whole and not one of them.
    std::string value; // the element's text

    // The required text is separate from the existence of the element: the parent may have no
    // loader at all, but a loader that is present must carry text.
    explicit PGM_COMMON_XML_ZYD_FLASH_LOADER(PGM_COMMON_XML_ENUM sub_class_type)
        : PGM_COMMON_XML_ELEMENT(PGM_COMMON_XML_ENUM_FLASH_LOADER, sub_class_type, PGM_XML_TYPE_STRING,
                                 PGM_XML_EXIST_REQUIRED, "", "", &value)
    {
        init_check();
    }
    ~PGM_COMMON_XML_ZYD_FLASH_LOADER() override = default;

    void check_child_count() override
    {
        PGM_COMMON_XML_ELEMENT::check_child_count();
    }

    void clear_childs() override {}

    // Both flags are unnamed because the outcome does not depend on them; a loader has no children
    // to add or remove.
    void group_child(PGM_COMMON_XML_ELEMENT* child, bool, bool) override
    {
        PGM_COMMON_XML_ZYD_AUTO_EXPORT::refuse_child(this, child, __LINE__);
    }
};

// <partition>, 512.
class PGM_COMMON_XML_ZYD_PARTITION : public PGM_COMMON_XML_ELEMENT
{
public:
    // Start and end addresses are text and the size is a number, so comparing the size with the
    // span between the addresses needs a conversion first.
    struct _attribute_
    {
        // A boolean in the model, so it can be tested directly, unlike the enumeration fields,
        // which have to be compared with a named constant.
        bool reserved = false;
        std::uint32_t extra_space = 0;
        // States whether the start is fixed, while s_addr gives the address itself. As s_addr is
        // required in either case, its presence alone does not mean that the address is fixed.
        bool fixed_s_addr = false;
        std::string s_addr;
        std::string e_addr;
        bool fixed_e_addr = false;
        std::string id;
        // Defaults to 0, so a zero can mean that the attribute was left out as well as that it was
        // written as 0.
        std::uint32_t size = 0;
    } attribute;

    explicit PGM_COMMON_XML_ZYD_PARTITION(PGM_COMMON_XML_ENUM sub_class_type)
        : PGM_COMMON_XML_ELEMENT(PGM_COMMON_XML_ENUM_PARTITION, sub_class_type, PGM_XML_TYPE_NONE,
                                 PGM_XML_EXIST_NONE, "", "", nullptr)
    {
        using namespace PGM_COMMON_XML_ZYD_AUTO_EXPORT;
        add_attribute("reserved", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "false", "", &attribute.reserved);
        add_attribute("extra_space", PGM_XML_TYPE_DWORD, PGM_XML_EXIST_OPTIONAL,
                      "0", "", &attribute.extra_space);
        add_attribute("fixed_s_addr", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "false", "", &attribute.fixed_s_addr);
        // Both addresses are required but have no allowed list, so malformed text such as "abc" is
        // not excluded by this declaration and the code that converts it must cope.
        add_attribute("s_addr", PGM_XML_TYPE_STRING, PGM_XML_EXIST_REQUIRED, "", "", &attribute.s_addr);
        add_attribute("e_addr", PGM_XML_TYPE_STRING, PGM_XML_EXIST_REQUIRED, "", "", &attribute.e_addr);
        add_attribute("fixed_e_addr", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "false", "", &attribute.fixed_e_addr);
        // The id that an assignment's partition_id refers to. It is required, because a partition
        // without one could not be assigned anything.
        add_attribute("id", PGM_XML_TYPE_STRING, PGM_XML_EXIST_REQUIRED, "", "", &attribute.id);
        add_attribute("size", PGM_XML_TYPE_DWORD, PGM_XML_EXIST_OPTIONAL, "0", "", &attribute.size);
        init_check();
    }
    ~PGM_COMMON_XML_ZYD_PARTITION() override = default;

    void check_child_count() override
    {
        PGM_COMMON_XML_ELEMENT::check_child_count();
    }

    void clear_childs() override {}

    // Partitions do not nest. Grouping several of them is the task of <mbr> or of the flash
    // device.
    void group_child(PGM_COMMON_XML_ELEMENT* child, bool, bool) override
    {
        PGM_COMMON_XML_ZYD_AUTO_EXPORT::refuse_child(this, child, __LINE__);
    }
};

// <mbr>, 513.
class PGM_COMMON_XML_ZYD_MBR : public PGM_COMMON_XML_ELEMENT
{
public:
    // Uses the same partition class as the flash device does. Where a partition belongs is shown
    // by the list that holds it, since the partition has no field for its parent.
    std::vector<PGM_COMMON_XML_ZYD_PARTITION*> partition;
    struct _attribute_
    {
        std::string e_addr;
        // Plain text with no allowed list, in contrast to the enumerated type of raw and output
        // files, so an unknown name is not excluded by the declaration.
        std::string type;
        std::string id;
        std::string s_addr;
    } attribute;

    explicit PGM_COMMON_XML_ZYD_MBR(PGM_COMMON_XML_ENUM sub_class_type)
        : PGM_COMMON_XML_ELEMENT(PGM_COMMON_XML_ENUM_MBR, sub_class_type, PGM_XML_TYPE_NONE,
                                 PGM_XML_EXIST_NONE, "", "", nullptr)
    {
        using namespace PGM_COMMON_XML_ZYD_AUTO_EXPORT;
        // All the attributes registered here are required and have empty defaults, so leaving one
        // out cannot be covered by a usable default.
        add_attribute("e_addr", PGM_XML_TYPE_STRING, PGM_XML_EXIST_REQUIRED, "", "", &attribute.e_addr);
        add_attribute("type", PGM_XML_TYPE_STRING, PGM_XML_EXIST_REQUIRED, "", "", &attribute.type);
        add_attribute("id", PGM_XML_TYPE_STRING, PGM_XML_EXIST_REQUIRED, "", "", &attribute.id);
        add_attribute("s_addr", PGM_XML_TYPE_STRING, PGM_XML_EXIST_REQUIRED, "", "", &attribute.s_addr);
        init_check();
    }
    ~PGM_COMMON_XML_ZYD_MBR() override = default;

    void check_child_count() override
    {
        // An <mbr> without partitions is permitted, so code that takes the first or last partition
        // must test for an empty list.
        check_count(PGM_COMMON_XML_ENUM_PARTITION, {{0}, {PGM_XML_COUNT_ONE_OR_MORE}});
        PGM_COMMON_XML_ELEMENT::check_child_count();
    }

    void clear_childs() override
    {
        // Clears only this element's view. A flash device has a partition list of its own, which
        // this call does not affect.
        partition.clear();
    }

    void group_child(PGM_COMMON_XML_ELEMENT* child, bool remove, bool at_back) override
    {
        using namespace PGM_COMMON_XML_ZYD_AUTO_EXPORT;
        bool grouped = false;
        switch (child->class_type)
        {
        case PGM_COMMON_XML_ENUM_PARTITION:
            // A partition added here is listed only below this <mbr>. The enclosing flash device
            // does not see it in its own partition list, so a search for an id has to visit both
            // levels.
            grouped = group_typed_child(partition, child, remove, at_back, "partition.size()",
                                        __LINE__);
            break;
        default:
            refuse_child(this, child, __LINE__);
            return;
        }
        if (grouped)
            PGM_COMMON_XML_ELEMENT::group_child(child, remove, at_back);
    }
};

// <flash_device>, 511.
class PGM_COMMON_XML_ZYD_FLASH_DEVICE : public PGM_COMMON_XML_ELEMENT
{
public:
    // Holds only the partitions directly below the device. Those inside an <mbr> are reached
    // through the mbr list, so a full walk needs a nested loop.
    std::vector<PGM_COMMON_XML_ZYD_PARTITION*> partition;
    std::vector<PGM_COMMON_XML_ZYD_MBR*> mbr;
    struct _attribute_
    {
        // Text and not a number, although the neighbouring sources and selectors are DWORDs, so it
        // has to be converted before any arithmetic.
        std::string watchdog_value;
        bool enable_encrypted_pof_only = false;
        bool enable_jtag_security = false;
        bool enable_test = false;
        std::string ufm_source_file;
        bool enable_verify_protect = false;
        std::uint32_t ufm_source = 0;
        std::uint32_t chip_select = 0;
        // The member starts as false, but the registered default is "true". Code that builds this
        // object must not take the initializer for the default of the setup format.
        bool force_ssmclk_to_use_ismclk = false;
        bool config_from_cfm0_only = false;
        bool isp_source = false;
        bool enable_spi_mode = false;
        bool enable_user_ios_weak_pullup = false;
        std::uint32_t power_on_scheme = 0;
        // Independent of enable_test in the model: they are two fields with different registered
        // defaults, "true" here and "false" there, and no rule in this class ties them together.
        bool disable_test = false;
        std::string fallback_address;
        std::string type;
        // Output files name a flash device by this text through <flash_device_id>, so changing an
        // id also means changing those references.
        std::string id;
    } attribute;

    explicit PGM_COMMON_XML_ZYD_FLASH_DEVICE(PGM_COMMON_XML_ENUM sub_class_type)
        : PGM_COMMON_XML_ELEMENT(PGM_COMMON_XML_ENUM_FLASH_DEVICE, sub_class_type, PGM_XML_TYPE_NONE,
                                 PGM_XML_EXIST_NONE, "", "", nullptr)
    {
        using namespace PGM_COMMON_XML_ZYD_AUTO_EXPORT;
        add_attribute("watchdog_value", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL,
                      "", "", &attribute.watchdog_value);
        add_attribute("enable_encrypted_pof_only", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "false", "", &attribute.enable_encrypted_pof_only);
        add_attribute("enable_jtag_security", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "false", "", &attribute.enable_jtag_security);
        add_attribute("enable_test", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "false", "", &attribute.enable_test);
        add_attribute("ufm_source_file", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL,
                      "", "", &attribute.ufm_source_file);
        add_attribute("enable_verify_protect", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "false", "", &attribute.enable_verify_protect);
        add_attribute("ufm_source", PGM_XML_TYPE_DWORD, PGM_XML_EXIST_OPTIONAL,
                      "0", "", &attribute.ufm_source);
        add_attribute("chip_select", PGM_XML_TYPE_DWORD, PGM_XML_EXIST_OPTIONAL,
                      "0", "", &attribute.chip_select);
        // One of the few booleans that are on unless the file says otherwise. The others with a
        // "true" default in this class are enable_user_ios_weak_pullup and disable_test.
        add_attribute("force_ssmclk_to_use_ismclk", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "true", "", &attribute.force_ssmclk_to_use_ismclk);
        add_attribute("config_from_cfm0_only", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "false", "", &attribute.config_from_cfm0_only);
        add_attribute("isp_source", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "false", "", &attribute.isp_source);
        add_attribute("enable_spi_mode", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "false", "", &attribute.enable_spi_mode);
        add_attribute("enable_user_ios_weak_pullup", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "true", "", &attribute.enable_user_ios_weak_pullup);
        add_attribute("power_on_scheme", PGM_XML_TYPE_DWORD, PGM_XML_EXIST_OPTIONAL,
                      "0", "", &attribute.power_on_scheme);
        add_attribute("disable_test", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "true", "", &attribute.disable_test);
        add_attribute("fallback_address", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL,
                      "", "", &attribute.fallback_address);
        // The device type is required free text. The empty allowed list means that this
        // declaration does not reject a name that no device has.
        add_attribute("type", PGM_XML_TYPE_STRING, PGM_XML_EXIST_REQUIRED, "", "", &attribute.type);
        add_attribute("id", PGM_XML_TYPE_STRING, PGM_XML_EXIST_REQUIRED, "", "", &attribute.id);
        init_check();
    }
    ~PGM_COMMON_XML_ZYD_FLASH_DEVICE() override = default;

    void check_child_count() override
    {
        check_count(PGM_COMMON_XML_ENUM_PARTITION, {{0}, {PGM_XML_COUNT_ONE_OR_MORE}});
        // The permitted counts are listed one by one, which gives a range of zero to five. A sixth
        // <mbr> is still taken by group_child but breaks this rule.
        check_count(PGM_COMMON_XML_ENUM_MBR, {{0}, {1}, {2}, {3}, {4}, {5}});
        PGM_COMMON_XML_ELEMENT::check_child_count();
    }

    void clear_childs() override
    {
        // Forgets the direct partitions and the <mbr> elements in one step. The partition list
        // inside each <mbr> is not touched by this.
        partition.clear();
        mbr.clear();
    }

    void group_child(PGM_COMMON_XML_ELEMENT* child, bool remove, bool at_back) override
    {
        using namespace PGM_COMMON_XML_ZYD_AUTO_EXPORT;
        bool grouped = false;
        switch (child->class_type)
        {
        case PGM_COMMON_XML_ENUM_PARTITION:
            grouped = group_typed_child(partition, child, remove, at_back, "partition.size()",
                                        __LINE__);
            break;
        // Partitions and <mbr> elements can be mixed in the file. With the children P1, M1, P2 the
        // lists become [P1, P2] and [M1], and only the generic list remembers that M1 stood in
        // between.
        case PGM_COMMON_XML_ENUM_MBR:
            grouped = group_typed_child(mbr, child, remove, at_back, "mbr.size()",
                                        __LINE__);
            break;
        default:
            refuse_child(this, child, __LINE__);
            return;
        }
        if (grouped)
            PGM_COMMON_XML_ELEMENT::group_child(child, remove, at_back);
    }
};

// <flash_devices>, 509.
class PGM_COMMON_XML_ZYD_FLASH_DEVICES : public PGM_COMMON_XML_ELEMENT
{
public:
    // At most one entry is permitted, so an empty list is a normal state and code must not read
    // flash_loader[0] without a test.
    std::vector<PGM_COMMON_XML_ZYD_FLASH_LOADER*> flash_loader;
    std::vector<PGM_COMMON_XML_ZYD_FLASH_DEVICE*> flash_device;

    explicit PGM_COMMON_XML_ZYD_FLASH_DEVICES(PGM_COMMON_XML_ENUM sub_class_type)
        : PGM_COMMON_XML_ELEMENT(PGM_COMMON_XML_ENUM_FLASH_DEVICES, sub_class_type, PGM_XML_TYPE_NONE,
                                 PGM_XML_EXIST_NONE, "", "", nullptr)
    {
        init_check();
    }
    ~PGM_COMMON_XML_ZYD_FLASH_DEVICES() override = default;

    void check_child_count() override
    {
        // The loader may be left out, but the rule below still demands a device, so a group with
        // only a loader is not valid.
        check_count(PGM_COMMON_XML_ENUM_FLASH_LOADER, {{0}, {1}});
        check_count(PGM_COMMON_XML_ENUM_FLASH_DEVICE, {{PGM_XML_COUNT_ONE_OR_MORE}});
        PGM_COMMON_XML_ELEMENT::check_child_count();
    }

    void clear_childs() override
    {
        // The order of the two calls does not matter, as neither list refers to the other.
        flash_loader.clear();
        flash_device.clear();
    }

    void group_child(PGM_COMMON_XML_ELEMENT* child, bool remove, bool at_back) override
    {
        using namespace PGM_COMMON_XML_ZYD_AUTO_EXPORT;
        bool grouped = false;
        switch (child->class_type)
        {
        // The labels for the loader and the device are close in name, and the cast would not
        // reveal a mix-up, so check that each label goes with its own list.
        case PGM_COMMON_XML_ENUM_FLASH_LOADER:
            grouped = group_typed_child(flash_loader, child, remove, at_back, "flash_loader.size()",
                                        __LINE__);
            break;
        case PGM_COMMON_XML_ENUM_FLASH_DEVICE:
            grouped = group_typed_child(flash_device, child, remove, at_back, "flash_device.size()",
                                        __LINE__);
            break;
        default:
            refuse_child(this, child, __LINE__);
            return;
        }
        if (grouped)
            PGM_COMMON_XML_ELEMENT::group_child(child, remove, at_back);
    }
};

// <flash_device_id>, 520.
class PGM_COMMON_XML_ZYD_FLASH_DEVICE_ID : public PGM_COMMON_XML_ELEMENT
{
public:
    // Refers to a flash device by its id attribute. The text can name a device that does not
    // exist, because this class has no access to the list of devices.
    std::string value; // the element's text

    // A class of its own and not an attribute of the output file, since an output file may name
    // several flash devices, one per element.
    explicit PGM_COMMON_XML_ZYD_FLASH_DEVICE_ID(PGM_COMMON_XML_ENUM sub_class_type)
        : PGM_COMMON_XML_ELEMENT(PGM_COMMON_XML_ENUM_FLASH_DEVICE_ID, sub_class_type, PGM_XML_TYPE_STRING,
                                 PGM_XML_EXIST_REQUIRED, "", "", &value)
    {
        init_check();
    }
    ~PGM_COMMON_XML_ZYD_FLASH_DEVICE_ID() override = default;

    void check_child_count() override
    {
        PGM_COMMON_XML_ELEMENT::check_child_count();
    }

    void clear_childs() override {}

    // The device itself is never attached here, so removing this reference leaves the flash device
    // in the setup.
    void group_child(PGM_COMMON_XML_ELEMENT* child, bool, bool) override
    {
        PGM_COMMON_XML_ZYD_AUTO_EXPORT::refuse_child(this, child, __LINE__);
    }
};

// <file_options>, 518.
class PGM_COMMON_XML_ZYD_FILE_OPTIONS : public PGM_COMMON_XML_ELEMENT
{
public:
    // Addresses, sizes and the frequency are text, while the choices with a fixed set of answers
    // are enumerations and the switches are booleans.
    struct _attribute_
    {
        std::string file_system_s_addr;
        // Starts as false here but is registered with the default "true", so the two differ until
        // the default or a value from the file is stored.
        bool use_relative = false;
        PGM_COMMON_XML_ENUM direction = PGM_COMMON_XML_ENUM__INVALID__;
        bool bitswap = false;
        std::string file_system_size;
        std::string s_addr;
        // The registered default "6MHz" includes the unit, so this string cannot be read as a bare
        // number.
        std::string frequency;
        PGM_COMMON_XML_ENUM voltage = PGM_COMMON_XML_ENUM__INVALID__;
        PGM_COMMON_XML_ENUM operation = PGM_COMMON_XML_ENUM__INVALID__;
        std::string puf_s_addr;
    } attribute;

    // The element has no required attribute among those registered here, so an empty
    // <file_options> satisfies the declarations and stands for the defaults.
    explicit PGM_COMMON_XML_ZYD_FILE_OPTIONS(PGM_COMMON_XML_ENUM sub_class_type)
        : PGM_COMMON_XML_ELEMENT(PGM_COMMON_XML_ENUM_FILE_OPTIONS, sub_class_type, PGM_XML_TYPE_NONE,
                                 PGM_XML_EXIST_NONE, "", "", nullptr)
    {
        using namespace PGM_COMMON_XML_ZYD_AUTO_EXPORT;
        // The default is the text "0" and not an empty string, so a conversion to a number works
        // even when the attribute was left out.
        add_attribute("file_system_s_addr", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL,
                      "0", "", &attribute.file_system_s_addr);
        add_attribute("use_relative", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "true", "", &attribute.use_relative);
        add_attribute("direction", PGM_XML_TYPE_ENUM, PGM_XML_EXIST_OPTIONAL,
                      "UP", ALLOWED_DIRECTION, &attribute.direction);
        add_attribute("bitswap", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL, "false", "", &attribute.bitswap);
        add_attribute("file_system_size", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL,
                      "0", "", &attribute.file_system_size);
        add_attribute("s_addr", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL, "0", "", &attribute.s_addr);
        add_attribute("frequency", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL,
                      "6MHz", "", &attribute.frequency);
        // The default 3_3V is one of the allowed names. A changed default has to be taken from the
        // same list to stay valid.
        add_attribute("voltage", PGM_XML_TYPE_ENUM, PGM_XML_EXIST_OPTIONAL,
                      "3_3V", ALLOWED_VOLTAGE, &attribute.voltage);
        // P, V and PB are names of enumeration values, so the field holds one value and not a set
        // of flags that can be combined.
        add_attribute("operation", PGM_XML_TYPE_ENUM, PGM_XML_EXIST_OPTIONAL,
                      "P", ALLOWED_OPERATION, &attribute.operation);
        add_attribute("puf_s_addr", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL,
                      "0", "", &attribute.puf_s_addr);
        init_check();
    }
    ~PGM_COMMON_XML_ZYD_FILE_OPTIONS() override = default;

    void check_child_count() override
    {
        PGM_COMMON_XML_ELEMENT::check_child_count();
    }

    void clear_childs() override {}

    // The options apply to whichever element holds them, an output file or a secondary file, and
    // have no deeper structure.
    void group_child(PGM_COMMON_XML_ELEMENT* child, bool, bool) override
    {
        PGM_COMMON_XML_ZYD_AUTO_EXPORT::refuse_child(this, child, __LINE__);
    }
};

// <secondary_file>, 517.
class PGM_COMMON_XML_ZYD_SECONDARY_FILE : public PGM_COMMON_XML_ELEMENT
{
public:
    // A secondary file has options of its own. They are a separate object from those of the
    // enclosing output file, and this class copies nothing from one to the other.
    std::vector<PGM_COMMON_XML_ZYD_FILE_OPTIONS*> file_options;
    struct _attribute_
    {
        PGM_COMMON_XML_ENUM type = PGM_COMMON_XML_ENUM__INVALID__;
        // Only a name and a type are declared here; there is no directory attribute as on the
        // output file.
        std::string name;
    } attribute;

    explicit PGM_COMMON_XML_ZYD_SECONDARY_FILE(PGM_COMMON_XML_ENUM sub_class_type)
        : PGM_COMMON_XML_ELEMENT(PGM_COMMON_XML_ENUM_SECONDARY_FILE, sub_class_type, PGM_XML_TYPE_NONE,
                                 PGM_XML_EXIST_NONE, "", "", nullptr)
    {
        using namespace PGM_COMMON_XML_ZYD_AUTO_EXPORT;
        // Required, and yet the registered default is MAP, an allowed type. The default therefore
        // does not by itself show that the attribute was missing.
        add_attribute("type", PGM_XML_TYPE_ENUM, PGM_XML_EXIST_REQUIRED,
                      "MAP", ALLOWED_FILE_TYPE, &attribute.type);
        add_attribute("name", PGM_XML_TYPE_STRING, PGM_XML_EXIST_REQUIRED, "", "", &attribute.name);
        init_check();
    }
    ~PGM_COMMON_XML_ZYD_SECONDARY_FILE() override = default;

    void check_child_count() override
    {
        // Options are optional and single. The usual test is for an empty list, followed by use of
        // the first entry.
        check_count(PGM_COMMON_XML_ENUM_FILE_OPTIONS, {{0}, {1}});
        PGM_COMMON_XML_ELEMENT::check_child_count();
    }

    void clear_childs() override
    {
        file_options.clear();
    }

    void group_child(PGM_COMMON_XML_ELEMENT* child, bool remove, bool at_back) override
    {
        using namespace PGM_COMMON_XML_ZYD_AUTO_EXPORT;
        bool grouped = false;
        switch (child->class_type)
        {
        // A second <file_options> would be added without complaint at this point and is found only
        // by the count check, so that check has to run after the children are in place.
        case PGM_COMMON_XML_ENUM_FILE_OPTIONS:
            grouped = group_typed_child(file_options, child, remove, at_back, "file_options.size()",
                                        __LINE__);
            break;
        default:
            refuse_child(this, child, __LINE__);
            return;
        }
        if (grouped)
            PGM_COMMON_XML_ELEMENT::group_child(child, remove, at_back);
    }
};

// <provision_options>, 516.
class PGM_COMMON_XML_ZYD_PROVISION_OPTIONS : public PGM_COMMON_XML_ELEMENT
{
public:
    // Several names, such as fw_source, ccert_file and non_volatile_key, also occur on <path>.
    // They are separate fields, and setting one does not affect the other.
    struct _attribute_
    {
        bool efuse_write_disable = false;
        std::string fw_source;
        std::string ccert_file;
        std::string fuse_file;
        bool non_volatile_key = false;
        std::string vky_file;
        bool sdos_test_mode = false;
        bool service_root_key = false;
        // Stored as text without a length or format rule, so the code that uses it must handle an
        // empty or malformed string.
        std::string entropy;
        std::string password;
    } attribute;

    // Each attribute registered here is optional, so the presence of the element can matter even
    // when it carries no attributes at all.
    explicit PGM_COMMON_XML_ZYD_PROVISION_OPTIONS(PGM_COMMON_XML_ENUM sub_class_type)
        : PGM_COMMON_XML_ELEMENT(PGM_COMMON_XML_ENUM_PROVISION_OPTIONS, sub_class_type, PGM_XML_TYPE_NONE,
                                 PGM_XML_EXIST_NONE, "", "", nullptr)
    {
        using namespace PGM_COMMON_XML_ZYD_AUTO_EXPORT;
        add_attribute("efuse_write_disable", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "false", "", &attribute.efuse_write_disable);
        add_attribute("fw_source", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL, "", "", &attribute.fw_source);
        add_attribute("ccert_file", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL,
                      "", "", &attribute.ccert_file);
        add_attribute("fuse_file", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL, "", "", &attribute.fuse_file);
        // The boolean's default is given as the text "false", because defaults are registered as
        // strings for each type; it agrees with the initializer of the field.
        add_attribute("non_volatile_key", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "false", "", &attribute.non_volatile_key);
        add_attribute("vky_file", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL, "", "", &attribute.vky_file);
        add_attribute("sdos_test_mode", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "false", "", &attribute.sdos_test_mode);
        add_attribute("service_root_key", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "false", "", &attribute.service_root_key);
        add_attribute("entropy", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL, "", "", &attribute.entropy);
        add_attribute("password", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL, "", "", &attribute.password);
        init_check();
    }
    ~PGM_COMMON_XML_ZYD_PROVISION_OPTIONS() override = default;

    void check_child_count() override
    {
        PGM_COMMON_XML_ELEMENT::check_child_count();
    }

    void clear_childs() override {}

    // Provisioning inputs such as the fuse file are named by attributes, so there is nothing for a
    // child element to supply.
    void group_child(PGM_COMMON_XML_ELEMENT* child, bool, bool) override
    {
        PGM_COMMON_XML_ZYD_AUTO_EXPORT::refuse_child(this, child, __LINE__);
    }
};

// <ccert_options>, 519.
class PGM_COMMON_XML_ZYD_CCERT_OPTIONS : public PGM_COMMON_XML_ELEMENT
{
public:
    // One set of fields serves each of the certificate types, so which of them matter depends on
    // ccert_type. This class does not tie the two together.
    struct _attribute_
    {
        std::string auth_obj;
        std::uint32_t measurement_idx = 0;
        bool non_volatile = false;
        bool sdos_test_mode = false;
        std::string signing_vky_file;
        // A 32-bit unsigned number with a default of 0, so a counter that was left out looks the
        // same as one set to zero.
        std::uint32_t counter_value = 0;
        std::uint32_t cancel_key = 0;
        std::string signing_pem_file;
        std::string iv;
        std::string owner_vky_file;
        std::string entropy;
        std::string vek_file;
        // The initializer is 0 but the registered default is "2", so a slot of 0 in a bare object
        // is not what a setup file without the attribute asks for.
        std::uint32_t pr_slot = 0;
        PGM_COMMON_XML_ENUM ccert_type = PGM_COMMON_XML_ENUM__INVALID__;
        std::string password;
        std::string id;
    } attribute;

    explicit PGM_COMMON_XML_ZYD_CCERT_OPTIONS(PGM_COMMON_XML_ENUM sub_class_type)
        : PGM_COMMON_XML_ELEMENT(PGM_COMMON_XML_ENUM_CCERT_OPTIONS, sub_class_type, PGM_XML_TYPE_NONE,
                                 PGM_XML_EXIST_NONE, "", "", nullptr)
    {
        using namespace PGM_COMMON_XML_ZYD_AUTO_EXPORT;
        add_attribute("auth_obj", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL, "", "", &attribute.auth_obj);
        add_attribute("measurement_idx", PGM_XML_TYPE_DWORD, PGM_XML_EXIST_OPTIONAL,
                      "0", "", &attribute.measurement_idx);
        add_attribute("non_volatile", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "false", "", &attribute.non_volatile);
        add_attribute("sdos_test_mode", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "false", "", &attribute.sdos_test_mode);
        add_attribute("signing_vky_file", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL,
                      "", "", &attribute.signing_vky_file);
        add_attribute("counter_value", PGM_XML_TYPE_DWORD, PGM_XML_EXIST_OPTIONAL,
                      "0", "", &attribute.counter_value);
        add_attribute("cancel_key", PGM_XML_TYPE_DWORD, PGM_XML_EXIST_OPTIONAL,
                      "0", "", &attribute.cancel_key);
        add_attribute("signing_pem_file", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL,
                      "", "", &attribute.signing_pem_file);
        add_attribute("iv", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL, "", "", &attribute.iv);
        add_attribute("owner_vky_file", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL,
                      "", "", &attribute.owner_vky_file);
        add_attribute("entropy", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL, "", "", &attribute.entropy);
        add_attribute("vek_file", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL, "", "", &attribute.vek_file);
        add_attribute("pr_slot", PGM_XML_TYPE_DWORD, PGM_XML_EXIST_OPTIONAL, "2", "", &attribute.pr_slot);
        // Required, while its default INVALID is in the allowed list. A test against the list
        // therefore does not prove that a real certificate type was chosen.
        add_attribute("ccert_type", PGM_XML_TYPE_ENUM, PGM_XML_EXIST_REQUIRED,
                      "INVALID", ALLOWED_CCERT_TYPE, &attribute.ccert_type);
        add_attribute("password", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL, "", "", &attribute.password);
        // Optional here, in contrast to the ids of bitstreams, partitions and flash devices, so it
        // cannot be relied on as a key for looking up an element.
        add_attribute("id", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL, "", "", &attribute.id);
        init_check();
    }
    ~PGM_COMMON_XML_ZYD_CCERT_OPTIONS() override = default;

    void check_child_count() override
    {
        PGM_COMMON_XML_ELEMENT::check_child_count();
    }

    void clear_childs() override {}

    // The files and values of a certificate are attributes, so each child is refused, including
    // another <ccert_options>.
    void group_child(PGM_COMMON_XML_ELEMENT* child, bool, bool) override
    {
        PGM_COMMON_XML_ZYD_AUTO_EXPORT::refuse_child(this, child, __LINE__);
    }
};

// <output_file>, 515.
class PGM_COMMON_XML_ZYD_OUTPUT_FILE : public PGM_COMMON_XML_ELEMENT
{
public:
    // Each list holds children of one class in their file order. With the children S1, F1, S2,
    // where S is a secondary file and F a flash device id, the lists are [S1, S2] and [F1]; the
    // position of F1 between the others is kept only by the base.
    std::vector<PGM_COMMON_XML_ZYD_PROVISION_OPTIONS*> provision_options;
    std::vector<PGM_COMMON_XML_ZYD_SECONDARY_FILE*> secondary_file;
    std::vector<PGM_COMMON_XML_ZYD_FILE_OPTIONS*> file_options;
    std::vector<PGM_COMMON_XML_ZYD_CCERT_OPTIONS*> ccert_options;
    std::vector<PGM_COMMON_XML_ZYD_FLASH_DEVICE_ID*> flash_device_id;
    std::vector<PGM_COMMON_XML_ZYD_BITSTREAM_ID*> bitstream_id;
    struct _attribute_
    {
        // Says whether a chip select was given, while qspi_cs holds its number. The pair is needed
        // because 0 is the default of qspi_cs and could also be a real choice.
        bool use_qspi_cs = false;
        std::uint32_t allow_device_state = 0;
        std::string name;
        // The registered default is INVALID, a permitted value, so code that needs a subtype must
        // test for it and not just for a value from the list.
        PGM_COMMON_XML_ENUM subtype = PGM_COMMON_XML_ENUM__INVALID__;
        bool hps = false;
        std::uint32_t qspi_cs = 0;
        bool rsu_boot = false;
        bool cvp = false;
        std::string device;
        std::uint32_t alias_key_tweak = 0;
        bool alias_l1 = false;
        // Kept apart from the name and required as well, so the place of the output is formed from
        // two attributes by the code that writes it.
        std::string directory;
        PGM_COMMON_XML_ENUM type = PGM_COMMON_XML_ENUM__INVALID__;
    } attribute;

    explicit PGM_COMMON_XML_ZYD_OUTPUT_FILE(PGM_COMMON_XML_ENUM sub_class_type)
        : PGM_COMMON_XML_ELEMENT(PGM_COMMON_XML_ENUM_OUTPUT_FILE, sub_class_type, PGM_XML_TYPE_NONE,
                                 PGM_XML_EXIST_NONE, "", "", nullptr)
    {
        using namespace PGM_COMMON_XML_ZYD_AUTO_EXPORT;
        add_attribute("use_qspi_cs", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "false", "", &attribute.use_qspi_cs);
        add_attribute("allow_device_state", PGM_XML_TYPE_DWORD, PGM_XML_EXIST_OPTIONAL,
                      "0", "", &attribute.allow_device_state);
        add_attribute("name", PGM_XML_TYPE_STRING, PGM_XML_EXIST_REQUIRED, "", "", &attribute.name);
        add_attribute("subtype", PGM_XML_TYPE_ENUM, PGM_XML_EXIST_OPTIONAL,
                      "INVALID", ALLOWED_SUBTYPE, &attribute.subtype);
        add_attribute("hps", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL, "false", "", &attribute.hps);
        add_attribute("qspi_cs", PGM_XML_TYPE_DWORD, PGM_XML_EXIST_OPTIONAL, "0", "", &attribute.qspi_cs);
        add_attribute("rsu_boot", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "false", "", &attribute.rsu_boot);
        add_attribute("cvp", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL, "false", "", &attribute.cvp);
        add_attribute("device", PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL, "", "", &attribute.device);
        add_attribute("alias_key_tweak", PGM_XML_TYPE_DWORD, PGM_XML_EXIST_OPTIONAL,
                      "0", "", &attribute.alias_key_tweak);
        add_attribute("alias_l1", PGM_XML_TYPE_BOOL, PGM_XML_EXIST_OPTIONAL,
                      "false", "", &attribute.alias_l1);
        add_attribute("directory", PGM_XML_TYPE_STRING, PGM_XML_EXIST_REQUIRED, "", "", &attribute.directory);
        // Required with RBF as the registered default, whereas the field itself starts as the
        // invalid value. An output file built in code should therefore be given its type
        // explicitly.
        add_attribute("type", PGM_XML_TYPE_ENUM, PGM_XML_EXIST_REQUIRED,
                      "RBF", ALLOWED_FILE_TYPE, &attribute.type);
        init_check();
    }
    ~PGM_COMMON_XML_ZYD_OUTPUT_FILE() override = default;

    void check_child_count() override
    {
        // The rules are independent of each other and of the type attribute. An output file with
        // no children at all meets them, so whether a given type needs a bitstream or a flash
        // device must be checked elsewhere.
        check_count(PGM_COMMON_XML_ENUM_PROVISION_OPTIONS, {{0}, {1}});
        check_count(PGM_COMMON_XML_ENUM_SECONDARY_FILE, {{0}, {PGM_XML_COUNT_ONE_OR_MORE}});
        check_count(PGM_COMMON_XML_ENUM_FILE_OPTIONS, {{0}, {1}});
        check_count(PGM_COMMON_XML_ENUM_CCERT_OPTIONS, {{0}, {1}});
        // Any number of flash devices may be named, but the bitstream below is limited to one, so
        // only the first kind of reference needs a loop.
        check_count(PGM_COMMON_XML_ENUM_FLASH_DEVICE_ID, {{0}, {PGM_XML_COUNT_ONE_OR_MORE}});
        check_count(PGM_COMMON_XML_ENUM_BITSTREAM_ID, {{0}, {1}});
        PGM_COMMON_XML_ELEMENT::check_child_count();
    }

    void clear_childs() override
    {
        // Each typed list of the class must appear here. A list that was forgotten would keep
        // stale pointers after the base had released the children, and the next read would use
        // freed memory.
        provision_options.clear();
        secondary_file.clear();
        file_options.clear();
        ccert_options.clear();
        flash_device_id.clear();
        bitstream_id.clear();
    }

    void group_child(PGM_COMMON_XML_ELEMENT* child, bool remove, bool at_back) override
    {
        using namespace PGM_COMMON_XML_ZYD_AUTO_EXPORT;
        bool grouped = false;
        // The cases differ only in the list and in the condition text. The text must name the same
        // list, since it is what a report of an empty removal shows.
        switch (child->class_type)
        {
        case PGM_COMMON_XML_ENUM_PROVISION_OPTIONS:
            grouped = group_typed_child(provision_options, child, remove, at_back, "provision_options.size()",
                                        __LINE__);
            break;
        case PGM_COMMON_XML_ENUM_SECONDARY_FILE:
            grouped = group_typed_child(secondary_file, child, remove, at_back, "secondary_file.size()",
                                        __LINE__);
            break;
        case PGM_COMMON_XML_ENUM_FILE_OPTIONS:
            grouped = group_typed_child(file_options, child, remove, at_back, "file_options.size()",
                                        __LINE__);
            break;
        // Accepts the options whatever the output type is, because the type may be set after the
        // children are grouped.
        case PGM_COMMON_XML_ENUM_CCERT_OPTIONS:
            grouped = group_typed_child(ccert_options, child, remove, at_back, "ccert_options.size()",
                                        __LINE__);
            break;
        case PGM_COMMON_XML_ENUM_FLASH_DEVICE_ID:
            grouped = group_typed_child(flash_device_id, child, remove, at_back, "flash_device_id.size()",
                                        __LINE__);
            break;
        case PGM_COMMON_XML_ENUM_BITSTREAM_ID:
            grouped = group_typed_child(bitstream_id, child, remove, at_back, "bitstream_id.size()",
                                        __LINE__);
            break;
        default:
            refuse_child(this, child, __LINE__);
            return;
        }
        // One shared call after the switch keeps the cases from forgetting it. The default case
        // returns earlier, so an unknown class never gets here.
        if (grouped)
            PGM_COMMON_XML_ELEMENT::group_child(child, remove, at_back);
    }
};

// <output_files>, 514.
class PGM_COMMON_XML_ZYD_OUTPUT_FILES : public PGM_COMMON_XML_ELEMENT
{
public:
    // The list to walk for the files that a setup asks for. Two entries with the same directory
    // and name are both kept, as nothing here compares them.
    std::vector<PGM_COMMON_XML_ZYD_OUTPUT_FILE*> output_file;

    explicit PGM_COMMON_XML_ZYD_OUTPUT_FILES(PGM_COMMON_XML_ENUM sub_class_type)
        : PGM_COMMON_XML_ELEMENT(PGM_COMMON_XML_ENUM_OUTPUT_FILES, sub_class_type, PGM_XML_TYPE_NONE,
                                 PGM_XML_EXIST_NONE, "", "", nullptr)
    {
        init_check();
    }
    ~PGM_COMMON_XML_ZYD_OUTPUT_FILES() override = default;

    void check_child_count() override
    {
        // A present but empty <output_files> breaks the rule, while a setup without the element
        // passes the root's rule. The two cases are therefore not the same to the checks.
        check_count(PGM_COMMON_XML_ENUM_OUTPUT_FILE, {{PGM_XML_COUNT_ONE_OR_MORE}});
        PGM_COMMON_XML_ELEMENT::check_child_count();
    }

    void clear_childs() override
    {
        // An index or iterator into the list is invalid after this call, even if the output file
        // objects themselves still exist.
        output_file.clear();
    }

    void group_child(PGM_COMMON_XML_ELEMENT* child, bool remove, bool at_back) override
    {
        using namespace PGM_COMMON_XML_ZYD_AUTO_EXPORT;
        bool grouped = false;
        switch (child->class_type)
        {
        case PGM_COMMON_XML_ENUM_OUTPUT_FILE:
            // When entries are removed one by one, use at_back where the order does not matter:
            // taking the front entry of n moves the other n - 1 pointers each time.
            grouped = group_typed_child(output_file, child, remove, at_back, "output_file.size()",
                                        __LINE__);
            break;
        default:
            refuse_child(this, child, __LINE__);
            return;
        }
        if (grouped)
            PGM_COMMON_XML_ELEMENT::group_child(child, remove, at_back);
    }
};

// <zyd>, 521.
class PGM_COMMON_XML_ZYD_ZYD : public PGM_COMMON_XML_ELEMENT
{
public:
    // Each group is a vector although at most one of it is permitted. Code reaches the bitstreams
    // in two steps, bitstreams[0]->bitstream, and must first check that the outer list is not
    // empty.
    std::vector<PGM_COMMON_XML_ZYD_SETTINGS*> settings;
    std::vector<PGM_COMMON_XML_ZYD_RAW_FILES*> raw_files;
    std::vector<PGM_COMMON_XML_ZYD_ASSIGNMENTS*> assignments;
    std::vector<PGM_COMMON_XML_ZYD_CERTS*> certs;
    std::vector<PGM_COMMON_XML_ZYD_BITSTREAMS*> bitstreams;
    std::vector<PGM_COMMON_XML_ZYD_FLASH_DEVICES*> flash_devices;
    std::vector<PGM_COMMON_XML_ZYD_OUTPUT_FILES*> output_files;
    struct _attribute_
    {
        // Starts at 0, which is also the registered default, but the attribute is required, so the
        // default does not make it optional.
        std::uint32_t version = 0;
    } attribute;

    // Only the root has a default sub class type, which allows it to be created without an
    // argument. The other elements need one from their creator.
    explicit PGM_COMMON_XML_ZYD_ZYD(PGM_COMMON_XML_ENUM sub_class_type = PGM_COMMON_XML_ENUM_ZYD)
        : PGM_COMMON_XML_ELEMENT(PGM_COMMON_XML_ENUM_ZYD, sub_class_type, PGM_XML_TYPE_NONE,
                                 PGM_XML_EXIST_NONE, "", "", nullptr)
    {
        using namespace PGM_COMMON_XML_ZYD_AUTO_EXPORT;
        add_attribute("version", PGM_XML_TYPE_DWORD, PGM_XML_EXIST_REQUIRED, "0", "", &attribute.version);
        // A new root has no children yet, and its count rules permit that, so an empty setup can
        // be built first and filled afterwards.
        init_check();
    }
    ~PGM_COMMON_XML_ZYD_ZYD() override = default;

    void check_child_count() override
    {
        // Each group may be missing but may not be repeated. Whether the groups fit together, for
        // instance an output file naming a bitstream when there is no <bitstreams>, is not covered
        // by these rules.
        check_count(PGM_COMMON_XML_ENUM_SETTINGS, {{0}, {1}});
        check_count(PGM_COMMON_XML_ENUM_RAW_FILES, {{0}, {1}});
        check_count(PGM_COMMON_XML_ENUM_ASSIGNMENTS, {{0}, {1}});
        check_count(PGM_COMMON_XML_ENUM_CERTS, {{0}, {1}});
        check_count(PGM_COMMON_XML_ENUM_BITSTREAMS, {{0}, {1}});
        check_count(PGM_COMMON_XML_ENUM_FLASH_DEVICES, {{0}, {1}});
        check_count(PGM_COMMON_XML_ENUM_OUTPUT_FILES, {{0}, {1}});
        PGM_COMMON_XML_ELEMENT::check_child_count();
    }

    void clear_childs() override
    {
        // Only the root's own view is emptied. The lists inside each group stay as they are until
        // those groups are cleared or destroyed themselves.
        settings.clear();
        raw_files.clear();
        assignments.clear();
        certs.clear();
        bitstreams.clear();
        flash_devices.clear();
        output_files.clear();
    }

    void group_child(PGM_COMMON_XML_ELEMENT* child, bool remove, bool at_back) override
    {
        using namespace PGM_COMMON_XML_ZYD_AUTO_EXPORT;
        bool grouped = false;
        // Only the seven group elements are accepted. A <bitstream> placed directly below the root
        // is refused, although its plural parent is allowed, because the class must match exactly.
        switch (child->class_type)
        {
        case PGM_COMMON_XML_ENUM_SETTINGS:
            // Takes a fixed line constant, so each case must use the constant named after its own
            // list; a copied one would make the report point at another group.
            grouped = group_typed_child(settings, child, remove, at_back, "settings.size()",
                                        LINE_ZYD_SETTINGS_SIZE);
            break;
        case PGM_COMMON_XML_ENUM_RAW_FILES:
            grouped = group_typed_child(raw_files, child, remove, at_back, "raw_files.size()",
                                        LINE_ZYD_RAW_FILES_SIZE);
            break;
        case PGM_COMMON_XML_ENUM_ASSIGNMENTS:
            grouped = group_typed_child(assignments, child, remove, at_back, "assignments.size()",
                                        LINE_ZYD_ASSIGNMENTS_SIZE);
            break;
        case PGM_COMMON_XML_ENUM_CERTS:
            grouped = group_typed_child(certs, child, remove, at_back, "certs.size()",
                                        LINE_ZYD_CERTS_SIZE);
            break;
        case PGM_COMMON_XML_ENUM_BITSTREAMS:
            grouped = group_typed_child(bitstreams, child, remove, at_back, "bitstreams.size()",
                                        LINE_ZYD_BITSTREAMS_SIZE);
            break;
        case PGM_COMMON_XML_ENUM_FLASH_DEVICES:
            grouped = group_typed_child(flash_devices, child, remove, at_back, "flash_devices.size()",
                                        LINE_ZYD_FLASH_DEVICES_SIZE);
            break;
        // The last group follows the same pattern: after an accepted addition the output files
        // belong to the tree and live as long as the root keeps them.
        case PGM_COMMON_XML_ENUM_OUTPUT_FILES:
            grouped = group_typed_child(output_files, child, remove, at_back, "output_files.size()",
                                        LINE_ZYD_OUTPUT_FILES_SIZE);
            break;
        default:
            // The child is reported but not deleted, so the caller still has it and has to release
            // it.
            refuse_child(this, child, LINE_ZYD_UNSUPPORTED_CHILD);
            return;
        }
        // The base gets the same three arguments as the typed list did. Changing the end or the
        // direction here would make the generic and the typed order drift apart.
        if (grouped)
            PGM_COMMON_XML_ELEMENT::group_child(child, remove, at_back);
    }
};

#endif
