// Setup files on Xerces-C: schema check, reading into an element tree, writing. Built as its own
// library, which the element layer loads on first use (pgm_common_xml_file.cpp), so that programs
// that never read or write a setup file do not load Xerces-C and its dependencies.
//
// A setup file comes from the user, so both readers take it as untrusted: it is read into memory
// with a size cap, any DOCTYPE is refused (so no entity can be declared), every entity resolution
// is refused, schema-location hints in the file are ignored, nesting is bounded, and only XML 1.0
// is read (the version the writer writes).
#include "pgm_common_xml.h"
#include "pgm_common_xml_io_entry.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

#include "pgm_common_xml_export.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLGrammarPoolImpl.hpp>
#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/validators/schema/SchemaSymbols.hpp>
#include <xercesc/validators/common/Grammar.hpp>

namespace
{
using namespace xercesc;

constexpr std::uintmax_t max_file_size = 16u * 1024u * 1024u;
constexpr int max_depth = 32;
constexpr XMLSize_t max_entity_expansions = 1000;

// Xerces is set up once per process and torn down at exit.
bool xerces_ready(std::string& error)
{
    struct library
    {
        std::string failure;
        library()
        {
            try {
                XMLPlatformUtils::Initialize();
            } catch (const XMLException&) {
                failure = "the XML parser cannot be initialised";
            }
        }
        ~library()
        {
            if (failure.empty())
                XMLPlatformUtils::Terminate();
        }
    };
    static library lib;
    error = lib.failure;
    return error.empty();
}

// UTF-16 to UTF-8, here rather than through the parser's transcoder service, which makes a new
// transcoder for every call. A lone surrogate, which no parsed text can hold, becomes U+FFFD.
void append_utf8(std::string& out, const XMLCh* text, XMLSize_t length)
{
    for (XMLSize_t i = 0; i < length; ++i) {
        std::uint32_t code = text[i];
        if (code < 0x80) {
            out += char(code);
            continue;
        }
        if (code >= 0xD800 && code <= 0xDFFF) {
            const bool paired = code <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
            code = paired ? 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00) : 0xFFFD;
        }
        if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
        } else if (code < 0x10000) {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
        } else {
            out += char(0xF0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
        }
        out += char(0x80 | (code & 0x3F));
    }
}

std::string utf8(const XMLCh* text, XMLSize_t length)
{
    std::string out;
    if (text != nullptr) {
        out.reserve(length);
        append_utf8(out, text, length);
    }
    return out;
}

std::string utf8(const XMLCh* text)
{
    return text == nullptr ? std::string() : utf8(text, XMLString::stringLen(text));
}

std::string at_line(XMLFileLoc line, const std::string& reason)
{
    return "line " + std::to_string(line) + ": " + reason;
}

// Raised by the handlers to stop a parse with a reason that names the line.
struct refusal
{
    std::string reason;
};

// Reads the whole file, refusing anything but a regular file of at most max_file_size bytes.
bool read_capped(const std::string& path, std::string& content, std::string& error)
{
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = "cannot open the file \"" + path + "\"";
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = "\"" + path + "\" is not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file \"" + path + "\"";
        return false;
    }
    content.clear();
    char chunk[64 * 1024];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        content.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (content.size() > max_file_size) {
            // Named by the line that holds the first byte past the limit.
            const auto line = 1 + std::count(content.begin(), content.begin() + max_file_size, '\n');
            error = at_line(XMLFileLoc(line), "the file is larger than 16 MiB (16777216 bytes)");
            return false;
        }
    }
    if (in.bad()) {
        error = "cannot read the file \"" + path + "\"";
        return false;
    }
    return true;
}

// The safety rules shared by both readers: stop at the first error, refuse DOCTYPEs, entity
// resolutions and nesting deeper than max_depth.
class guarded_handler : public DefaultHandler
{
public:
    void setDocumentLocator(const Locator* const locator) override { locator_ = locator; }

