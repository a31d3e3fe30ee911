#pragma once

#include "app/ui/recordrowfields.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tessaly {

class CharactersSession;
class ToastCenter;

// The Images tab: upload (scaled down off the interface thread), and per picture its caption,
// "Set avatar" and "Delete".
class ImagesTab final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImagesTab)

public:
    ImagesTab(CharactersSession &session, ToastCenter &toasts, QWidget *parent = nullptr);
    ~ImagesTab() override;

    void load();
    void retranslate();
    // Scales the file down and stores it for the selected character.
    void upload(const QString &path);
    QPushButton *uploadButton() const { return m_upload; }

Q_SIGNALS:
    // An upload finished (stored or not).
    void uploadFinished();

private:
    QWidget *card(const QString &assetId, const QString &label, const QString &dataUrl);

    CharactersSession &m_session;
    ToastCenter &m_toasts;
    QPushButton *m_upload = nullptr;
    QLabel *m_empty = nullptr;
    QWidget *m_images = nullptr;
    QVBoxLayout *m_imageLayout = nullptr;
    RecordRowFields m_fields;
};

} // namespace tessaly
