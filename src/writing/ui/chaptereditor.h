#pragma once

#include "writing/chaptercontent.h"
#include "writing/manuscriptlayout.h"
#include "writing/mentionrule.h"
#include "writing/ui/editorcontextmenu.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;

namespace tessaly {

class Database;
class EditorToolbar;
class MentionPopup;
class RichTextEdit;
class SpellcheckHighlighter;
struct SpellcheckSettings;

// The chapter's rich-text editor: toolbar, text in a centred serif column, context menus and
// the "@" reference list. The writing desk hosts it:
// - load() hands it the stored content; this never counts as a change;
// - changed() tells the desk that the user changed something; the desk asks for content() when
//   it saves, which rewrites only the paragraphs edited since;
// - quickSwitcherRequested(), referenceRequested(id) and the spelling requests ask the desk to act.
class ChapterEditor final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChapterEditor)

public:
    explicit ChapterEditor(QWidget *parent = nullptr);
    ~ChapterEditor() override;

    // Where the "@" list finds references: the database and the current book.
    void setReferenceSource(const Database *database, const QString &bookId);

    // Underlines misspellings and character hints as the settings say (all on until told).
    void applySpellcheck(const SpellcheckSettings &settings);
    // Applies the stored spellcheck settings now and again each time they are saved.
    void followSpellcheckSettings(Database &database);

    // Takes a chapter's stored content (HTML or legacy text). The document is replaced only when
    // the result differs from what the editor holds; returns whether it was.
    bool load(const QString &content);
    // The loaded chapter could not be read whole: it is shown read-only under a warning and
    // reports no changes. Whoever saves the chapter must not store content() while this holds.
    bool isIncomplete() const;
    // Paragraph spacing and first-line indent on screen; the stored HTML is unchanged.
    void setDisplay(const ManuscriptDisplay &display);
    QString html() const;
    // The HTML as stored, with its word count.
    ChapterContent content() const;
    QString plainText() const;

    RichTextEdit *textEdit() const { return m_edit; }
    EditorToolbar *toolbar() const { return m_toolbar; }
    MentionPopup *mentionPopup() const { return m_mentions; }
    // The context menu for the current selection, opened at a point of the text area.
    EditorContextMenu *openContextMenu(const QPoint &position);

Q_SIGNALS:
    void changed();
    // A load made the chapter incomplete, or whole again.
    void incompleteChanged(bool incomplete);
    void quickSwitcherRequested();
    void referenceRequested(const QString &referenceId);
    // The author chose to keep a flagged English word: into the custom dictionary, or ignored.
    void addToDictionaryRequested(const QString &word);
    void ignoreWordRequested(const QString &word);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void connectToolbar();
    void runContextEntry(EditorContextMenu::Entry entry);
    void pasteFromClipboard();
    void replaceMisspelling(const QString &replacement);
    void selectionChanged();
    void updateToolbar();
    void updateMention();
    void closeMention(bool dismiss);
    void chooseReference(const QString &referenceId);
    void placeMentionPopup();
    void closeTransients();
    void scrolled(bool byUser);
    void showWarning(const QString &key);
    void retranslate();
    void applyDisplay();

    EditorToolbar *m_toolbar = nullptr;
    QLabel *m_warning = nullptr;
    QString m_warningKey;
    RichTextEdit *m_edit = nullptr;
    MentionPopup *m_mentions = nullptr;
    SpellcheckHighlighter *m_spellcheck = nullptr;
    QPointer<EditorContextMenu> m_menu;
    QString m_menuWord; // the misspelt word the open menu was opened on
    int m_menuWordStart = -1;
    const Database *m_database = nullptr;
    QString m_bookId;
    std::optional<Mention> m_mention;
    int m_dismissedMentionStart = -1;
    ManuscriptDisplay m_display;
};

} // namespace tessaly
