/*
 * Prepares chapter text for detection and turns detected names into character records.
 * characterCandidates() checks the names against the existing characters, and
 * charactersFromCandidates() builds records from the candidates still ticked and returns them
 * without storing them.
 */
#include "storybible/characterdetection.h"

#include "store/recorddefaults.h"

#include <QSet>

namespace tessaly {

QString manuscriptText(const std::vector<Record> &chapters)
{
    QString text;
    // The first chapter is recognised by its address, which works because the loop refers to the
    // vector's own elements.
    for (const Record &chapter : chapters)
        appendManuscriptChapter(text, chapter, &chapter == chapters.data());
    return text;
}

void appendManuscriptChapter(QString &text, const Record &chapter, bool first)
{
    if (!first)
        text += QStringLiteral("\n\n");
    text += textField(chapter, "title") + QLatin1Char('\n') + textField(chapter, "summary") +
            QLatin1Char('\n') + textField(chapter, "content");
}

std::vector<CharacterCandidate> characterCandidates(const QList<DetectedEntity> &detected,
                                                    const std::vector<Record> &characters)
{
    QSet<QString> known;
    for (const Record &character : characters) {
        known.insert(textField(character, "name").trimmed().toLower());
        for (const QString &alias : textListField(character, "aliases"))
            known.insert(alias.trimmed().toLower());
    }
    // Unnamed characters and blank aliases leave an empty entry, which would make a blank detected
    // name count as existing.
    known.remove(QString());
    std::vector<CharacterCandidate> candidates;
    for (const DetectedEntity &entity : detected) {
        const QString name = entity.name.trimmed();
        // A trimmed name of 12 UTF-16 units stays, one of 13 is dropped.
        if (name.size() > kCandidateNameLimit)
            continue;
        const bool exists = known.contains(name.toLower());
        candidates.push_back({entity, exists, !exists});
    }
    return candidates;
}

std::vector<Record> charactersFromCandidates(const std::vector<CharacterCandidate> &candidates,
                                             const QString &bookId)
{
    std::vector<Record> created;
    for (const CharacterCandidate &candidate : candidates) {
        // Existence is checked again, so ticking a known name still creates no second character.
        if (!candidate.ticked || candidate.exists)
            continue;
        Record character = RecordDefaults::character(bookId);
        character["name"] = toUtf8(candidate.entity.name);
        character["faction"] = toUtf8(candidate.entity.context.value_or(QString()));
        character["backstory"] = toUtf8(candidate.entity.description.value_or(QString()));
        created.push_back(std::move(character));
    }
    return created;
}

} // namespace tessaly
