// Typed child lists kept in step with the generic child list: grouping, refusals, removal of
// first, middle and last children, moves, clearing and destruction.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model_test_util.h"
#include "pgm_common_xml.h"

namespace
{
using namespace model_test;

// Checks an element tree in which a parent holds a child twice: in a generic list that keeps order
// and ownership, and in a typed list for the child's class. The tests change the tree through the
// layer's add_child and remove_child, or through group_child directly, then compare both views and
// the captured reports. The capture is shared state, so a test clears it before the step it
// judges. An accepted child belongs to its parent and is freed with it, while a refused or
// detached one stays with the caller, which decides what the tests must release or delete.
constexpr const char* CLASSES_SOURCE = "h/pgm_common_xml_zyd_auto_export";

// Passing PGM_COMMON_XML_ENUM__INVALID__ as the class gives the children of all classes. The
// result is a snapshot of pointers held by value: later adds and removals do not change it, and it
// does not keep a destroyed child alive.
std::vector<PGM_COMMON_XML_ELEMENT*> generic(const PGM_COMMON_XML_ELEMENT& parent, PGM_COMMON_XML_ENUM child_class)
{
    return parent.get_childs(child_class, true);
}

// Every typed list of parent holds exactly its children of that class, in generic order.
void expect_in_step(PGM_COMMON_XML_ELEMENT* parent)
{
    // Lists declared for another parent class are skipped. A parent class with no typed list at
    // all compares nothing here and passes.
    for (const TypedList& list : typed_lists())
    {
        if (list.parent == parent->class_type)
        {
            EXPECT_EQ(list.entries(parent), generic(*parent, list.child)) << list.name;
        }
    }
}

TEST(ChildLists, EveryClassAcceptsExactlyItsTypedListsAndRefusesTheRest)
{
    // Runs every ordered pair of classes, including a class as its own child. The expected answer
    // comes from typed_list, which gives null for a pair without a list, so null means that the
    // add must be refused.
    for (PGM_COMMON_XML_ENUM parent_class : all_classes())
        for (PGM_COMMON_XML_ENUM child_class : all_classes())
        {
            SCOPED_TRACE(PGM_COMMON_XML_ENUM_STRING[parent_class] + " <- " + PGM_COMMON_XML_ENUM_STRING[child_class]);
            std::unique_ptr<PGM_COMMON_XML_ELEMENT> parent(make(parent_class));
            std::unique_ptr<PGM_COMMON_XML_ELEMENT> child(make(child_class));
            msg_capture::clear();
            const TypedList* list = typed_list(parent_class, child_class);
            const bool added = parent->add_child(child.get(), nullptr);
            // Taking the reports also empties the capture. The removal step further down depends
            // on that: it expects exactly two reports and would count three if the one from the
            // refused add were still there.
            const auto reports = take_reports();
            EXPECT_EQ(added, list != nullptr);
            if (list != nullptr)
            {
                EXPECT_TRUE(reports.empty());
                EXPECT_EQ(child->get_parent(nullptr), parent.get());
                // One exact entry shows that the child was grouped once. expect_in_step then
                // covers the parent's other typed lists, which have to be empty because the
                // generic list holds no child of their classes.
                EXPECT_EQ(list->entries(parent.get()), std::vector<PGM_COMMON_XML_ELEMENT*>{child.get()});
                expect_in_step(parent.get());
                child.release(); // the parent owns it now
                continue;
            }
            // A removal of such a child is refused alike, from either end.
            parent->group_child(child.get(), true, true);
            parent->group_child(child.get(), true, false);
            const auto removal_reports = take_reports();
            // These are ASSERTs because reports[0] is read next, and indexing an empty vector
            // would be undefined behaviour rather than a failed test.
            ASSERT_EQ(reports.size(), 1u);
            ASSERT_EQ(removal_reports.size(), 2u);
            // The text names the parent class first and the child class second. For a CERT offered
            // to SETTINGS it is: Element "SETTINGS" does not support child element "CERT".
            EXPECT_EQ(reports[0].condition, "Element \"" + PGM_COMMON_XML_ENUM_STRING[parent_class] +
                                                "\" does not support child element \"" +
                                                PGM_COMMON_XML_ENUM_STRING[child_class] + "\"");
            EXPECT_EQ(reports[0].module, "ZYD_MODEL_TEST");
            EXPECT_EQ(reports[0].file, CLASSES_SOURCE);
            for (const auto& removal : removal_reports)
                EXPECT_EQ(removal.condition, reports[0].condition);
            // Refused: not linked, not owned (the unique_ptr frees it once), the parent unchanged.
            EXPECT_EQ(child->get_parent(nullptr), nullptr);
            // Counting over all classes matters here: a count for child_class alone would miss an
            // entry that was linked under a different class.
            EXPECT_EQ(parent->get_child_count(PGM_COMMON_XML_ENUM__INVALID__, true), 0u);
        }
}

TEST(ChildLists, RootRefusalsAndEmptyRemovalsCarryTheirFixedLines)
{
    // A condition and a line together identify one check in the root's group_child. Its seven
    // typed lists have a line each, 1124 to 1130, and a class it does not support ends at 1131
    // whether it was to be added or removed.
    struct Case
    {
        PGM_COMMON_XML_ENUM child;
        bool remove;
        const char* condition;
        int line;
    };
    const Case cases[] = {
        {PGM_COMMON_XML_ENUM_SETTINGS, true, "settings.size()", 1124},
        {PGM_COMMON_XML_ENUM_RAW_FILES, true, "raw_files.size()", 1125},
        {PGM_COMMON_XML_ENUM_ASSIGNMENTS, true, "assignments.size()", 1126},
        {PGM_COMMON_XML_ENUM_CERTS, true, "certs.size()", 1127},
        {PGM_COMMON_XML_ENUM_BITSTREAMS, true, "bitstreams.size()", 1128},
        {PGM_COMMON_XML_ENUM_FLASH_DEVICES, true, "flash_devices.size()", 1129},
        {PGM_COMMON_XML_ENUM_OUTPUT_FILES, true, "output_files.size()", 1130},
        {PGM_COMMON_XML_ENUM_RAW_FILE, false, "Element \"ZYD\" does not support child element \"RAW_FILE\"", 1131},
        {PGM_COMMON_XML_ENUM_ZYD, false, "Element \"ZYD\" does not support child element \"ZYD\"", 1131},
        {PGM_COMMON_XML_ENUM_ZYD, true, "Element \"ZYD\" does not support child element \"ZYD\"", 1131},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.condition);
        // A new root for each case has seven empty typed lists. That is why removing even a
        // supported class, such as SETTINGS, fails on its size check.
        PGM_COMMON_XML_ZYD_ZYD root;
        std::unique_ptr<PGM_COMMON_XML_ELEMENT> child(make(c.child));
        msg_capture::clear();
        // group_child is called directly because remove_child would refuse a child that is not
        // linked before the class's own size check was reached.
        root.group_child(child.get(), c.remove, true);
        const auto reports = take_reports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].condition, c.condition);
        EXPECT_EQ(reports[0].line, c.line);
        EXPECT_EQ(reports[0].file, CLASSES_SOURCE);
        EXPECT_EQ(root.get_child_count(PGM_COMMON_XML_ENUM__INVALID__, true), 0u);
        EXPECT_EQ(child->get_parent(nullptr), nullptr);
    }
}

