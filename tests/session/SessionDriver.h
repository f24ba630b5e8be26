#pragma once
// Drives the real windows as a user does, one random action at a time, from a seeded PRNG:
// the same seed gives the same actions. After every action it checks what must always hold
// (pointer and progress bars back to normal, no window left disabled, no empty message box,
// nothing opened outside the program's folder) and keeps the last actions for replaying by hand.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

class MsgBoxRecorder;
class QWidget;

namespace session {

struct SessionConfig {
    std::uint64_t seed = 0;
    int actions = 2000;
    // The platform prefix (with machine.reg) and the program's folder of this run.
    QString prefix;
    QString programFolder;
    // Between actions, at random, the open project's repository changes under the windows
    // (and the program folder's Template.doc is damaged, removed or put back).
    bool changeRepository = false;
    // Print every action to stderr before it runs.
    bool trace = false;
};

class SessionDriver {
public:
    explicit SessionDriver(SessionConfig config);
    ~SessionDriver();
    SessionDriver(const SessionDriver&) = delete;
    SessionDriver& operator=(const SessionDriver&) = delete;

    // Starts the program and runs the configured number of actions. Stops at the first broken
    // invariant or escaped exception, reported through ADD_FAILURE with the seed and the trail.
    bool run();

    int actionsRun() const { return m_actionsRun; }
    int repositoryChanges() const { return m_repositoryChanges; }
    int messageBoxes() const { return m_boxCount; }
    // The kinds of action that ran, with their counts, for the report of a run.
    QStringList summary() const;

    // The last actions, oldest first.
    std::string trail() const;

private:
    struct Candidate {
        int weight;
        std::string kind;
        std::function<void()> act;
    };

    struct WindowChoices {
        int weight;
        std::vector<Candidate> candidates;
    };

    void collect(std::vector<WindowChoices>& out);
    template <class Choice>
    const Choice& pickWeighted(const std::vector<Choice>& choices)
    {
        int total = 0;
        for (const Choice& c : choices)
            total += c.weight;
        int chosen = below(total);
        for (const Choice& c : choices) {
            if (chosen < c.weight)
                return c;
            chosen -= c.weight;
        }
        return choices.back();
    }
    void collectWindow(QWidget* window, std::vector<Candidate>& out);
    void collectLists(QWidget* window, const QString& where, std::vector<Candidate>& out);
    void collectTree(QWidget* window, const QString& where, std::vector<Candidate>& out);
    void collectInputs(QWidget* window, const QString& where, std::vector<Candidate>& out);
    void logIn(QWidget* dialog);
    void changeRepository();
    void changeProgramFolder();
    void harvestIds();
    void readBoxes();
    std::optional<std::string> brokenInvariant();
    bool fail(const std::string& what);

    // The PRNG's answers; every choice of the session goes through these.
    std::uint64_t next() { return m_rng(); }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(m_rng() % static_cast<std::uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    QString pickText(const QStringList& texts) { return texts.isEmpty() ? QString() : texts.at(below(static_cast<int>(texts.size()))); }
    QString junkText();
    QString idText();
    QString userText();
    QString passwordText(const QString& user);

    // Records a step (and prints it when tracing) before it runs.
    void note(const QString& what);

    SessionConfig m_config;
    std::mt19937_64 m_rng;
    std::unique_ptr<MsgBoxRecorder> m_boxes;
    std::deque<std::string> m_trail;
    long m_step = 0;
    int m_actionsRun = 0;
    int m_repositoryChanges = 0;
    int m_boxCount = 0;
    std::vector<std::string> m_pending;  // failures seen inside an action (boxes, shell)
    QStringList m_ids;                   // real IDs seen in the lists
    QSet<QString> m_idSet;
    QSet<QString> m_rootsDamaged;        // source/project whose root was taken away
    bool m_mainBarMayStayShown = false;  // an export on the main window's bar just ran
    std::vector<std::pair<std::string, int>> m_kinds;
};

} // namespace session
