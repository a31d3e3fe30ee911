#pragma once

#include <QComboBox>
#include <QString>

#include <memory>
#include <vector>

namespace tessaly {

// A chapter picker for one of many rows: its first row stands for no chapter, then the book's
// chapters. Until its list is opened it holds only the chosen chapter, so a list of a long book's
// records does not build thousands of rows per picker.
class ChapterChoiceCombo final : public QComboBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChapterChoiceCombo)

public:
    struct Chapter
    {
        QString id;
        QString title;
    };
    using Chapters = std::shared_ptr<const std::vector<Chapter>>;

    ChapterChoiceCombo(const QString &noneText, Chapters chapters, QWidget *parent = nullptr);

    QString value() const { return currentData().toString(); }
    // Shows the chapter (empty: none); an id the book does not have shows none.
    void setValue(const QString &chapterId);
    void showPopup() override;

private:
    QString titleOf(const Chapter &chapter) const;
    void fill();

    QString m_noneText;
    Chapters m_chapters;
    bool m_filled = false;
};

} // namespace tessaly
