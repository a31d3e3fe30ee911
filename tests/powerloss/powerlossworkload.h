#pragma once

#include "store/database.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <random>
#include <vector>

namespace tessaly::test {

// A fixed run of the store's real writes: automatic saves of chapters (through AutoSaver),
// reorders, and restores of backup documents, from memory and from a file.
class PowerLossWorkload final
{
public:
    struct Step
    {
        enum class Kind { Save, Reorder, Restore, RestoreFile } kind = Kind::Save;
        QString chapterId;
        QString html;
        QStringList order;
        int document = 0; // which backup document a restore reads
    };

    PowerLossWorkload(std::uint64_t seed, int steps, const QString &folder);

    // The workspace every run starts from, stored before the power can go, and the backup files.
    bool prepare(Database &db) const;
    // Runs a step; true when the store reported it done.
    bool run(Database &db, const Step &step) const;
    const std::vector<Step> &steps() const { return m_steps; }

    // Every record of the workspace as one text (the backup document at a fixed moment).
    static QByteArray state(const Database &db);

private:
    static QByteArray document(const QStringList &chapterIds, const QString &contentPrefix);
    QString documentFile(int document) const;

    std::vector<Step> m_steps;
    std::vector<QByteArray> m_documents;
    QString m_folder; // where the backup files lie
};

} // namespace tessaly::test
