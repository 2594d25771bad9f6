// The out-of-line operations of the element base: children, count checks and attribute values.
// Not done here: the layer never runs check_child_count or clear_childs on its own, its own part
// of check_child_count looks at no grandchildren, and it keeps no record of whether an attribute
// was ever written (so bool and dword attributes are never empty).
#include "pgm_common_xml_export.h"

#include "pgm_common_xml.h"
#include "pgm_common_xml_util.h"

#include "gen_util.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <climits>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace
{
constexpr const char* SOURCE = "host/xml/pgm_common_xml_element";
constexpr int DEBUG_LEVEL = 3;

// The attribute makes the compiler check the arguments against the format, which is parameter 1;
// the values start at parameter 2.
void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void debug(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    msg_local_vdebug(ZYD_MODULE_TAG, DEBUG_LEVEL, format, args);
    va_end(args);
}

// Returns false so that a caller can report and fail in one statement.
bool internal_error(const char* condition, int line)
{
    MSG_INTERNAL_ERROR::report(condition, ZYD_MODULE_TAG, SOURCE, line);
    return false;
}

// Accepts exactly these four spellings. Anything else, such as "True" or an empty text, gives
// false and leaves value alone.
bool bool_from_text(const std::string& text, bool& value)
{
    if (text == "true" || text == "1")
        value = true;
    else if (text == "false" || text == "0")
        value = false;
    else
        return false;
    return true;
}

// Decimal, or hexadecimal after "0x"; digits only, within 32 bits.
bool dword_from_text(const std::string& text, std::uint32_t& value)
{
    std::uint64_t parsed = 0;
    if (!gen_parse_number(text, UINT32_MAX, parsed))
        return false;
    value = static_cast<std::uint32_t>(parsed);
    return true;
}

// Converts text into the member of a record by its value type; the member is untouched on failure.
bool store_text(const PGM_COMMON_XML_ATTRIBUTE_INFO& record, const std::string& text)
{
    // The record's pointer is untyped, so its type field must name the member's real type: the
    // casts rely on it. Callers rule out a null pointer first.
    switch (record.type)
    {
    case PGM_XML_TYPE_STRING:
        *static_cast<std::string*>(record.ptr) = text;
        return true;
    case PGM_XML_TYPE_BOOL:
        return bool_from_text(text, *static_cast<bool*>(record.ptr));
    case PGM_XML_TYPE_DWORD:
        return dword_from_text(text, *static_cast<std::uint32_t*>(record.ptr));
    case PGM_XML_TYPE_ENUM:
        return pgm_common_xml_enum_from_name(text, *static_cast<PGM_COMMON_XML_ENUM*>(record.ptr));
    default:
        return false;
    }
}

// The grouping inside the rule makes no difference: one matching number anywhere is enough. With
// the rule {{0}, {1}} a count of 1 fits. An empty rule fits no count.
bool counts_fit(unsigned int count, const std::vector<std::vector<unsigned int>>& rule)
{
    for (const auto& alternative : rule)
        for (unsigned int allowed : alternative)
            if (count == allowed || (allowed == PGM_XML_COUNT_ONE_OR_MORE && count >= 1))
                return true;
    return false;
}

// The name of an element class or value, also for a value no enumeration has.
const char* name_of(std::uint32_t value)
{
    return value < PGM_COMMON_XML_ENUM_COUNT ? PGM_COMMON_XML_ENUM_STRING[value].c_str() : "";
}

bool of_class(const PGM_COMMON_XML_ELEMENT* child, PGM_COMMON_XML_ENUM child_class)
{
    // PGM_COMMON_XML_ENUM__INVALID__ serves as the wildcard that matches children of every class.
    return child_class == PGM_COMMON_XML_ENUM__INVALID__ || child->class_type == child_class;
}

// How many attribute records the last element of each class declared; 0 before the first.
std::atomic<unsigned char> declared_records[PGM_COMMON_XML_ENUM_COUNT];
} // namespace

