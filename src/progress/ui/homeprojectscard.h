#pragma once

#include "progress/homefigures.h"
#include "progress/ui/progresscard.h"

#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tessaly {

// "My projects": how many books there are, "Add project", and the first books with their words
// and progress; clicking a book asks to open it.
class HomeProjectsCard final : public ProgressCard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeProjectsCard)

public:
    explicit HomeProjectsCard(QWidget *parent = nullptr);

    void showProjects(qint64 bookCount, const std::vector<HomeBookSummary> &books);
    void retranslate();

Q_SIGNALS:
    void addProjectClicked();
    void bookClicked(const QString &bookId);

private:
    QWidget *rowOf(const HomeBookSummary &book);
    void showTexts();

    QLabel *m_count = nullptr;
    QPushButton *m_add = nullptr;
    QVBoxLayout *m_rows = nullptr;
    qint64 m_bookCount = 0;
    std::vector<HomeBookSummary> m_books;
};

} // namespace tessaly
