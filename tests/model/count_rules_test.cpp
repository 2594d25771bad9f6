// Child-count rules: each class checks its typed lists' counts in declaration order, records
// misfits without reporting them, and ends with the base's check.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model_test_util.h"

namespace
{
using namespace model_test;

// Compares the count checks that elements record with a separate table of expected rules.
// count_rules lists each parent and child class with a Rule, and fits turns that rule and a count
// into the expected verdict. The tests add children, run check_child_count and read the result
// from get_count_checks, where the position of an entry matters as much as its content. A full
// round replaces the earlier records, while direct check_count calls add up until the base's
// check_child_count closes the round.
enum class Rule
{
    ZERO_OR_ONE,
    ANY,
    ONE_OR_MORE,
    ZERO_TO_FIVE,
};

// States each rule as plain arithmetic, apart from the code under test, so that the two can
// disagree. For example, ZERO_TO_FIVE accepts 5 and rejects 6, and ONE_OR_MORE rejects only 0.
bool fits(Rule rule, unsigned count)
{
    switch (rule)
    {
    case Rule::ZERO_OR_ONE: return count <= 1;
    case Rule::ANY: return true;
    case Rule::ONE_OR_MORE: return count >= 1;
    case Rule::ZERO_TO_FIVE: return count <= 5;
    }
    return false;
}

struct CountRule
{
    PGM_COMMON_XML_ENUM parent;
    PGM_COMMON_XML_ENUM child;
    Rule rule;
};

// In each parent's declaration order.
const std::vector<CountRule>& count_rules()
{
    using E = PGM_COMMON_XML_ENUM;
    // The order of rows matters within one parent, because the tests match them to the recorded
    // checks by position. It follows declaration and not the numbers: under 515, child 504 comes
    // last. A child class can appear under several parents, as 512 does under 511 and 513.
    static const std::vector<CountRule> rules = {
        {E(521), E(335), Rule::ZERO_OR_ONE},  {E(521), E(499), Rule::ZERO_OR_ONE},
        {E(521), E(501), Rule::ZERO_OR_ONE},  {E(521), E(505), Rule::ZERO_OR_ONE},
        {E(521), E(507), Rule::ZERO_OR_ONE},  {E(521), E(509), Rule::ZERO_OR_ONE},
        {E(521), E(514), Rule::ZERO_OR_ONE},  {E(499), E(500), Rule::ANY},
        {E(501), E(502), Rule::ONE_OR_MORE},  {E(502), E(503), Rule::ANY},
        {E(502), E(504), Rule::ZERO_OR_ONE},  {E(505), E(506), Rule::ONE_OR_MORE},
        {E(507), E(243), Rule::ONE_OR_MORE},  {E(243), E(508), Rule::ONE_OR_MORE},
        {E(509), E(510), Rule::ZERO_OR_ONE},  {E(509), E(511), Rule::ONE_OR_MORE},
        {E(511), E(512), Rule::ANY},          {E(511), E(513), Rule::ZERO_TO_FIVE},
        {E(513), E(512), Rule::ANY},          {E(514), E(515), Rule::ONE_OR_MORE},
        {E(515), E(516), Rule::ZERO_OR_ONE},  {E(515), E(517), Rule::ANY},
        {E(515), E(518), Rule::ZERO_OR_ONE},  {E(515), E(519), Rule::ZERO_OR_ONE},
        {E(515), E(520), Rule::ANY},          {E(515), E(504), Rule::ZERO_OR_ONE},
        {E(517), E(518), Rule::ZERO_OR_ONE},
    };
    return rules;
}

std::vector<PGM_COMMON_XML_ENUM> checked_classes(const PGM_COMMON_XML_ELEMENT& element)
{
    // Keeps just the class of each check, in recorded order, so that order and completeness can be
    // compared in one step.
    std::vector<PGM_COMMON_XML_ENUM> classes;
    for (const PGM_COMMON_XML_COUNT_CHECK& check : element.get_count_checks())
        classes.push_back(check.child_class);
    return classes;
}

TEST(CountRules, EveryClassChecksItsListsInDeclarationOrder)
{
    for (PGM_COMMON_XML_ENUM value : all_classes())
    {
        SCOPED_TRACE(PGM_COMMON_XML_ENUM_STRING[value]);
        std::unique_ptr<PGM_COMMON_XML_ELEMENT> element(make(value));
        // A class without rows in the table expects an empty list, so a check that it should not
        // make would also fail here.
        std::vector<PGM_COMMON_XML_ENUM> expected;
        for (const CountRule& rule : count_rules())
            if (rule.parent == value)
                expected.push_back(rule.child);
        element->check_child_count();
        EXPECT_EQ(checked_classes(*element), expected);
        // A second round replaces the first rather than adding to it.
        element->check_child_count();
        EXPECT_EQ(checked_classes(*element), expected);
    }
}

TEST(CountRules, CountsInsideAndOutsideEveryRuleAndNoneIsReported)
{
    // The counts lie on both sides of every limit: 0 and 1 for ONE_OR_MORE, 1 and 2 for
    // ZERO_OR_ONE, 5 and 6 for ZERO_TO_FIVE.
    for (const CountRule& rule : count_rules())
        for (unsigned count : {0u, 1u, 2u, 5u, 6u})
        {
            SCOPED_TRACE(PGM_COMMON_XML_ENUM_STRING[rule.parent] + " with " + std::to_string(count) + " " +
                         PGM_COMMON_XML_ENUM_STRING[rule.child]);
            std::unique_ptr<PGM_COMMON_XML_ELEMENT> parent(make(rule.parent));
            // Adding does not enforce the count rules. Even six children under a ZERO_OR_ONE rule
            // must be accepted, and the misfit shows up only in the later check.
            for (unsigned i = 0; i < count; ++i)
                ASSERT_TRUE(parent->add_child(make(rule.child), nullptr));
            msg_capture::clear();
            parent->check_child_count();
            EXPECT_TRUE(msg_capture::internal_errors().empty());
            // The parent's other lists stay empty and are judged as such.
            std::size_t index = 0;
            for (const CountRule& other : count_rules())
            {
                if (other.parent != rule.parent)
                    continue;
                // Guards the indexing in the next line, in case the class made fewer checks than
                // the table lists.
                ASSERT_LT(index, parent->get_count_checks().size());
                const PGM_COMMON_XML_COUNT_CHECK& check = parent->get_count_checks()[index++];
                // With two children of class 510 under 509, the first check has count 2 and does
                // not fit, and the second, for class 511, has count 0 and does not fit its
                // ONE_OR_MORE rule either.
                const unsigned expected = other.child == rule.child ? count : 0;
                EXPECT_EQ(check.child_class, other.child);
                EXPECT_EQ(check.count, expected);
                EXPECT_EQ(check.fits, fits(other.rule, expected));
            }
            // Index has counted the table's rows for this parent, so equality rules out extra
            // checks at the end.
            EXPECT_EQ(index, parent->get_count_checks().size());
        }
}

TEST(CountRules, OtherClassesDoNotCountTowardsARule)
{
    // Five raw_file_id and one bitstream_id fit an assignment; a second bitstream_id does not.
    PGM_COMMON_XML_ZYD_ASSIGNMENT assignment(PGM_COMMON_XML_ENUM_ASSIGNMENT);
    for (int i = 0; i < 5; ++i)
        assignment.add_child(new PGM_COMMON_XML_ZYD_RAW_FILE_ID(PGM_COMMON_XML_ENUM_RAW_FILE_ID), nullptr);
    assignment.add_child(new PGM_COMMON_XML_ZYD_BITSTREAM_ID(PGM_COMMON_XML_ENUM_BITSTREAM_ID), nullptr);
    // The outer list holds alternatives and one match is enough. Five children miss {0} but meet
    // the one-or-more alternative.
    EXPECT_TRUE(assignment.check_count(PGM_COMMON_XML_ENUM_RAW_FILE_ID, {{0}, {PGM_XML_COUNT_ONE_OR_MORE}}));
    EXPECT_TRUE(assignment.check_count(PGM_COMMON_XML_ENUM_BITSTREAM_ID, {{0}, {1}}));
    assignment.add_child(new PGM_COMMON_XML_ZYD_BITSTREAM_ID(PGM_COMMON_XML_ENUM_BITSTREAM_ID), nullptr);
    EXPECT_FALSE(assignment.check_count(PGM_COMMON_XML_ENUM_BITSTREAM_ID, {{0}, {1}}));
    // Direct calls gather until the round ends.
    assignment.PGM_COMMON_XML_ELEMENT::check_child_count();
    ASSERT_EQ(assignment.get_count_checks().size(), 3u);
    EXPECT_FALSE(assignment.get_count_checks()[2].fits);
}

TEST(CountRules, RuleShapes)
{
    struct Case
    {
        std::vector<std::vector<unsigned int>> rule;
        unsigned count;
        bool fits;
    };
    // A plain number is an exact count, so {2} accepts 2 and rejects 1. A rule with no
    // alternatives accepts nothing, not even a count of 0.
    const Case cases[] = {
        {{{0}, {1}}, 0, true},
        {{{0}, {1}}, 2, false},
        {{{PGM_XML_COUNT_ONE_OR_MORE}}, 0, false},
        {{{PGM_XML_COUNT_ONE_OR_MORE}}, 7, true},
        {{{2}}, 2, true},
        {{{2}}, 1, false},
        {{}, 0, false},
    };
    for (const Case& c : cases)
    {
        PGM_COMMON_XML_ZYD_CERTS certs(PGM_COMMON_XML_ENUM_CERTS);
        for (unsigned i = 0; i < c.count; ++i)
            certs.add_child(new PGM_COMMON_XML_ZYD_CERT(PGM_COMMON_XML_ENUM_CERT), nullptr);
        EXPECT_EQ(certs.check_count(PGM_COMMON_XML_ENUM_CERT, c.rule), c.fits) << "count " << c.count;
    }
}
} // namespace