    InputSource* resolveEntity(const XMLCh* const, const XMLCh* const system_id) override
    {
        refuse("the external entity \"" + utf8(system_id) + "\" is not allowed");
        return nullptr;
    }

    void error(const SAXParseException& e) override { refuse_at(e); }
    void fatalError(const SAXParseException& e) override { refuse_at(e); }

    [[noreturn]] void refuse_doctype() const { refuse("a DOCTYPE is not allowed"); }
    [[noreturn]] void refuse_xml_version(const std::string& version) const
    {
        refuse(version == "1.1" ? "XML 1.1 is not read: setup files are XML 1.0"
                                : "the XML version \"" + version + "\" is malformed");
    }

protected:
    [[noreturn]] void refuse(const std::string& reason) const
    {
        throw refusal{at_line(locator_ != nullptr ? locator_->getLineNumber() : 0, reason)};
    }

    [[noreturn]] static void refuse_at(const SAXParseException& e)
    {
        throw refusal{at_line(e.getLineNumber(), utf8(e.getMessage()))};
    }

    void enter()
    {
        if (++depth_ > max_depth)
            refuse("elements are nested deeper than " + std::to_string(max_depth) + " levels");
    }

    void leave() { --depth_; }

private:
    const Locator* locator_ = nullptr;
    int depth_ = 0;
};

// "1." and one or more digits, as XML spells a version; the scanner lets other texts pass.
bool is_version_number(const std::string& text)
{
    return text.size() > 2 && text.compare(0, 2, "1.") == 0 &&
           text.find_first_not_of("0123456789", 2) == std::string::npos;
}

// The SAX reader, stopped at any DOCTYPE, internal subset or not, before anything in it is read,
// and at an XML 1.1 declaration: its rules admit control characters (as references) that no
// XML 1.0 file, and so no save of the setup, can carry. A malformed version is refused too.
class guarded_reader : public SAX2XMLReaderImpl
{
public:
    // pool: where the reader finds and keeps grammars; null for one of its own.
    guarded_reader(const guarded_handler& handler, XMLGrammarPool* pool)
        : SAX2XMLReaderImpl(XMLPlatformUtils::fgMemoryManager, pool), handler_(handler)
    {
    }

    void doctypeDecl(const DTDElementDecl&, const XMLCh* const, const XMLCh* const, const bool,
                     const bool) override
    {
        handler_.refuse_doctype();
    }

    void XMLDecl(const XMLCh* const version, const XMLCh* const, const XMLCh* const,
                 const XMLCh* const) override
    {
        const std::string text = utf8(version);
        if (text == "1.1" || !is_version_number(text))
            handler_.refuse_xml_version(text);
    }

private:
    const guarded_handler& handler_;
};

// A SAX reader with the safety settings on, owning what it points at.
class safe_reader
{
public:
    explicit safe_reader(guarded_handler& handler, XMLGrammarPool* pool = nullptr)
        : reader_(std::make_unique<guarded_reader>(handler, pool))
    {
        security_.setEntityExpansionLimit(max_entity_expansions);
        reader_->setProperty(XMLUni::fgXercesSecurityManager, &security_);
        reader_->setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
        reader_->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
        reader_->setFeature(XMLUni::fgXercesLoadSchema, false);  // schema-location hints
        reader_->setFeature(XMLUni::fgSAX2CoreValidation, false);
        reader_->setFeature(XMLUni::fgXercesSchema, false);
        reader_->setContentHandler(&handler);
        reader_->setErrorHandler(&handler);
        reader_->setLexicalHandler(&handler);  // without one, the scanner reports no DOCTYPE
        handler_ = &handler;
    }

