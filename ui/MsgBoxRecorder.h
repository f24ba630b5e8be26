#pragma once
// For tests: while it lives, every message box is recorded and answered without showing.
// An OK box answers OK; a Yes/No box answers No unless told otherwise.
#include <QList>
#include <QStringList>

#include "ui/MsgBox.h"

class MsgBoxRecorder {
public:
    MsgBoxRecorder();
    // The answer to Yes/No boxes.
    explicit MsgBoxRecorder(MsgResult yesNoAnswer);
    ~MsgBoxRecorder(); // restores the handler that was there before
    MsgBoxRecorder(const MsgBoxRecorder&) = delete;
    MsgBoxRecorder& operator=(const MsgBoxRecorder&) = delete;

    void setYesNoAnswer(MsgResult answer) { m_yesNoAnswer = answer; }
    // A custom answerer, for tests that answer box by box; empty goes back to the set answer.
    void setAnswerer(MsgBoxHandler answerer) { m_answerer = std::move(answerer); }

    const QList<MsgBoxCall>& calls() const { return m_calls; }
    int count() const { return static_cast<int>(m_calls.size()); }
    bool empty() const { return m_calls.isEmpty(); }
    // The last call; a default call when none was made.
    MsgBoxCall last() const { return m_calls.isEmpty() ? MsgBoxCall{} : m_calls.last(); }
    QStringList texts() const;
    void clear() { m_calls.clear(); }

private:
    MsgResult answer(const MsgBoxCall& call);

    MsgBoxHandler m_previous;
    MsgBoxHandler m_answerer;
    MsgResult m_yesNoAnswer = MsgResult::No;
    QList<MsgBoxCall> m_calls;
};
