/*
 * Lays out a demo from a JSON description by driving a RepositoryBuilder. Each source is built in
 * turn: users, then groups, then projects, because later parts refer to earlier ones by name.
 * Within a project the item tree comes first and records each object under its path; shortcuts,
 * definitions, components and journal entries are then resolved against those paths. A bad
 * reference, time or mode throws std::runtime_error and ends the build before the builder's
 * finish() is reached.
 */
#include "repository/tool/DemoLayout.h"

#include <stdexcept>

#include <QFile>
#include <QJsonDocument>

#include "repository/Authenticator.h"

namespace {

[[noreturn]] void fail(const QString& what)
{
    throw std::runtime_error(what.toStdString());
}

// Combines the named modes into one bit mask: "Standard" and "LDAP" together give Standard | LDAP.
// Names are case-sensitive, and an unknown one fails. A missing or empty list means Standard
// alone.
int modesOf(const QJsonArray& names)
{
    int modes = 0;
    for (const auto& name : names) {
        const QString text = name.toString();
        if (text == u"Standard")
            modes |= AuthMode::Standard;
        else if (text == u"Windows")
            modes |= AuthMode::Windows;
        else if (text == u"LDAP")
            modes |= AuthMode::LDAP;
        else
            fail(QStringLiteral("unknown authentication mode '%1'").arg(text));
    }
    return modes ? modes : AuthMode::Standard;
}

// A missing or null time gives an invalid QDateTime, which callers replace with a default.
// Anything else that is not an ISO date text fails, a bare number included, since toString() makes
// it empty.
QDateTime timeOf(const QJsonValue& value)
{
    if (value.isUndefined() || value.isNull())
        return {};
    const QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODate);
    if (!time.isValid())
        fail(QStringLiteral("bad time '%1'").arg(value.toString()));
    return time;
}

} // namespace

// Nothing is read here; the description file is opened only in build().
DemoLayout::DemoLayout(const QString& descriptionFile, const QString& prefix, RepositoryBuilder::HashStrength strength)
    : m_file(descriptionFile), m_builder(prefix, strength)
{
}

