#pragma once

#include "abilitiesfixture.h"

#include "store/record.h"

#include <QString>
#include <QStringList>

namespace tessaly::test {

// A current book with AI pointed at a loopback server, and the records of the story-structure view.
class StructureTest : public AbilitiesTest
{
protected:
    QString addAct(const QString &act, const QString &notes, const QString &bookId = {});
    QString addForeshadowing(const QString &description, const QString &status, const QString &bookId = {});
    QString addConflict(const QString &title, const QString &type = QStringLiteral("main"));
    QString addContradiction(const QString &description, const QString &severity = QStringLiteral("review"));
    QString addTaggedChapter(const QString &title, const QStringList &characters,
                             const QStringList &locations, int sortOrder);
    QString addArc(const QString &characterId, const Record &stages);
};

} // namespace tessaly::test
