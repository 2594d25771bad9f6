// The XML element layer: the element base every setup-model class derives from, and the
// attribute record that describes one attribute of an element.
//
// The constructors of both are defined here, inline, because every deliverable that builds
// elements compiles its own copy of them; the copies differ only in the module tag of their
// internal-error reports, which comes from the target's ZYD_MODULE_TAG definition. Everything
// else of the base is out of line in the layer library (host_xml).
#ifndef PGM_COMMON_XML_EXPORT_H
#define PGM_COMMON_XML_EXPORT_H

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "msg_export.h"
#include "pgm_common_xml_enum.h"

#ifndef ZYD_MODULE_TAG
#error "ZYD_MODULE_TAG must name the module of this target's copy of the element classes (zyd_module_tag)"
#endif

#define PGM_COMMON_XML_EXPORT __attribute__((visibility("default")))

// How the value of an attribute or of an element's text is held. The codes 2, 3, 6, 7, 8 and
// 10 pass the checks but no element declares them.
enum PGM_XML_TYPE_ENUM : unsigned char
{
    PGM_XML_TYPE_NONE = 0,   // no value: only the text of an element without text
    PGM_XML_TYPE_BOOL = 1,   // bool, default "false" or "true"
    PGM_XML_TYPE_DWORD = 4,  // unsigned 32-bit number, default in decimal
    PGM_XML_TYPE_STRING = 5, // std::string
    PGM_XML_TYPE_ENUM = 9,   // PGM_COMMON_XML_ENUM, default an enumeration name
    PGM_XML_TYPE_INVALID = 11,
};

// Whether a value must be given.
enum PGM_XML_EXIST_ENUM : unsigned char
{
    PGM_XML_EXIST_REQUIRED = 0,
    PGM_XML_EXIST_OPTIONAL = 1,
    PGM_XML_EXIST_NONE = 2, // the element has no text
    PGM_XML_EXIST_INVALID = 3,
};

// A count rule value that stands for "one or more".
constexpr unsigned int PGM_XML_COUNT_ONE_OR_MORE = 0xFFFFFFFFu;

// Where the checks of this header report. The lines are those the reports have always
// carried; they are fixed here because this file's own layout does not give them.
namespace PGM_COMMON_XML_EXPORT_CHECK
{
constexpr const char* SOURCE = "pgm/h/pgm_common_xml_export";

constexpr const char* NAME_SIZE = "name.size()";
constexpr const char* TYPE_VALID = "type < PGM_XML_TYPE_INVALID";
constexpr const char* EXIST_VALID = "exist < PGM_XML_EXIST_INVALID";
constexpr const char* PTR_NULL = "ptr == NULL";
constexpr const char* PTR_NOT_NULL = "ptr != NULL";
constexpr const char* CLASS_TYPE_VALID =
    "class_type != PGM_COMMON_XML_ENUM__INVALID__ && class_type <= PGM_COMMON_XML_ENUM__MAX__";

constexpr int LINE_NAME_SIZE = 219;
constexpr int LINE_TYPE_VALID = 220;
constexpr int LINE_EXIST_VALID = 221;
constexpr int LINE_PTR_NULL = 224;
constexpr int LINE_PTR_NOT_NULL = 228;
constexpr int LINE_CLASS_TYPE_VALID = 264;
constexpr int LINE_TEXT_TYPE_VALID = 265;
constexpr int LINE_TEXT_EXIST_VALID = 266;

// The attributes every element declares; they have no member and stay with the layer.
constexpr const char* RESERVED_NAMES[] = {"__if_continue__", "__if_skip__", "__hidden__"};

inline bool is_reserved_name(std::string_view name)
{
    for (const char* reserved : RESERVED_NAMES)
        if (name == reserved)
            return true;
    return false;
}
} // namespace PGM_COMMON_XML_EXPORT_CHECK

// One attribute of an element: its name, value type, presence, default and allowed values,
// and the element member that holds its value (not owned; null for a reserved attribute).
// The name, default and allowed values are the class's declaration, the same for every element
// of the class: they are held by reference, so the texts given must outlive the element (the
// classes give string literals).
struct PGM_COMMON_XML_ATTRIBUTE_INFO
{
    std::string_view name;
    std::string value_text; // the layer's; holds the value of a reserved attribute
    std::string_view default_value;
    std::string_view allowed_values; // enumeration names joined by "|"
    unsigned char type = PGM_XML_TYPE_NONE;
    unsigned char exist = PGM_XML_EXIST_NONE;

private:
    bool m_valid = false; // beside the other bytes, so that the record has no padding for it

public:
    void* ptr = nullptr;

    PGM_COMMON_XML_ATTRIBUTE_INFO(const char* name, unsigned char type, unsigned char exist,
                                  const char* default_value, const char* allowed_values, void* ptr)
        : name(name), default_value(default_value), allowed_values(allowed_values), type(type),
          exist(exist), ptr(ptr)
    {
        m_valid = check();
    }

