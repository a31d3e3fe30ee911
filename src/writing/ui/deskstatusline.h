#pragma once

#include <QWidget>

class QLabel;

namespace tessaly {

// The quiet line under the manuscript: the chapter's words, the words of the selection while there
// is one, and whether the last edit is stored ("Saving…" / "Saved" / "Not saved").
class DeskStatusLine final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeskStatusLine)

public:
    enum class SaveState { None, Saving, Saved, Failed };

    explicit DeskStatusLine(QWidget *parent = nullptr);

    void setWords(int words);
    // Zero hides the selection's count.
    void setSelectedWords(int words);
    void setSaveState(SaveState state);
    SaveState saveState() const { return m_state; }
    void retranslate();

    QString wordsText() const;
    QString saveText() const;

private:
    int m_words = 0;
    int m_selected = 0;
    SaveState m_state = SaveState::None;
    QLabel *m_counts = nullptr;
    QLabel *m_save = nullptr;
};

} // namespace tessaly
