// The classic list reads owners with each search: a name another client changed shows at the next.
#include "tracker/TrackerProject.h"

namespace {

using ClassicListingTest = trackerproject::TrackerTest;

QString ownerOfRevenue(const ReportListModel& model)
{
    for (int i = 1; i <= model.count(); ++i)
        if (model.text(i, 3) == trackerproject::kRevenue)
            return model.text(i, 6);
    return QStringLiteral("(not listed)");
}

TEST_F(ClassicListingTest, AnOwnersNewFullNameShowsAtTheNextSearch)
{
    const auto& project = trackerproject::project();
    // The project is shared by the whole program: the name goes back whatever happens here.
    struct PutBack {
        const testsupport::TestProject& project;
        ~PutBack() { project.execute(QStringLiteral("UPDATE users SET full_name = '' WHERE name = 'admin'")); }
    } putBack{project};

    const ReportListModel& model = *tracker->listView2()->listModel();
    tracker->CmdGo_Click();
    EXPECT_EQ(ownerOfRevenue(model), QStringLiteral("admin"));
    project.execute(QStringLiteral("UPDATE users SET full_name = 'Ada Admin' WHERE name = 'admin'"));
    tracker->CmdGo_Click();
    EXPECT_EQ(ownerOfRevenue(model), QStringLiteral("Ada Admin"));
}

} // namespace
