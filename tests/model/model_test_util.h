// What the model suites share: making an element of any class, the typed lists of every parent
// seen through the base, and the internal errors a step reported.
#ifndef MODEL_TEST_UTIL_H
#define MODEL_TEST_UTIL_H

#include <functional>
#include <string>
#include <vector>

#include "msg_capture.h"
#include "pgm_common_xml_zyd_auto_export.h"

namespace model_test
{
// The 25 element classes by their enumeration values.
inline const std::vector<PGM_COMMON_XML_ENUM>& all_classes()
{
    // Built on the first call and kept for the whole process, so callers share one vector through
    // the returned reference. A class added here also needs a case in make, which otherwise gives
    // null for it.
    static const std::vector<PGM_COMMON_XML_ENUM> classes = {
        PGM_COMMON_XML_ENUM_ZYD,           PGM_COMMON_XML_ENUM_SETTINGS,      PGM_COMMON_XML_ENUM_RAW_FILES,
        PGM_COMMON_XML_ENUM_RAW_FILE,      PGM_COMMON_XML_ENUM_ASSIGNMENTS,   PGM_COMMON_XML_ENUM_ASSIGNMENT,
        PGM_COMMON_XML_ENUM_RAW_FILE_ID,   PGM_COMMON_XML_ENUM_BITSTREAM_ID,  PGM_COMMON_XML_ENUM_CERTS,
        PGM_COMMON_XML_ENUM_CERT,          PGM_COMMON_XML_ENUM_BITSTREAMS,    PGM_COMMON_XML_ENUM_BITSTREAM,
        PGM_COMMON_XML_ENUM_PATH,          PGM_COMMON_XML_ENUM_FLASH_DEVICES, PGM_COMMON_XML_ENUM_FLASH_LOADER,
        PGM_COMMON_XML_ENUM_FLASH_DEVICE,  PGM_COMMON_XML_ENUM_PARTITION,     PGM_COMMON_XML_ENUM_MBR,
        PGM_COMMON_XML_ENUM_OUTPUT_FILES,  PGM_COMMON_XML_ENUM_OUTPUT_FILE,   PGM_COMMON_XML_ENUM_PROVISION_OPTIONS,
        PGM_COMMON_XML_ENUM_SECONDARY_FILE, PGM_COMMON_XML_ENUM_FILE_OPTIONS, PGM_COMMON_XML_ENUM_CCERT_OPTIONS,
        PGM_COMMON_XML_ENUM_FLASH_DEVICE_ID,
    };
    return classes;
}

// A new element of the class, built as every creator builds it: with its own value.
inline PGM_COMMON_XML_ELEMENT* make(PGM_COMMON_XML_ENUM value)
{
    // The value picks the concrete class and is also passed to its constructor, so the two cannot
    // disagree. The result is a bare pointer from new that nothing here keeps, so freeing it is
    // left to whoever takes it.
    switch (value)
    {
    case PGM_COMMON_XML_ENUM_ZYD: return new PGM_COMMON_XML_ZYD_ZYD(value);
    case PGM_COMMON_XML_ENUM_SETTINGS: return new PGM_COMMON_XML_ZYD_SETTINGS(value);
    case PGM_COMMON_XML_ENUM_RAW_FILES: return new PGM_COMMON_XML_ZYD_RAW_FILES(value);
    case PGM_COMMON_XML_ENUM_RAW_FILE: return new PGM_COMMON_XML_ZYD_RAW_FILE(value);
    case PGM_COMMON_XML_ENUM_ASSIGNMENTS: return new PGM_COMMON_XML_ZYD_ASSIGNMENTS(value);
    case PGM_COMMON_XML_ENUM_ASSIGNMENT: return new PGM_COMMON_XML_ZYD_ASSIGNMENT(value);
    case PGM_COMMON_XML_ENUM_RAW_FILE_ID: return new PGM_COMMON_XML_ZYD_RAW_FILE_ID(value);
    case PGM_COMMON_XML_ENUM_BITSTREAM_ID: return new PGM_COMMON_XML_ZYD_BITSTREAM_ID(value);
    case PGM_COMMON_XML_ENUM_CERTS: return new PGM_COMMON_XML_ZYD_CERTS(value);
    case PGM_COMMON_XML_ENUM_CERT: return new PGM_COMMON_XML_ZYD_CERT(value);
    case PGM_COMMON_XML_ENUM_BITSTREAMS: return new PGM_COMMON_XML_ZYD_BITSTREAMS(value);
    case PGM_COMMON_XML_ENUM_BITSTREAM: return new PGM_COMMON_XML_ZYD_BITSTREAM(value);
    case PGM_COMMON_XML_ENUM_PATH: return new PGM_COMMON_XML_ZYD_PATH(value);
    case PGM_COMMON_XML_ENUM_FLASH_DEVICES: return new PGM_COMMON_XML_ZYD_FLASH_DEVICES(value);
    case PGM_COMMON_XML_ENUM_FLASH_LOADER: return new PGM_COMMON_XML_ZYD_FLASH_LOADER(value);
    case PGM_COMMON_XML_ENUM_FLASH_DEVICE: return new PGM_COMMON_XML_ZYD_FLASH_DEVICE(value);
    case PGM_COMMON_XML_ENUM_PARTITION: return new PGM_COMMON_XML_ZYD_PARTITION(value);
    case PGM_COMMON_XML_ENUM_MBR: return new PGM_COMMON_XML_ZYD_MBR(value);
    case PGM_COMMON_XML_ENUM_OUTPUT_FILES: return new PGM_COMMON_XML_ZYD_OUTPUT_FILES(value);
    case PGM_COMMON_XML_ENUM_OUTPUT_FILE: return new PGM_COMMON_XML_ZYD_OUTPUT_FILE(value);
    case PGM_COMMON_XML_ENUM_PROVISION_OPTIONS: return new PGM_COMMON_XML_ZYD_PROVISION_OPTIONS(value);
    case PGM_COMMON_XML_ENUM_SECONDARY_FILE: return new PGM_COMMON_XML_ZYD_SECONDARY_FILE(value);
    case PGM_COMMON_XML_ENUM_FILE_OPTIONS: return new PGM_COMMON_XML_ZYD_FILE_OPTIONS(value);
    case PGM_COMMON_XML_ENUM_CCERT_OPTIONS: return new PGM_COMMON_XML_ZYD_CCERT_OPTIONS(value);
    case PGM_COMMON_XML_ENUM_FLASH_DEVICE_ID: return new PGM_COMMON_XML_ZYD_FLASH_DEVICE_ID(value);
    // An enumeration value outside the cases above gives null, so test the result before using it
    // when the value may come from elsewhere than all_classes.
    default: return nullptr;
    }
}

// One typed list of one parent class, read through the base.
struct TypedList
{
    // The class that holds the list. It must match the class that entries casts to, as nothing
    // checks the two against each other at run time.
    PGM_COMMON_XML_ENUM parent;
    // The class of the elements in the list. It does not identify a row alone: 512 is a child of
    // both 511 and 513.
    PGM_COMMON_XML_ENUM child;
    // The member's name as a string literal, so the pointer stays valid for the whole process.
    // Names repeat between parents, as "partition" and "file_options" do.
    const char* name;
    // Hides the parent and child types, so that lists of different classes fit in one table. The
    // vector returned is a copy of the pointers at the time of the call: later changes to the
    // parent do not show in it, and it owns no element.
    std::function<std::vector<PGM_COMMON_XML_ELEMENT*>(PGM_COMMON_XML_ELEMENT*)> entries;
};

// Both types are deduced from the member pointer: &PGM_COMMON_XML_ZYD_MBR::partition gives the MBR
// class as PARENT and the list's element class as CHILD. A table row therefore needs no template
// arguments.
template <typename PARENT, typename CHILD>
std::function<std::vector<PGM_COMMON_XML_ELEMENT*>(PGM_COMMON_XML_ELEMENT*)> list_of(std::vector<CHILD*> PARENT::*list)
{
    // The member pointer is captured by value, so the function stays usable after list_of has
    // returned.
    return [list](PGM_COMMON_XML_ELEMENT* parent) {
        // The cast is unchecked: parent must be non-null and really of class PARENT, or the
        // behaviour is undefined.
        const std::vector<CHILD*>& typed = static_cast<PARENT*>(parent)->*list;
        // A vector of CHILD pointers does not convert to a vector of base pointers, so the range
        // constructor converts them one by one. Order, duplicates and null entries are kept.
        return std::vector<PGM_COMMON_XML_ELEMENT*>(typed.begin(), typed.end());
    };
}

// Every typed list of every class, in each class's declaration order.
inline const std::vector<TypedList>& typed_lists()
{
    using E = PGM_COMMON_XML_ENUM;
    // A row gives the parent's number, the child's number, the member's name and its reader. The
    // compiler checks the member pointer but not the numbers, so a wrong parent number would lead
    // a caller to pass an element of the wrong class to the cast in list_of.
    static const std::vector<TypedList> lists = {
        {E(521), E(335), "settings", list_of(&PGM_COMMON_XML_ZYD_ZYD::settings)},
        {E(521), E(499), "raw_files", list_of(&PGM_COMMON_XML_ZYD_ZYD::raw_files)},
        {E(521), E(501), "assignments", list_of(&PGM_COMMON_XML_ZYD_ZYD::assignments)},
        {E(521), E(505), "certs", list_of(&PGM_COMMON_XML_ZYD_ZYD::certs)},
        {E(521), E(507), "bitstreams", list_of(&PGM_COMMON_XML_ZYD_ZYD::bitstreams)},
        {E(521), E(509), "flash_devices", list_of(&PGM_COMMON_XML_ZYD_ZYD::flash_devices)},
        {E(521), E(514), "output_files", list_of(&PGM_COMMON_XML_ZYD_ZYD::output_files)},
        {E(499), E(500), "raw_file", list_of(&PGM_COMMON_XML_ZYD_RAW_FILES::raw_file)},
        {E(501), E(502), "assignment", list_of(&PGM_COMMON_XML_ZYD_ASSIGNMENTS::assignment)},
        {E(502), E(503), "raw_file_id", list_of(&PGM_COMMON_XML_ZYD_ASSIGNMENT::raw_file_id)},
        {E(502), E(504), "bitstream_id", list_of(&PGM_COMMON_XML_ZYD_ASSIGNMENT::bitstream_id)},
        {E(505), E(506), "cert", list_of(&PGM_COMMON_XML_ZYD_CERTS::cert)},
        {E(507), E(243), "bitstream", list_of(&PGM_COMMON_XML_ZYD_BITSTREAMS::bitstream)},
        {E(243), E(508), "path", list_of(&PGM_COMMON_XML_ZYD_BITSTREAM::path)},
        {E(509), E(510), "flash_loader", list_of(&PGM_COMMON_XML_ZYD_FLASH_DEVICES::flash_loader)},
        {E(509), E(511), "flash_device", list_of(&PGM_COMMON_XML_ZYD_FLASH_DEVICES::flash_device)},
        {E(511), E(512), "partition", list_of(&PGM_COMMON_XML_ZYD_FLASH_DEVICE::partition)},
        {E(511), E(513), "mbr", list_of(&PGM_COMMON_XML_ZYD_FLASH_DEVICE::mbr)},
        {E(513), E(512), "partition", list_of(&PGM_COMMON_XML_ZYD_MBR::partition)},
        {E(514), E(515), "output_file", list_of(&PGM_COMMON_XML_ZYD_OUTPUT_FILES::output_file)},
        {E(515), E(516), "provision_options", list_of(&PGM_COMMON_XML_ZYD_OUTPUT_FILE::provision_options)},
        {E(515), E(517), "secondary_file", list_of(&PGM_COMMON_XML_ZYD_OUTPUT_FILE::secondary_file)},
        {E(515), E(518), "file_options", list_of(&PGM_COMMON_XML_ZYD_OUTPUT_FILE::file_options)},
        {E(515), E(519), "ccert_options", list_of(&PGM_COMMON_XML_ZYD_OUTPUT_FILE::ccert_options)},
        {E(515), E(520), "flash_device_id", list_of(&PGM_COMMON_XML_ZYD_OUTPUT_FILE::flash_device_id)},
        {E(515), E(504), "bitstream_id", list_of(&PGM_COMMON_XML_ZYD_OUTPUT_FILE::bitstream_id)},
        {E(517), E(518), "file_options", list_of(&PGM_COMMON_XML_ZYD_SECONDARY_FILE::file_options)},
    };
    return lists;
}

// The typed list of parent for child, or null when parent accepts no such child.
inline const TypedList* typed_list(PGM_COMMON_XML_ENUM parent, PGM_COMMON_XML_ENUM child)
{
    // The parent and child pair is unique in the table, so the first match is the one match. For
    // example, 515 with 518 finds the output file's file_options, while 517 with 518 finds the
    // secondary file's.
    for (const TypedList& list : typed_lists())
        if (list.parent == parent && list.child == child)
            return &list;
    // The order of the arguments matters: 514 with 515 finds output_file, but 515 with 514 ends
    // here.
    return nullptr;
}

// Reading also empties the capture, so two calls around a step separate its reports from those
// before it.
inline std::vector<msg_capture::internal_error> take_reports()
{
    // Plain auto makes a copy of its own, which must be taken before the clear below.
    auto reports = msg_capture::internal_errors();
    // This empties the captured messages and debug lines too, so a test that needs those must read
    // them before calling take_reports.
    msg_capture::clear();
    return reports;
}
} // namespace model_test

#endif
