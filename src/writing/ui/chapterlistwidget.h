#pragma once

#include "store/chaptersummary.h"

#include <QHash>
#include <QListWidget>
#include <QSet>

#include <optional>
#include <vector>

namespace tessaly {

// The desk's chapter list: "Chapter n · title" over "badge · words", a mood mark, and reordering
// by dragging an entry onto another. Chapters in volumes are grouped under a heading drawn above
// the first chapter of each run; a click on a heading collapses or expands its run. Every row
// stays one chapter, so rows keep matching the book's chapter order.
class ChapterListWidget final : public QListWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChapterListWidget)

public:
    enum Role { IdRole = Qt::UserRole, DetailRole, MoodRole, StatusRole, HeadingRole, CollapsedRole };

    explicit ChapterListWidget(QWidget *parent = nullptr);

    // Shows the chapters, rewriting only the entries that changed; the selection follows selectedId.
    void setChapters(const std::vector<ChapterSummary> &chapters, const std::optional<QString> &selectedId);
    // Shows one chapter whose row is unchanged (a save changed its words); false when the list
    // does not show it at that row.
    bool updateChapter(int row, const ChapterSummary &chapter);
    QString idAt(int row) const;
    // The shown status of a chapter (its table value), empty when the list does not show it.
    QString statusOf(const QString &id) const;
    QString volumeOf(const QString &id) const;
    // Every volume of the shown chapters, in order.
    QStringList volumeNames() const;
    // The volume whose heading is at the point of the viewport; nullopt off every heading.
    std::optional<QString> headingAt(const QPoint &position) const;
    void setCollapsed(const QString &volume, bool collapsed);
    bool isCollapsed(const QString &volume) const { return m_collapsed.contains(volume); }

Q_SIGNALS:
    void chapterChosen(const QString &id);
    void renameRequested(const QString &id);
    void menuRequested(const QString &id, const QPoint &globalPosition);
    // The entry was dropped onto the entry target.
    void moveRequested(const QString &id, const QString &targetId);
    void volumeMenuRequested(const QString &volume, const QPoint &globalPosition);

protected:
    void dropEvent(QDropEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void showChapter(QListWidgetItem &entry, int row, const ChapterSummary &chapter) const;
    // Headings and hidden rows of the runs of volumes.
    void showVolumes();
    // A text without placeholders, looked up once per language: a long book repeats each per row.
    const QString &fixedText(const QString &key) const;

    std::vector<ChapterSummary> m_shown;
    QSet<QString> m_collapsed;
    mutable QHash<QString, QString> m_fixedTexts;
    QString m_language;
};

} // namespace tessaly
