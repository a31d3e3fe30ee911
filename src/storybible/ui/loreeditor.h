#pragma once

#include "storybible/lorefilter.h"

#include <QWidget>

#include <vector>

class QFormLayout;
class QLabel;
class QListView;
class QPushButton;

namespace tessaly {

class AbilitiesSession;
class ChapterChipsModel;
class FieldBinding;
class LorePicker;

// The editor of the selected ability or item: its name as header, "Delete", "Save ability" /
// "Save item", and every field bound to the session's working copy. Display only: saving and
// deleting are the view's.
class LoreEditor final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoreEditor)

public:
    LoreEditor(AbilitiesSession &session, LoreMode mode, QWidget *parent = nullptr);
    ~LoreEditor() override;

    // Shows the session's working copy.
    void load();
    // The characters' names or the chapters changed.
    void showCharacters();
    void showChapters();
    void retranslate();

    QLabel *header() const { return m_header; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *deleteButton() const { return m_delete; }
    LorePicker *picker(const char *field) const;
    QWidget *field(const char *field) const;
    QListView *otherChapters() const { return m_otherChapters; }
    ChapterChipsModel *chapterChips() const { return m_chips; }

Q_SIGNALS:
    void saveRequested();
    void deleteRequested();

private:
    enum class Kind { Line, Text, Character, Chapter, Type, Status, Chapters };
    struct Field
    {
        const char *name;
        const char *labelKey;
        Kind kind;
        QWidget *widget = nullptr;
        QLabel *label = nullptr;
    };

    QWidget *build(Field &field);
    QWidget *buildPicker(Field &field);
    QWidget *buildChapterChips();
    void showHeader();
    void showOtherChapters();
    void toggleChapter(const QString &chapterId, bool on);

    AbilitiesSession &m_session;
    LoreMode m_mode;
    std::vector<Field> m_fields;
    FieldBinding *m_binding = nullptr;
    QLabel *m_header = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_delete = nullptr;
    QListView *m_otherChapters = nullptr;
    ChapterChipsModel *m_chips = nullptr;
    QMetaObject::Connection m_replaced;
};

} // namespace tessaly
