#pragma once

#include "store/chaptersummary.h"

#include <QHash>
#include <QListWidget>

#include <optional>
#include <vector>

namespace tessaly {

// The desk's chapter list: "Chapter n · title" over "badge · words", a mood mark, and reordering
// by dragging an entry onto another.
class ChapterListWidget final : public QListWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChapterListWidget)

public:
    enum Role { IdRole = Qt::UserRole, DetailRole, MoodRole, StatusRole };

    explicit ChapterListWidget(QWidget *parent = nullptr);

    // Shows the chapters, rewriting only the entries that changed; the selection follows selectedId.
    void setChapters(const std::vector<ChapterSummary> &chapters, const std::optional<QString> &selectedId);
    // Shows one chapter whose row is unchanged (a save changed its words); false when the list
    // does not show it at that row.
    bool updateChapter(int row, const ChapterSummary &chapter);
    QString idAt(int row) const;
    // The shown status of a chapter (its table value), empty when the list does not show it.
    QString statusOf(const QString &id) const;

Q_SIGNALS:
    void chapterChosen(const QString &id);
    void renameRequested(const QString &id);
    void menuRequested(const QString &id, const QPoint &globalPosition);
    // The entry was dropped onto the entry target.
    void moveRequested(const QString &id, const QString &targetId);

protected:
    void dropEvent(QDropEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void showChapter(QListWidgetItem &entry, int row, const ChapterSummary &chapter) const;
    // A text without placeholders, looked up once per language: a long book repeats each per row.
    const QString &fixedText(const QString &key) const;

    std::vector<ChapterSummary> m_shown;
    mutable QHash<QString, QString> m_fixedTexts;
    QString m_language;
};

} // namespace tessaly
