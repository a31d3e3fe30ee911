#pragma once

#include "store/chaptersummary.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QMenu;
class QToolButton;
class QVBoxLayout;

namespace tessaly {

class ChapterListWidget;

// The desk's left column: the heading with import and add buttons, the book's title and genre,
// the chapter list with its menu, and the loose drafts. Shows what it is given; reports intents.
class DeskChapterColumn final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeskChapterColumn)

public:
    explicit DeskChapterColumn(QWidget *parent = nullptr);

    // As stored; empty ones show "My Story" and "Genre not set".
    void setBook(const QString &title, const QString &genre);
    QString shownBookTitle() const;
    void setChapters(const std::vector<ChapterSummary> &chapters, const std::optional<QString> &selectedId);
    // One row whose words changed; the whole list when the row does not match.
    void updateChapter(int row, const ChapterSummary &chapter, const std::vector<ChapterSummary> &chapters,
                       const std::optional<QString> &selectedId);
    void setLooseDrafts(const std::vector<QString> &titles);
    void retranslate();
    ChapterListWidget *list() const { return m_list; }

Q_SIGNALS:
    void importRequested();
    void addRequested();
    void chapterChosen(const QString &chapterId);
    void renameRequested(const QString &chapterId);
    void duplicateRequested(const QString &chapterId);
    void shareRequested(const QString &chapterId);
    void publishCopyRequested(const QString &chapterId);
    void tidyRequested(const QString &chapterId);
    void statusChosen(const QString &chapterId, const QString &status);
    void deleteRequested(const QString &chapterId);
    void moveRequested(const QString &chapterId, const QString &targetId);
    // Empty volume: out of every volume.
    void volumeChosen(const QString &chapterId, const QString &volume);
    void volumeRenamed(const QString &volume, const QString &typed);
    void looseDraftChosen();

private:
    void showMenu(const QString &chapterId, const QPoint &globalPosition);
    void addVolumeMenu(QMenu &menu, const QString &chapterId);
    void showVolumeMenu(const QString &volume, const QPoint &globalPosition);
    // Asks for a volume name, then calls chosen with what was typed (trimmed, never blank).
    void askVolumeName(const QString &titleKey, const QString &name,
                       std::function<void(const QString &)> chosen);

    QLabel *m_heading = nullptr;
    QToolButton *m_importButton = nullptr;
    QToolButton *m_addButton = nullptr;
    QLabel *m_bookTitle = nullptr;
    QLabel *m_genre = nullptr;
    QLabel *m_draftsLabel = nullptr;
    ChapterListWidget *m_list = nullptr;
    QLabel *m_noChapters = nullptr;
    QLabel *m_noChaptersHint = nullptr;
    QLabel *m_looseHeading = nullptr;
    QVBoxLayout *m_looseLayout = nullptr;
};

} // namespace tessaly