void DemoLayout::build()
{
    QFile in(m_file);
    if (!in.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1").arg(m_file));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(in.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        fail(QStringLiteral("%1 at offset %2: %3").arg(m_file).arg(error.offset).arg(error.errorString()));
    // Missing keys read as empty arrays, empty strings or the given default, so a description need
    // only state what differs.
    const QJsonObject description = document.object();
    for (const auto& source : description.value(u"sources").toArray())
        buildSource(source.toObject());
    // Log-ins refer to sources by name and are set once all the sources have been added.
    for (const auto& login : description.value(u"userLogins").toArray())
        m_builder.setUserLogin(login[u"source"].toString(), login[u"login"].toString());
    m_builder.finish();
}

void DemoLayout::buildSource(const QJsonObject& source)
{
    RepositoryBuilder::SourceOptions options;
    options.file = source.value(u"file").toString();
    options.metadataLogin = source.value(u"metadataLogin").toString();
    options.ldapUrl = source.value(u"ldapUrl").toString();
    options.createRepository = source.value(u"repository").toBool(true);
    const int index = m_builder.addSource(source.value(u"name").toString(), options);
    // With "repository": false the source is only registered; any users, groups or projects listed
    // under it are ignored.
    if (!options.createRepository)
        return;

    // Principals belong to one source. Without this, a name from the previous source would still
    // resolve, to a principal of the wrong one.
    m_principals.clear();
    for (const auto& value : source.value(u"users").toArray()) {
        const QJsonObject user = value.toObject();
        RepositoryBuilder::UserOptions u;
        u.password = user.value(u"password").toString();
        u.admin = user.value(u"admin").toBool();
        u.authModes = modesOf(user.value(u"modes").toArray());
        u.fullName = user.value(u"fullName").toString();
        u.ldapDn = user.value(u"ldapDn").toString();
        u.osAccount = user.value(u"osAccount").toString();
        // The Windows-mode demo user stands for whoever lays out the demo.
        u.osAccount.replace(QStringLiteral("$RUNNING_ACCOUNT"), Authenticator::currentOsAccount());
        const QString name = user.value(u"name").toString();
        m_principals.insert(name, m_builder.addUser(index, name, u));
    }
    for (const auto& value : source.value(u"groups").toArray()) {
        const QJsonObject group = value.toObject();
        QList<RepositoryBuilder::Principal> members;
        // A group is entered in the map only after its members are resolved, so it may contain
        // users and groups listed before it, but not itself or a later group.
        for (const auto& member : group.value(u"members").toArray())
            members.append(principal(member.toString()));
        const QString name = group.value(u"name").toString();
        m_principals.insert(name, m_builder.addGroup(index, name, members));
    }
    for (const auto& project : source.value(u"projects").toArray())
        buildProject(index, project.toObject());
}

// Users and groups share one map, so a group named like a user replaces that user in later
// lookups.
RepositoryBuilder::Principal DemoLayout::principal(const QString& name) const
{
    const auto found = m_principals.constFind(name);
    if (found == m_principals.constEnd())
        fail(QStringLiteral("unknown user or group '%1'").arg(name));
    return *found;
}

void DemoLayout::buildProject(int source, const QJsonObject& project)
{
    RepositoryBuilder::ProjectOptions options;
    options.journalEnabled = project.value(u"journal").toBool(true);
    options.description = project.value(u"description").toString();
    ProjectState state;
    state.index = m_builder.addProject(source, project.value(u"name").toString(), options);
    for (const auto& allowed : project.value(u"allow").toArray())
        m_builder.allowProject(state.index, principal(allowed.toString()));
    // The owner for objects that name none; without this key they are given no owner.
    if (project.contains(u"owner"))
        state.owner = principal(project.value(u"owner").toString());
    state.nextTime = timeOf(project.value(u"start"));
    if (!state.nextTime.isValid())
        state.nextTime = QDateTime(QDate(2023, 1, 9), QTime(9, 0));
    // Days between the default creation times of successive objects; specOf adds 37 minutes to
    // each step as well.
    state.stepDays = project.value(u"step").toInt(7);

    const auto root = m_builder.rootFolder(state.index);
    // The root is stored under the empty path, so an empty path in the description means the root
    // folder.
    state.byPath.insert(QString(), root);
    buildItems(state, root, QString(), project.value(u"items").toArray());
    // Shortcuts last, so they may point anywhere in the tree.
    for (const auto& pending : std::as_const(state.shortcuts)) {
        // Each shortcut is recorded once it is added, so it can be the target of a later shortcut
        // but not of an earlier one.
        const auto target = object(state, pending.item.value(u"shortcut").toString());
        auto spec = specOf(state, pending.item);
        const auto shortcut = m_builder.addShortcut(pending.folder, target, spec);
        // A shortcut without a name is recorded under the last part of its target's path:
        // "Reports/Sales" gives "Sales", placed in the shortcut's own folder.
        const QString name = spec.name.isEmpty() ? pending.item.value(u"shortcut").toString().section(u'/', -1) : spec.name;
        state.byPath.insert(pending.folderPath.isEmpty() ? name : pending.folderPath + u'/' + name, shortcut);
        applyAccess(shortcut, pending.item);
    }

    // Definitions wait until the whole tree and its shortcuts exist, so a reference may name any
    // of them, even one listed after the object that holds it.
    for (const auto& [definedObject, definition] : std::as_const(state.definitions))
        m_builder.setDefinition(definedObject, QString::fromUtf8(QJsonDocument(resolved(state, definition).toObject())
                                                                     .toJson(QJsonDocument::Compact)));

    for (const auto& value : project.value(u"components").toArray()) {
        // Each component is a pair of paths, passed to addComponent in the order written.
        const QJsonArray pair = value.toArray();
        m_builder.addComponent(object(state, pair.at(0).toString()), object(state, pair.at(1).toString()));
    }
    for (const auto& value : project.value(u"journalEntries").toArray()) {
        const QJsonObject entry = value.toObject();
        RepositoryBuilder::JournalEntrySpec spec;
        spec.userName = entry.value(u"user").toString();
        spec.timeStamp = timeOf(entry.value(u"time"));
        spec.machine = entry.value(u"machine").toString();
        spec.transactionType = entry.value(u"transaction").toInt(4);
        for (const auto& c : entry.value(u"changes").toArray()) {
            const QJsonObject change = c.toObject();
            QStringList comments;
            for (const auto& comment : change.value(u"comments").toArray())
                comments.append(comment.toString());
            spec.changes.append(
                RepositoryBuilder::change(object(state, change.value(u"object").toString()), change.value(u"change").toInt(2), comments));
        }
        for (const auto& journal : entry.value(u"journals").toArray())
            spec.journals.append(object(state, journal.toString()));
        m_builder.addJournalEntry(state.index, spec);
    }
}

// Reads the fields common to folders, shortcuts and plain objects. It also advances the project's
// clock and counter, so it must be called once per item; another call or another order would shift
// the default times of the items that follow.
RepositoryBuilder::ObjectSpec DemoLayout::specOf(ProjectState& state, const QJsonObject& item)
{
    RepositoryBuilder::ObjectSpec spec;
    spec.name = item.value(u"name").toString();
    spec.subtype = item.value(u"subtype").toInt();
    spec.description = item.value(u"description").toString();
    spec.hidden = item.value(u"hidden").toBool();
    spec.versionId = item.contains(u"version") ? item.value(u"version").toString() : QString();
    for (const auto& comment : item.value(u"comments").toArray())
        spec.comments.append(comment.toString());
    spec.owner = item.contains(u"owner") ? std::optional(principal(item.value(u"owner").toString())) : state.owner;
    // Objects without times of their own are spread over the project's history.
    spec.created = timeOf(item.value(u"created"));
    if (!spec.created.isValid()) {
        // Only objects without a creation time use up a step of the clock. From a 09:00 start with
        // a step of 7, three such objects get 09:00 on day 0, 09:37 on day 7 and 10:14 on day 14.
        spec.created = state.nextTime;
        state.nextTime = state.nextTime.addDays(state.stepDays).addSecs(37 * 60);
    }
    spec.modified = timeOf(item.value(u"modified"));
    // Scatters changes over 0 to 59 days after creation: a count of 4 gives 52 days, and 5 gives
    // 65 % 60 = 5. The result is never earlier than the creation time.
    if (!spec.modified.isValid())
        spec.modified = spec.created.addDays((state.count * 13) % 60);
    ++state.count;
    return spec;
}

// Adds one access entry for each element of "access"; an entry without "rights" gets 255.
void DemoLayout::applyAccess(const RepositoryBuilder::ObjectRef& object, const QJsonObject& item)
{
    for (const auto& value : item.value(u"access").toArray()) {
        const QJsonObject entry = value.toObject();
        m_builder.setAccess(object, principal(entry.value(u"to").toString()), entry.value(u"rights").toInt(255));
    }
}

// Walks the tree depth first. A folder is created and recorded before its items, because they need
// it as their parent.
void DemoLayout::buildItems(ProjectState& state, const RepositoryBuilder::ObjectRef& folder, const QString& folderPath,
                            const QJsonArray& items)
{
    for (const auto& value : items) {
        const QJsonObject item = value.toObject();
        if (item.contains(u"shortcut")) {
            // The folder and its path are kept with the item, since both are needed again when the
            // shortcut is finally added.
            state.shortcuts.append({folder, folderPath, item});
            continue;
        }
        if (item.contains(u"folder")) {
            QJsonObject folderItem = item;
            // A folder carries its name under "folder", while specOf reads "name"; the copy
            // bridges the two and leaves the description itself unchanged.
            folderItem.insert(u"name", item.value(u"folder"));
            if (!folderItem.contains(u"subtype"))
                folderItem.insert(u"subtype", 2048);
            auto spec = specOf(state, folderItem);
            const auto created = m_builder.addFolder(folder, spec.name, spec);
            const QString path = folderPath.isEmpty() ? spec.name : folderPath + u'/' + spec.name;
            state.byPath.insert(path, created);
            applyAccess(created, item);
            buildItems(state, created, path, item.value(u"items").toArray());
            continue;
        }
        const auto spec = specOf(state, item);
        // A missing or non-integer subtype also reads as 0, so it is caught here before the
        // builder sees the object.
        if (spec.subtype == 0)
            fail(QStringLiteral("object '%1' has no subtype").arg(spec.name));
        const auto created = m_builder.addObject(folder, spec);
        // Paths join names with '/' and leave out the root: "Sales" in the top folder "Reports" is
        // "Reports/Sales". If two items share a path, the later one is found by it.
        state.byPath.insert(folderPath.isEmpty() ? spec.name : folderPath + u'/' + spec.name, created);
        if (item.contains(u"definition"))
            state.definitions.append({created, item.value(u"definition").toObject()});
        applyAccess(created, item);
    }
}

// Paths must match exactly, without a leading slash; an unknown one fails with the path in the
// message.
RepositoryBuilder::ObjectRef DemoLayout::object(const ProjectState& state, const QString& path) const
{
    const auto found = state.byPath.constFind(path);
    if (found == state.byPath.constEnd())
        fail(QStringLiteral("no object '%1' in the description").arg(path));
    return *found;
}

// Copies a JSON value at any depth, replacing each reference by the ID of the object it names:
// {"target": {"ref": "Facts/Revenue"}} becomes {"target": "<ID>"}. Other plain values pass through
// unchanged.
QJsonValue DemoLayout::resolved(const ProjectState& state, const QJsonValue& value) const
{
    if (value.isArray()) {
        QJsonArray result;
        for (const auto& element : value.toArray())
            result.append(resolved(state, element));
        return result;
    }
    if (!value.isObject())
        return value;
    const QJsonObject object = value.toObject();
    // Only an object whose sole key is "ref" counts as a reference; with a second key it is copied
    // as an ordinary object.
    if (object.size() == 1 && object.contains(u"ref"))
        return this->object(state, object.value(u"ref").toString()).id;
    QJsonObject result;
    for (auto it = object.begin(); it != object.end(); ++it)
        result.insert(it.key(), resolved(state, it.value()));
    return result;
}