bool pgm_common_xml_enum_from_name(const std::string& name, PGM_COMMON_XML_ENUM& value)
{
    // The table is built once, on the first call, and C++ makes that initialisation safe between
    // threads. Should two values share a name, emplace keeps the lower one.
    static const std::unordered_map<std::string, PGM_COMMON_XML_ENUM> by_name = [] {
        std::unordered_map<std::string, PGM_COMMON_XML_ENUM> names;
        for (std::uint32_t number = 0; number < PGM_COMMON_XML_ENUM_COUNT; ++number)
            names.emplace(PGM_COMMON_XML_ENUM_STRING[number], static_cast<PGM_COMMON_XML_ENUM>(number));
        return names;
    }();
    const auto found = by_name.find(name);
    if (found == by_name.end())
        return false;
    value = found->second;
    return true;
}

PGM_COMMON_XML_ELEMENT::~PGM_COMMON_XML_ELEMENT()
{
    // An element owns its children, so deleting a root frees the whole tree. Nothing here unlinks
    // the element from its own parent: a linked child must go through remove_child, or the parent
    // keeps a dangling pointer and deletes it again.
    for (PGM_COMMON_XML_ELEMENT* child : m_childs)
        delete child;
}

void PGM_COMMON_XML_ELEMENT::check_child_count()
{
    // Closes a round: the results check_count has gathered since the last call become what
    // get_count_checks returns. A moved-from vector has no guaranteed content, so it is cleared
    // before the next round.
    m_count_checks = std::move(m_round_checks);
    m_round_checks.clear();
}

// The base has no typed lists to empty. The generic list must survive this call, because
// rebuild_typed_lists_without refills the typed lists from it right afterwards.
void PGM_COMMON_XML_ELEMENT::clear_childs()
{
}

void PGM_COMMON_XML_ELEMENT::group_child(PGM_COMMON_XML_ELEMENT* child, bool remove, bool at_back)
{
    // An unknown child is ignored here without a report. Clearing the parent link is what tells
    // remove_child that the removal took place.
    if (remove)
    {
        const auto found = std::find(m_childs.begin(), m_childs.end(), child);
        if (found == m_childs.end())
            return;
        m_childs.erase(found);
        child->m_parent = nullptr;
        return;
    }
    // A child is linked exactly when its parent link names this element.
    if (child->m_parent == this)
        return; // already linked: a typed list is being rebuilt
    m_childs.insert(at_back ? m_childs.end() : m_childs.begin(), child);
    child->m_parent = this;
}

void PGM_COMMON_XML_ELEMENT::reserve_records()
{
    // Uses the record count of the previous element of this class to avoid regrowing the vector.
    // It is only a hint and guards no other data, so relaxed ordering is enough.
    attributes.reserve(declared_records[class_type].load(std::memory_order_relaxed));
}

bool PGM_COMMON_XML_ELEMENT::init_check()
{
    // Until the attributes are declared there is nothing to initialise, and the caller gets false.
    if (!m_declared)
        return false;
    // The count is kept in one byte, so 300 records would be remembered as 255; the hint is then
    // merely low.
    if (class_type < PGM_COMMON_XML_ENUM_COUNT)
        declared_records[class_type].store(static_cast<unsigned char>(std::min<std::size_t>(attributes.size(), UCHAR_MAX)),
                                           std::memory_order_relaxed);
    for (const PGM_COMMON_XML_ATTRIBUTE_INFO& record : attributes)
    {
        // A record without a member keeps its value as text in value_text and needs no conversion.
        if (record.ptr == nullptr)
            continue;
        // Defaults take the same conversion as written values. The first one that fails is an
        // internal error and ends the loop, leaving later attributes and the element's text
        // without their defaults.
        if (!store_text(record, std::string(record.default_value)))
        {
            debug("Attribute \"%.*s\" has a default \"%.*s\" that does not convert", int(record.name.size()),
                  record.name.data(), int(record.default_value.size()), record.default_value.data());
            return internal_error("store_text(record, record.default_value)", __LINE__);
        }
    }
    if (text.ptr != nullptr && text.type == PGM_XML_TYPE_STRING)
        *static_cast<std::string*>(text.ptr) = text.default_value;
    return true;
}