    // Validates every document against the schema file `schema`, loaded into the reader's pool
    // unless `loaded` says the pool holds it already; false with `error` set when the schema
    // cannot be loaded. Entity resolution is switched off only afterwards, since loading the
    // schema resolves its own path.
    bool use_schema(const std::string& schema, bool loaded, std::string& error)
    {
        reader_->setFeature(XMLUni::fgSAX2CoreValidation, true);
        reader_->setFeature(XMLUni::fgXercesDynamic, false);
        reader_->setFeature(XMLUni::fgXercesSchema, true);
        reader_->setFeature(XMLUni::fgXercesSchemaFullChecking, true);
        reader_->setFeature(XMLUni::fgXercesUseCachedGrammarInParse, true);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(schema, ec)) {
            error = "cannot open the schema \"" + schema + "\"";
            return false;
        }
        if (loaded)
            return true;
        try {
            if (reader_->loadGrammar(schema.c_str(), Grammar::SchemaGrammarType, true) == nullptr)
                error = "cannot load the schema \"" + schema + "\"";
        } catch (const refusal& r) {
            error = "schema \"" + schema + "\": " + r.reason;
        } catch (const XMLException& e) {
            error = "schema \"" + schema + "\": " + utf8(e.getMessage());
        }
        return error.empty();
    }

    // Parses `content` (the bytes of `path`); false with `error` set at the first refusal.
    bool parse(const std::string& path, const std::string& content, std::string& error)
    {
        reader_->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
        reader_->setEntityResolver(handler_);
        MemBufInputSource source(reinterpret_cast<const XMLByte*>(content.data()), content.size(),
                                 path.c_str(), false);
        try {
            reader_->parse(source);
            return true;
        } catch (const refusal& r) {
            error = r.reason;
        } catch (const SAXException& e) {
            error = utf8(e.getMessage());
        } catch (const XMLException& e) {
            error = at_line(e.getSrcLine(), utf8(e.getMessage()));
        } catch (const OutOfMemoryException&) {
            error = "out of memory";
        }
        return false;
    }

private:
    SecurityManager security_;
    std::unique_ptr<guarded_reader> reader_;
    guarded_handler* handler_ = nullptr;
};

// The grammar of the schema file checked last, kept for the next check against the same file as
// long as the file does not change, so that each check does not load and check the schema anew.
// Checks run one at a time, since their readers share the pool.
struct schema_cache
{
    std::mutex mutex;
    std::string key; // the schema in the pool (see schema_key); empty: none
    std::unique_ptr<XMLGrammarPool> pool;
};

// Built after Xerces is set up, so torn down before it.
schema_cache& schemas()
{
    static schema_cache cache;
    return cache;
}

// The schema file's path, modification time and size; empty when it cannot be read.
std::string schema_key(const std::string& schema)
{
    std::error_code time_error, size_error;
    const auto time = std::filesystem::last_write_time(schema, time_error);
    const auto size = std::filesystem::file_size(schema, size_error);
    if (time_error || size_error)
        return {};
    return schema + '\n' + std::to_string(time.time_since_epoch().count()) + '\n' + std::to_string(size);
}

// check_xsd's handler: the guards, plus the first warning.
class check_handler : public guarded_handler
{
public:
    void startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const,
                      const Attributes&) override
    {
        enter();
    }
    void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override { leave(); }

    void warning(const SAXParseException& e) override
    {
        if (warning_.empty())
            warning_ = at_line(e.getLineNumber(), utf8(e.getMessage()));
    }

    const std::string& first_warning() const { return warning_; }

private:
    std::string warning_;
};

// ---- Reading into an element tree ----

// Plain decimal digits (leading zeros allowed) within 32 bits: the schema's dword.
bool dword_from_text(const std::string& text, std::uint32_t& value)
{
    if (text.empty())
        return false;
    std::uint64_t result = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        result = result * 10 + std::uint64_t(c - '0');
        if (result > 0xFFFFFFFFu)
            return false;
    }
    value = static_cast<std::uint32_t>(result);
    return true;
}

