#pragma once

#include <QStringList>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace tessaly {

class FlowLayout;
struct Workspace;

// The custom dictionary: an input to add a word and one removable chip per word.
class DictionaryPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DictionaryPanel)

public:
    explicit DictionaryPanel(Workspace &workspace, QWidget *parent = nullptr);

    // Shows the stored words.
    void reload();
    QLineEdit *input() const { return m_input; }
    QWidget *chips() const { return m_chips; }

private:
    void retranslate();
    void addWord();
    void removeWord(const QString &word);
    void showWords(const QStringList &words);
    static void describeChip(QPushButton *chip);

    Workspace &m_workspace;
    QLineEdit *m_input = nullptr;
    QPushButton *m_add = nullptr;
    QWidget *m_chips = nullptr;
    FlowLayout *m_chipLayout = nullptr;
    // The words the chips show: a reload that finds the same words keeps them.
    QStringList m_shownWords;
};

} // namespace tessaly