PGM_COMMON_XML_ENUM PGM_COMMON_XML_ELEMENT::get_sub_class_type() const
{
    return sub_class_type;
}

bool PGM_COMMON_XML_ELEMENT::check_count(PGM_COMMON_XML_ENUM child_class, std::vector<std::vector<unsigned int>> rule)
{
    const unsigned int count = get_child_count(child_class, true);
    const bool fits = counts_fit(count, rule);
    if (!fits)
        debug("Element \"%s\" has %u child elements \"%s\", outside its count rule", name_of(class_type), count,
              name_of(child_class));
    // The result is recorded whether it fits or not, and becomes visible once check_child_count
    // closes the round.
    m_round_checks.push_back({child_class, count, fits});
    return fits;
}

const std::vector<PGM_COMMON_XML_COUNT_CHECK>& PGM_COMMON_XML_ELEMENT::get_count_checks() const
{
    return m_count_checks;
}

bool PGM_COMMON_XML_ELEMENT::is_ancestor_or_self(const PGM_COMMON_XML_ELEMENT* element) const
{
    // Follows the parent links up to the root, starting with this element itself.
    for (const PGM_COMMON_XML_ELEMENT* node = this; node != nullptr; node = node->m_parent)
        if (node == element)
            return true;
    return false;
}

bool PGM_COMMON_XML_ELEMENT::add_child(PGM_COMMON_XML_ELEMENT* child, PGM_COMMON_XML_ELEMENT*)
{
    if (child == nullptr)
        return internal_error("child != NULL", __LINE__);
    // An element has at most one parent; with two, both destructors would delete it. Moving one
    // means calling remove_child without destroy first.
    if (child->m_parent != nullptr)
        return internal_error("child->get_parent(NULL) == NULL", __LINE__);
    // The root of this very tree has no parent and so passes the check above. Linking it below
    // itself would make a cycle, in which upward walks and the destructor would never end.
    if (is_ancestor_or_self(child))
        return internal_error("!is_ancestor_or_self(child)", __LINE__);
    // Runs the element class's own grouping, which places the child in its typed list and then
    // reaches the base to link it. The parent link therefore shows whether the child was accepted.
    group_child(child, false, true);
    // A class that refuses the child reports and never reaches the base, so nothing is linked.
    return child->m_parent == this;
}

// Takes child out of the generic list and refills the typed lists from what remains, for a
// child that is neither the first nor the last of its class.
void PGM_COMMON_XML_ELEMENT::rebuild_typed_lists_without(PGM_COMMON_XML_ELEMENT* child)
{
    // remove_child has already found the child in the list, so the search cannot fail.
    m_childs.erase(std::find(m_childs.begin(), m_childs.end(), child));
    child->m_parent = nullptr;
    // The remaining children keep their parent link, so the base returns early for each and the
    // generic list does not change while it is being walked.
    clear_childs();
    for (PGM_COMMON_XML_ELEMENT* remaining : m_childs)
        group_child(remaining, false, true); // the base sees each one linked already
}

bool PGM_COMMON_XML_ELEMENT::remove_child(PGM_COMMON_XML_ELEMENT* child, bool destroy)
{
    // The search compares pointers only; the child is not dereferenced until it is known to be in
    // the list.
    const auto found = std::find(m_childs.begin(), m_childs.end(), child);
    if (child == nullptr || found == m_childs.end())
        return internal_error("child is a child of this element", __LINE__);
    // The typed lists can drop a child only at an end, so its place among its own class decides
    // the route. With children A1, B1, A2, A3, removing A1 takes the front, A3 the back, and A2
    // needs a rebuild. An only child counts as both and is taken from the back.
    const auto same_class = [child](const PGM_COMMON_XML_ELEMENT* other) { return other->class_type == child->class_type; };
    const bool first = std::find_if(m_childs.begin(), found, same_class) == found;
    const bool last = std::find_if(found + 1, m_childs.end(), same_class) == m_childs.end();
    if (last || first)
    {
        group_child(child, true, last);
        if (child->m_parent != nullptr)
            return false; // the class refused (and reported): nothing changed
    }
    else
        rebuild_typed_lists_without(child);
    // Without destroy the caller now owns the child.
    if (destroy)
        delete child;
    return true;
}