// Stores `value` in the member `record` points at (the layer's text for a reserved attribute),
// taking exactly the lexical forms the schema admits.
bool store_attribute(PGM_COMMON_XML_ATTRIBUTE_INFO& record, const std::string& value)
{
    if (record.ptr == nullptr) {
        record.value_text = value;
        return true;
    }
    switch (record.type) {
    case PGM_XML_TYPE_BOOL:
        if (value != "true" && value != "false")
            return false;
        *static_cast<bool*>(record.ptr) = value == "true";
        return true;
    case PGM_XML_TYPE_DWORD:
        return dword_from_text(value, *static_cast<std::uint32_t*>(record.ptr));
    case PGM_XML_TYPE_STRING:
        *static_cast<std::string*>(record.ptr) = value;
        return true;
    case PGM_XML_TYPE_ENUM:
        return pgm_common_xml_enum_from_name(value, *static_cast<PGM_COMMON_XML_ENUM*>(record.ptr));
    default:
        return false;
    }
}

PGM_COMMON_XML_ATTRIBUTE_INFO* find_record(PGM_COMMON_XML_ELEMENT& element, const std::string& name)
{
    for (auto& record : element.attributes)
        if (record.name == name)
            return &record;
    return nullptr;
}

std::string tag_of(PGM_COMMON_XML_ENUM class_type)
{
    std::string tag = PGM_COMMON_XML_ENUM_STRING[class_type];
    for (char& c : tag)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return tag;
}

bool is_xml_space(XMLCh c)
{
    return c == 0x20 || c == 0x09 || c == 0x0A || c == 0x0D;
}

// parse_xml's handler: builds the tree as the file is read. The root stays owned here until
// the whole file is read, so a refusal anywhere destroys every element made so far.
class build_handler : public guarded_handler
{
public:
    void startElement(const XMLCh* const uri, const XMLCh* const local_name, const XMLCh* const,
                      const Attributes& attributes) override
    {
        enter();
        const std::string tag = utf8(local_name);
        if (uri != nullptr && *uri != 0)
            refuse("the element \"" + tag + "\" is in a namespace");
        std::unique_ptr<PGM_COMMON_XML_ELEMENT> element(pgm_common_xml_create_element(tag));
        if (!element)
            refuse("unknown element \"" + tag + "\"");
        if (open_.empty() ? element->class_type != PGM_COMMON_XML_ENUM_ZYD
                          : !pgm_common_xml_accepts_child(open_.back().element->class_type,
                                                          element->class_type))
            refuse("the element \"" + tag + "\" is not allowed here");
        for (XMLSize_t i = 0; i < attributes.getLength(); ++i)
            store(*element, tag, attributes, i);
        PGM_COMMON_XML_ELEMENT* added = element.get();
        if (open_.empty())
            root_ = std::move(element);
        else if (open_.back().element->add_child(added, nullptr))
            element.release();
        else
            refuse("the element \"" + tag + "\" is not allowed here");
        open_.push_back({added, {}});
    }

    void characters(const XMLCh* const chars, const XMLSize_t length) override
    {
        if (open_.empty())
            return;
        open_element& current = open_.back();
        if (current.element->text.ptr != nullptr) {
            append_utf8(current.text, chars, length);
            return;
        }
        for (XMLSize_t i = 0; i < length; ++i)
            if (!is_xml_space(chars[i]))
                refuse("text is not allowed in the element \"" +
                       tag_of(current.element->class_type) + "\"");
    }

    void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override
    {
        open_element& current = open_.back();
        if (current.element->text.ptr != nullptr)
            *static_cast<std::string*>(current.element->text.ptr) = std::move(current.text);
        open_.pop_back();
        leave();
    }

    std::unique_ptr<PGM_COMMON_XML_ELEMENT> take_root() { return std::move(root_); }

private:
    struct open_element
    {
        PGM_COMMON_XML_ELEMENT* element;
        std::string text;
    };

