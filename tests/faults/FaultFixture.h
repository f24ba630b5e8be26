#pragma once
// The main window over a fresh faulty project, with every message box recorded, exports and
// documents written into a temporary program folder, and helpers that click as a user would.
#include <array>
#include <functional>

#include <QApplication>
#include <QProgressBar>

#include "FaultyProject.h"
#include "WindowTest.h"
#include "ui/MainWindowLock.h"

namespace faults {

using namespace faulty;
using testsupport::TestProject;

// The nine tools a tool window switches off while it fills its list.
inline constexpr std::array<int, 9> kTools = {5, 6, 8, 9, 10, 12, 13, 14, 16};

class FaultTest : public testsupport::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        useProgramFolder(Template::Shipped);
        recordShellOpens();
    }

    void TearDown() override
    {
        QObject::disconnect(progressHook);
        WindowTest::TearDown();
    }

    // Logs in and shows the main window with the project's first level, as the login dialog does.
    void openMain(const QString& user = kAdmin, bool godMode = false)
    {
        WindowTest::openMain(project, {user}, godMode);
    }

    // Clicks the folder's node, opening "Public" first for the folders below it.
    void listFolder(const QString& id)
    {
        if (!node(id))
            expandNode(kPublic);
        clickNode(id);
    }

    std::array<bool, kTools.size()> toolStates() const
    {
        std::array<bool, kTools.size()> states{};
        for (std::size_t i = 0; i < kTools.size(); ++i)
            states[i] = main->isToolButtonEnabled(kTools[i]);
        return states;
    }

    enum class Bar {
        Hidden,
        Emptied  // the exports on the main window's bar empty it and leave it shown
    };

    // After a failure: the pointer is back, the progress bar hidden, and with no locking window
    // open the main window can be used again.
    void expectPutBack(Bar bar = Bar::Hidden) const
    {
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        if (bar == Bar::Hidden) {
            EXPECT_FALSE(main->progressBar()->isVisible());
        } else {
            EXPECT_EQ(main->progressBar()->value(), 0);
        }
        EXPECT_EQ(MainWindowLock::holderCount(), 0);
        EXPECT_TRUE(main->isEnabled());
    }

    // Runs act once, when the bar reaches value: a fault between two reads of one loop.
    void whenProgressReaches(QProgressBar* bar, int value, std::function<void()> act)
    {
        progressHook = QObject::connect(bar, &QProgressBar::valueChanged, bar, [this, value, act](int now) {
            if (now != value)
                return;
            QObject::disconnect(progressHook);
            act();
        });
    }

    TestProject project{describe};
    QMetaObject::Connection progressHook;
};

// The description the library gives for an object that is not there (any more).
inline QString notFound(const QString& id, int type)
{
    return QStringLiteral("The object with ID '%1' and type %2 was not found.").arg(id).arg(type);
}

} // namespace faults
