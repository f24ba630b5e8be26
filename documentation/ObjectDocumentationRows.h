#pragma once
// The documentation of one object, property by property: rows of five texts (name, ID, type
// text, property label, value), handed to a sink one by one in the order they are made.
// Used by the folder documentation and the tracker's documentation list.
#include "metadata/service/Ref.h"
#include <functional>
#include <memory>

#include <QString>
#include <QStringList>

class IObjectInfo;
class IObjectSource;

class ObjectDocumentationRows {
public:
    using RowSink = std::function<void(const QStringList& cells)>;
    // The first three texts of every row of an object.
    struct Heading {
        QString name;
        QString id;
        QString typeText;
    };
    enum class Errors {
        EndBlock,         // a failing read ends its block, the rows before it stay; a common row
                          // whose value cannot be read is left out
        IgnoreStepByStep, // a failing read is skipped; a row whose value failed keeps an empty value
    };

    ObjectDocumentationRows(Ref<IObjectSource> objects, RowSink sink);

    // The tracker's fifth block: "Tables" and "Column" of a fact.
    void setFactBlock(bool on) { m_factBlock = on; }
    void setErrors(Errors errors) { m_errors = errors; }

    // Name, ID and GetSubTypeName of the subtype.
    static Heading headingOf(const IObjectInfo& object);

    // The rows of the object under its own heading.
    void write(const Ref<IObjectInfo>& object);
    // The rows of the object under the given heading; its type text chooses the block.
    void write(const Ref<IObjectInfo>& object, const Heading& heading);

    // Relation type names read from the child's and from the parent's side; empty for other codes.
    static QString childRelationText(int relationType);
    static QString parentRelationText(int relationType);

private:
    template <class F>
    void step(F&& read) const;
    template <class F>
    void block(F&& rows) const;
    void row(const Heading& heading, const QString& label, const QString& value) const;
    void metricBlock(const IObjectInfo& object, const Heading& heading) const;
    void promptBlock(const IObjectInfo& object, const Heading& heading) const;
    void filterBlock(const IObjectInfo& object, const Heading& heading) const;
    void attributeBlock(const Ref<IObjectInfo>& object, const Heading& heading) const;
    void factBlock(const Ref<IObjectInfo>& object, const Heading& heading) const;

    Ref<IObjectSource> m_objects;
    RowSink m_sink;
    bool m_factBlock = false;
    Errors m_errors = Errors::EndBlock;
};
