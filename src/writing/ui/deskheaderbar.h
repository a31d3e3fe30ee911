#pragma once

#include "store/chaptersummary.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace tessaly {

class ChoiceCombo;

// The chapter header above the editor: "Chapter n", the chapter picker, status and mood lists,
// the script conversion buttons with their quotation marks option, the title (a click edits it in place) and
// the caption.
class DeskHeaderBar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeskHeaderBar)

public:
    explicit DeskHeaderBar(QWidget *parent = nullptr);

    // The picker's entries; kept as they are while ids and titles are (every automatic save).
    void setChapters(const std::vector<ChapterSummary> &chapters);
    // number counts from 1.
    void showChapter(int number, const QString &title, const QString &status, const QString &mood,
                     const QString &bookTitle);
    // The title becomes a field holding the stored title (or "Untitled Chapter").
    void startRename(const QString &chapterId, const QString &storedTitle);
    // Ends an edit of the title: kept (Enter, leaving the field, another chapter chosen) or not.
    void finishRename(bool keep);
    void setConvertsQuotationMarks(bool on);
    void retranslate();

Q_SIGNALS:
    void chapterPicked(int row);
    void titleClicked();
    void renamed(const QString &chapterId, const QString &typed);
    void statusChosen(const QString &status);
    void moodChosen(const QString &mood);
    void convertRequested(bool toTraditional);
    void quotationMarksToggled(bool on);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_number = nullptr;
    QComboBox *m_picker = nullptr;
    QStackedWidget *m_titleStack = nullptr;
    QPushButton *m_titleButton = nullptr;
    QLineEdit *m_titleField = nullptr;
    ChoiceCombo *m_status = nullptr;
    ChoiceCombo *m_mood = nullptr;
    QPushButton *m_toTraditional = nullptr;
    QPushButton *m_toSimplified = nullptr;
    QCheckBox *m_convertQuotes = nullptr;
    QLabel *m_caption = nullptr;
    std::vector<ChapterSummary> m_pickerChapters; // what the picker's entries were made from
    QString m_pickerLanguage;
    QString m_renamingId;
    bool m_renaming = false;
};

} // namespace tessaly