    // Whether the declaration passed its checks; a failed one is never stored in an element.
    bool is_valid() const { return m_valid; }

private:
    bool check() const
    {
        using namespace PGM_COMMON_XML_EXPORT_CHECK;
        if (name.empty())
            return fail(NAME_SIZE, LINE_NAME_SIZE);
        if (type >= PGM_XML_TYPE_INVALID)
            return fail(TYPE_VALID, LINE_TYPE_VALID);
        if (exist >= PGM_XML_EXIST_INVALID)
            return fail(EXIST_VALID, LINE_EXIST_VALID);
        if (is_reserved_name(name))
            return ptr == nullptr || fail(PTR_NULL, LINE_PTR_NULL);
        return ptr != nullptr || fail(PTR_NOT_NULL, LINE_PTR_NOT_NULL);
    }

    static bool fail(const char* condition, int line)
    {
        MSG_INTERNAL_ERROR::report(condition, ZYD_MODULE_TAG, PGM_COMMON_XML_EXPORT_CHECK::SOURCE, line);
        return false;
    }
};

// How an element's text is held: like an attribute without a name, its texts held by reference
// as an attribute's are.
struct PGM_COMMON_XML_TEXT_INFO
{
    std::string value_text; // the layer's; unused
    std::string_view default_value;
    std::string_view allowed_values;
    unsigned char type = PGM_XML_TYPE_NONE;
    unsigned char exist = PGM_XML_EXIST_NONE;
    void* ptr = nullptr; // the class's text member, or null
};

// One call of check_count: the child class, how many children of it there were, and whether
// that number fitted the rule.
struct PGM_COMMON_XML_COUNT_CHECK
{
    PGM_COMMON_XML_ENUM child_class;
    unsigned int count;
    bool fits;
};

// The element base. A parent owns its children through the generic child list; each class's
// typed lists only mirror it (group_child keeps them in step). Elements hold records that
// point into themselves, so they are neither copyable nor movable.
class PGM_COMMON_XML_EXPORT PGM_COMMON_XML_ELEMENT
{
public:
    std::vector<PGM_COMMON_XML_ATTRIBUTE_INFO> attributes; // reserved ones first
    PGM_COMMON_XML_ENUM class_type = PGM_COMMON_XML_ENUM__INVALID__;
    PGM_COMMON_XML_ENUM sub_class_type = PGM_COMMON_XML_ENUM__INVALID__;
    PGM_COMMON_XML_TEXT_INFO text;

    PGM_COMMON_XML_ELEMENT(PGM_COMMON_XML_ENUM class_type, PGM_COMMON_XML_ENUM sub_class_type,
                           unsigned char type, unsigned char exist, const char* default_value,
                           const char* allowed_values, void* ptr)
        : class_type(class_type), sub_class_type(sub_class_type)
    {
        using namespace PGM_COMMON_XML_EXPORT_CHECK;
        text.default_value = default_value;
        text.allowed_values = allowed_values;
        text.type = type;
        text.exist = exist;
        text.ptr = ptr;
        if (!declaration_fits())
            return;
        reserve_records();
        for (const char* reserved : RESERVED_NAMES)
            add_attribute(reserved, PGM_XML_TYPE_STRING, PGM_XML_EXIST_OPTIONAL, "", "", nullptr);
    }

    PGM_COMMON_XML_ELEMENT(const PGM_COMMON_XML_ELEMENT&) = delete;
    PGM_COMMON_XML_ELEMENT& operator=(const PGM_COMMON_XML_ELEMENT&) = delete;

    // Destroys every child, and with them the whole subtree.
    virtual ~PGM_COMMON_XML_ELEMENT();

    // The layer's own part of a count check: ends the round of check_count calls that a
    // class's check_child_count made, so get_count_checks gives that round.
    virtual void check_child_count();

    // Empties the class's typed lists; the base has none.
    virtual void clear_childs();

    // The layer's part of adding (remove unset) or removing a child, called by each class
    // after it has changed its typed list: links the child into, or out of, the generic list.
    virtual void group_child(PGM_COMMON_XML_ELEMENT* child, bool remove, bool at_back);

    // Gives every member an attribute record points at that attribute's default. Called last
    // in every element constructor.
    bool init_check();

    PGM_COMMON_XML_ENUM get_sub_class_type() const;

    // Whether the number of children of child_class fits the rule: one allowed number per inner
    // list, PGM_XML_COUNT_ONE_OR_MORE standing for one or more. Never reports: the system
    // produces and saves models that break the rules. Each call is recorded for the round.
    bool check_count(PGM_COMMON_XML_ENUM child_class, std::vector<std::vector<unsigned int>> rule);