    void store(PGM_COMMON_XML_ELEMENT& element, const std::string& tag, const Attributes& attributes,
               XMLSize_t index)
    {
        const XMLCh* uri = attributes.getURI(index);
        // Schema-instance attributes (location hints) are the validator's, not the element's.
        if (uri != nullptr && XMLString::equals(uri, SchemaSymbols::fgURI_XSI))
            return;
        const std::string name = utf8(attributes.getLocalName(index));
        PGM_COMMON_XML_ATTRIBUTE_INFO* record =
            uri != nullptr && *uri != 0 ? nullptr : find_record(element, name);
        if (record == nullptr)
            refuse("the element \"" + tag + "\" has no attribute \"" + name + "\"");
        if (!store_attribute(*record, utf8(attributes.getValue(index))))
            refuse("the value of the attribute \"" + name + "\" of the element \"" + tag +
                   "\" is not allowed");
    }

    std::unique_ptr<PGM_COMMON_XML_ELEMENT> root_;
    std::vector<open_element> open_;
};

// ---- Writing ----

// Appends `value` with the characters that XML would change or misread escaped (tab, line feed
// and carriage return too, so attribute normalisation keeps them and every element stays on one
// line). False when `value` is not UTF-8 or holds a character XML 1.0 cannot carry.
bool append_escaped(std::string& out, const std::string& value)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(value.data());
    const std::size_t size = value.size();
    for (std::size_t i = 0; i < size;) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            switch (lead) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\t': out += "&#9;"; break;
            case '\n': out += "&#10;"; break;
            case '\r': out += "&#13;"; break;
            default:
                if (lead < 0x20)
                    return false;
                out += char(lead);
            }
            ++i;
            continue;
        }
        std::size_t length;
        std::uint32_t code;
        unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0Fu;
            if (lead == 0xE0)
                low = 0xA0;  // overlong
            if (lead == 0xED)
                high = 0x9F;  // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07u;
            if (lead == 0xF0)
                low = 0x90;  // overlong
            if (lead == 0xF4)
                high = 0x8F;  // above U+10FFFF
        } else {
            return false;
        }
        if (size - i < length || bytes[i + 1] < low || bytes[i + 1] > high)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((bytes[i + k] & 0xC0u) != 0x80u)
                return false;
            code = (code << 6) | (bytes[i + k] & 0x3Fu);
        }
        if (code == 0xFFFE || code == 0xFFFF)
            return false;
        out.append(value, i, length);
        i += length;
    }
    return true;
}

// The value of `record` as the file gives it; false when the member cannot be written.
bool append_value(std::string& out, const PGM_COMMON_XML_ATTRIBUTE_INFO& record)
{
    switch (record.type) {
    case PGM_XML_TYPE_BOOL:
        out += *static_cast<const bool*>(record.ptr) ? "true" : "false";
        return true;
    case PGM_XML_TYPE_DWORD:
        out += std::to_string(*static_cast<const std::uint32_t*>(record.ptr));
        return true;
    case PGM_XML_TYPE_STRING:
        return append_escaped(out, *static_cast<const std::string*>(record.ptr));
    case PGM_XML_TYPE_ENUM: {
        const auto value = *static_cast<const PGM_COMMON_XML_ENUM*>(record.ptr);
        if (value >= PGM_COMMON_XML_ENUM_COUNT)
            return false;
        out += PGM_COMMON_XML_ENUM_STRING[value];
        return true;
    }
    default:
        return false;
    }
}

// Why a value cannot be written; the value itself is never shown, since it may be a secret.
bool unwritable(const std::string& what, const std::string& tag, bool enumeration, std::string& why)
{
    why = what + " of the element \"" + tag + "\" holds " +
          (enumeration ? "a value that is no name of its kind"
                       : "a character that a setup file cannot hold (a control character, or bytes that are no UTF-8)");
    return false;
}

