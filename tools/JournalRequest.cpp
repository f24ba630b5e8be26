/*
 * Checks that an object has a change journal and brings up the journal window for it. Run stores
 * the object in modMain::objJournalSource, tests for entries, builds the caption and passes it to
 * OpenJournalWindow; a standard exception on the way ends in one message.
 */
#include "tools/JournalRequest.h"

#include <exception>

#include "metadata/modMain.h"
#include "metadata/modMetadata.h"
#include "metadata/service/Metadata.h"
#include "tools/frmJournal.h"
#include "ui/MsgBox.h"

namespace {
constexpr int kJournalEntries = 100;
}

void JournalRequest::Run(const std::function<Ref<IJournaledObject>()>& getSource,
                         const std::optional<QString>& typeText)
{
    try {
        modMain::objJournalSource = getSource();
        const auto info = as<IObjectInfo>(modMain::objJournalSource);
        if (modMain::objJournalSource->ChangeJournal(kJournalEntries)->Count() == 0) {
            MsgBox(QStringLiteral("No journal found for ") + info->Name());
            return;
        }
        QString name = info->Name();
        // A shortcut is captioned with its target's name. objShortcut is assigned only in this
        // branch and otherwise keeps its earlier value.
        if (info->Type() == ObjectType::Shortcut) {
            modMain::objShortcut = as<IShortcut>(modMain::objJournalSource);
            name = modMain::objShortcut->Target()->Name();
        }
        const QString type = typeText ? *typeText : modMetadata::GetSubTypeName(static_cast<qint16>(info->SubType()));
        OpenJournalWindow(QStringLiteral("Change Journal for ") + type + QStringLiteral(" '") + name +
                          QLatin1Char('\''));
    } catch (const std::exception&) {
        MsgBox(kNotAvailable, MsgButtons::OK, MsgIcon::Information);
    }
}

void JournalRequest::OpenJournalWindow(const QString& caption)
{
    // Read before setCaption, which loads the window; asked afterwards, a fresh window would count
    // as open and be filled twice.
    const bool wasLoaded = frmJournal::isLoaded();
    frmJournal::setCaption(caption);
    frmJournal* window = frmJournal::loadedInstance();
    if (wasLoaded)
        window->FillJournalList();
    window->show();
    window->raise();
    window->activateWindow();
}
