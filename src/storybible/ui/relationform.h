#pragma once

#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace tessaly {

class CharactersSession;
class ToastCenter;
class ChapterPicker;
class CommittedLineEdit;

// The form for a new relation of the selected character: the other character, the types in the
// order they were picked, a description and the chapters it shows in.
class RelationForm final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RelationForm)

public:
    RelationForm(CharactersSession &session, ToastCenter &toasts, QWidget *parent = nullptr);
    ~RelationForm() override;

    // Fills the character and chapter choices from the session.
    void load();
    void clear();
    void retranslate();

    QComboBox *characterPicker() const { return m_character; }
    QPushButton *typeButton(const QString &type) const;
    QPushButton *saveButton() const { return m_save; }

Q_SIGNALS:
    // Stored; the group of this related character is to be expanded.
    void saved(const QString &relatedId);
    void cancelled();

private:
    void typeToggled(const QString &type, bool on);
    void updateSave();
    void save();

    CharactersSession &m_session;
    ToastCenter &m_toasts;
    QComboBox *m_character = nullptr;
    QLabel *m_typesLabel = nullptr;
    QList<QPushButton *> m_typeButtons;
    QStringList m_types;
    QLabel *m_descriptionLabel = nullptr;
    CommittedLineEdit *m_description = nullptr;
    QLabel *m_chaptersLabel = nullptr;
    ChapterPicker *m_chapters = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_save = nullptr;
};

} // namespace tessaly
