#pragma once
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include "repository/RepositoryBuilder.h"

// Lays out a platform prefix from the demo description (data/demo/demo.json): sources, users,
// groups, projects with their folder trees, shortcuts, components, access lists and journals.
// Throws std::runtime_error naming the faulty part of the description.
class DemoLayout {
public:
    // The demo hashes its passwords with libsodium's interactive limits; a fuzzer that lays out
    // thousands of descriptions asks for the fast ones.
    DemoLayout(const QString& descriptionFile, const QString& prefix,
               RepositoryBuilder::HashStrength strength = RepositoryBuilder::HashStrength::Interactive);
    void build();

private:
    struct ProjectState {
        int index = -1;
        QHash<QString, RepositoryBuilder::ObjectRef> byPath;
        std::optional<RepositoryBuilder::Principal> owner;
        QDateTime nextTime;
        int stepDays = 7;
        int count = 0;
        struct PendingShortcut {
            RepositoryBuilder::ObjectRef folder;
            QString folderPath;
            QJsonObject item;
        };
        QList<PendingShortcut> shortcuts;
        // Typed definitions, given once every object they name exists.
        QList<QPair<RepositoryBuilder::ObjectRef, QJsonObject>> definitions;
    };

    void buildSource(const QJsonObject& source);
    void buildProject(int source, const QJsonObject& project);
    void buildItems(ProjectState& state, const RepositoryBuilder::ObjectRef& folder, const QString& folderPath,
                    const QJsonArray& items);
    RepositoryBuilder::ObjectSpec specOf(ProjectState& state, const QJsonObject& item);
    void applyAccess(const RepositoryBuilder::ObjectRef& object, const QJsonObject& item);
    RepositoryBuilder::ObjectRef object(const ProjectState& state, const QString& path) const;
    // A definition with every {"ref": path} replaced by that object's ID.
    QJsonValue resolved(const ProjectState& state, const QJsonValue& value) const;
    RepositoryBuilder::Principal principal(const QString& name) const;

    QString m_file;
    RepositoryBuilder m_builder;
    QHash<QString, RepositoryBuilder::Principal> m_principals; // of the source being built
};
