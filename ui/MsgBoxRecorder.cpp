/*
 * Takes over the message box handler for its lifetime and puts the earlier one back at the end.
 * Nested recorders must therefore be destroyed in reverse order of creation.
 */
#include "ui/MsgBoxRecorder.h"

MsgBoxRecorder::MsgBoxRecorder()
    : MsgBoxRecorder(MsgResult::No)
{
}

MsgBoxRecorder::MsgBoxRecorder(MsgResult yesNoAnswer)
    : m_previous(msgBoxHandler())
    , m_yesNoAnswer(yesNoAnswer)
{
    setMsgBoxHandler([this](const MsgBoxCall& call) { return answer(call); });
}

MsgBoxRecorder::~MsgBoxRecorder()
{
    setMsgBoxHandler(std::move(m_previous));
}

QStringList MsgBoxRecorder::texts() const
{
    QStringList all;
    for (const MsgBoxCall& call : m_calls)
        all.append(call.text);
    return all;
}

MsgResult MsgBoxRecorder::answer(const MsgBoxCall& call)
{
    // Recorded before answering, so a custom answerer already finds this call as the last one.
    m_calls.append(call);
    if (call.buttons == MsgButtons::OK)
        return MsgResult::OK;
    const MsgResult given = m_answerer ? m_answerer(call) : m_yesNoAnswer;
    // A Yes/No box can only answer Yes or No.
    return given == MsgResult::Yes ? MsgResult::Yes : MsgResult::No;
}