    // The check_count calls of the last completed check_child_count, in call order.
    const std::vector<PGM_COMMON_XML_COUNT_CHECK>& get_count_checks() const;

    // Makes child this element's last child. A refused child is neither linked nor owned.
    bool add_child(PGM_COMMON_XML_ELEMENT* child, PGM_COMMON_XML_ELEMENT* reference);

    // Takes one of this element's children out of both lists; destroys it when asked, else
    // leaves it alive without a parent.
    bool remove_child(PGM_COMMON_XML_ELEMENT* child, bool destroy);

    // Children of child_class in order; child_class 0 (_INVALID__) means children of every class.
    std::vector<PGM_COMMON_XML_ELEMENT*> get_childs(PGM_COMMON_XML_ENUM child_class, bool typed) const;
    unsigned int get_child_count(PGM_COMMON_XML_ENUM child_class, bool typed) const;
    PGM_COMMON_XML_ELEMENT* get_element(PGM_COMMON_XML_ENUM child_class, unsigned int index, bool typed) const;

    // The parent, null for a root or a detached element.
    PGM_COMMON_XML_ELEMENT* get_parent(PGM_COMMON_XML_ELEMENT* reference) const;

    // Sets the named attribute from text, converted by its value type: a bool from
    // "true"/"false"/"1"/"0", a dword from decimal or "0x" hexadecimal text within 32 bits,
    // an enum from an enumeration name. Text that does not convert, or an unknown name,
    // returns false and leaves the member unchanged.
    bool write_attribute_string(std::string_view name, const std::string& value);

    // Sets a dword attribute, or a bool one from 0 or 1.
    bool write_attribute_value(std::string_view name, unsigned int value);

    // Sets an enum attribute to any value from 0 to 522, in its allowed list or not.
    bool write_attribute_enum(std::string_view name, PGM_COMMON_XML_ENUM value);

    // Sets this element's text; false for an element without text.
    bool write_string(const std::string& value);

    // The named attribute's value as text: a bool as "true"/"false", a dword in decimal, an
    // enum by name. Empty for an unknown name.
    std::string read_attribute_string(std::string_view name) const;

    // A string is empty when "", an enum when _INVALID__ (0); bool and dword are never empty.
    bool is_attribute_empty(std::string_view name) const;

    // The record of the named attribute, or null.
    const PGM_COMMON_XML_ATTRIBUTE_INFO* find_attribute(std::string_view name) const;

protected:
    // Appends one attribute record when it passes its checks. After a failed declaration of
    // this element nothing more is declared and init_check does nothing.
    // The texts are held by reference (string literals).
    bool add_attribute(const char* name, unsigned char type, unsigned char exist,
                       const char* default_value, const char* allowed_values, void* ptr)
    {
        if (!m_declared)
            return false;
        if (!attributes.emplace_back(name, type, exist, default_value, allowed_values, ptr).is_valid())
        {
            attributes.pop_back();
            m_declared = false;
            return false;
        }
        return true;
    }

private:
    bool declaration_fits()
    {
        using namespace PGM_COMMON_XML_EXPORT_CHECK;
        if (class_type == PGM_COMMON_XML_ENUM__INVALID__ || class_type > PGM_COMMON_XML_ENUM__MAX__)
            return fail_declaration(CLASS_TYPE_VALID, LINE_CLASS_TYPE_VALID);
        if (text.type >= PGM_XML_TYPE_INVALID)
            return fail_declaration(TYPE_VALID, LINE_TEXT_TYPE_VALID);
        if (text.exist >= PGM_XML_EXIST_INVALID)
            return fail_declaration(EXIST_VALID, LINE_TEXT_EXIST_VALID);
        return true;
    }

    bool fail_declaration(const char* condition, int line)
    {
        MSG_INTERNAL_ERROR::report(condition, ZYD_MODULE_TAG, PGM_COMMON_XML_EXPORT_CHECK::SOURCE, line);
        m_declared = false;
        return false;
    }

    // Makes room for as many records as the last element of this class declared, so that the
    // declaring does not grow the vector record by record.
    void reserve_records();
    PGM_COMMON_XML_ATTRIBUTE_INFO* find_record(std::string_view name);
    bool is_ancestor_or_self(const PGM_COMMON_XML_ELEMENT* element) const;
    void rebuild_typed_lists_without(PGM_COMMON_XML_ELEMENT* child);

    PGM_COMMON_XML_ELEMENT* m_parent = nullptr;
    std::vector<PGM_COMMON_XML_ELEMENT*> m_childs; // owned
    std::vector<PGM_COMMON_XML_COUNT_CHECK> m_round_checks;
    std::vector<PGM_COMMON_XML_COUNT_CHECK> m_count_checks;
    bool m_declared = true;
};

#endif