bool append_attributes(std::string& out, const PGM_COMMON_XML_ELEMENT& element, const std::string& tag, std::string& why)
{
    for (const auto& record : element.attributes) {
        const bool reserved = record.ptr == nullptr;
        if (reserved && record.value_text.empty())
            continue;
        out += ' ';
        out += record.name;
        out += "=\"";
        if (!(reserved ? append_escaped(out, record.value_text) : append_value(out, record)))
            return unwritable("the attribute \"" + std::string(record.name) + "\"", tag,
                              !reserved && record.type == PGM_XML_TYPE_ENUM, why);
        out += '"';
    }
    return true;
}

// One element per line, with all its attributes on it; a text stays inline.
bool append_element(std::string& out, const PGM_COMMON_XML_ELEMENT& element, int depth, std::string& why)
{
    if (depth >= max_depth || element.class_type == PGM_COMMON_XML_ENUM__INVALID__ ||
        element.class_type >= PGM_COMMON_XML_ENUM_COUNT) {
        why = depth >= max_depth ? "the setup is nested deeper than " + std::to_string(max_depth) + " levels"
                                 : "the setup holds an element of no known kind";
        return false;
    }
    const std::string tag = tag_of(element.class_type);
    out.append(std::size_t(2 * depth), ' ');
    out += '<';
    out += tag;
    if (!append_attributes(out, element, tag, why))
        return false;
    if (element.text.ptr != nullptr) {
        out += '>';
        if (!append_escaped(out, *static_cast<const std::string*>(element.text.ptr)))
            return unwritable("the text", tag, false, why);
        out += "</" + tag + ">";
        return true;
    }
    const auto children = element.get_childs(PGM_COMMON_XML_ENUM__INVALID__, true);
    if (children.empty()) {
        out += "/>";
        return true;
    }
    out += '>';
    for (const PGM_COMMON_XML_ELEMENT* child : children) {
        out += '\n';
        if (!append_element(out, *child, depth + 1, why))
            return false;
    }
    out += '\n';
    out.append(std::size_t(2 * depth), ' ');
    out += "</" + tag + ">";
    return true;
}

}  // namespace

PGM_COMMON_XML_ELEMENT* pgm_common_xml_io_parse_xml(PGM_COMMON_XML_FILE_ENUM kind, const std::string& file)
{
    std::string error, content;
    if (kind != PGM_COMMON_XML_FILE_ZYD || !xerces_ready(error) || !read_capped(file, content, error))
        return nullptr;
    build_handler handler;
    safe_reader reader(handler);
    if (!reader.parse(file, content, error))
        return nullptr;
    return handler.take_root().release();
}

bool pgm_common_xml_io_write_xml_element(PGM_COMMON_XML_ELEMENT* element, std::string& text, std::string& why)
{
    why.clear();
    if (element == nullptr) {
        why = "there is no setup";
        return false;
    }
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    if (!append_element(xml, *element, 0, why))
        return false;
    text += xml;
    return true;
}

bool pgm_common_xml_io_check_xsd(const std::string& file, const std::string& schema, std::string& error,
                                 std::string& warning)
{
    error.clear();
    warning.clear();
    std::string content;
    if (!xerces_ready(error) || !read_capped(file, content, error))
        return false;
    schema_cache& cache = schemas();
    const std::lock_guard<std::mutex> lock(cache.mutex);
    const std::string key = schema_key(schema);
    const bool loaded = !key.empty() && key == cache.key;
    if (!loaded) {
        cache.key.clear();
        cache.pool = std::make_unique<XMLGrammarPoolImpl>(XMLPlatformUtils::fgMemoryManager);
    }
    check_handler handler;
    safe_reader reader(handler, cache.pool.get());
    if (!reader.use_schema(schema, loaded, error))
        return false;
    cache.key = key;
    if (!reader.parse(file, content, error))
        return false;
    warning = handler.first_warning();
    return warning.empty();
}
