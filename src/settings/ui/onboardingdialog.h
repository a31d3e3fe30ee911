#pragma once

#include "settings/onboardingflow.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace tessaly {

class BookPreview;
class ChoiceCard;
class Database;
class Preferences;
class StepIndicator;

// The first-run tour: language, writer type, the first book, ready. Only the language is stored
// on the way; the book is handed over when the last step's main button is pressed. Finishing or
// closing the tour marks it completed.
class OnboardingDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OnboardingDialog)

public:
    OnboardingDialog(Database &db, Preferences &preferences, BookHandOver handOver,
                     QWidget *parent = nullptr);

    const OnboardingFlow &flow() const { return m_flow; }
    QPushButton *mainButton() const { return m_main; }
    QPushButton *secondButton() const { return m_second; }

public Q_SLOTS:
    // Closing by any means (Skip, Escape, the window's close button) completes the tour.
    void reject() override;

Q_SIGNALS:
    // Storing that the tour was completed failed (it will show again at the next start); the
    // text says why, for a toast.
    void completionFailed(const QString &text);

private:
    QWidget *buildLanguagePage();
    QWidget *buildGenrePage();
    QWidget *buildBookPage();
    QWidget *buildReadyPage();
    QWidget *pageWithHeading(int step, QWidget *content);

    void pressMain();
    void pressSecond();
    void finish();
    void chooseLanguage(const QString &language);
    void chooseWriterType(const QString &type);
    void showStep();
    void updatePreview();
    void retranslate();
    QString writerTypeText(const QString &type) const;
    void completeTour();

    Database &m_db;
    Preferences &m_preferences;
    BookHandOver m_handOver;
    OnboardingFlow m_flow;
    bool m_completed = false;

    StepIndicator *m_indicator = nullptr;
    QLabel *m_stepLine = nullptr;
    QStackedWidget *m_pages = nullptr;
    std::array<QLabel *, OnboardingFlow::stepCount> m_titles{};
    std::array<QLabel *, OnboardingFlow::stepCount> m_subtitles{};
    QButtonGroup *m_languages = nullptr;
    QButtonGroup *m_writerTypes = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLineEdit *m_bookTitle = nullptr;
    QLabel *m_titleError = nullptr;
    QLabel *m_chapterLabel = nullptr;
    QLineEdit *m_chapterTitle = nullptr;
    QLabel *m_genreLabel = nullptr;
    QComboBox *m_genre = nullptr;
    BookPreview *m_bookPreview = nullptr;
    BookPreview *m_readyPreview = nullptr;
    QLabel *m_createError = nullptr;
    QPushButton *m_second = nullptr;
    QPushButton *m_main = nullptr;
};

} // namespace tessaly
