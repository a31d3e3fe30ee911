#pragma once

#include <QList>
#include <QWidget>

class QFormLayout;
class QLabel;

namespace tessaly {

class CharactersSession;

// A form over fields of the selected character's working copy: each edit changes the working
// copy only; the form shows the draft again when another character is selected or the stored
// record is re-read.
class CharacterFieldsForm final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CharacterFieldsForm)

public:
    enum class Kind { Line, Text, CommaList, Role };
    struct Field
    {
        const char *name;     // the record's field
        const char *labelKey; // its label
        Kind kind = Kind::Line;
        const char *hintKey = nullptr; // placeholder text, if any
    };

    CharacterFieldsForm(CharactersSession &session, QList<Field> fields, QWidget *parent = nullptr);
    ~CharacterFieldsForm() override;

    void load();
    void retranslate();
    // The editor of a field, for tests.
    QWidget *editorOf(const char *name) const;

private:
    struct Row
    {
        Field field;
        QLabel *label = nullptr;
        QWidget *editor = nullptr;
    };
    QWidget *makeEditor(const Field &field);

    CharactersSession &m_session;
    QList<Row> m_rows;
    bool m_loading = false;
};

} // namespace tessaly