std::vector<PGM_COMMON_XML_ELEMENT*> PGM_COMMON_XML_ELEMENT::get_childs(PGM_COMMON_XML_ENUM child_class, bool) const
{
    // The result is a snapshot in list order and covers direct children only. The pointers still
    // belong to this element.
    std::vector<PGM_COMMON_XML_ELEMENT*> result;
    for (PGM_COMMON_XML_ELEMENT* child : m_childs)
        if (of_class(child, child_class))
            result.push_back(child);
    return result;
}

unsigned int PGM_COMMON_XML_ELEMENT::get_child_count(PGM_COMMON_XML_ENUM child_class, bool) const
{
    return static_cast<unsigned int>(std::count_if(m_childs.begin(), m_childs.end(),
        [child_class](const PGM_COMMON_XML_ELEMENT* child) { return of_class(child, child_class); }));
}

PGM_COMMON_XML_ELEMENT* PGM_COMMON_XML_ELEMENT::get_element(PGM_COMMON_XML_ENUM child_class, unsigned int index, bool) const
{
    // The index counts matching children only, since the decrement runs just for those. For class
    // A and index 1 in A, B, A, the first A lowers the index to 0, B leaves it alone and the
    // second A is returned. Too large an index gives null.
    for (PGM_COMMON_XML_ELEMENT* child : m_childs)
        if (of_class(child, child_class) && index-- == 0)
            return child;
    return nullptr;
}

PGM_COMMON_XML_ELEMENT* PGM_COMMON_XML_ELEMENT::get_parent(PGM_COMMON_XML_ELEMENT*) const
{
    return m_parent;
}

const PGM_COMMON_XML_ATTRIBUTE_INFO* PGM_COMMON_XML_ELEMENT::find_attribute(std::string_view name) const
{
    // The first record with exactly this name wins. The returned pointer leads into the vector and
    // becomes invalid if records are added.
    for (const PGM_COMMON_XML_ATTRIBUTE_INFO& record : attributes)
        if (record.name == name)
            return &record;
    return nullptr;
}

PGM_COMMON_XML_ATTRIBUTE_INFO* PGM_COMMON_XML_ELEMENT::find_record(std::string_view name)
{
    // Shares the const search. Dropping const is allowed because this method is called on a
    // non-const element.
    return const_cast<PGM_COMMON_XML_ATTRIBUTE_INFO*>(find_attribute(name));
}

bool PGM_COMMON_XML_ELEMENT::write_attribute_string(std::string_view name, const std::string& value)
{
    PGM_COMMON_XML_ATTRIBUTE_INFO* record = find_record(name);
    if (record == nullptr)
    {
        debug("Element \"%s\" has no attribute \"%.*s\"", name_of(class_type), int(name.size()), name.data());
        return false;
    }
    // With no member behind it, the record takes any text without checking its type.
    if (record->ptr == nullptr)
    {
        record->value_text = value;
        return true;
    }
    // A text that does not convert leaves the old value in place.
    if (store_text(*record, value))
        return true;
    debug("Attribute \"%.*s\" cannot hold \"%s\"", int(name.size()), name.data(), value.c_str());
    return false;
}

bool PGM_COMMON_XML_ELEMENT::write_attribute_value(std::string_view name, unsigned int value)
{
    PGM_COMMON_XML_ATTRIBUTE_INFO* record = find_record(name);
    if (record != nullptr && record->ptr != nullptr)
    {
        if (record->type == PGM_XML_TYPE_DWORD)
        {
            *static_cast<std::uint32_t*>(record->ptr) = value;
            return true;
        }
        // A bool takes only 0 and 1; a 2 is refused, not treated as true. Enumeration attributes
        // are refused here too and go through write_attribute_enum.
        if (record->type == PGM_XML_TYPE_BOOL && value <= 1)
        {
            *static_cast<bool*>(record->ptr) = value == 1;
            return true;
        }
    }
    debug("Attribute \"%.*s\" is no dword or bool attribute that can hold %u", int(name.size()), name.data(), value);
    return false;
}

