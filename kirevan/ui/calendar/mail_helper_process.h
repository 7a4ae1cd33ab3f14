// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QProcess>
#include <QString>

namespace kirevan {

struct StringTables;

// The mail helper, started for one message and watched without waiting:
// the window goes on at once, and learns when the helper ends whether a mail
// program took the message. Deletes itself when the helper has ended.
class MailHelperProcess : public QObject {
    Q_OBJECT
public:
    // `strings` word the reasons; they outlive the helper unless it is
    // released.
    MailHelperProcess(const StringTables& strings, QObject* parent);
    ~MailHelperProcess() override;

    // Starts `helper` (a full path, no shell) with `argument` as its one
    // argument. Connect to failed() first: a helper that cannot be started
    // says so at once.
    void start(const QString& helper, const QString& argument);

    // Nobody waits for the answer any more (the window is closing): the
    // helper finishes on its own and is not stopped.
    void release();

    // How many helpers are watched now, released ones included.
    static int alive() { return alive_; }

signals:
    // No mail program took the message, or the helper could not be started;
    // `reason` is the helper's own line, or why it did not start.
    void failed(const QString& reason);

private:
    void ended(int exitCode, QProcess::ExitStatus status);
    void startFailed(QProcess::ProcessError error);

    const StringTables* strings_;  // none once released: nobody hears the reason
    QProcess process_;
    static inline int alive_ = 0;
};

}  // namespace kirevan
