/*
 * Reads change journals through IJournaledObject and checks which entries an object's journal
 * holds, in what order, and what each entry and its changes report. Three tests use the shared
 * SampleRepository. The last builds a project of its own, because it needs an entry for which no
 * journal owner is set. Journals, changes and comments are all collections counted from 1.
 */
#include <gtest/gtest.h>

#include "SampleRepository.h"

namespace {

TEST(Journal, EntriesOldestFirstWithChangesOfOtherObjects)
{
    SampleRepository sample;
    auto metric = sample.objects("admin")->FindObject(sample.metric.id, 0);
    // The journal is asked of the definition here and of the object info at the end of the test;
    // both give two entries.
    auto journal = as<IJournaledObject>(metric->Definition())->ChangeJournal(100);
    ASSERT_EQ(journal->Count(), 2);

    auto first = journal->Item(1);
    EXPECT_EQ(first->UserName(), "admin");
    EXPECT_EQ(first->Machine(), "WS-01");
    EXPECT_EQ(first->TimeStamp(), QDateTime(QDate(2024, 3, 6), QTime(9, 0)));
    EXPECT_EQ(first->TransactionType(), 4);
    auto changes = first->Changes();
    ASSERT_EQ(changes->Count(), 3);
    // This is the metric's journal, yet the first change is of the fact: an entry comes whole,
    // with the other objects its transaction touched.
    EXPECT_EQ(changes->Item(1)->ChangedObject()->ID(), sample.fact.id);
    EXPECT_EQ(changes->Item(1)->ChangedObject()->Type(), 13);
    EXPECT_EQ(changes->Item(1)->ChangeType(), 2);
    EXPECT_EQ(changes->Item(1)->Comments()->Count(), 2);
    EXPECT_EQ(changes->Item(1)->Comments()->Item(1), "fact first");
    EXPECT_EQ(changes->Item(2)->ChangedObject()->ID(), sample.metric.id);
    EXPECT_EQ(changes->Item(2)->ChangeType(), 1);
    EXPECT_EQ(changes->Item(2)->Comments()->Item(1), "created");
    // A change without comments still gives a collection, with a count of 0.
    EXPECT_EQ(changes->Item(3)->Comments()->Count(), 0);

    auto second = journal->Item(2);
    EXPECT_EQ(second->UserName(), "ann");
    EXPECT_EQ(second->TransactionType(), 9);
    ASSERT_EQ(second->Changes()->Count(), 1);
    // The only change here is of metric2, so an entry can sit in an object's journal without
    // changing that object.
    EXPECT_EQ(second->Changes()->Item(1)->ChangedObject()->ID(), sample.metric2.id);
    EXPECT_THROW(journal->Item(3), MetadataError);

    // The argument does not limit.
    EXPECT_EQ(as<IJournaledObject>(metric)->ChangeJournal(1)->Count(), 2);
}

TEST(Journal, ObjectWithoutEntriesHasAnEmptyJournal)
{
    SampleRepository sample;
    auto fact = sample.objects("admin")->FindObject(sample.fact.id, 0);
    // The fact is a changed object in the metric's first entry, but that alone does not put the
    // entry in the fact's journal.
    EXPECT_EQ(as<IJournaledObject>(fact)->ChangeJournal(100)->Count(), 0);
}

TEST(Journal, SwitchedOffJournalFailsClearly)
{
    SampleRepository sample;
    auto root = sample.open("ann", "ann-pw", "Quiet")->ObjectSource()->ProjectRoot()->RootFolder();
    auto object = root->Item(1);
    try {
        as<IJournaledObject>(object->Definition())->ChangeJournal(100);
        FAIL() << "no error";
    } catch (const MetadataError& error) {
        EXPECT_EQ(error.description(), "The change journal is switched off for project 'Quiet'.");
    }
}

TEST(Journal, DefaultJournalsAreTheChangedObjects)
{
    testsupport::TestProject project;
    const int s = project.source("S");
    project.admin(s, "a", "a");
    const int p = project.project(s, "P");
    const auto one = project.object(project.root(p), "one", 1024);
    const auto two = project.object(project.root(p), "two", 1024);
    testsupport::JournalEntry entry;
    entry.userName = "a";
    // Only changes are filled in, so the entry must land in the journals of both "one" and "two".
    // The third change carries an ID that no object here was made with; it must still be listed
    // and give that ID back.
    entry.changes = {testsupport::change(one, 1), testsupport::change(two, 1),
                     {"DELETED00000000000000000000000000", 4, 3, {}}};
    project.journal(p, entry);
    project.layOut();

    auto objects = project.open()->ObjectSource();
    EXPECT_EQ(as<IJournaledObject>(objects->FindObject(one.id, 0))->ChangeJournal(100)->Count(), 1);
    auto journal = as<IJournaledObject>(objects->FindObject(two.id, 0))->ChangeJournal(100);
    ASSERT_EQ(journal->Count(), 1);
    EXPECT_EQ(journal->Item(1)->Changes()->Item(3)->ChangedObject()->ID(), "DELETED00000000000000000000000000");
}

} // namespace