TEST(ChildLists, RemovalFromEveryEmptyTypedListIsRefusedAndChangesNothing)
{
    for (const TypedList& list : typed_lists())
    {
        SCOPED_TRACE(PGM_COMMON_XML_ENUM_STRING[list.parent] + "." + list.name);
        std::unique_ptr<PGM_COMMON_XML_ELEMENT> parent(make(list.parent));
        // Another class's child keeps the generic list non-empty, so a wrong removal would show.
        for (const TypedList& other : typed_lists())
            if (other.parent == list.parent && other.child != list.child)
            {
                // The first other class found is enough, and the parent owns that child from here
                // on. A parent class with just one typed list finds none, so its generic list
                // stays empty and the comparison below is between two empty lists.
                parent->add_child(make(other.child), nullptr);
                break;
            }
        const auto before = generic(*parent, PGM_COMMON_XML_ENUM__INVALID__);
        // The stray has the right class for the list but is not linked to the parent. It stays
        // with this unique_ptr, which frees it after both rounds.
        std::unique_ptr<PGM_COMMON_XML_ELEMENT> stray(make(list.child));
        // Both ends are tried because dropping the last entry and dropping the first one each need
        // a non-empty list.
        for (bool at_back : {true, false})
        {
            msg_capture::clear();
            parent->group_child(stray.get(), true, at_back);
            const auto reports = take_reports();
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_EQ(reports[0].condition, std::string(list.name) + ".size()");
            EXPECT_EQ(reports[0].file, CLASSES_SOURCE);
            // The exact line depends on the class and the list. It is pinned for the root alone,
            // in the test above, so here any positive number will do.
            EXPECT_GT(reports[0].line, 0);
            EXPECT_EQ(generic(*parent, PGM_COMMON_XML_ENUM__INVALID__), before);
            EXPECT_TRUE(list.entries(parent.get()).empty());
        }
    }
}

