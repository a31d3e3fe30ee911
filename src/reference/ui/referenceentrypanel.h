#pragma once

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tessaly {

class Database;
class LinkChecklist;
class ReferenceComposer;
class ReferenceTagPicker;

// Writing a reference by hand: the read source, title, tags, links to the book's characters and
// chapters, content, "Auto-extract with AI", "Save to AI vault" and the offer to add the saved
// reference to the notes as well.
class ReferenceEntryPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReferenceEntryPanel)

public:
    ReferenceEntryPanel(Database &db, ReferenceComposer &composer, QWidget *parent = nullptr);

    // The book whose characters and chapters can be linked; none hides the links.
    void setBook(const std::optional<QString> &bookId);
    // Shows what the composer's form holds.
    void refresh();
    void retranslate();

    QLineEdit *titleField() const { return m_titleField; }
    QPlainTextEdit *contentField() const { return m_content; }
    ReferenceTagPicker *tagPicker() const { return m_tags; }
    LinkChecklist *characterLinks() const { return m_characters; }
    LinkChecklist *chapterLinks() const { return m_chapters; }

private:
    QWidget *buildIdeasOffer();

    Database &m_db;
    ReferenceComposer &m_composer;
    QLabel *m_heading = nullptr;
    QLabel *m_sourceCard = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLineEdit *m_titleField = nullptr;
    QLabel *m_tagsLabel = nullptr;
    ReferenceTagPicker *m_tags = nullptr;
    QWidget *m_links = nullptr;
    QLabel *m_charactersLabel = nullptr;
    LinkChecklist *m_characters = nullptr;
    QLabel *m_chaptersLabel = nullptr;
    LinkChecklist *m_chapters = nullptr;
    QLabel *m_contentLabel = nullptr;
    QPlainTextEdit *m_content = nullptr;
    QPushButton *m_extract = nullptr;
    QPushButton *m_save = nullptr;
    QWidget *m_offer = nullptr;
    QLabel *m_offerText = nullptr;
    QPushButton *m_offerYes = nullptr;
    QPushButton *m_offerSkip = nullptr;
};

} // namespace tessaly
