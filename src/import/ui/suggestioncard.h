#pragma once

#include "app/linkchoices.h"
#include "import/importchoice.h"
#include "import/importsuggestion.h"

#include <QFrame>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace tessaly {

// One suggestion of the import center: what it is and where it came from, where it goes with the
// sub-choices of that destination, and the button that applies it.
class SuggestionCard final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SuggestionCard)

public:
    SuggestionCard(const ImportSuggestion &suggestion, const ImportChoice &choice, const LinkChoices &links,
                   QWidget *parent = nullptr);

    QString suggestionId() const { return m_suggestion.id; }
    const ImportChoice &choice() const { return m_choice; }
    void setChoice(const ImportChoice &choice);
    // While applying, the button reads "Importing..." and the card takes no input.
    void setApplying(bool applying);
    // The failure text, or the result line after a successful apply (empty clears it).
    void setStatus(const QString &text, bool failure);

Q_SIGNALS:
    void selectedToggled(bool selected);
    void choiceChanged(const tessaly::ImportChoice &choice);
    void confirmRequested();

private:
    QWidget *buildChapterChoice(const LinkChoices &links);
    QWidget *buildCharacterChoice(const LinkChoices &links);
    QWidget *buildWorldChoice();
    QWidget *buildReferenceChoice();
    QWidget *buildTitleOnly();
    void showChoice();
    void edit(const std::function<void(ImportChoice &)> &change);
    QString chipsText() const;

    ImportSuggestion m_suggestion;
    ImportChoice m_choice;
    bool m_applying = false;
    QCheckBox *m_selected = nullptr;
    QLabel *m_badge = nullptr;
    QComboBox *m_destination = nullptr;
    QStackedWidget *m_details = nullptr;
    QComboBox *m_chapterMode = nullptr;
    QLineEdit *m_chapterTitle = nullptr;
    QComboBox *m_chapter = nullptr;
    QComboBox *m_characterMode = nullptr;
    QLineEdit *m_characterName = nullptr;
    QComboBox *m_character = nullptr;
    QComboBox *m_section = nullptr;
    QComboBox *m_worldKind = nullptr;
    QLineEdit *m_worldName = nullptr;
    QList<QPushButton *> m_tags;
    QLabel *m_status = nullptr;
    QPushButton *m_confirm = nullptr;
};

} // namespace tessaly