bool PGM_COMMON_XML_ELEMENT::write_attribute_enum(std::string_view name, PGM_COMMON_XML_ENUM value)
{
    PGM_COMMON_XML_ATTRIBUTE_INFO* record = find_record(name);
    // The upper bound keeps this writer from storing a number beyond the enumeration.
    if (record != nullptr && record->ptr != nullptr && record->type == PGM_XML_TYPE_ENUM &&
        value <= PGM_COMMON_XML_ENUM__MAX__)
    {
        *static_cast<PGM_COMMON_XML_ENUM*>(record->ptr) = value;
        return true;
    }
    debug("Attribute \"%.*s\" is no enumeration attribute that can hold %u", int(name.size()), name.data(),
          unsigned(value));
    return false;
}

bool PGM_COMMON_XML_ELEMENT::write_string(const std::string& value)
{
    // Only an element class that binds a string member to its text can take one.
    if (text.ptr == nullptr || text.type != PGM_XML_TYPE_STRING)
    {
        debug("Element \"%s\" has no text", name_of(class_type));
        return false;
    }
    *static_cast<std::string*>(text.ptr) = value;
    return true;
}

std::string PGM_COMMON_XML_ELEMENT::read_attribute_string(std::string_view name) const
{
    const PGM_COMMON_XML_ATTRIBUTE_INFO* record = find_attribute(name);
    // An unknown name reads like an empty attribute; find_attribute tells the two apart.
    if (record == nullptr)
        return std::string();
    if (record->ptr == nullptr)
        return record->value_text;
    // Values come back in one normal form, not as they were written: a bool written as "1" reads
    // "true", and a dword written as "0x10" reads "16".
    switch (record->type)
    {
    case PGM_XML_TYPE_STRING:
        return *static_cast<const std::string*>(record->ptr);
    case PGM_XML_TYPE_BOOL:
        return *static_cast<const bool*>(record->ptr) ? "true" : "false";
    case PGM_XML_TYPE_DWORD:
        return std::to_string(*static_cast<const std::uint32_t*>(record->ptr));
    case PGM_XML_TYPE_ENUM:
    {
        // A member written directly may hold anything; never index past the table.
        const std::uint32_t value = *static_cast<const PGM_COMMON_XML_ENUM*>(record->ptr);
        return value < PGM_COMMON_XML_ENUM_COUNT ? PGM_COMMON_XML_ENUM_STRING[value] : std::string();
    }
    default:
        return std::string();
    }
}

bool PGM_COMMON_XML_ELEMENT::is_attribute_empty(std::string_view name) const
{
    const PGM_COMMON_XML_ATTRIBUTE_INFO* record = find_attribute(name);
    // An unknown attribute counts as empty, in line with what read_attribute_string returns for
    // it.
    if (record == nullptr)
        return true;
    if (record->ptr == nullptr)
        return record->value_text.empty();
    switch (record->type)
    {
    case PGM_XML_TYPE_STRING:
        return static_cast<const std::string*>(record->ptr)->empty();
    // Only the invalid value counts as empty. A number past the table is not empty, although it
    // reads as an empty string.
    case PGM_XML_TYPE_ENUM:
        return *static_cast<const PGM_COMMON_XML_ENUM*>(record->ptr) == PGM_COMMON_XML_ENUM__INVALID__;
    default:
        return false;
    }
}

PGM_COMMON_XML_ENUM PGM_COMMON_XML_UTIL::convert_string_to_enum(const std::string& text, bool)
{
    // Failure shows only as PGM_COMMON_XML_ENUM__INVALID__, so callers must compare the result
    // with it. The second argument is not read.
    PGM_COMMON_XML_ENUM value = PGM_COMMON_XML_ENUM__INVALID__;
    return pgm_common_xml_enum_from_name(text, value) ? value : PGM_COMMON_XML_ENUM__INVALID__;
}