TEST(ChildLists, GroupingAtEitherEndAndDroppingEndEntries)
{
    msg_capture::clear();
    PGM_COMMON_XML_ZYD_CERTS certs(PGM_COMMON_XML_ENUM_CERTS);
    auto* a = new PGM_COMMON_XML_ZYD_CERT(PGM_COMMON_XML_ENUM_CERT);
    auto* b = new PGM_COMMON_XML_ZYD_CERT(PGM_COMMON_XML_ENUM_CERT);
    auto* c = new PGM_COMMON_XML_ZYD_CERT(PGM_COMMON_XML_ENUM_CERT);
    certs.group_child(a, false, true);
    certs.group_child(b, false, true);
    certs.group_child(c, false, false);
    // The first two calls append and give {a, b}. The third passes false for the end, so c goes in
    // front of both.
    EXPECT_EQ(certs.cert, (std::vector<PGM_COMMON_XML_ZYD_CERT*>{c, a, b}));
    expect_in_step(&certs);

    // A removal drops the end entry whichever child of the class is passed; the layer's part
    // unlinks the child passed (the layer itself always passes the end child).
    certs.group_child(a, true, true);
    // The entry dropped is b, the last one, although a was passed. The parent link of a is cleared
    // all the same, so the two lists now differ on purpose.
    EXPECT_EQ(certs.cert, (std::vector<PGM_COMMON_XML_ZYD_CERT*>{c, a}));
    EXPECT_EQ(a->get_parent(nullptr), nullptr);
    certs.group_child(c, true, false);
    // With false the first entry goes, which this time is also the child passed.
    EXPECT_EQ(certs.cert, (std::vector<PGM_COMMON_XML_ZYD_CERT*>{a}));
    EXPECT_EQ(c->get_parent(nullptr), nullptr);
    EXPECT_EQ(certs.get_childs(PGM_COMMON_XML_ENUM_CERT, true), std::vector<PGM_COMMON_XML_ELEMENT*>{b});
    // Both were unlinked from the generic list, so certs will not free them and the test has to.
    // Only b is left for certs to free, even though the typed list still holds the pointer to a.
    delete a;
    delete c;
    EXPECT_TRUE(msg_capture::internal_errors().empty());
}

// A parent with children of two classes, interleaved, so that removals show whether the other
// class's typed list and the generic order stay right.
struct Device
{
    PGM_COMMON_XML_ZYD_FLASH_DEVICE device{PGM_COMMON_XML_ENUM_FLASH_DEVICE};
    // These two vectors remember the children in the order they were added and own nothing, since
    // device frees its children. An entry dangles once its child has been destroyed through
    // device.
    std::vector<PGM_COMMON_XML_ELEMENT*> partitions;
    std::vector<PGM_COMMON_XML_ELEMENT*> mbrs;

    Device()
    {
        for (int i = 0; i < 3; ++i)
        {
            partitions.push_back(new PGM_COMMON_XML_ZYD_PARTITION(PGM_COMMON_XML_ENUM_PARTITION));
            mbrs.push_back(new PGM_COMMON_XML_ZYD_MBR(PGM_COMMON_XML_ENUM_MBR));
            // EXPECT is used because a fatal ASSERT returns from its function, which a constructor
            // does not allow. After three rounds the generic order is partition 0, mbr 0,
            // partition 1, mbr 1, partition 2, mbr 2.
            EXPECT_TRUE(device.add_child(partitions.back(), nullptr));
            EXPECT_TRUE(device.add_child(mbrs.back(), nullptr));
        }
    }
};

