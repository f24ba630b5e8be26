#pragma once
// The type count of one folder (objFolderItems): one row per type text with the number of the
// folder's direct items of that type, in the order each type first appears. Counted once, at load.
#include <QStringList>
#include <QWidget>

#include "ui/Form.h"

class QLabel;
class QLineEdit;
class ReportListView;

class frmAnalyze : public Form<frmAnalyze, QWidget> {
    Q_OBJECT
public:
    frmAnalyze();

    void Form_Load() override;
    void Form_Unload() override;

    // Counts objFolderItems into the list; run at load and when an opener hands the loaded
    // window another folder.
    void CountObjectTypes();

    // The label a type text is shown under: "Prompt Shortcut", "Prompt" or the text itself.
    static QString TypeLabel(const QString& typeText);

    ReportListView* listView() const { return ListView1; }
    QString folderName() const;

private:
    QLabel* Picture2 = nullptr;
    QLineEdit* txtFldName = nullptr;
    ReportListView* ListView1 = nullptr;
};
