#pragma once

#include "app/platformschedule.h"
#include "progress/platformfigures.h"
#include "progress/ui/progresscard.h"
#include "store/chaptersummary.h"
#include "store/record.h"

#include <QHash>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableWidget;

namespace tessaly {

class CountField;

// "Add platform entry": the platform chooser, the chosen platform's own fields, the entry draft
// with "Add entry", then the platform's entries newest first with their delete buttons, "Delete
// all records" and "Delete this platform". It shows what it is given and reports each edit.
class PlatformEntryForm final : public ProgressCard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlatformEntryForm)

public:
    using ChapterTitle = std::function<QString(const QString &chapterId)>;

    explicit PlatformEntryForm(QWidget *parent = nullptr);

    void showPlatforms(const std::vector<ScheduledPlatform> &platforms, const QString &selectedId);
    // The chosen platform's fields; fields being edited keep what they hold.
    void showPlatform(const ScheduledPlatform *platform, std::optional<qint64> target);
    void showChapters(const std::vector<ChapterSummary> &chapters);
    void showDraft(const Record *draft);
    // The chosen platform's entries, newest first.
    void showEntries(const std::vector<StatEntry> &entries, const ChapterTitle &chapterTitle);
    void retranslate();

    QTableWidget *entryTable() const { return m_entries; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *deleteAllButton() const { return m_deleteAll; }
    QPushButton *deletePlatformButton() const { return m_deletePlatform; }
    QLineEdit *dateField() const { return m_date; }
    CountField *countField(const char *field) const { return m_counts.value(QString::fromLatin1(field)); }
    QLineEdit *customNameField() const { return m_customName; }
    CountField *targetField() const { return m_target; }

Q_SIGNALS:
    void platformChosen(const QString &platformId);
    // A field of the platform record: "name", "customName" (text) or "targetViews" (a number or
    // null).
    void platformFieldEdited(const QString &field, const QVariant &value);
    // A field of the draft: "date", "notes", "chapterId" (text or null) or a number.
    void draftFieldEdited(const QString &field, const QVariant &value);
    void addRequested();
    void deleteEntryRequested(const QString &entryId);
    void deleteAllRequested();
    void deletePlatformRequested();

private:
    QWidget *buildFields();
    QWidget *buildList();

    QComboBox *m_chooser = nullptr;
    QLabel *m_noSelection = nullptr;
    QWidget *m_fields = nullptr;
    QComboBox *m_name = nullptr;
    QLineEdit *m_customName = nullptr;
    CountField *m_target = nullptr;
    QLineEdit *m_date = nullptr;
    QComboBox *m_chapter = nullptr;
    QStandardItemModel *m_chapterModel = nullptr;
    QHash<QString, CountField *> m_counts;
    QLineEdit *m_notes = nullptr;
    QPushButton *m_add = nullptr;
    QLabel *m_listTitle = nullptr;
    QLabel *m_noEntries = nullptr;
    QTableWidget *m_entries = nullptr;
    QPushButton *m_deleteAll = nullptr;
    QPushButton *m_deletePlatform = nullptr;
    std::vector<std::pair<QString, QLabel *>> m_labels; // text key, label
    std::vector<ChapterSummary> m_chapterList;
};

} // namespace tessaly