TEST(ChildLists, RemovingFirstMiddleAndLastChildKeepsEveryListExact)
{
    // Each position is tried in both modes on a new fixture. With destroy set the layer frees the
    // child, and without it the child must come back alive and unlinked.
    for (bool destroy : {true, false})
        for (int index = 0; index < 3; ++index)
        {
            SCOPED_TRACE("index " + std::to_string(index) + (destroy ? " destroyed" : " detached"));
            Device fixture;
            PGM_COMMON_XML_ELEMENT* gone = fixture.partitions[index];
            msg_capture::clear();
            ASSERT_TRUE(fixture.device.remove_child(gone, destroy));
            EXPECT_TRUE(msg_capture::internal_errors().empty());
            // Erasing by position does not touch the child itself, which matters in the destroy
            // mode, where gone already points to freed memory.
            fixture.partitions.erase(fixture.partitions.begin() + index);
            std::vector<PGM_COMMON_XML_ZYD_PARTITION*> expected;
            for (auto* p : fixture.partitions)
                expected.push_back(static_cast<PGM_COMMON_XML_ZYD_PARTITION*>(p));
            // Comparing the exact pointers catches a removal that drops an end entry instead of
            // the requested one, or that keeps the right number of entries in the wrong order.
            EXPECT_EQ(fixture.device.partition, expected);
            EXPECT_EQ(fixture.device.mbr.size(), 3u);
            expect_in_step(&fixture.device);
            // Six children less the one removed: two partitions and three mbrs.
            EXPECT_EQ(fixture.device.get_child_count(PGM_COMMON_XML_ENUM__INVALID__, true), 5u);
            if (!destroy)
            {
                EXPECT_EQ(gone->get_parent(nullptr), nullptr);
                delete gone; // detached: the caller's
            }
        }
}

TEST(ChildLists, RemovingEveryChildOneByOneFromTheMiddleOut)
{
    Device fixture;
    // Each index applies to the list as it is at that moment, not to the original one. From p0 m0
    // p1 m1 p2 m2 the removals are m0, p2, p0, m2, m1 and p1, so both classes lose children from
    // the middle and from the ends.
    const int order[] = {1, 3, 0, 2, 1, 0};
    std::vector<PGM_COMMON_XML_ELEMENT*> all = generic(fixture.device, PGM_COMMON_XML_ENUM__INVALID__);
    for (int index : order)
    {
        PGM_COMMON_XML_ELEMENT* gone = all[index];
        all.erase(all.begin() + index);
        ASSERT_TRUE(fixture.device.remove_child(gone, true));
        // all has been shortened in the same way before the call, so this checks that the
        // survivors keep their relative order after every single removal.
        EXPECT_EQ(generic(fixture.device, PGM_COMMON_XML_ENUM__INVALID__), all);
        expect_in_step(&fixture.device);
    }
    EXPECT_TRUE(fixture.device.partition.empty() && fixture.device.mbr.empty());
}

TEST(ChildLists, MoveToTheBackByDetachAndAdd)
{
    Device fixture;
    PGM_COMMON_XML_ELEMENT* first_mbr = fixture.mbrs[0];
    // Passing false keeps the object alive so that it can be added again. With true the next call
    // would be given a freed pointer.
    ASSERT_TRUE(fixture.device.remove_child(first_mbr, false));
    ASSERT_TRUE(fixture.device.add_child(first_mbr, nullptr));
    EXPECT_EQ(fixture.device.mbr.back(), first_mbr);
    // The generic order is now p0 p1 m1 p2 m2 m0, and the typed list of mbrs is m1 m2 m0. The
    // child is last in both because add_child appends.
    EXPECT_EQ(generic(fixture.device, PGM_COMMON_XML_ENUM__INVALID__).back(), first_mbr);
    expect_in_step(&fixture.device);
}

