#pragma once

#include "app/ui/fieldbinding.h"
#include "store/record.h"
#include "store/storeresult.h"
#include "storybible/ui/chapterchoicecombo.h"

#include <QFrame>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QComboBox;
class QHBoxLayout;
class QLabel;

namespace tessaly {

class ChoiceTable;
class KeptAsideBar;
class StructureSession;
class WorkingCopy;

// One record of the story-structure view as a card of fields bound to its working copy: text
// changes go to the copy as they are committed (the copy stores them after a pause), a picker's
// choice is stored at once.
class StructureRow final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StructureRow)

public:
    StructureRow(StructureSession &session, WorkingCopy *copy, QWidget *parent = nullptr);
    ~StructureRow() override;

    WorkingCopy *copy() const { return m_copy; }
    // A heading over the fields, such as a character's name.
    QLabel *addHeading(const QString &text);
    void addText(const char *field, const QString &label, const QString &placeholder, bool multiLine);
    void addChoice(const char *field, const ChoiceTable &table);
    // A chapter picker: the first row (noneText) stands for null, then the chapters.
    void addChapterChoice(const char *field, const QString &noneText,
                          const ChapterChoiceCombo::Chapters &chapters);
    // Fills the pickers' rows again in the interface language (the texts are built anew).
    void retranslate();

Q_SIGNALS:
    // A picker's choice could not be stored.
    void storeFailed(const tessaly::StoreResult &result);

private:
    // Writes a field's value into the draft; a record not stored yet starts from its defaults.
    FieldBinding::Write writer(const char *field, bool nullWhenEmpty);
    // Binds a picker to the field; the returned function takes the author's choice and stores it.
    std::function<void(const QString &)> bindPicker(QWidget *picker, std::function<QString()> shown,
                                                    std::function<void(const QString &)> show,
                                                    const char *field, bool nullWhenEmpty);
    // Pickers sit side by side on one line below the texts.
    void placePicker(QWidget *picker);
    void placeField(QWidget *field, const QString &label = {});
    void storeNow();

    StructureSession &m_session;
    QPointer<WorkingCopy> m_copy; // the session's; gone with the book it belongs to
    FieldBinding *m_binding = nullptr;
    QHBoxLayout *m_pickers = nullptr;
    KeptAsideBar *m_keptAside = nullptr;
    std::vector<std::function<void()>> m_retranslate;
};

} // namespace tessaly
