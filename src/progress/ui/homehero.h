#pragma once

#include <QFrame>
#include <QImage>
#include <QPixmap>

class QLabel;
class QPushButton;

namespace tessaly {

class HomeFigureTiles;
class InitialAvatar;

// The top of home: the banner picture behind the greeting, the banner and profile buttons, the
// current book, the main button, the share button and the three figures. Without books only
// the avatar, the name, a line of welcome and the banner controls show.
class HomeHero final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeHero)

public:
    explicit HomeHero(QWidget *parent = nullptr);

    void setHasBooks(bool hasBooks);
    void showName(const QString &displayName);
    // Whether a banner is kept: "Remove banner" shows while one is.
    void setBannerKept(bool kept);
    // The picture behind the greeting; a null picture shows none.
    void showBanner(const QImage &picture);
    bool showsBanner() const { return !m_banner.isNull(); }
    // The current book's title; none without one.
    void showBook(const std::optional<QString> &title);
    // "Continue writing" when there is a chapter to go on with, else "Add book".
    void showNextChapter(bool hasNext);
    HomeFigureTiles *figures() const { return m_figures; }
    void retranslate();

Q_SIGNALS:
    void coverBannerClicked();
    void editProfileClicked();
    void removeBannerClicked();
    void mainClicked();
    void shareClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildButtons();
    void showTexts();

    QImage m_banner;
    QPixmap m_shownBanner; // the picture cut and scaled to the hero's size, made when that changes
    QString m_name;
    std::optional<QString> m_bookTitle;
    bool m_hasBooks = true;
    bool m_hasNext = false;
    InitialAvatar *m_avatar = nullptr;
    QPushButton *m_cover = nullptr;
    QPushButton *m_profile = nullptr;
    QPushButton *m_remove = nullptr;
    QLabel *m_label = nullptr;
    QLabel *m_heading = nullptr;
    QLabel *m_text = nullptr;
    QLabel *m_chip = nullptr;
    QPushButton *m_main = nullptr;
    QPushButton *m_share = nullptr;
    QWidget *m_actions = nullptr;
    HomeFigureTiles *m_figures = nullptr;
};

} // namespace tessaly
