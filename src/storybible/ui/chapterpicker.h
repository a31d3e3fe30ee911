#pragma once

#include <QStringList>
#include <QWidget>

class QComboBox;

namespace tessaly {

class CharactersSession;

// Chosen chapters as removable chips and a drop-down "Add chapter" offering the chapters not yet
// chosen, in chapter order.
class ChapterPicker final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChapterPicker)

public:
    explicit ChapterPicker(const CharactersSession &session, QWidget *parent = nullptr);
    ~ChapterPicker() override;

    QStringList chosen() const { return m_chosen; }
    void setChosen(const QStringList &chapterIds);
    QComboBox *adder() const { return m_add; }

Q_SIGNALS:
    // The author added or removed a chapter.
    void chosenChanged(const QStringList &chapterIds);

private:
    void rebuild();

    const CharactersSession &m_session;
    QStringList m_chosen;
    QWidget *m_chips = nullptr;
    QComboBox *m_add = nullptr;
};

} // namespace tessaly
