#pragma once
// The change journal of one object (objJournalSource), one row per entry, newest on top.
#include <QMainWindow>

#include "ui/Form.h"

class ReportListView;

class frmJournal : public Form<frmJournal, QMainWindow> {
    Q_OBJECT
public:
    frmJournal();

    void Form_Load() override;
    void Form_Unload() override;
    void Form_Resize();

    // Lists the journal of objJournalSource; run at load and when an opener hands the loaded
    // window another object.
    void FillJournalList();

    ReportListView* listView() const { return ListView2; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    ReportListView* ListView2 = nullptr;
};