TEST(ChildLists, LayerRefusesChildrenItCannotTake)
{
    PGM_COMMON_XML_ZYD_ZYD root;
    auto* devices = new PGM_COMMON_XML_ZYD_FLASH_DEVICES(PGM_COMMON_XML_ENUM_FLASH_DEVICES);
    auto* device = new PGM_COMMON_XML_ZYD_FLASH_DEVICE(PGM_COMMON_XML_ENUM_FLASH_DEVICE);
    ASSERT_TRUE(root.add_child(devices, nullptr));
    ASSERT_TRUE(devices->add_child(device, nullptr));
    // It has an accepted class but no parent. It lives on the stack, so the refusal of its removal
    // with destroy set also keeps it from being deleted.
    PGM_COMMON_XML_ZYD_FLASH_DEVICE outsider(PGM_COMMON_XML_ENUM_FLASH_DEVICE);

    struct Case
    {
        const char* what;
        // The steps are stored and run later, one by one, so that the capture can be cleared
        // before each. They refer to the local tree by reference and must not outlive this test.
        std::function<bool()> step;
    };
    const Case cases[] = {
        {"null child", [&] { return devices->add_child(nullptr, nullptr); }},
        {"child of another parent", [&] { return root.add_child(device, nullptr); }},
        {"child added twice", [&] { return devices->add_child(device, nullptr); }},
        {"own ancestor", [&] { return device->add_child(&root, nullptr); }},
        {"itself", [&] { return devices->add_child(devices, nullptr); }},
        {"removal of a non-child", [&] { return devices->remove_child(&outsider, true); }},
        {"removal of null", [&] { return devices->remove_child(nullptr, false); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        msg_capture::clear();
        EXPECT_FALSE(c.step());
        const auto reports = take_reports();
        // Exactly one report with the layer's tag shows which check refused. The root does not
        // take a FLASH_DEVICE either, for example, but that refusal would come from group_child
        // under this suite's tag, so the layer must have stopped the call first.
        ASSERT_EQ(reports.size(), 1u);
        // The layer's own copy reports under the layer library's tag, not this test's.
        EXPECT_EQ(reports[0].module, "ZYD_COMMON");
        // The whole tree is compared after every case. A refusal that left a trace would be caught
        // here, before the next case starts from the same tree.
        EXPECT_EQ(root.get_childs(PGM_COMMON_XML_ENUM__INVALID__, true), std::vector<PGM_COMMON_XML_ELEMENT*>{devices});
        EXPECT_EQ(devices->flash_device, std::vector<PGM_COMMON_XML_ZYD_FLASH_DEVICE*>{device});
        EXPECT_EQ(device->get_parent(nullptr), devices);
        EXPECT_EQ(outsider.get_parent(nullptr), nullptr);
    }
}

TEST(ChildLists, QueriesByClassAndOverAllClasses)
{
    Device fixture;
    // Querying through a const reference also shows that the query methods do not need a mutable
    // element.
    const PGM_COMMON_XML_ZYD_FLASH_DEVICE& device = fixture.device;
    EXPECT_EQ(device.get_child_count(PGM_COMMON_XML_ENUM__INVALID__, true), 6u);
    EXPECT_EQ(device.get_child_count(PGM_COMMON_XML_ENUM_MBR, true), 3u);
    EXPECT_EQ(device.get_child_count(PGM_COMMON_XML_ENUM_FLASH_LOADER, true), 0u);
    EXPECT_EQ(generic(device, PGM_COMMON_XML_ENUM_PARTITION), fixture.partitions);
    EXPECT_EQ(device.get_element(PGM_COMMON_XML_ENUM_MBR, 2, true), fixture.mbrs[2]);
    // Indexes start at 0 and count within the requested class. Three mbrs end at index 2, so index
    // 3 is past the end and gives null instead of failing.
    EXPECT_EQ(device.get_element(PGM_COMMON_XML_ENUM_MBR, 3, true), nullptr);
    // Over all classes the index follows the interleaved order: 0 is the first partition, 1 the
    // first mbr and 5 the last mbr.
    EXPECT_EQ(device.get_element(PGM_COMMON_XML_ENUM__INVALID__, 1, true), fixture.mbrs[0]);
    EXPECT_EQ(device.get_element(PGM_COMMON_XML_ENUM__INVALID__, 5, true), fixture.mbrs[2]);
    EXPECT_EQ(fixture.mbrs[1]->get_parent(nullptr), &device);
    EXPECT_EQ(device.get_parent(nullptr), nullptr);

    // A new child follows the existing ones of its class in every query.
    auto* added = new PGM_COMMON_XML_ZYD_PARTITION(PGM_COMMON_XML_ENUM_PARTITION);
    fixture.device.add_child(added, nullptr);
    // The count is unsigned, so count - 1 is a usable index only when there is at least one child.
    // Here 4 gives index 3.
    const unsigned count = device.get_child_count(PGM_COMMON_XML_ENUM_PARTITION, true);
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(device.get_element(PGM_COMMON_XML_ENUM_PARTITION, count - 1, true), added);
}

// Shared by all CountedPartition objects, so a test that uses it has to reset it first.
int destroyed = 0;

struct CountedPartition : PGM_COMMON_XML_ZYD_PARTITION
{
    CountedPartition() : PGM_COMMON_XML_ZYD_PARTITION(PGM_COMMON_XML_ENUM_PARTITION) {}
    // Runs when the layer deletes the child through a base pointer, which needs the virtual
    // destructor that override confirms.
    ~CountedPartition() override { ++destroyed; }
};

TEST(ChildLists, ClearingKeepsChildrenOwnedAndDestroyingFreesEachOnce)
{
    // The inner block ends the root's life before the final count is read. Its tree holds three
    // counted partitions: one directly under device and two under mbr.
    destroyed = 0;
    {
        auto root = std::make_shared<PGM_COMMON_XML_ZYD_ZYD>();
        auto* devices = new PGM_COMMON_XML_ZYD_FLASH_DEVICES(PGM_COMMON_XML_ENUM_FLASH_DEVICES);
        auto* device = new PGM_COMMON_XML_ZYD_FLASH_DEVICE(PGM_COMMON_XML_ENUM_FLASH_DEVICE);
        auto* mbr = new PGM_COMMON_XML_ZYD_MBR(PGM_COMMON_XML_ENUM_MBR);
        root->add_child(devices, nullptr);
        devices->add_child(device, nullptr);
        device->add_child(new CountedPartition, nullptr);
        device->add_child(mbr, nullptr);
        mbr->add_child(new CountedPartition, nullptr);
        mbr->add_child(new CountedPartition, nullptr);

        // Clearing empties the typed lists but leaves the generic list alone. The partition and
        // the mbr therefore still count as children of device and are still owned by it.
        device->clear_childs();
        EXPECT_TRUE(device->partition.empty() && device->mbr.empty());
        EXPECT_EQ(device->get_child_count(PGM_COMMON_XML_ENUM__INVALID__, true), 2u);
        root->clear_childs();
        EXPECT_TRUE(root->flash_devices.empty());
        EXPECT_EQ(root->get_child_count(PGM_COMMON_XML_ENUM__INVALID__, true), 1u);
        // Nothing has been freed after two clears, one of them at the root. A clear that deleted
        // children would show here, and one that forgot them would leave the final count short of
        // three.
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 3);
}

TEST(ChildLists, AssignmentClearKeepsItsAttributes)
{
    PGM_COMMON_XML_ZYD_ASSIGNMENT assignment(PGM_COMMON_XML_ENUM_ASSIGNMENT);
    // Both values differ from the defaults 0 and the empty string, so a clear that reset the
    // attributes could not go unnoticed.
    assignment.write_attribute_value("page", 3);
    assignment.write_attribute_string("partition_id", "P1");
    assignment.add_child(new PGM_COMMON_XML_ZYD_RAW_FILE_ID(PGM_COMMON_XML_ENUM_RAW_FILE_ID), nullptr);
    assignment.add_child(new PGM_COMMON_XML_ZYD_BITSTREAM_ID(PGM_COMMON_XML_ENUM_BITSTREAM_ID), nullptr);
    assignment.clear_childs();
    EXPECT_TRUE(assignment.raw_file_id.empty() && assignment.bitstream_id.empty());
    EXPECT_EQ(assignment.attribute.page, 3u);
    EXPECT_EQ(assignment.attribute.partition_id, "P1");
    EXPECT_EQ(assignment.get_child_count(PGM_COMMON_XML_ENUM__INVALID__, true), 2u);
}
TEST(ChildLists, EachTargetsCopyReportsUnderItsOwnTag)
{
    // The reader's factory builds the layer library's copies of the classes; this suite's own
    // copies carry this suite's tag.
    std::unique_ptr<PGM_COMMON_XML_ELEMENT> from_layer(pgm_common_xml_create_element("settings"));
    ASSERT_NE(from_layer, nullptr);
    PGM_COMMON_XML_ZYD_SETTINGS own(PGM_COMMON_XML_ENUM_SETTINGS);
    // One stack object can serve both parents because each of them refuses it, so neither becomes
    // its owner.
    PGM_COMMON_XML_ZYD_CERT child(PGM_COMMON_XML_ENUM_CERT);
    struct Case
    {
        PGM_COMMON_XML_ELEMENT* parent;
        const char* module;
    };
    // Both parents are SETTINGS elements and give the same condition text. Only the module
    // differs, which shows whose compiled copy of group_child was run.
    for (const Case& c : {Case{from_layer.get(), "ZYD_COMMON"}, Case{&own, "ZYD_MODEL_TEST"}})
    {
        msg_capture::clear();
        EXPECT_FALSE(c.parent->add_child(&child, nullptr));
        const auto reports = take_reports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].condition, "Element \"SETTINGS\" does not support child element \"CERT\"");
        EXPECT_EQ(reports[0].module, c.module);
    }
}
} // namespace
