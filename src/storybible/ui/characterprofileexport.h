#pragma once

#include <QString>

class QAbstractButton;
class QWidget;

namespace tessaly {

class Database;
class ToastCenter;

// "匯出 PDF" of the characters view: the selected character's profile, with the relation type chip
// in force, offered under its file name and written through the shared PDF export. The button (when
// given) reads "匯出中……" and is disabled while the export runs. Returns true when a file was saved.
bool exportCharacterProfile(QWidget *parent, ToastCenter &toasts, const Database &db,
                            const QString &characterId, const QString &typeFilter,
                            QAbstractButton *button = nullptr);

} // namespace tessaly
