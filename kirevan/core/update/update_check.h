// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QNetworkReply>
#include <QTimer>

#include "core/update/version_answer.h"

class QNetworkAccessManager;

namespace kirevan {

// Asks the maker's server for the newest version once per start(), in the
// background. A newer version is announced by newVersionAvailable(); a
// request that fails (no connection, an HTTP error status, no answer within
// the timeout, an address that is not http or https) by failed(). Answers
// that are not a version file are ignored silently. finished() follows
// every check, whatever its outcome.
class UpdateCheck : public QObject {
    Q_OBJECT
public:
    static constexpr int kTimeoutMs = 30000;
    // A version file is a line; anything longer is not one.
    static constexpr qint64 kMaxAnswerBytes = 64 * 1024;
    static constexpr const char* kUserAgent = "KIRE4W";

    explicit UpdateCheck(QString versionAddress, QObject* parent = nullptr);
    ~UpdateCheck() override;

    // Starts a check; while one is running, does nothing.
    void start();
    bool isRunning() const { return reply_ != nullptr; }

    // The whole request must be done within this time (tests shorten it).
    void setTimeout(int msec) { timeout_.setInterval(msec); }

signals:
    void newVersionAvailable();
    void failed();
    void finished();

private:
    void replyFinished();
    void end(bool failure, bool announce);

    QString address_;
    QNetworkAccessManager* network_;
    QPointer<QNetworkReply> reply_;
    QTimer timeout_;
    bool timedOut_ = false;
    bool tooLong_ = false;
};

}  // namespace kirevan
