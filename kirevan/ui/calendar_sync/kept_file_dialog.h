// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace kirevan {

class KeptCalendarFile;
struct StringTables;

// Settings › "Keep a Calendar File Up to Date…": the file, its options and
// when it was last written. A change applies at once, as the tray's options
// do; the file is written then.
class KeptFileDialog : public QDialog {
    Q_OBJECT
public:
    // Asks for the file (a save dialog); empty when the user cancels.
    using AskFile = std::function<QString(QWidget* parent, const QString& title, const QString& suggested)>;

    KeptFileDialog(KeptCalendarFile& kept, const StringTables& strings, AskFile askFile, QWidget* parent = nullptr);

    void chooseFile();
    void stopKeeping();

private:
    void apply(const QString& path);
    void showState();

    KeptCalendarFile& kept_;
    const StringTables& strings_;
    AskFile askFile_;
    QLabel* path_;
    QLabel* status_;
    QSpinBox* alarm_;
    QSpinBox* duration_;
    QComboBox* ceremonies_;
    QPushButton* stop_;
};

}  // namespace kirevan
