#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVector>
#include <QIcon>

#include "core/clock.h"
#include "core/country_list.h"
#include "core/next_ceremony.h"
#include "core/settings_model.h"
#include "core/string_tables.h"
#include "core/almanac_library.h"

class QAction;
class QMenu;

namespace kirevan {

class BarMenu;
class MessageBoxes;
class TrayIcon;
class WavePlayer;

// The platform services the main form uses; each has a Qt implementation
// and, for tests, a fake.
struct Services {
    Clock* clock = nullptr;
    WavePlayer* player = nullptr;
    TrayIcon* tray = nullptr;
    MessageBoxes* boxes = nullptr;
};

// The program's hidden main form: owns the settings in force, the
// next-ceremony state, the string tables, the bound almanac library and the
// tray icon with its menu. It never shows a window of its own.
class TMainForm : public QObject {
    Q_OBJECT
public:
    // Construction: binds the almanac library from `programFolder` (every
    // relative data file resolves there too).
    TMainForm(Services services, QString programFolder, QObject* parent = nullptr);
    ~TMainForm() override;

    // The creation event: settings, flag, daily times; then the tray icon shows.
    void FormCreate();

    // Recomputes the next-ceremony state; mode 1 also rewrites the captions.
    void UpdateDailyTimes(int mode);

    // The close confirmation; true when the user chose to end the program.
    bool FormCloseQuery();

    // Brings the running copy forward when a second start asks for it.
    void activate();

    const SettingsModel& settings() const { return model_; }
    const NextCeremonyState& state() const { return state_; }
    const StringTables& strings() const { return strings_; }
    const AlmanacLibrary& library() const { return library_; }
    QMenu* trayMenu() const;
    QAction* action(const QString& name) const;
    QAction* action(Item item) const;

    // Window flags: whether each window of the program exists.
    bool CalendarOpen = false;
    bool LocationDialogOpen = false;
    bool MantrasOpen = false;
    bool AboutOpen = false;

signals:
    // The user confirmed Exit; the application should quit.
    void quitRequested();

private:
    void loadSettings();
    void syncMenuTicks();
    void ShowCountryFlag();
    void connectCommands();
    void optionCommand(Item item);
    void exitCommand();
    void showTrayIcon();
    void setIconFrame(int frame);
    QString dataPath(const QString& relative) const;

    Services services_;
    QString programFolder_;
    AlmanacLibrary library_;
    StringTables strings_ = StringTables::english();
    CountryList countries_;
    SettingsModel model_;
    NextCeremonyState state_;
    BarMenu* menu_ = nullptr;
    QVector<QIcon> frames_;
    int frame_ = 0;
    QTimer animation_;
    QTimer trayWait_;
    int trayWaitTicks_ = 0;
};

}  // namespace kirevan
